// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "tests/engine/actions/ActionBench.h"

using namespace engine;

namespace {
// Tests easing curves by wrapping plain moves, scales and turns and reading the node partway
// through and at the end. One table of cases drives two tests: the first compares each curve with
// a known point, the second checks that it lands exactly on the target. The other tests reverse an
// eased action and ease a Spawn and a Sequence, which must pass progress beyond 1 on to their
// children.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float fraction;  // of the time
    float expected;  // of the way
};

// At half time, an out curve is 1 minus its in curve: bounce gives 0.765625 and 0.234375, back
// gives 1.0876975 and -0.0876975.
const EaseCase easeCases[] = {
    {"back in pulls back first", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f},
    {"back out overshoots", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f},
    {"back in-out is halfway at half time", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f, 0.5f},
    {"back in-out pulls back early", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.25f, -0.0996818f},
    {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f, 0.765625f},
    {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.5f, 0.234375f},
    {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, 0.25f, -0.0078125f},
    {"elastic in-out with period 1", [](ActionInterval* a) { return EaseElasticInOut::create(a, 1); }, 0.75f,
     1.015625f},
    {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, 0.70710678f},
    {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 0.29289322f},
};
}  // namespace

TEST(Ease, CurvesAtKnownPoints) {
    for (const EaseCase& c : easeCases) {
        SCOPED_TRACE(c.name);
        ActionBench bench;
        bench.node->setPosition(0, 0);
        // The move lasts 1 s and starts at 0, so seconds equal the fraction of time and x is 1000
        // times the curve.
        bench.run(c.wrap(MoveBy::create(1, {1000, 0})));
        bench.advance(c.fraction);
        EXPECT_NEAR(bench.node->getPositionX(), 1000 * c.expected, 0.01);
    }
}

TEST(Ease, EveryCurveReachesTheEndValueExactly) {
    for (const EaseCase& c : easeCases) {
        SCOPED_TRACE(c.name);
        ActionBench bench;
        bench.node->setScale(0.3f);
        bench.run(c.wrap(ScaleTo::create(0.8, 1.05f)));
        bench.advance(0.8);
        // Compared without tolerance: adding the scaled difference to the start could miss 1.05f
        // by a rounding error.
        EXPECT_EQ(bench.node->getScale(), 1.05f);
        EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
    }
}

TEST(Ease, ReverseMirrorsTheCurve) {
    ActionBench bench;
    bench.node->setPosition(0, 0);
    auto* out = EaseBackOut::create(MoveBy::create(1, {1000, 0}));
    // The way home runs from 1000 to 0 under back in, so at its half time x is 1000 - 1000 *
    // -0.0876975.
    bench.run(Sequence::create(out, out->reverse()));
    bench.advance(1.5);
    // Back in on the way home: it first pulls further out.
    EXPECT_NEAR(bench.node->getPositionX(), 1000 + 87.6975f, 0.01);
    bench.advance(0.5);
    EXPECT_NEAR(bench.node->getPositionX(), 0, 1e-3);
}

TEST(Ease, EasedSpawnKeepsTheOvershoot) {
    ActionBench bench;
    bench.run(EaseBackOut::create(Spawn::create(ScaleTo::create(1, 2), RotateBy::create(1, 100))));
    bench.advance(0.5);
    // Both children get progress 1.0876975. Cut off at 1, they would read 2 and 100 here.
    EXPECT_NEAR(bench.node->getScale(), 1 + 1.0876975f, 1e-4);
    EXPECT_NEAR(bench.node->getRotation(), 108.76975f, 1e-3);
    bench.advance(0.5);
    EXPECT_EQ(bench.node->getScale(), 2);
    EXPECT_FLOAT_EQ(bench.node->getRotation(), 100);
}

TEST(Ease, EasedSequenceOvershootsInItsLastAction) {
    // A tap pulse: up and back down under back-out dips below its end
    // value before settling on it.
    ActionBench bench;
    bench.run(EaseBackOut::create(Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 1))));
    bench.advance(0.3);
    // At 0.3 of 0.4 s, back out gives about 1.06414 of the whole. The second half is then at 2 *
    // 1.06414 - 1 = 1.12827, and 1.1 - 0.1 * 1.12827 is 0.98717.
    EXPECT_NEAR(bench.node->getScale(), 0.987173f, 1e-4);
    bench.advance(0.1);
    EXPECT_EQ(bench.node->getScale(), 1);
    EXPECT_EQ(bench.node->getNumberOfRunningActions(), 0u);
}
