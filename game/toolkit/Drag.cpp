// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Drag.h"

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

// Holds the state of one drag: pickUp stores the piece and its reference points, the two follow
// methods move it, and drop forgets it. Following is valid only between pickUp and drop, since
// piece_ is used unchecked.
void DragPiece::pickUp(Node* piece, Vec2 touch, Vec2 home) {
    piece_ = piece;
    start_ = touch;
    home_ = home;
    moved_ = false;
}

Vec2 DragPiece::follow(Vec2 touch, Vec2 lift) {
    moved_ = true;
    // Home (100, 100), pick-up (110, 120) and finger (150, 130) give (140, 110) without lift.
    const Vec2 at = home_ + (touch - start_) + lift;
    piece_->setPosition(at);
    return at;
}

Vec2 DragPiece::followFinger(Vec2 touch, Vec2 offset) {
    moved_ = true;
    const Vec2 at = touch + offset;
    piece_->setPosition(at);
    return at;
}

void DragPiece::drop() {
    piece_ = nullptr;
    moved_ = false;
}

bool IsNear(const Node& target, Vec2 point, float radius, Vec2 offset) {
    return point.distance(target.getPosition() + offset) <= radius;
}

void ReturnHome(Node* piece, Vec2 home, float seconds) {
    piece->runAction(EaseBounceOut::create(MoveTo::create(seconds, home)));
}
