// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "tests/engine/actions/ActionBench.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {
// Tests actions that hold or control other actions: sequences, spawns, repeats and speed changes,
// then tags, stopping and pausing. Each test starts actions on the bench's node, steps the
// director's clock, and reads back the node's properties or a log. The log is filled by Recorder
// and by the closures made here, which hold it by reference, so it must be alive whenever one
// fires. Several tests stop one frame short of an end, to pin the exact frame in which something
// happens.
CallFunc* note(Log& log, const std::string& text) {
    return CallFunc::create([&log, text] { log.push_back(text); });
}
}  // namespace

TEST(Sequence, LeftoverTimeCarriesIntoTheNextAction) {
    ActionBench bench;
    bench.run(Sequence::create(MoveBy::create(0.25, {100, 0}), MoveBy::create(0.25, {0, 100})));
    bench.advance(0.2, 0.2);
    // One 0.2 s frame covers 0.8 of the first move, so x is 100 + 80.
    EXPECT_NEAR(bench.node->getPositionX(), 180, 1e-3);
    bench.advance(0.2, 0.2);
    // 0.15 s of the second move have run in the same step.
    EXPECT_FLOAT_EQ(bench.node->getPositionX(), 200);
    // 0.15 s of a 0.25 s move is 0.6 of the way: 100 + 60.
    EXPECT_NEAR(bench.node->getPositionY(), 160, 1e-3);
}

TEST(Sequence, ZeroDurationActionsStartAndStopInOneStep) {
    ActionBench bench;
    Log log;
    bench.run(Sequence::create(note(log, "a"), Recorder::create(0, &log), Place::create({5, 6}),
                               EaseBackOut::create(MoveBy::create(0, {0, 800})), note(log, "b"), DelayTime::create(1),
                               note(log, "c")));
    bench.advance(1.0 / 60);
    EXPECT_EQ(log, (Log{"a", "start", "end", "stop", "b"}));
    // Place sets y to 6 and the eased move adds its full 800, so even a move without duration must
    // land on its end value.
    EXPECT_EQ(bench.node->getPosition(), Vec2(5, 806));
    bench.advance(1);
    EXPECT_EQ(log.back(), "c");
}

TEST(Sequence, UserActionHoldsTheRestForItsDurationAndStopsWhenItEnds) {
    ActionBench bench;
    Log log;
    bench.run(Sequence::create(Recorder::create(5, &log), note(log, "next")));
    // 299 of the 300 frames, so the recorder is one frame away from its end.
    bench.advance(5 - 1.0 / 60);
    EXPECT_EQ(log, (Log{"start"}));
    bench.advance(1.0 / 60);
    EXPECT_EQ(log, (Log{"start", "end", "stop", "next"}));
}

TEST(Sequence, StoppingTheNodeStopsTheRunningChild) {
    ActionBench bench;
    Log log;
    bench.run(Sequence::create(DelayTime::create(0.1), Recorder::create(5, &log), note(log, "never")));
    bench.advance(1);
    bench.node->stopAllActions();
    bench.advance(10);
    // The recorder was 0.9 s into its 5 s, so it gets a stop but no end, and the further 10 s add
    // nothing.
    EXPECT_EQ(log, (Log{"start", "stop"}));
}

TEST(Sequence, ClosureThatStopsItsNodeEndsTheSequenceThere) {
    ActionBench bench;
    Log log;
    Node* node = bench.node;
    // The closure stops the very sequence that is calling it, so stopping has to work from inside
    // a step.
    bench.run(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }), note(log, "after stop")));
    bench.run(Sequence::create(DelayTime::create(0.5), RemoveSelf::create(), note(log, "after removal")));
    bench.advance(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bench.scene->getChildrenCount(), 1u);  // the removal never came: stopping all ended it too
}

TEST(Sequence, RemoveSelfTakesTheNodeOut) {
    ActionBench bench;
    Log log;
    bench.run(Sequence::create(DelayTime::create(0.5), RemoveSelf::create(), note(log, "after removal")));
    bench.advance(1);
    // The node's own sequence takes it out at 0.5 s, and leaving the scene ends that sequence
    // before its last closure.
    EXPECT_EQ(bench.scene->getChildrenCount(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST(Spawn, RunsTogetherAndLastsAsLongAsTheLongest) {
    ActionBench bench;
    Log log;
    bench.run(Sequence::create(Spawn::create(MoveBy::create(1, {100, 0}), FadeTo::create(0.5, 0), note(log, "now")),
                               note(log, "after")));
    // Halfway, the closure has fired and the 0.5 s fade is done, but the 1 s move still holds back
    // what follows the spawn.
    bench.advance(0.5);
    EXPECT_EQ(log, (Log{"now"}));
    EXPECT_EQ(bench.node->getOpacity(), 0);
    EXPECT_NEAR(bench.node->getPositionX(), 150, 1e-3);
    bench.advance(0.5);
    EXPECT_EQ(log, (Log{"now", "after"}));
}

TEST(Repeat, RunsItsCountAndEndsWhereItShould) {
    ActionBench bench;
    Log log;
    bench.run(Repeat::create(Sequence::create(MoveBy::create(0.1, {1, 0}), note(log, "loop")), 3));
    bench.advance(1);
    EXPECT_EQ(log.size(), 3u);
    // Each loop moves on from where the last one ended: 100 + 3 * 1. The loops take 0.3 s, and the
    // rest of the second must add nothing.
    EXPECT_NEAR(bench.node->getPositionX(), 103, 1e-4);
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
}

TEST(Repeat, HugeCountKeepsExactTimeInsideASequence) {
    // The pointing hand: wait 1 s, then loop a 3 s move 4294967295 times.
    ActionBench bench;
    long loops = 0;
    auto* loop = Sequence::create(DelayTime::create(0.5), MoveTo::create(1.5, {400, 100}),
                                  CallFunc::create([&loops] { ++loops; }), DelayTime::create(0.5),
                                  Place::create({100, 100}), DelayTime::create(0.5));
    auto* repeat = Repeat::create(loop, 4294967295u);
    // A float near 1.3e10 moves in steps of 1024, so this total needs a double.
    EXPECT_DOUBLE_EQ(repeat->getDuration(), 3.0 * 4294967295.0);
    bench.run(Sequence::create(DelayTime::create(1), repeat));
    // Four months of play in long steps, then halfway through a move.
    const double seconds = 1 + 3 * 4e6 + 1.25;
    // 10000 frames of about 1200 s each, so a single step has to play some 400 loops.
    bench.advance(seconds, seconds / 10000);
    // The closure fires 2 s into a loop, so the unfinished last loop, 1.25 s in, is not counted.
    EXPECT_EQ(loops, 4000000);
    // Of the last 1.25 s, 0.5 s is delay and 0.75 s is half of the 1.5 s move: 100 + 150. At 200
    // units a second, the tolerance allows a clock error of only 50 microseconds.
    EXPECT_NEAR(bench.node->getPositionX(), 250, 0.01);
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 1u);
}

TEST(RepeatForever, StaysExactOverManyLoops) {
    ActionBench bench;
    Log log;
    bench.run(RepeatForever::create(Sequence::create(MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0}))));
    bench.run(RepeatForever::create(Sequence::create(DelayTime::create(0.3), note(log, "tick"))));
    bench.advance(3600.25);
    // A quarter second into a loop, the outward move is half done: 100 + 5. Any drift per loop
    // would have added up 3600 times.
    EXPECT_NEAR(bench.node->getPositionX(), 105, 1e-3);
    // 3600 / 0.3 is 12000, and the extra 0.25 s keeps the reading away from the edge of a tick.
    EXPECT_EQ(log.size(), 12000u);
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 2u);
}

TEST(RepeatForever, ZeroLengthLoopRunsOncePerFrame) {
    ActionBench bench;
    Log log;
    bench.run(RepeatForever::create(note(log, "frame")));
    bench.advance(10.0 / 60);
    // A loop without length uses up no time, so it is held to one run per frame.
    EXPECT_EQ(log.size(), 10u);
}

TEST(Speed, ScalesTheClockOfItsAction) {
    ActionBench bench;
    Log log;
    bench.run(Speed::create(Sequence::create(MoveTo::create(1, {200, 100}), note(log, "arrived")), 0.5));
    bench.advance(1);
    EXPECT_NEAR(bench.node->getPositionX(), 150, 1e-3);
    // At half speed the 1 s sequence lasts 2 s, and this stops one frame before that.
    bench.advance(1 - 1.0 / 60);
    EXPECT_TRUE(log.empty());
    bench.advance(1.0 / 60);
    EXPECT_EQ(log, (Log{"arrived"}));
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
}

TEST(Speed, CanRunAForeverActionFaster) {
    ActionBench bench;
    Log log;
    auto* speed = Speed::create(RepeatForever::create(Sequence::create(DelayTime::create(1), note(log, "tick"))), 2);
    bench.run(speed);
    bench.advance(2);
    EXPECT_EQ(log.size(), 4u);
    // The inner clock stands at 4 s. The new speed counts only from here: 2 s more add 1 s, which
    // is one more tick.
    speed->setSpeed(0.5);
    bench.advance(2);
    EXPECT_EQ(log.size(), 5u);
}

TEST(ActionControl, TagsStopAndCountRunningActions) {
    ActionBench bench;
    Log log;
    Action* pulse = RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.1f), ScaleTo::create(0.5, 1)));
    pulse->setTag(5556);
    bench.run(pulse);
    bench.run(Recorder::create(10, &log));
    bench.run(MoveBy::create(1, {1, 0}));
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(bench.node->getActionByTag(5556), pulse);
    bench.node->stopActionByTag(5556);
    EXPECT_EQ(bench.node->getActionByTag(5556), nullptr);
    bench.advance(1);
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 1u);
    bench.node->stopAllActions();
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(log, (Log{"start", "stop"}));
}

TEST(ActionControl, UserDefinedActionRunsItsWholeLife) {
    ActionBench bench;
    Log log;
    bench.run(Recorder::create(0.5, &log));
    bench.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(log, (Log{"start"}));
    bench.advance(1.0 / 60);
    EXPECT_EQ(log, (Log{"start", "end", "stop"}));
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
}

TEST(ActionControl, PausedDirectorFreezesActions) {
    ActionBench bench;
    bench.run(MoveBy::create(1, {60, 0}));
    bench.advance(0.5);
    Director::getInstance()->pause();
    // The director is still stepped while paused, but none of these 5 s may reach the move.
    bench.advance(5);
    EXPECT_NEAR(bench.node->getPositionX(), 130, 1e-3);
    Director::getInstance()->resume();
    bench.advance(0.5);
    EXPECT_FLOAT_EQ(bench.node->getPositionX(), 160);
}
