// SPDX-License-Identifier: GPL-3.0-or-later
// Every registered activity, opened from the registry: an hour of a child's
// random play leaves it answering, the home button still leads out, and a
// frame of it is saved ("every_activity" in the temporary folder). A new
// activity is covered here the moment it is registered.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/app/StateDump.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/SettingPanel.h"
#include "game/toolkit/ActivityRegistry.h"
#include "tests/game/ActivityHarness.h"

namespace {
class EveryActivity : public testing::TestWithParam<ActivityEntry> {};

// The class of the running scene's layer ("" or an engine class during a
// transition).
std::string runningClass(const harness::Harness& h) {
    engine::Scene* scene = h.scene();
    if (!scene || scene->getChildren().empty()) return "";
    return engine::className(*scene->getChildren().front());
}
}  // namespace

TEST_P(EveryActivity, AnHourOfRandomPlayLeavesItAnsweringAndTheHomeButtonLeadsOut) {
    const ActivityEntry& entry = GetParam();
    InActivity a(entry.number, 2026 + uint64_t(entry.number));
    ASSERT_EQ(runningClass(a.h), entry.className);

    std::mt19937 child(uint32_t(entry.number));
    std::string left;
    const ChildPlay play = PlayLikeAChild(a.h, child, 3600, [&] {
        // The activity may start itself afresh (a new round or page in a
        // new scene), but never leaves for anything else.
        const std::string now = runningClass(a.h);
        const bool inTransition = now.empty() || now.rfind("engine::", 0) == 0;
        if (now != entry.className && !inTransition) left = now;
        return left.empty();
    });
    ASSERT_TRUE(left.empty()) << "left for " << left << " at " << a.h.time();
    EXPECT_GT(play.taps + play.drags, 1000);

    ASSERT_TRUE(a.waitUntil([&] { return runningClass(a.h) == entry.className; }, 10));
    const Frame frame("every_activity", std::to_string(entry.number) + "_" + entry.className + ".png");
    EXPECT_LT(frame.dark(engine::Rect(0, 0, 1024, 768)), 0.9) << "a nearly black frame";

    // Whatever the hour left behind, the child can still leave.
    auto panels = a.h.findAll<SettingPanel>();
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_TRUE(a.waitUntil([&] { return panels[0]->HomeButton->isVisible(); }, 5));
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    a.h.tap(harness::Harness::centreOf(*panels[0]->HomeButton));
    EXPECT_TRUE(a.waitUntil([&] { return a.h.layer<LevelScreen>() != nullptr; }, 1.0));
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryActivity,
                         testing::ValuesIn(RegisteredActivities().begin(), RegisteredActivities().end()),
                         [](const testing::TestParamInfo<ActivityEntry>& info) {
                             return std::to_string(info.param.number) + "_" + info.param.className;
                         });
