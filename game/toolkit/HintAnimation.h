// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing hand: shows up at an object, slides to where it belongs,
// vanishes and starts again, until the activity hides it.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

class HintAnimation : public engine::Layer {
public:
    static HintAnimation* create() { return engine::create<HintAnimation>(); }
    bool init() override;

    // `times` is an unsigned count: -1 loops until HideHint.
    void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int times, int seconds);
    void HideHint();

    engine::Sprite* hand() const { return hand_; }

private:
    engine::Sprite* hand_ = nullptr;
    int rotation_ = 0;
};
