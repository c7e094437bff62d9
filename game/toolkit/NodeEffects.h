// SPDX-License-Identifier: GPL-3.0-or-later
// Pulses for buttons and rewards, and sprites built in one call. Every
// effect scales relative to the average fit factor s = (POSX + POSY) / 2,
// not to the node's current scale.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The action tag of the pulses; stopping it ends a pulse.
constexpr int ScaleEffectTag = 5556;

// Forever: scale to 1.1 s in 0.5 s, back to s in 0.5 s.
void ScaleInOutEffect(engine::Node* node);
// Once: scale to 1.1 s in 0.2 s, back to s in 0.2 s.
void ScaleInOutEffectOnce(engine::Node* node);
// Once, under an ease-back-out curve: to 1.1 s in 0.2 s, back in 0.2 s.
void TapEffect(engine::Node* node);

// A sprite at `position`, fit-scaled when the parent is a layer, added to
// the parent (with z when given).
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y, int z);
