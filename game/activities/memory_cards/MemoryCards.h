// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 12: memory cards on a brick wall. Every brick holds a covered
// card; the child uncovers two, and when their pictures are the same both
// stay open, their bricks vanish and small bursts play. The easy game has 12
// cards (a 4 x 3 wall), the hard game 18 (6 x 3), shuffled every game. When
// every pair is found the wall changes and the character behind it shows.
//
// MemoryCards.cpp builds the wall and celebrates; MatchMission_Touch.cpp
// picks the cards and judges the pairs.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/DifficultyBox.h"
#include "game/toolkit/Pairing.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

// The shuffled layouts of the easy and the hard wall: the card at each slot.
extern int Random_Numbers2[12];
extern int RN_Total2;
extern int HRandom_Numbers2[18];
extern int HRN_Total2;

class MemoryCards : public ActivityLayer {
public:
    static engine::Scene* scene();
    static MemoryCards* create() { return engine::create<MemoryCards>(); }
    bool init() override;

    // -- Input (MatchMission_Touch.cpp). Back does nothing.
    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    void creat_Play_Area();
    void CHeck_Match();
    void Play_Vocal();
    void wrongAnswer();
    void Reset_Vocal();
    void Do_COmplete_particle();

    // -- What the scene shows, for tests and the dump. Cards are 1..N.
    static constexpr int MaxCards = 18;
    DifficultyBox* difficultyBox() const { return box_; }
    int cardCount() const { return cards_; }
    // The picture card n shows: cards n and n + N/2 make a pair.
    int picture(int n) const { return n <= cards_ / 2 ? n : n - cards_ / 2; }
    engine::Sprite* object(int n) const { return objects_[n]; }
    engine::Sprite* flag(int n) const { return flags_[n]; }
    engine::Sprite* brick(int k) const { return bricks_[k]; }
    engine::Sprite* wall(int i) const { return walls_[i]; }
    // The card at slot k (0-based).
    int cardAt(int k) const;
    int firstPick() const { return pairing_.first() + 1; }
    int secondPick() const { return secondPick_; }
    bool pickArmed() const { return pickArmed_; }

private:
    // Touch helpers (MatchMission_Touch.cpp).
    bool inPlay(int n) const;
    // The first card in play under `point`, or 0.
    int cardUnder(engine::Vec2 point) const;
    void matchPair(int k);
    void Completion();

    engine::Sprite* background_ = nullptr;
    DifficultyBox* box_ = nullptr;
    engine::Sprite* walls_[2] = {};
    engine::Sprite* objects_[MaxCards + 1] = {};
    engine::Sprite* flags_[MaxCards + 1] = {};
    engine::Sprite* bricks_[MaxCards] = {};
    engine::ParticleSystem* bursts_[2] = {};
    int cards_ = 0;
    float sx_ = 1, sy_ = 1;
    // First and second pick: the first is the pairing's, the second waits
    // for the check half a second after the finger lifted.
    TapPairing pairing_{0, nullptr};
    int secondPick_ = 0;
    bool pickArmed_ = false;
    // The touch now down made the first pick: its lift arms the pick.
    bool firstPickTouch_ = false;
    // The card in play the touch now down opened after the first pick (0:
    // none): its lift makes it the second pick.
    int secondPickTouch_ = 0;
    bool praiseBusy_ = false;
    bool wrongBusy_ = false;
    engine::Vec2 touch_;
};
