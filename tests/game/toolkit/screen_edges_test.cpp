// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons a layout puts partly off the screen are drawn whole, moved in by
// the least that shows them whole: the home button of every activity, the
// page arrows of 13, 15 and 16, the hint of 6 and the counter of 9 (its
// number riding with its plate).
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

namespace {

// Half a design unit: a box on an edge, not past it nor short of it.
constexpr float kEdge = 0.5f;

struct EdgeCase {
    int activity;
    const char* file;
};

bool inside(const engine::Rect& box) {
    return box.minX() >= -kEdge && box.minY() >= -kEdge && box.maxX() <= 1024 + kEdge && box.maxY() <= 768 + kEdge;
}

bool onAnEdge(const engine::Rect& box) {
    return std::abs(box.minX()) <= kEdge || std::abs(box.minY()) <= kEdge || std::abs(box.maxX() - 1024) <= kEdge ||
           std::abs(box.maxY() - 768) <= kEdge;
}

std::string describe(const engine::Rect& box) {
    return "[" + std::to_string(box.minX()) + ", " + std::to_string(box.minY()) + ", " +
           std::to_string(box.size.width) + ", " + std::to_string(box.size.height) + "]";
}

TEST(ScreenEdges, ButtonsTheLayoutPutsPartlyOffTheScreenAreDrawnWholeAtTheEdge) {
    const EdgeCase cases[] = {
        {1, "level.png"}, {6, "level.png"},  {6, "phase7_hint.png"}, {9, "FindObj_Wood-Frame.png"},
        {13, "pre.png"},  {14, "level.png"}, {15, "pre.png"},        {16, "pre.png"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.activity) + " " + c.file);
        InActivity s(c.activity);
        s.h.advance(4);
        // Every one shown is whole; the one the layout put past an edge
        // has come in just as far as that edge.
        size_t atEdge = 0;
        for (engine::Node* node : s.h.findByFile(c.file)) {
            if (!node->isVisible() || node->getOpacity() == 0) continue;
            const engine::Rect box = windowBox(*node);
            EXPECT_TRUE(inside(box)) << describe(box);
            atEdge += onAnEdge(box);
        }
        EXPECT_GT(atEdge, 0u) << "none at the edge";
    }
}

TEST(ScreenEdges, TheCounterOfActivityNineKeepsItsNumberOnItsPlate) {
    InActivity s(9);
    s.h.advance(4);
    // The counter's plate: the one at the top right, above the board.
    engine::Node* plate = nullptr;
    for (engine::Node* node : s.h.findByFile("FindObj_Wood-Frame.png")) {
        if (windowBox(*node).minY() > 550) plate = node;
    }
    ASSERT_NE(plate, nullptr);
    const auto labels = s.h.find([](const engine::Node& n) {
        engine::NodeDescription d;
        n.describe(d);
        return d.text == "1/6";
    });
    ASSERT_EQ(labels.size(), 1u);
    const engine::Rect number = windowBox(*labels.front()), under = windowBox(*plate);
    EXPECT_TRUE(under.containsPoint(engine::Vec2(number.midX(), number.midY())));
    EXPECT_TRUE(inside(under) && onAnEdge(under)) << describe(under);
    EXPECT_LE(number.maxX(), 1024);
}

TEST(ScreenEdges, TheMovedHomeButtonStillLeadsHome) {
    InActivity s(1);
    s.h.advance(2);
    engine::Node* home = s.h.layer<ActivityLayer>()->panel()->HomeButton;
    EXPECT_TRUE(inside(windowBox(*home)) && onAnEdge(windowBox(*home))) << describe(windowBox(*home));
    s.h.tap(harness::Harness::centreOf(*home));
    s.h.advance(1);
    EXPECT_EQ(s.h.layer<ActivityLayer>(), nullptr) << "still in the activity";
}

}  // namespace
