// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/MenuHelpers.h"

#include "engine/scene/Sprite.h"
#include "game/menus/MainScreen.h"

void playToLevelScreen(harness::Harness& h) {
    h.advance(4.05);  // input is back after 4.0 s
    tapNode(h, h.layer<MainScreen>()->playButton());
    h.advance(0.5 + 0.6 + 2.0 / 60);  // the delay, then the round fade
}
