// SPDX-License-Identifier: GPL-3.0-or-later
// A child who taps whatever catches the eye, fast, through every screen and
// its transitions: the game must never strand them.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "engine/app/StateDump.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/bridge/Host.h"
#include "tests/game/MenuHelpers.h"

TEST(Wandering, TwentyMinutesOfTappingAnythingNeverStrandTheChild) {
    harness::Harness h;
    startOnMainScreen(h);
    std::mt19937 child(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(child); };
    std::set<std::string> visited;
    std::string last;
    int changes = 0;
    while (h.time() < 20 * 60) {
        ASSERT_NE(h.scene(), nullptr);
        if (const std::string now = h.sceneName(); now != "transition") {
            changes += !last.empty() && now != last;
            last = now;
            visited.insert(now);
        }
        // Mostly what is in sight: pictures, buttons, characters.
        const float pick = uniform(0, 1);
        if (pick < 0.7f) {
            std::vector<engine::Node*> targets = h.find([](const engine::Node& n) {
                return n.isVisible() && n.getOpacity() > 0 &&
                       (dynamic_cast<const engine::Sprite*>(&n) || dynamic_cast<const engine::SkeletonAnimation*>(&n));
            });
            if (!targets.empty()) h.tap(harness::Harness::centreOf(*targets[child() % targets.size()]));
        } else if (pick < 0.95f) {
            h.tap({uniform(0, 1024), uniform(0, 768)});
        } else {
            h.back();
        }
        h.advance(uniform(0.02f, 1.0f));
    }
    EXPECT_GE(changes, 4);  // in and out of the activity, not stuck on one screen
    for (const char* screen : {"MainScreen", "LevelScreen", "view1"})
        EXPECT_TRUE(visited.count(screen)) << screen << " never reached";

    // Left alone, whatever screen it is on answers touches again.
    h.advance(10);
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(h.scene()), nullptr);
    Host::instance().clear();
}
