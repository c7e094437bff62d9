// SPDX-License-Identifier: GPL-3.0-or-later
// Getting to the menus the way a child does, and tapping their children.
#pragma once

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "tests/game/GameHarness.h"

// Starts the game and waits until the main screen has replaced the splash.
inline void startOnMainScreen(harness::Harness& h) {
    startGame(h);
    h.advance(1.0 + 2.0 / 60);
}

// Runs `scene` in place of the running scene (on the next frame).
inline void showScene(harness::Harness& h, engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
    h.frame();
}

inline void tapNode(harness::Harness& h, const engine::Node* node) { h.tap(harness::Harness::centreOf(*node)); }

// From the main screen's play button to the level screen, as a child goes.
void playToLevelScreen(harness::Harness& h);
