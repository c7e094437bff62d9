// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 10 through the harness: the names rise, a name dragged onto its
// own row is placed during the move, one rested over another row is sent
// home, the hint button places the missing names in order, the hand shows
// the first move, and the activity completes once, whatever the mix of
// drags and hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/body_part_names/BodyPartNames.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

using engine::Rect;
using engine::Vec2;
using State = BodyPartNames::PartState;

namespace {
const char* const Words[7] = {"", "HEAD", "BODY", "LEG", "HAND", "EYE", "EAR"};
const std::vector<std::string> Vocals = {"head.mp3", "body.mp3", "leg.mp3", "hand.mp3", "eye.mp3", "ear.mp3"};

engine::EventDispatcher& input() { return *engine::Director::getInstance()->getEventDispatcher(); }

struct InPhase3 : InActivity {
    BodyPartNames* p = nullptr;
    InPhase3() : InActivity(10) { p = h.layer<BodyPartNames>(); }

    // Touches count from 5 s.
    void settle() {
        h.advance(5.05);
        h.clearAudioLog();
    }
    Vec2 world(Vec2 layerPoint) const { return p->convertToWorldSpace(layerPoint); }
    // The finger (layer space) whose probes both fall in the middle of part
    // k's area: the move probe 50 above it, the rest probe 40 above.
    Vec2 over(int k) const {
        const Rect area = p->targetArea(k);
        return Vec2(area.midX() - 5, area.midY() - 50);
    }
    void pickUp(int k) {
        last_ = p->name(k)->getPosition();
        h.touchDown(world(*last_));
    }
    // Moves a frame a step, so the finger never rests on the way.
    void moveTo(Vec2 layerPoint, int steps = 6) {
        const Vec2 from = *last_;
        for (int i = 1; i <= steps; ++i) {
            h.frame();
            h.touchMove(world(from + (layerPoint - from) * (float(i) / float(steps))));
        }
        last_ = layerPoint;
    }
    void release() {
        h.touchUp(world(*last_));
        last_.reset();
    }
    void dragHome(int k) {
        pickUp(k);
        moveTo(over(k));
        release();
    }
    bool hintFree() const {
        return p->hintButton()->getOpacity() == 255 && p->hintButton()->getNumberOfRunningActions() == 0;
    }
    void useHint() {
        ASSERT_TRUE(waitUntil([&] { return hintFree(); }, 3));
        h.tap(harness::Harness::centreOf(*p->hintButton()));
    }
    bool handShows() const {
        const engine::Sprite* hand = p->hint()->hand();
        return hand->getOpacity() > 0 && hand->getPositionX() < 5000;
    }
    size_t pulses() const { return p->panel()->HomeButton->getNumberOfRunningActions(); }

private:
    std::optional<Vec2> last_;
};
}  // namespace

TEST(BodyPartNames, TheNamesRiseInOrderAndNothingAnswersForFiveSeconds) {
    InPhase3 s;
    for (int k = 1; k <= 6; ++k) EXPECT_LT(s.p->name(k)->getPositionY(), 0) << k;
    EXPECT_EQ(s.p->tile(1, 0)->getScaleX(), 0.0f);
    EXPECT_EQ(s.p->tile(3, 3), nullptr);  // LEG has three tiles
    s.h.advance(1.05);
    EXPECT_EQ(s.h.countEffect("drag the name of the body parts and put it on the correct place.mp3"), 1u);
    EXPECT_FLOAT_EQ(s.p->tile(1, 3)->getScaleX(), 1.0f);  // the rows are open
    EXPECT_EQ(s.p->letter(1, 0)->getScale(), 0.0f);       // but still blank
    s.h.advance(2.2 - 1.05 + 0.4 + 0.2);
    EXPECT_EQ(s.p->name(1)->getPosition(), s.p->nameHome(1));  // HEAD first
    EXPECT_LT(s.p->name(2)->getPositionY(), 0);
    s.h.advance(4.8 - 2.8);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(s.p->name(k)->getPosition(), s.p->nameHome(k)) << k;
        EXPECT_EQ(s.p->name(k)->getString(), Words[k]);
    }
    // Before 5 s a name and the hint button are dead.
    s.h.clearAudioLog();
    s.pickUp(1);
    s.moveTo(s.over(1));
    s.release();
    s.h.tap(harness::Harness::centreOf(*s.p->hintButton()));
    s.h.back();
    EXPECT_EQ(s.p->placedCount(), 0);
    EXPECT_TRUE(s.h.effectFiles().empty());
    EXPECT_EQ(s.h.layer<BodyPartNames>(), s.p);  // Back does nothing
}

TEST(BodyPartNames, ANameOverItsOwnRowIsPlacedDuringTheMove) {
    InPhase3 s;
    s.settle();
    s.pickUp(2);
    EXPECT_EQ(s.p->selected(), 2);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_FALSE(s.p->panel()->HomeButton->isVisible());
    EXPECT_FALSE(s.p->hintButton()->isVisible());
    s.moveTo(s.over(2));  // finger still down
    EXPECT_EQ(s.p->state(2), State::Placed);
    EXPECT_EQ(s.p->selected(), -1);
    EXPECT_EQ(s.p->name(2)->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(s.h.effectFiles(), (std::vector<std::string>{"Tap button.mp3", "put sound.mp3", "body.mp3"}));
    EXPECT_EQ(s.p->boy()->currentAnimationNames()[1], "Happy");
    EXPECT_TRUE(s.p->panel()->HomeButton->isVisible());
    EXPECT_TRUE(s.p->hintButton()->isVisible());
    EXPECT_EQ(s.p->hintButton()->getOpacity(), 254);  // blocked until the reveal ends
    for (int j = 0; j < 4; ++j) EXPECT_EQ(s.p->letter(2, j)->getScale(), 1.0f);
    EXPECT_EQ(s.p->tile(2, 0)->getScaleX(), 0.0f);
    s.release();
    s.h.advance(0.3);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);     // the sparkle, 0.25 s on
    EXPECT_FLOAT_EQ(s.p->tile(2, 3)->getScaleX(), 1.0f);  // turned over from the left
    EXPECT_EQ(s.p->hintButton()->getOpacity(), 254);
    s.h.advance(0.5);
    EXPECT_EQ(s.p->hintButton()->getOpacity(), 255);  // BODY's 0.75 s
    // The placed name is out of play: moves of later fingers leave it be.
    s.h.tap(s.world(s.p->tile(2, 0)->getPosition()));
    EXPECT_EQ(s.p->selected(), -1);
    EXPECT_EQ(s.p->placedCount(), 1);
}

TEST(BodyPartNames, ANameRestedOverAnotherRowGoesHomeAndAQuickReleaseGoesSilently) {
    struct Case {
        const char* what;
        double rest;
        bool rejected;
    };
    for (Case c : {Case{"rested 0.25 s", 0.25, true}, Case{"released after 0.15 s", 0.15, false}}) {
        SCOPED_TRACE(c.what);
        InPhase3 s;
        s.settle();
        const Vec2 home = s.p->nameHome(3);
        s.pickUp(3);
        s.moveTo(s.over(4));  // LEG over HAND's row
        s.h.advance(c.rest);
        EXPECT_EQ(s.h.countEffect("Wrong Tap.mp3"), c.rejected ? 1u : 0u);
        EXPECT_EQ(s.p->selected(), c.rejected ? -1 : 3);
        if (c.rejected) {
            // The buttons are back at once; the name slides after a pause.
            EXPECT_TRUE(s.p->panel()->HomeButton->isVisible());
            EXPECT_TRUE(s.p->hintButton()->isVisible());
            EXPECT_EQ(s.p->hintButton()->getOpacity(), 255);
            EXPECT_NE(s.p->name(3)->getPosition(), home);
        }
        s.release();
        if (!c.rejected) {
            EXPECT_EQ(s.p->name(3)->getPosition(), home);
        }  // at once
        s.h.advance(0.4);
        EXPECT_EQ(s.p->name(3)->getPosition(), home);
        EXPECT_EQ(s.p->name(3)->getLocalZOrder(), 5);
        EXPECT_EQ(s.p->placedCount(), 0);
        EXPECT_EQ(s.h.countEffect("Wrong Tap.mp3"), c.rejected ? 1u : 0u);
    }
}

TEST(BodyPartNames, RestingOverNothingOrMovingOnDoesNotReject) {
    InPhase3 s;
    s.settle();
    s.pickUp(3);
    s.moveTo(Vec2(512, 600));
    s.h.advance(0.5);         // resting over no row
    s.moveTo(s.over(4), 20);  // passing over a wrong row a frame at a time
    s.moveTo(Vec2(900, 600), 20);
    s.h.advance(0.5);
    EXPECT_EQ(s.h.countEffect("Wrong Tap.mp3"), 0u);
    EXPECT_EQ(s.p->selected(), 3);
    s.release();
}

TEST(BodyPartNames, TheHintFillsTheRowsInOrderSkippingPlacedOnesAndCompletes) {
    InPhase3 s;
    s.settle();
    s.dragHome(3);
    s.h.clearAudioLog();
    for (int k : {1, 2, 4, 5, 6}) {
        s.useHint();
        EXPECT_EQ(s.p->state(k), State::Arriving) << k;
        // A second tap during the 1 s cool-down does nothing.
        s.h.advance(0.5);
        s.h.tap(harness::Harness::centreOf(*s.p->hintButton()));
        EXPECT_EQ(s.p->state(k), State::Placed) << k;
        EXPECT_EQ(s.p->name(k)->getScale(), 0.0f);
    }
    EXPECT_EQ(CountPlayed(s.h, Vocals), 5u);
    std::vector<std::string> spoken;
    for (const std::string& file : s.h.effectFiles())
        if (std::find(Vocals.begin(), Vocals.end(), file) != Vocals.end()) spoken.push_back(file);
    EXPECT_EQ(spoken, (std::vector<std::string>{"head.mp3", "body.mp3", "hand.mp3", "eye.mp3", "ear.mp3"}));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 5u);
    s.h.advance(1.2);
    EXPECT_TRUE(s.p->isComplete());
    EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 1u);
    EXPECT_EQ(s.p->hintButton()->getOpacity(), 150);
    EXPECT_TRUE(s.p->completionBurst()->isActive());
    EXPECT_EQ(s.p->completionBurst()->getPosition(), Vec2(512, 384));
    ASSERT_NE(s.p->panel()->HomeButton->getActionByTag(ScaleEffectTag), nullptr);
    // The dimmed hint stays dead and the home button pulses on.
    s.h.advance(10);
    s.h.tap(harness::Harness::centreOf(*s.p->hintButton()));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 5u);
    EXPECT_EQ(s.p->hintButton()->getOpacity(), 150);
    EXPECT_EQ(s.pulses(), 1u);
}

TEST(BodyPartNames, ANameTheHintIsFlyingInCannotBeTakenByAnyFinger) {
    InPhase3 s;
    s.settle();
    s.useHint();
    s.h.advance(0.1);  // HEAD on its way to its row
    ASSERT_EQ(s.p->state(1), State::Arriving);
    s.h.touchDown(s.world(s.p->name(1)->getPosition()));
    EXPECT_EQ(s.p->selected(), 0);
    s.h.touchUp(s.world(s.p->name(1)->getPosition()));
    s.h.advance(0.4);
    ASSERT_EQ(s.p->state(1), State::Placed);
    // The shrunk HEAD rests on its first tile; neither finger takes it,
    // and a second finger on the hint button during a drag does nothing.
    const Vec2 placed = s.world(s.p->name(1)->getPosition());
    s.h.touchDown(placed);
    EXPECT_EQ(s.p->selected(), 0);
    s.h.touchUp(placed);
    s.pickUp(2);
    s.moveTo(Vec2(500, 300));
    s.h.advance(1.0);
    input().touchBegan(1, placed);
    input().touchEnded(1, placed);
    input().touchBegan(1, harness::Harness::centreOf(*s.p->hintButton()));
    input().touchEnded(1, harness::Harness::centreOf(*s.p->hintButton()));
    EXPECT_EQ(s.p->selected(), 2);
    EXPECT_EQ(s.p->placedCount(), 1);
    s.moveTo(s.over(2));
    s.release();
    EXPECT_EQ(s.p->placedCount(), 2);
    EXPECT_EQ(s.h.countEffect("head.mp3"), 1u);
}

TEST(BodyPartNames, TwoRevealsEndingAfterTheSixthCompleteOnce) {
    // EYE reveals for 1.1 s; EAR is placed well within it, so both reveals
    // end with all six rows shown.
    InPhase3 s;
    s.settle();
    for (int k = 1; k <= 4; ++k) s.useHint();
    s.h.advance(1.5);
    s.dragHome(5);
    s.dragHome(6);
    ASSERT_EQ(s.p->placedCount(), 6);
    s.h.advance(3);
    EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 1u);
    EXPECT_EQ(s.pulses(), 1u);
    EXPECT_EQ(s.p->hintButton()->getOpacity(), 150);
}

TEST(BodyPartNames, TheFinishWaitsForTheSixthRowWhileItsNameStillFlies) {
    // EYE's reveal ends 1.5 s after its hint; EAR's hint, 1.2 s after EYE's,
    // is still flying in then.
    InPhase3 s;
    s.settle();
    for (int k = 1; k <= 4; ++k) s.useHint();
    s.h.advance(2);
    s.useHint();  // EYE
    s.h.advance(1.2);
    s.h.tap(harness::Harness::centreOf(*s.p->hintButton()));  // EAR
    ASSERT_EQ(s.p->state(6), State::Arriving);
    s.h.advance(0.35);  // EYE's reveal has ended; EAR lands at 0.4 s
    EXPECT_EQ(s.p->state(6), State::Arriving);
    EXPECT_FALSE(s.p->isComplete());
    EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 0u);
    s.h.advance(1.5);
    EXPECT_TRUE(s.p->isComplete());
    EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 1u);
}

TEST(BodyPartNames, AnyMixOfDragsAndHintsCompletesOnceAllSixAreShown) {
    // H: the hint; D: the child drags the last free name in table order.
    for (std::string mix : {"DDDDDD", "HDHDHD", "DHHHHH", "HHDDHH"}) {
        SCOPED_TRACE(mix);
        InPhase3 s;
        s.settle();
        for (char move : mix) {
            if (move == 'H') {
                s.useHint();
                s.h.advance(0.45);
                continue;
            }
            int k = 6;
            while (s.p->state(k) != State::Free) --k;
            s.dragHome(k);
            ASSERT_EQ(s.p->state(k), State::Placed) << k;
        }
        s.h.advance(1.2);
        EXPECT_TRUE(s.p->isComplete());
        EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 1u);
        EXPECT_EQ(CountPlayed(s.h, Vocals), 6u);
        for (int k = 1; k <= 6; ++k)
            for (int j = 0; j < 4 && s.p->tile(k, j); ++j) EXPECT_EQ(s.p->letter(k, j)->getScale(), 1.0f);
    }
}

TEST(BodyPartNames, TheHandShowsTheHeadDragUntilTheChildShowsTheMove) {
    InPhase3 s;
    s.h.advance(8.45);
    EXPECT_FALSE(s.handShows());
    s.h.advance(0.1);
    EXPECT_TRUE(s.handShows());
    EXPECT_NEAR(s.p->hint()->hand()->getPositionX(), 270 + 50, 20);
    // A drag hides it; one that ends without a placement brings it back.
    s.pickUp(4);
    EXPECT_FALSE(s.handShows());
    s.moveTo(Vec2(512, 600));
    s.release();
    s.h.advance(0.25);
    EXPECT_FALSE(s.handShows());
    s.h.advance(0.1);
    EXPECT_TRUE(s.handShows());
    // A placement ends it for good, as does any use of the hint button.
    s.dragHome(4);
    s.h.advance(0.3);
    s.pickUp(1);
    s.moveTo(Vec2(512, 600));
    s.release();
    s.h.advance(20);
    EXPECT_FALSE(s.handShows());
}

TEST(BodyPartNames, TheHintButtonBeforeTheHandsFirstShowingDoesNotCancelIt) {
    InPhase3 s;
    s.settle();
    s.useHint();
    s.h.advance(8.55 - s.h.time());
    EXPECT_TRUE(s.handShows());
    s.pickUp(2);
    s.release();
    s.h.advance(1);
    EXPECT_FALSE(s.handShows());  // something was placed: no comeback
}

TEST(BodyPartNames, TheBoysIdlesNeverPileUpAndResumeAfterHappy) {
    InPhase3 s;
    engine::SkeletonAnimation* boy = s.p->boy();
    auto waiting = [&] {
        int n = 0;
        for (const engine::TrackEntry* e = boy->getCurrent(1); e && e->getNext(); e = e->getNext()) ++n;
        return n;
    };
    int most = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        s.h.frame();
        most = std::max(most, waiting());
    }
    EXPECT_EQ(most, 3);  // a random idle, "Idle", "Idle_EB"
    s.dragHome(1);
    EXPECT_EQ(boy->getCurrent(1)->getAnimationName(), "Happy");
    s.h.frame();
    EXPECT_EQ(waiting(), 3);
}

TEST(BodyPartNames, RandomPlayStrandsNoNameCompletesOnceAndKeepsTheSceneSmall) {
    InPhase3 s;
    const size_t start = s.h.find([](const engine::Node&) { return true; }).size();
    size_t most = start;
    std::string stranded;
    std::mt19937 child(10);
    PlayLikeAChild(s.h, child, 900, [&] {
        most = std::max(most, s.h.find([](const engine::Node&) { return true; }).size());
        for (int k = 1; k <= 6 && stranded.empty(); ++k) {
            const engine::Label* label = s.p->name(k);
            const bool resting = s.p->selected() != k && label->getNumberOfRunningActions() == 0;
            const bool home = label->getPosition() == s.p->nameHome(k);
            const bool gone = label->getPosition() == Vec2(100000, 100000) ||
                              (label->getScale() == 0 && label->getPosition() == s.p->tile(k, 0)->getPosition());
            if (resting && s.h.time() > 5 && (s.p->state(k) == State::Free ? !home : !gone))
                stranded = std::string(Words[k]) + " at " + std::to_string(s.h.time());
        }
        if (s.h.countEffect("particle 2.mp3") > 1) stranded = "a second completion";
        return stranded.empty();
    });
    EXPECT_EQ(stranded, "");
    EXPECT_TRUE(s.p->isComplete());  // the child found the hint button
    EXPECT_EQ(s.pulses(), 1u);
    EXPECT_LT(most, start + 20) << "sparkles and reveals do not pile up";
}

TEST(BodyPartNames, FramesAtTheStartAfterTwoPlacementsAndComplete) {
    InPhase3 s;
    s.h.advance(9.0);
    const Frame start("Phase_3_frames", "start_hand.png");
    const Rect headRow = windowBox(*s.p->tile(1, 0)).unionWith(windowBox(*s.p->tile(1, 3)));
    s.pickUp(1);
    s.moveTo(Vec2(300, 450));
    const Frame held("Phase_3_frames", "mid_drag.png");
    // HEAD rides above the finger, away from its home.
    EXPECT_GT(held.changedFrom(start, windowBox(*s.p->name(1))), 0.05);
    s.release();
    s.dragHome(1);
    s.dragHome(4);
    s.h.advance(1.0);
    const Frame two("Phase_3_frames", "two_placed.png");
    // HEAD's letters now show on its row.
    EXPECT_GT(two.changedFrom(start, headRow), 0.05);
    EXPECT_GT(two.dark(headRow), start.dark(headRow));
    for (int k : {2, 3, 5, 6}) s.dragHome(k);
    s.h.advance(1.5);
    const Frame done("Phase_3_frames", "complete.png");
    EXPECT_TRUE(s.p->isComplete());
    EXPECT_GT(done.changedFrom(two, Rect(312, 284, 400, 200)), 0.02);  // the burst
}

// Each name stands on a plate of its own, and a finger anywhere on the plate
// takes the name, beside the letters as well as on them.
TEST(BodyPartNames, ANameIsTakenAnywhereOnItsPlate) {
    InPhase3 s;
    s.settle();
    for (int k = 1; k <= BodyPartNames::PartCount; ++k) {
        SCOPED_TRACE(Words[k]);
        engine::Label* name = s.p->name(k);
        ASSERT_FALSE(name->getChildren().empty());
        const engine::Node& plate = *name->getChildren().front();
        EXPECT_EQ(static_cast<const engine::Sprite&>(plate).getFile(), "Word_Plate.png");
        const Rect box = windowBox(plate);
        // Near the plate's left end, clear of the first letter.
        const Vec2 edge(box.minX() + 6, box.midY());
        s.h.touchDown(edge);
        EXPECT_EQ(s.p->selected(), k);
        s.h.touchUp(edge);
        s.h.advance(0.6);
    }
}
