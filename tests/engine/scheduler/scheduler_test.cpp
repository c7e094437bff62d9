// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {
// Checks when timers set on a node fire, using a harness clock that moves in frames of 1/60 s. A
// node's timers run while it is inside the running scene and the director isn't paused, so this
// fixture starts a scene and puts a node in it. The tests schedule a callback under a key, advance
// the clock, and look at the call count or the recorded times. The last test builds its own setup
// because its node must start outside the scene.
struct Running {
    harness::Harness h;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    Running() {
        Director::getInstance()->runWithScene(scene);
        scene->addChild(node);
    }
};
}  // namespace

TEST(Scheduler, OnceFiresAfterItsDelayExactly) {
    Running r;
    std::vector<double> at;
    r.node->scheduleOnce([&](float) { at.push_back(r.h.time()); }, 1.0f, "once");
    // Stops one frame short of the full second, so the single frame that follows has to be the one
    // that fires.
    r.h.advance(59.0 / 60);
    EXPECT_TRUE(at.empty());
    r.h.frame();
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 1.0, 1e-9);
    r.h.advance(5);
    EXPECT_EQ(at.size(), 1u);
    EXPECT_FALSE(r.node->isScheduled("once"));
}

// The count gives the repeats after the first call, so 2 means three calls: at 0.5, 0.75 and 1.0.
// Running on to 3 s shows that the timer stops there.
TEST(Scheduler, RepeatCountAndFirstDelay) {
    Running r;
    std::vector<double> at;
    // Fires after 0.5, then every 0.25, two more times.
    r.node->schedule([&](float) { at.push_back(r.h.time()); }, 0.25f, 2, 0.5f, "tick");
    r.h.advance(3);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.5, 1e-6);
    EXPECT_NEAR(at[1], 0.75, 1e-6);
    EXPECT_NEAR(at[2], 1.0, 1e-6);
}

// Scheduling under a key in use replaces the timer and its deadline. The first would have fired at
// 1.0, but the second moves that to 0.9 + 1.0 = 1.9. Nothing has fired by 1.8, and one call has
// come by 2.0.
TEST(Scheduler, ReschedulingAKeyRearmsIt) {
    Running r;
    int calls = 0;
    r.node->scheduleOnce([&](float) { ++calls; }, 1.0f, "idle");
    r.h.advance(0.9);
    r.node->scheduleOnce([&](float) { ++calls; }, 1.0f, "idle");  // the child touched again
    r.h.advance(0.9);
    EXPECT_EQ(calls, 0);
    r.h.advance(0.2);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, CallbacksMayUnscheduleAndScheduleDuringTheWalk) {
    Running r;
    int a = 0, b = 0;
    r.node->schedule(
        [&](float) {
            ++a;
            // The callback removes its own timer and then goes on using its captures, so the
            // scheduler must keep the function alive until it returns.
            r.node->unschedule("a");
            r.node->scheduleOnce([&](float) { ++b; }, 0.5f, "b");
        },
        0.1f, "a");
    // "a" fires at 0.1 and "b" 0.5 s later, so one second covers both.
    r.h.advance(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// Paused time doesn't count towards the delay. The 2 s would cover it four times over, yet the
// timer still needs its 0.5 s after resume.
TEST(Scheduler, PausedDirectorFreezesTimersAndActions) {
    Running r;
    int calls = 0;
    r.node->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    Director::getInstance()->pause();
    r.h.advance(2);
    EXPECT_EQ(calls, 0);
    Director::getInstance()->resume();
    r.h.advance(0.5);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, NodeOutsideTheRunningSceneWaits) {
    harness::Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Node> node = Node::create();  // kept past the frame's pool drain
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.1f, "once");
    // One second is ten times the delay, so the timer is being held back by the missing parent.
    h.advance(1);
    EXPECT_EQ(calls, 0);
    scene->addChild(node.get());
    h.advance(0.2);
    EXPECT_EQ(calls, 1);
}
