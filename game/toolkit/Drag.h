// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging a piece with one finger onto a target: the piece follows the
// finger, snaps onto its own target when it comes close enough during the
// move (or is tested on release), and otherwise eases back home.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class DragPiece {
public:
    // Takes `piece` under the finger at `touch` (layer space); `home` is
    // where it goes back to. A piece is followed in one of two ways:
    void pickUp(engine::Node* piece, engine::Vec2 touch, engine::Vec2 home);
    // Keeps the grip: the piece moves as far as the finger has moved since
    // the pick-up, plus `lift` (so the finger does not hide it). Returns the
    // piece's new position.
    engine::Vec2 follow(engine::Vec2 touch, engine::Vec2 lift = {});
    // Puts the piece at the finger moved by `offset`, wherever it was
    // gripped. Returns the piece's new position.
    engine::Vec2 followFinger(engine::Vec2 touch, engine::Vec2 offset);
    // Ends the drag (placed or let go).
    void drop();

    bool carrying() const { return piece_ != nullptr; }
    // Whether the finger moved since the pick-up (a tap moves nothing).
    bool moved() const { return moved_; }
    engine::Node* piece() const { return piece_; }
    engine::Vec2 home() const { return home_; }

private:
    engine::Node* piece_ = nullptr;
    engine::Vec2 start_, home_;
    bool moved_ = false;
};

// Whether `point` lies within `radius` of `target`'s position moved by
// `offset` (the spot a piece snaps towards).
bool IsNear(const engine::Node& target, engine::Vec2 point, float radius, engine::Vec2 offset = {});

// Hit testing over a list of nodes: the index of the first node whose
// bounding box contains `point` and that passes `test` (when given), or -1.
// Missing (null) nodes are skipped.
template <class Nodes>
int FirstHit(const Nodes& nodes, engine::Vec2 point, const std::function<bool(int)>& test = nullptr) {
    int index = 0;
    for (const engine::Node* node : nodes) {
        if (node && node->getBoundingBox().containsPoint(point) && (!test || test(index))) return index;
        ++index;
    }
    return -1;
}

// The index of the last node whose bounding box contains `point` and that
// passes `test` (when given), or -1: where pieces overlap, the one later in
// the list wins, as a child expects of the one drawn on top.
template <class Nodes>
int LastHit(const Nodes& nodes, engine::Vec2 point, const std::function<bool(int)>& test = nullptr) {
    int index = 0, hit = -1;
    for (const engine::Node* node : nodes) {
        if (node && node->getBoundingBox().containsPoint(point) && (!test || test(index))) hit = index;
        ++index;
    }
    return hit;
}

// Drop testing by boxes: the index of the first node whose bounding box
// intersects `box` and that passes `test` (when given), or -1. Missing
// (null) nodes are skipped.
template <class Nodes>
int FirstOverlap(const Nodes& nodes, const engine::Rect& box, const std::function<bool(int)>& test = nullptr) {
    int index = 0;
    for (const engine::Node* node : nodes) {
        if (node && node->getBoundingBox().intersectsRect(box) && (!test || test(index))) return index;
        ++index;
    }
    return -1;
}

// The ease back home of a piece let go in the wrong place: a bouncing move
// that lasts `seconds`.
void ReturnHome(engine::Node* piece, engine::Vec2 home, float seconds);
