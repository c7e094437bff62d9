// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 9: matching pairs boards, a memory game. Wooden boxes hide
// pictures, each twice; the child opens two at a time. A matching pair
// stays open with a sparkle, a wrong pair closes again after two seconds.
// Six boards of growing size follow each other, each a fresh scene; after
// the sixth the finished play is stored ("level7_view").
#pragma once

#include <vector>

#include "game/toolkit/ActivityLayer.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine
class ParticleSetup;

// Places of the boxes of each board, in design units, listed from place 1;
// entries past a board's box count are zero.
extern int array_point1[25][2];
extern int array_point2[25][2];
extern int array_point3[25][2];
extern int array_point5[25][2];
extern int array_point6[25][2];

class MatchingPairsBoards : public ActivityLayer {
public:
    static engine::Scene* scene();
    static MatchingPairsBoards* create() { return engine::create<MatchingPairsBoards>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // Board N's set-up (layer1_init .. layer6_init in one, by its table).
    void layer_init(int board);
    void tapOnObjSnd();
    // The sparkle of the pair of boxes `first` and `second`.
    void task_complete_particle(int first, int second);
    // The praise for the `pair`-th pair of the board, unless one said since
    // it was found speaks for it.
    void randomAppreciation(int pair);
    void randomWrongSnd();
    void level_complete_sound();
    void level_change();
    void tap_count_reset();

    // -- What the scene shows, for tests and the state dump.
    int board() const { return board_; }
    int boxCount() const { return int(pictures_.size()); }
    int pairCount() const { return boxCount() / 2; }
    engine::Sprite* picture(int i) const { return pictures_[size_t(i)]; }
    engine::Sprite* lid(int i) const { return lids_[size_t(i)]; }
    // The box as drawn: its frame answers the taps.
    engine::Sprite* frame(int i) const { return frames_[size_t(i)]; }
    bool isOpen(int i) const { return open_[size_t(i)]; }
    int matchedPairs() const { return matched_; }
    engine::Node* boardLayer() const { return boardLayer_; }

private:
    // The opening (or closing) flip of a box's picture or lid, ending at
    // `scale`.
    static engine::FiniteTimeAction* flip(float scale);
    float openScale() const;
    void judge();

    int board_ = 0;
    engine::Node* boardLayer_ = nullptr;
    std::vector<engine::Sprite*> pictures_, lids_, frames_;
    std::vector<bool> open_;
    int opened_ = 0, tapGate_ = 0;
    int openedBox_[2] = {}, openedTag_[2] = {};
    int matched_ = 0;
    int praised_ = 0;  // the pairs found before the last praise began
    bool boardComplete_ = false;
    engine::Vec2 touch_;
    // The four burst layers: the finish, the two boxes of a pair, spare.
    ParticleSetup* Find_particleViewComplete = nullptr;
    ParticleSetup* particle = nullptr;
    ParticleSetup* particle1 = nullptr;
    ParticleSetup* particle2 = nullptr;
};
