// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Completion.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

// Starts the parts of an activity's ending in one call, skipping those that are null or empty. The
// burst and the vocal carry their own delays, while the celebration and the home button's pulse
// start at once.
void PlayCompletion(Node* layer, const Completion& completion) {
    if (completion.burst) completion.burst->ResetParticle(1, completion.burstAt, completion.burstDelay);
    if (!completion.vocal.empty()) {
        // Copied because the callback runs after this function has returned, when the caller's
        // Completion may be gone.
        const std::string vocal = completion.vocal;
        layer->runAction(Sequence::create(DelayTime::create(completion.vocalDelay),
                                          CallFunc::create([vocal] { PlayEffect(vocal); })));
    }
    if (completion.celebrate) completion.celebrate();
    if (completion.panel) ScaleInOutEffect(completion.panel->HomeButton);
}

// Unlike PlayCompletion, this needs a panel: it is used without a null test.
void LevelCompletedBurst(Node* layer, SettingPanel* panel) {
    PlayEffect("particle.mp3");
    ParticleSystem* burst = ParticleSystem::create("LevelCompleted.plist");
    burst->setPosition(WindowCentre());
    layer->addChild(burst, 50);
    ScaleInOutEffect(panel->HomeButton);
}
