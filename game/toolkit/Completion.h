// SPDX-License-Identifier: GPL-3.0-or-later
// The end of an activity: the large burst, a vocal a moment later that asks
// the child to go on, the pulsing home button and, where an activity has
// them, the mascots' celebration.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class ParticleSetup;
class SettingPanel;

struct Completion {
    ParticleSetup* burst = nullptr;  // stage-complete burst, when given
    float burstDelay = 0;
    engine::Vec2 burstAt;  // where the burst layer is told it happens
    std::string vocal;     // spoken `vocalDelay` seconds later, when given
    float vocalDelay = 5.0f;
    SettingPanel* panel = nullptr;    // its home button pulses, when given
    std::function<void()> celebrate;  // the mascots' jump, for example
};

// Runs the sequence; the vocal's delay is an action of `layer`, so the home
// button's freeze stops it.
void PlayCompletion(engine::Node* layer, const Completion& completion);

// The level-complete burst of the jigsaw and the memory cards: "particle.mp3",
// the large burst "LevelCompleted.plist" at the window centre (z 50) and the
// home button pulsing.
void LevelCompletedBurst(engine::Node* layer, SettingPanel* panel);
