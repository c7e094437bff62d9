// SPDX-License-Identifier: GPL-3.0-or-later
// Every registered activity, opened from the registry: an hour of a child's
// random play leaves it answering, the home button still leads out, and a
// frame of it is saved ("every_activity" in the temporary folder). A new
// activity is covered here the moment it is registered.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/menus/LevelScreen.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/DifficultyBox.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

namespace {
class EveryActivity : public testing::TestWithParam<ActivityEntry> {};
}  // namespace

// Names the parameter in a failure instead of dumping its bytes.
void PrintTo(const ActivityEntry& entry, std::ostream* out) { *out << entry.number << " " << entry.reportedName; }

TEST_P(EveryActivity, AnHourOfRandomPlayLeavesItAnsweringAndTheHomeButtonLeadsOut) {
    const ActivityEntry& entry = GetParam();
    InActivity a(entry.number, 2026 + uint64_t(entry.number));
    ASSERT_EQ(a.h.sceneName(), entry.reportedName);

    std::mt19937 child(uint32_t(entry.number));
    std::string left;
    const ChildPlay play = PlayLikeAChild(a.h, child, 3600, [&] {
        // The activity may start itself afresh (a new round or page in a
        // new scene), but never leaves for anything else.
        const std::string now = a.h.sceneName();
        const bool inTransition = now == "transition" || now.rfind("engine::", 0) == 0;
        if (now != entry.reportedName && !inTransition) left = now;
        return left.empty();
    });
    ASSERT_TRUE(left.empty()) << "left for " << left << " at " << a.h.time();
    EXPECT_GT(play.taps + play.drags, 1000);

    ASSERT_TRUE(a.waitUntil([&] { return a.h.sceneName() == entry.reportedName; }, 10));
    const Frame frame("every_activity", std::to_string(entry.number) + "_" + entry.reportedName + ".png");
    EXPECT_LT(frame.dark(engine::Rect(0, 0, 1024, 768)), 0.9) << "a nearly black frame";

    // Whatever the hour left behind, the child can still leave.
    auto panels = a.h.findAll<SettingPanel>();
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_TRUE(a.waitUntil([&] { return panels[0]->HomeButton->isVisible(); }, 5));
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    a.h.tap(harness::Harness::centreOf(*panels[0]->HomeButton));
    EXPECT_TRUE(a.waitUntil([&] { return a.h.layer<LevelScreen>() != nullptr; }, 1.0));
}

namespace {
// What a frozen node must keep: where it is, its size, turn and look.
struct Pose {
    engine::Vec2 position;
    float scaleX, scaleY, rotation;
    uint8_t opacity;
    bool visible;
    bool operator==(const Pose&) const = default;
};

bool underAPanel(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (dynamic_cast<const SettingPanel*>(n)) return true;
    return false;
}

Pose poseOf(const engine::Node& n) {
    return {n.getPosition(), n.getScaleX(), n.getScaleY(), n.getRotation(), n.getOpacity(), n.isVisible()};
}

// Every node of the running scene but the panel's, with its pose.
std::vector<std::pair<engine::Node*, Pose>> poses(const harness::Harness& h) {
    std::vector<std::pair<engine::Node*, Pose>> all;
    for (engine::Node* n : h.find([](const engine::Node& node) { return !underAPanel(node); }))
        all.push_back({n, poseOf(*n)});
    return all;
}
}  // namespace

TEST_P(EveryActivity, FromTheHomeTapOnItTakesNoTouchAndStartsNoSound) {
    const ActivityEntry& entry = GetParam();
    InActivity a(entry.number);
    // A difficulty box first chosen, as a child must before anything else.
    for (DifficultyBox* box : a.h.findAll<DifficultyBox>())
        if (box->isShown()) a.h.tap(harness::Harness::centreOf(*box->easyBox()));
    // Early, while the pieces still come in with their sounds.
    a.h.advance(0.25);
    auto* panel = a.h.findAll<SettingPanel>().front();
    const auto before = poses(a.h);
    a.h.clearAudioLog();
    a.h.tap(harness::Harness::centreOf(*panel->HomeButton));
    EXPECT_EQ(a.h.effectFiles(), std::vector<std::string>{"Tap button.mp3"});

    // A child taps and drags over everything while the picker comes.
    std::vector<engine::Vec2> targets;
    for (const auto& [node, pose] : before)
        if (node->isVisible() && node->getParent()) targets.push_back(harness::Harness::centreOf(*node));
    const double tapped = a.h.time();
    for (size_t i = 0; i < targets.size() && a.h.time() < tapped + 0.25; i += 1 + targets.size() / 12) {
        a.h.tap(targets[i]);
        a.h.drag(targets[i], targets[(i + 1) % targets.size()], 2);
    }
    a.h.advance(tapped + 0.29 - a.h.time());
    ASSERT_EQ(a.h.sceneName(), entry.reportedName);
    EXPECT_EQ(a.h.effectFiles(), std::vector<std::string>{"Tap button.mp3"});
    // Nothing of the activity moved on, while the home button still presses.
    for (const auto& [node, pose] : before)
        EXPECT_TRUE(poseOf(*node) == pose) << engine::className(*node) << " tag " << node->getTag() << " moved on";
    EXPECT_NE(panel->HomeButton->getScaleX(), 1.0f);
    EXPECT_TRUE(a.waitUntil([&] { return a.h.layer<LevelScreen>() != nullptr; }, 0.5));
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryActivity,
                         testing::ValuesIn(RegisteredActivities().begin(), RegisteredActivities().end()),
                         [](const testing::TestParamInfo<ActivityEntry>& info) {
                             return std::to_string(info.param.number) + "_" + info.param.reportedName;
                         });
