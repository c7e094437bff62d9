// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {
// Runs scenes through the shared Director on the harness clock and checks mainly when scene
// changes take effect, how long quietTime says nothing is due, and what ends halved drawing.
// Tracked writes its enter and exit calls to a log owned by the test, so the order of a scene
// change can be compared as a list. A test asks for a change, steps with h.frame or h.advance and
// then reads the Director, because a replacement waits for the next frame.
struct Tracked : Scene {
    // Has to be set before the scene is entered, since onEnter and onExit use it unchecked;
    // tracked() does this.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + ":enter");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + ":exit");
    }
};

Tracked* tracked(std::vector<std::string>& log, const std::string& name) {
    Tracked* scene = engine::create<Tracked>();
    scene->log = &log;
    scene->name = name;
    return scene;
}
}  // namespace

TEST(Director, ReplaceTakesEffectOnTheNextFrame) {
    std::vector<std::string> log;  // outlives the harness, whose reset ends the scenes
    harness::Harness h;
    Director* director = Director::getInstance();
    director->runWithScene(tracked(log, "a"));
    Scene* b = tracked(log, "b");
    director->replaceScene(b);
    EXPECT_NE(director->getRunningScene(), b);
    h.frame();
    EXPECT_EQ(director->getRunningScene(), b);
    // The old scene leaves before the new one enters, unlike in a transition, where both are
    // entered for a while.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "b:enter"}));
}

TEST(Director, TransitionRunsTheNewSceneWithInputOffThenHandsOver) {
    std::vector<std::string> log;  // outlives the harness, whose reset ends the scenes
    harness::Harness h;
    Director* director = Director::getInstance();
    director->runWithScene(tracked(log, "a"));
    Scene* b = tracked(log, "b");
    director->replaceScene(TransitionFade::create(0.5, b));
    h.frame();
    // During the fade the running scene is the transition itself, although b has been entered
    // already.
    EXPECT_NE(dynamic_cast<TransitionScene*>(director->getRunningScene()), nullptr);
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
    // a has no exit entry yet: it stays entered until the fade is over.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter"}));
    // Slightly more than the fade's 0.5 s, so the handover has happened whatever the rounding of
    // the steps.
    h.advance(0.55);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "a:exit"}));
}

TEST(Director, DesignSpaceStretchesExactlyToTheWindow) {
    harness::Harness h;
    Director* director = Director::getInstance();
    // Twice as wide as the design space but equally high, so only x is scaled: 1024 becomes 512.
    // The y axis is turned over, which makes the top edge 768 instead of 0.
    director->setFrameSize({2048, 768});
    Vec2 p = director->convertToGL({1024, 0});  // top edge, half way across
    EXPECT_FLOAT_EQ(p.x, 512);
    EXPECT_FLOAT_EQ(p.y, 768);
    // The Director is shared, so the frame size is put back for the tests that follow.
    director->setFrameSize({1024, 768});
}

// The window sleeps through the quiet time, so it must never cover a step
// that does something: the timer at its end fires on time.
TEST(Director, QuietUntilTheNextTimerThenItFiresOnTime) {
    harness::Harness h;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    h.frame();
    // With no timer and no action there is no next event, which is reported as infinity and not as
    // zero.
    EXPECT_EQ(director->quietTime(), std::numeric_limits<double>::infinity());
    double firedAt = -1;
    const double scheduledAt = h.time();
    scene->scheduleOnce([&](float) { firedAt = h.time(); }, 2.0f, "later");
    // Interval 5 s, one repeat, first call after 0.75 s. This first call is due before the 2 s
    // timer, so it sets the quiet time.
    scene->schedule([](float) {}, 5.0f, 1, 0.75f, "delayed");
    EXPECT_NEAR(director->quietTime(), 0.75, 1e-6);
    h.advance(0.5);
    // 0.75 less the 0.5 s that have passed.
    EXPECT_NEAR(director->quietTime(), 0.25, 1e-6);
    h.advance(0.25);
    // Of the 2 s timer 0.75 s have passed, leaving 1.25; the repeat is 5 s away, and the nearer
    // one counts.
    EXPECT_NEAR(director->quietTime(), 1.25, 1e-6);  // the delayed one fired; now 5 s or the 2 s one
    // 1.25 s at 60 steps a second is 75 steps. The loop runs 74 of them, in which the timer must
    // stay silent, and the frame after it is the 75th, on which it must fire.
    const long quietSteps = std::lround(director->quietTime() * 60);
    for (long step = 1; step < quietSteps; ++step) h.frame();
    EXPECT_LT(firedAt, 0);
    h.frame();
    EXPECT_NEAR(firedAt, scheduledAt + 2.0, 1e-6);
}

TEST(Director, NoQuietTimeWhileAnythingRunsEachStep) {
    struct Case {
        const char* what;
        std::function<void(Scene*)> make;
    };
    const std::vector<Case> cases = {
        {"an action", [](Scene* s) { s->runAction(DelayTime::create(3)); }},
        {"a per-frame update", [](Scene* s) { s->scheduleUpdate(); }},
        {"an every-frame timer", [](Scene* s) { s->schedule([](float) {}, 0, "each"); }},
        {"a closure for the next update",
         [](Scene*) { Director::getInstance()->getScheduler()->performInMainThread([] {}); }},
        {"a scene change waiting", [](Scene*) { Director::getInstance()->replaceScene(Scene::create()); }},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps the work started by one case from making the next one
        // busy.
        harness::Harness h;
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Lets the scene settle first, so that a zero below comes from the case and not from the
        // scene's own start.
        h.frame();
        c.make(scene);
        EXPECT_EQ(Director::getInstance()->quietTime(), 0) << c.what;
    }
}

TEST(Director, PausedIsQuietAndPausedNodesDoNotCount) {
    harness::Harness h;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    h.frame();
    scene->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    director->pause();
    // Pausing the Director outweighs the endless action, which is still there: after resume the
    // quiet time is 0 again.
    EXPECT_EQ(director->quietTime(), std::numeric_limits<double>::infinity());
    director->resume();
    EXPECT_EQ(director->quietTime(), 0);
    scene->pause();
    EXPECT_EQ(director->quietTime(), std::numeric_limits<double>::infinity());
}

// Drawing halved at rest lasts until someone is there or the screen changes:
// each kind of input, and a new scene, ends it before the next frame.
TEST(Director, HalvedDrawingEndsWithAnyInputOrANewScene) {
    std::vector<std::string> log;
    harness::Harness h;
    Director* director = Director::getInstance();
    director->runWithScene(tracked(log, "a"));
    h.frame();
    EventDispatcher* input = director->getEventDispatcher();
    // The order matters for the touch cases: finger 1 goes down, moves and comes up, so the later
    // ones continue a touch that has begun.
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"a touch down",
         [&] {
             input->touchBegan(1, {10, 10});
         }},
        {"a finger moving",
         [&] {
             input->touchMoved(1, {20, 20});
         }},
        {"a touch up",
         [&] {
             input->touchEnded(1, {20, 20});
         }},
        {"a key", [&] { input->keyPressed(KeyCode::Back); }},
        {"a new scene",
         [&] {
             director->replaceScene(tracked(log, "b"));
             // The replacement waits for a frame, so the new scene needs this step before the
             // check.
             h.frame();
         }},
    };
    for (const auto& [what, end] : ends) {
        director->setDrawingHalved(true);
        // Draws under halving, so the questions below count from a frame just drawn: one step
        // later is left out, two steps later is drawn.
        h.frame();
        EXPECT_FALSE(director->drawsFrameAfter(1)) << what;
        EXPECT_TRUE(director->drawsFrameAfter(2)) << what << ": a step is never left out twice";
        end();
        EXPECT_FALSE(director->isDrawingHalved()) << what;
        EXPECT_TRUE(director->drawsFrameAfter(1)) << what;
    }
    input->touchBegan(1, {10, 10});  // with a touch already down: cancelled, then begun again
    // Switched on after the touch began, because the touch itself would end the halving and hide
    // what the cancel does.
    director->setDrawingHalved(true);
    input->touchCancelled(1, {10, 10});
    EXPECT_FALSE(director->isDrawingHalved()) << "a cancelled touch";
}
