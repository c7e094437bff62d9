// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {
// Tests the helpers that build a skeleton, read an animation's length and queue animations, on a
// hero loaded from fixture files. The fixture runs a scene with one layer and has
// createSkeletonAnimation place the hero on it, so creation is exercised before each test body
// starts. Tests then work on the hero's tracks, directly or through an action, and advance the
// harness where a step needs time.
struct WithHero {
    harness::Harness h;
    Layer* layer = Layer::create();
    SkeletonAnimation* hero = nullptr;
    WithHero() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        scene->addChild(layer);
        hero = createSkeletonAnimation(layer, harness::fixture("skeleton/hero.json"),
                                       harness::fixture("skeleton/hero.atlas"), 0.5f, Vec2(300, 200), 7);
    }
};
}  // namespace

TEST(SkeletonHelpers, CreatesScaledPlacedAndAdded) {
    WithHero s;
    ASSERT_TRUE(s.hero->isLoaded());
    EXPECT_EQ(s.hero->getParent(), s.layer);
    EXPECT_EQ(s.hero->getLocalZOrder(), 7);
    EXPECT_EQ(s.hero->getScaleX(), 0.5f);
    EXPECT_EQ(s.hero->getPosition(), Vec2(300, 200));
}

TEST(SkeletonHelpers, AnimationDurationMatchesTheNameExactly) {
    WithHero s;
    EXPECT_FLOAT_EQ(GetAnimationDuration(s.hero, "Idle"), 1.5f);
    EXPECT_FLOAT_EQ(GetAnimationDuration(s.hero, "idle"), 0.75f);  // a different animation
    // An unknown name and a null skeleton both give 0 instead of failing.
    EXPECT_FLOAT_EQ(GetAnimationDuration(s.hero, "IDLE"), 0.0f);
    EXPECT_FLOAT_EQ(GetAnimationDuration(s.hero, "Nothing"), 0.0f);
    EXPECT_FLOAT_EQ(GetAnimationDuration(nullptr, "Idle"), 0.0f);
}

TEST(SkeletonHelpers, SetAnimationActsOnItsStoredNodeAtItsPlaceInASequence) {
    WithHero s;
    Node* other = Node::create();
    s.layer->addChild(other);
    // The action runs on another node but animates the hero it was given, after the 0.5 s delay.
    // The checks at 0.4 and 0.6 s stand on either side of it.
    other->runAction(Sequence::create(DelayTime::create(0.5), SetAnimation::create(s.hero, "Wave", true)));
    s.h.advance(0.4);
    EXPECT_EQ(s.hero->getCurrent(0), nullptr);
    s.h.advance(0.2);
    ASSERT_NE(s.hero->getCurrent(0), nullptr);
    EXPECT_EQ(s.hero->currentAnimationNames().at(0), "Wave");
}

TEST(SkeletonHelpers, AnIdleIsQueuedOnlyWhileNothingWaitsOnTheTrack) {
    WithHero s;
    EXPECT_FALSE(HasEntryWaiting(s.hero, 1));  // no entry at all
    EXPECT_TRUE(QueueIfNoneWaiting(s.hero, 1, "Idle", false));
    // Replaces what the track held, so "Wave" plays and nothing waits.
    s.hero->setAnimation(1, "Wave", false);
    EXPECT_FALSE(HasEntryWaiting(s.hero, 1));
    EXPECT_TRUE(QueueIfNoneWaiting(s.hero, 1, "Idle", false));
    EXPECT_TRUE(HasEntryWaiting(s.hero, 1));
    // Refused, and the queue stays as it was: "Wave" playing, "Idle" behind it and nothing after
    // that.
    EXPECT_FALSE(QueueIfNoneWaiting(s.hero, 1, "idle", false));
    EXPECT_EQ(s.hero->getCurrent(1)->getNext()->getAnimationName(), "Idle");
    EXPECT_EQ(s.hero->getCurrent(1)->getNext()->getNext(), nullptr);
}
