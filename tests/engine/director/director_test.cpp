// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {
struct Tracked : Scene {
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
    EXPECT_NE(dynamic_cast<TransitionScene*>(director->getRunningScene()), nullptr);
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter"}));
    h.advance(0.55);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "a:exit"}));
}

TEST(Director, DesignSpaceStretchesExactlyToTheWindow) {
    harness::Harness h;
    Director* director = Director::getInstance();
    director->setFrameSize({2048, 768});
    Vec2 p = director->convertToGL({1024, 0});  // top edge, half way across
    EXPECT_FLOAT_EQ(p.x, 512);
    EXPECT_FLOAT_EQ(p.y, 768);
    director->setFrameSize({1024, 768});
}
