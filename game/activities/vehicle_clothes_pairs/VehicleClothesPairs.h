// SPDX-License-Identifier: GPL-3.0-or-later
// Activities 3 and 4: vehicle pairs and clothes pairs, one scene told apart
// by WhichQuestion (1 vehicles, 2 shirts and trousers). Sixteen cards, eight
// pairs, pop up one after another in random places of a 4 x 4 board. The
// child taps a card, which wobbles, then another: the two of a pair shrink
// away with two bursts, a praise and a reaction of the mascots; a card of
// another pair stops the wobble, shakes the screen and a wrong-answer vocal
// plays. After the last pair the mascots jump, a burst plays, the home
// button pulses and 5 s later a vocal asks the child to tap it.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Pairing.h"
#include "game/toolkit/Voice.h"

namespace engine {
class Label;
class ParticleSystem;
class Sprite;
}  // namespace engine
class MascotPair;
class ParticleSetup;

class VehicleClothesPairs : public ActivityLayer {
public:
    static engine::Scene* scene();
    static VehicleClothesPairs* create() { return engine::create<VehicleClothesPairs>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // A random order of the eight kinds: pair k shows kind number k of it.
    void RND_NO_GENERATOR();
    // Each card to a random place of its own.
    void RND_CARD_POSITION();
    void Generate_Que();
    void Start_Sound();
    void praise();
    void wrongAnswer();
    void Entry_Effect_Sound();
    void Vibrate_Effect();
    void LevelCompleted();

    // -- What the scene shows, for tests and the state dump. Cards 2k and
    // 2k + 1 make pair k; places are numbered column by column.
    static constexpr int CardCount = 16;
    static constexpr int FirstPairTag = 1001;
    // Place p in the layer's space.
    static engine::Vec2 Place(int p);
    engine::Sprite* card(int c) const { return cards_[c]; }
    int placeOf(int c) const { return placeOf_[c]; }
    int kindOfPair(int k) const { return kindsOrder_[k]; }
    bool isMatched(int c) const { return pairing_.isMatched(c); }
    int pairsFound() const { return pairing_.pairsFound(); }
    // The wobbling card, or -1.
    int firstCard() const { return pairing_.first(); }
    bool isFinished() const { return finished_; }
    bool voiceFree() const { return voice_.isFree(); }
    MascotPair* mascots() const { return mascots_; }
    engine::Label* question() const { return question_; }

private:
    void createCards();
    // Whether a tap may take the card: shown on both axes and doing nothing.
    bool isIdle(int c) const;
    void pairMatched(int c, int p);

    engine::Sprite* cards_[CardCount] = {};
    int placeOf_[CardCount] = {};
    int kindsOrder_[8] = {};
    bool clothes_ = false;  // WhichQuestion 2
    bool finished_ = false;
    engine::Vec2 touch_;
    engine::ParticleSystem* bursts_[2] = {};
    ParticleSetup* finishBurst_ = nullptr;
    engine::Label* question_ = nullptr;
    VoiceLock voice_{this};
    MascotPair* mascots_ = nullptr;
    TapPairing pairing_{CardCount, [](int a, int b) { return a / 2 == b / 2; }};
};
