// SPDX-License-Identifier: GPL-3.0-or-later
// An invisible layer that bursts celebration particles with their sound: a
// small burst at a point for a single success, a large one from the top
// centre when a whole stage is complete. One burst is pending at a time.
#pragma once

#include "engine/scene/Scene.h"

class ParticleSetup : public engine::Layer {
public:
    static ParticleSetup* create() { return engine::create<ParticleSetup>(); }
    bool init() override;

    // Stores the kind (non-zero: stage complete) and the position, and
    // (re)schedules the burst `delay` seconds from now (0: next frame).
    void ResetParticle(int stageComplete, engine::Vec2 position, float delay);
    void ResetTimer(float dt);

private:
    int pendingKind_ = 0;
    engine::Vec2 pendingPosition_;
};
