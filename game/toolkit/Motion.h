// SPDX-License-Identifier: GPL-3.0-or-later
// The motions of pair games: pieces that pop onto the board, a picked piece
// that rocks until the pair is judged, and the screen shake of a wrong pair.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The action tags, so each motion can be stopped alone.
constexpr int WobbleTag = 7311;
constexpr int ShakeTag = 7312;
constexpr int PopInTag = 7313;

// A piece popping onto the board: after `delay`, `onStart` (its entry
// sound, when given), a squash to (1.2, 0.9) and a stretch to (0.85, 1.05)
// of the fit factors, then a settle at the scale `rest`, 0.2 s each.
void PopIn(engine::Node* node, float delay, engine::Vec2 rest, const std::function<void()>& onStart = nullptr);

// Rocks the node for ever: to +degrees, (through 0 when `throughZero`) to
// -degrees, (and back to 0), each step lasting `stepSeconds`.
void Wobble(engine::Node* node, float degrees, float stepSeconds, bool throughZero);
// Ends a wobble and stands the node upright.
void StopWobble(engine::Node* node);

// Shakes the node (a whole activity layer): `times` times to `rest` moved
// by `offset` and back, each move lasting `stepSeconds`. A shake while one
// runs starts over from `rest`; the node always ends at `rest`.
void ShakeScreen(engine::Node* layer, engine::Vec2 rest, engine::Vec2 offset, int times = 10,
                 float stepSeconds = 0.02f);
