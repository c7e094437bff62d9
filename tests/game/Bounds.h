// SPDX-License-Identifier: GPL-3.0-or-later
// Where a node is drawn, in window coordinates, and whether one box keeps
// within another: for texts whose length the language decides.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

inline engine::Rect worldRect(const engine::Node& n) {
    const engine::Vec2 a = n.convertToWorldSpace({0, 0});
    const engine::Vec2 b = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

inline bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}
