// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "tests/engine/actions/ActionBench.h"

using namespace engine;

namespace {
// Tests single actions, both those that run over time and the instant ones. Most are covered by a
// table: each row prepares a node, makes an action, plays it for some seconds and reads one
// property as a float. The tests after it cover what a single reading can't show: finished actions
// leaving the node, moves adding up, images changing over time, and reversed or cloned actions.
struct PropertyCase {
    const char* name;
    std::function<void(Node&)> setUp;  // before the action starts
    // Makes the action inside the test, so none is created while the global table is being set up.
    std::function<Action*()> make;
    double seconds;
    std::function<float(const Node&)> read;
    float expected;
};

float x(const Node& n) { return n.getPositionX(); }
float y(const Node& n) { return n.getPositionY(); }
float sx(const Node& n) { return n.getScaleX(); }
float sy(const Node& n) { return n.getScaleY(); }
float turn(const Node& n) { return n.getRotation(); }
float opacity(const Node& n) { return n.getOpacity(); }
float red(const Node& n) { return n.getColor().r; }
// Turns the flag into 1 or 0 so that it fits the same float column as the other properties.
float shown(const Node& n) { return n.isVisible() ? 1 : 0; }
// For rows that start from the bench's own node at (100, 100).
void nothing(Node&) {}

// Two rows pin how RotateTo picks its way. From 350 to 10 it turns 20 forward, so halfway reads
// 360. From 360 to 0 the whole turn is dropped, so halfway reads 0 and not 180. Fades and tints
// read whole numbers: a quarter of the way down from 255 is 191.25, read as 191.
const PropertyCase propertyCases[] = {
    {"move to, halfway", nothing,
     [] {
         return MoveTo::create(1, {200, 300});
     },
     0.5, y, 200},
    {"move to, exactly at the end", [](Node& n) { n.setPosition(100000, 100000); },
     [] {
         // The far start makes rounding visible. Near 100000 a float moves in steps of 0.0078125,
         // so start plus difference would give 0.296875, outside the 1e-3 tolerance. The end value
         // has to be set exactly.
         return MoveTo::create(0.5, {0.3f, 7.1f});
     },
     0.5, x, 0.3f},
    {"move to in no time", nothing,
     [] {
         return MoveTo::create(0, {-5, 9});
     },
     1.0 / 60, y, 9},
    {"move by", nothing,
     [] {
         return MoveBy::create(2, {100, -50});
     },
     1, y, 75},
    {"jump by, top of the first of two jumps", nothing,
     [] {
         // Each of the two jumps takes 0.5 s, so 0.25 s is the top of the first: 100 + 50.
         return JumpBy::create(1, {100, 0}, 50, 2);
     },
     0.25, y, 150},
    {"jump by, between the jumps", nothing,
     [] {
         return JumpBy::create(1, {100, 0}, 50, 2);
     },
     0.5, x, 150},
    {"jump by, landed", nothing,
     [] {
         // The jump height is back to zero on landing, which leaves only the move: 100 + 30.
         return JumpBy::create(1, {0, 30}, 50, 3);
     },
     1, y, 130},
    {"scale to, uniform", nothing, [] { return ScaleTo::create(1, 2); }, 0.5, sx, 1.5f},
    {"scale to, x and y apart", nothing, [] { return ScaleTo::create(1, 2, -3); }, 1, sy, -3},
    {"scale to down from a larger scale", [](Node& n) { n.setScale(2); }, [] { return ScaleTo::create(0.5, 1.1f); },
     0.25, sx, 1.55f},
    {"scale by multiplies the starting scale", [](Node& n) { n.setScale(2); },
     [] { return ScaleBy::create(1, 1.5f, 0.5f); }, 1, sy, 1},
    {"rotate to", nothing, [] { return RotateTo::create(1, 90); }, 0.5, turn, 45},
    {"rotate to takes the short way round", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(1, 10); },
     0.5, turn, 360},
    {"rotate to ignores whole turns made before", [](Node& n) { n.setRotation(360); },
     [] { return RotateTo::create(0.2, 0); }, 0.1, turn, 0},
    {"rotate by, anticlockwise", nothing, [] { return RotateBy::create(1, -90); }, 1, turn, -90},
    {"fade out", nothing, [] { return FadeOut::create(1); }, 0.25, opacity, 191},
    {"fade in", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(1); }, 1, opacity, 255},
    {"fade to, from a state value", [](Node& n) { n.setOpacity(253); }, [] { return FadeTo::create(3, 255); }, 3,
     opacity, 255},
    {"fade to in no time", nothing, [] { return FadeTo::create(0, 40); }, 1.0 / 60, opacity, 40},
    {"tint to", nothing, [] { return TintTo::create(1, Color3B::Black); }, 0.25, red, 191},
    {"delay changes nothing", nothing, [] { return DelayTime::create(1); }, 0.5, x, 100},
    {"place", nothing,
     [] {
         return Place::create({7, 8});
     },
     1.0 / 60, x, 7},
    {"hide", nothing, [] { return Hide::create(); }, 1.0 / 60, shown, 0},
    {"show", [](Node& n) { n.setVisible(false); }, [] { return Show::create(); }, 1.0 / 60, shown, 1},
    {"toggle visibility", nothing, [] { return ToggleVisibility::create(); }, 1.0 / 60, shown, 0},
};
}  // namespace

TEST(IntervalActions, EachActionSetsItsPropertyOnTheClock) {
    for (const PropertyCase& c : propertyCases) {
        SCOPED_TRACE(c.name);
        ActionBench bench;
        // Must come before the action starts, since relative and partway results depend on the
        // starting value.
        c.setUp(*bench.node);
        bench.run(c.make());
        bench.advance(c.seconds);
        EXPECT_NEAR(c.read(*bench.node), c.expected, 1e-3);
    }
}

TEST(IntervalActions, FinishedActionsLeaveTheNode) {
    ActionBench bench;
    bench.run(MoveBy::create(1, {10, 0}));
    bench.run(FadeTo::create(0, 10));
    bench.advance(1.0 / 60);
    // The fade without duration is gone after one frame, and only the move is left.
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 1u);
    bench.advance(1);
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(bench.node->getPositionX(), 110);
}

TEST(IntervalActions, MovesRunningTogetherAddUp) {
    // A drift to the left and a bob up and down at the same time.
    ActionBench bench;
    bench.run(MoveTo::create(2, {0, 100}));
    // Both actions write the position in the same frames, so each may add only its own change.
    // MoveTo has no way to go in y, so the 50 from this move stays, and y ends at 150 although the
    // target says 100.
    bench.run(MoveBy::create(1, {0, 50}));
    bench.advance(1);
    EXPECT_NEAR(bench.node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(bench.node->getPositionY(), 150, 1e-3);
    bench.advance(1);
    EXPECT_NEAR(bench.node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(bench.node->getPositionY(), 150, 1e-3);
}

TEST(IntervalActions, AnimateShowsTheImageAtItsStartAndKeepsIt) {
    ActionBench bench;
    std::string before = harness::fixture("render/white.png"), after = harness::fixture("render/quadrants.png");
    bench.node->setTexture(before);
    bench.run(Sequence::create(DelayTime::create(0.5), Animate::createWithImage(after, 0.1)));
    bench.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(bench.node->getFile(), before);
    bench.advance(1.0 / 60);
    EXPECT_EQ(bench.node->getFile(), after);
    // The node takes on the size of the new image along with its file.
    EXPECT_EQ(bench.node->getContentSize(), Size(40, 40));
    // Runs well past the 0.1 s of the animation: its end must not bring the first image back.
    bench.advance(1);
    EXPECT_EQ(bench.node->getFile(), after);
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
}

TEST(IntervalActions, AnimateStepsThroughSeveralImages) {
    ActionBench bench;
    std::vector<std::string> files = {harness::fixture("render/white.png"), harness::fixture("render/quadrants.png"),
                                      harness::fixture("particles/dot.png")};
    bench.run(Animate::create(files, 0.5));
    // Each image lasts 0.5 s. The readings at 0.25, 0.75 and 1.75 s stay clear of the changes, and
    // the last falls after the end, where the final image remains.
    bench.advance(0.25);
    EXPECT_EQ(bench.node->getFile(), files[0]);
    bench.advance(0.5);
    EXPECT_EQ(bench.node->getFile(), files[1]);
    bench.advance(1);
    EXPECT_EQ(bench.node->getFile(), files[2]);
}

TEST(IntervalActions, ReversesUndoByActionsAndClonesRunOnTheirOwn) {
    ActionBench bench;
    auto* there = Spawn::create(MoveBy::create(0.5, {40, -20}), ScaleBy::create(0.5, 2), RotateBy::create(0.5, 30),
                                JumpBy::create(0.5, {10, 10}, 30, 2));
    // The way back has to undo four changes at once, two of which share the position: the move and
    // the jump together add (50, -10). The scale is undone by dividing, 1 to 2 and back to 1.
    bench.run(Sequence::create(there, there->reverse()));
    Node* other = Node::create();
    bench.scene->addChild(other);
    other->runAction(there->clone());
    bench.advance(1);
    EXPECT_NEAR(bench.node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(bench.node->getPositionY(), 100, 1e-3);
    EXPECT_NEAR(bench.node->getScale(), 1, 1e-5);
    EXPECT_NEAR(bench.node->getRotation(), 0, 1e-3);
    // The clone plays only the way there, from a node at 0, so it keeps 40 + 10 and its doubled
    // scale while the first node returns.
    EXPECT_NEAR(other->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(other->getScale(), 2, 1e-5);
}
