// SPDX-License-Identifier: GPL-3.0-or-later
// "Time to rest": where the session timer sends the game when its period is
// over. A night sky, the mascots asleep and breathing slowly with their
// "z"s rising, a soft tune that fades away, and nothing a child can tap to
// go on: only the grown-ups' mark leads, through the gate, back to the
// picker (a new period) or out. The display may blank here.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class SkeletonAnimation;
}

class RestScreen : public engine::Layer {
public:
    static constexpr double kTuneFadeSeconds = 30;
    static constexpr float kTuneVolume = 0.6f;

    static engine::Scene* createScene();
    static RestScreen* create() { return engine::create<RestScreen>(); }
    bool init() override;
    void onExit() override;
    void describe(engine::NodeDescription& description) const override {
        Layer::describe(description);
        description.className = "RestScreen";
    }

    engine::SkeletonAnimation* boy() const { return boy_; }
    engine::SkeletonAnimation* girl() const { return girl_; }

private:
    engine::SkeletonAnimation* sleeper(const char* json, const char* atlas, engine::Vec2 at, bool mirrored);
    void breatheOut();

    engine::SkeletonAnimation* boy_ = nullptr;
    engine::SkeletonAnimation* girl_ = nullptr;
    double fadeLeft_ = 0;
    int snores_ = 0;
};
