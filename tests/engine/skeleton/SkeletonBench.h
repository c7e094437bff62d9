// SPDX-License-Identifier: GPL-3.0-or-later
// A running scene for skeleton tests, with the fixture folder on the search
// path and the skeleton data cache emptied, so each test loads afresh.
#pragma once

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/harness/Harness.h"

// Lets a test load skeletons into a live scene, step the clock and inspect what is drawn. The
// search path is set and old data dropped before the scene starts, so that add() finds the
// fixtures and loads them anew. Tests then move time through h and call render() for the current
// pose.
struct SkeletonBench {
    harness::Harness h;
    engine::Scene* scene = engine::Scene::create();

    SkeletonBench() {
        engine::FileUtils::addSearchPathFront(TOBBOLO_TEST_FIXTURES);
        engine::SkeletonAnimation::purgeDataCache();
        engine::Director::getInstance()->runWithScene(scene);
    }
    // Runs before the members are destroyed, so the cache is emptied while the harness still
    // exists.
    ~SkeletonBench() { engine::SkeletonAnimation::purgeDataCache(); }

    // The node joins the scene even if its files fail to load, so callers check isLoaded().
    engine::SkeletonAnimation* add(const std::string& json = "skeleton/hero.json",
                                   const std::string& atlas = "skeleton/hero.atlas") {
        auto* node = engine::SkeletonAnimation::createWithJsonFile(json, atlas, 1);
        scene->addChild(node);
        return node;
    }

    // Draws without advancing time.
    engine::DrawList render() const {
        engine::DrawList list;
        engine::Director::getInstance()->render(list);
        return list;
    }
};

inline void expectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}
