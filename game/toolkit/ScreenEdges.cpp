// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/ScreenEdges.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// The node's box in world space (the design area's units).
Rect worldBox(const Node& node) {
    const Rect box = node.getBoundingBox();
    const Node* parent = node.getParent();
    if (!parent) return box;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 corner : {Vec2(box.minX(), box.minY()), Vec2(box.maxX(), box.minY()), Vec2(box.minX(), box.maxY()),
                        Vec2(box.maxX(), box.maxY())}) {
        const Vec2 p = parent->convertToWorldSpace(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// How far a span [low, high] must move to lie inside [0, length]: towards
// the start when it is longer than the screen.
float inwards(float low, float high, float length) {
    if (low < 0) return -low;
    if (high > length) return std::max(length - high, -low);
    return 0;
}

// Moves a node by a world-space offset, in its parent's space.
void moveBy(Node* node, Vec2 world) {
    const Node* parent = node->getParent();
    if (!parent) {
        node->setPosition(node->getPosition() + world);
        return;
    }
    const Vec2 from = parent->convertToWorldSpace(node->getPosition());
    node->setPosition(parent->convertToNodeSpace(from + world));
}

}  // namespace

void KeepOnScreen(Node* button, std::vector<Node*> riders) {
    button->schedule(
        [button, riders](float) {
            if (!button->isVisible()) return;
            const Size screen = Director::getInstance()->getWinSize();
            const Rect box = worldBox(*button);
            const Vec2 shift(inwards(box.minX(), box.maxX(), screen.width),
                             inwards(box.minY(), box.maxY(), screen.height));
            if (shift == Vec2()) return;
            moveBy(button, shift);
            for (Node* rider : riders) moveBy(rider, shift);
        },
        0, "KeepOnScreen");
}
