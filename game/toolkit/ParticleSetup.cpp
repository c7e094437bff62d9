// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/ParticleSetup.h"

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/SoundCues.h"

// Stores one pending burst and fires it from a timer, playing a sound and adding a particle system
// as a child.
bool ParticleSetup::init() { return Layer::init(); }

void ParticleSetup::ResetParticle(int stageComplete, engine::Vec2 position, float delay) {
    // ResetTimer reads these fields when it fires, not when it is scheduled, so a call made before
    // then replaces both the kind and the position.
    pendingKind_ = stageComplete;
    pendingPosition_ = position;
    scheduleOnce([this](float dt) { ResetTimer(dt); }, delay, "ResetTimer");
}

void ParticleSetup::ResetTimer(float) {
    engine::ParticleSystem* burst;
    if (pendingKind_ != 0) {
        PlayEffect("particle.mp3");
        burst = engine::ParticleSystem::create("PhaseCompleteParticle.plist");
        engine::Size window = engine::Director::getInstance()->getWinSize();
        // Half the window's width at its full height is the top centre; pendingPosition_ plays no
        // part for this kind.
        burst->setPosition(window.width / 2, window.height);
        burst->setScale(POSX(), POSY());
        addChild(burst, 9990);
    } else {
        PlayEffect("particle 1.mp3");
        burst = engine::ParticleSystem::create("ToolCompleted.plist");
        burst->setPosition(pendingPosition_);
        burst->setScale(POSX(), POSY());
        addChild(burst, 10000);
    }
}
