// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 2: dish pairs. Sixteen dishes, eight kinds twice, lie in random
// places of a 4 x 4 grid. The child taps a dish, which rocks, then another:
// two of a kind pop away with a burst and a praise; two different ones stop
// rocking, the screen shakes and a wrong-answer vocal plays. After the
// eighth pair the mascots jump, a large burst plays, the home button pulses
// and 5 s later a vocal asks the child to tap it.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Pairing.h"
#include "game/toolkit/Voice.h"

namespace engine {
class Sprite;
}
class MascotPair;
class ParticleSetup;

class DishPairs : public ActivityLayer {
public:
    static engine::Scene* scene();
    static DishPairs* create() { return engine::create<DishPairs>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // Deals the dishes: each kind twice, in random places.
    void createItems();
    void praise();
    void wrongAnswer();
    // The wrong-pair answer: a vocal, the wrong tap and the screen shake.
    void Vibrate_Effect();
    void checkLevelComplete();

    // -- What the scene shows, for tests and the state dump. Dishes are
    // numbered 0..15 in grid order, row by row from the top left.
    static constexpr int DishCount = 16;
    // The mascot pair's tag once the activity is finished.
    static constexpr int FinishedTag = 500;
    engine::Sprite* dish(int i) const { return dishes_[i]; }
    engine::Vec2 homePosition(int i) const { return home_[i]; }
    // The rocking dish, or -1.
    int firstDish() const { return pairing_.first(); }
    int pairsFound() const { return pairing_.pairsFound(); }
    bool isMatched(int i) const { return pairing_.isMatched(i); }
    bool voiceFree() const { return voice_.isFree(); }
    MascotPair* mascots() const { return mascots_; }
    engine::Node* title() const { return title_; }

private:
    void addTitle();
    void pairMatched(int a, int b);
    bool sameKind(int a, int b) const;

    engine::Sprite* background_ = nullptr;
    MascotPair* mascots_ = nullptr;
    engine::Node* title_ = nullptr;
    engine::Sprite* dishes_[DishCount] = {};
    engine::Vec2 home_[DishCount];
    ParticleSetup* bursts_[3] = {};
    VoiceLock voice_{this};
    TapPairing pairing_{DishCount, [this](int a, int b) { return sameKind(a, b); }};
    engine::Vec2 touch_;
};
