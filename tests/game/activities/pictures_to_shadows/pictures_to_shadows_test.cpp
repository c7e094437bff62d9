// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 16 through the harness: both kinds of set, snaps during the drag,
// wrong and short drops, the end of the set, the next button and the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/pictures_to_shadows/PicturesToShadows.h"
#include "game/bridge/Host.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
// The counts run over the whole list, so a test accepts whichever praise was drawn and still
// notices a second one.
const std::vector<std::string> Praise = {"CORRECT .mp3",   "GREAT .mp3",     "PERFECT .mp3",  "WELL DONE .mp3",
                                         "VERY NICE .mp3", "FANTASTIC .mp3", "EXCELLENT .mp3"};

// A set of the wanted mode: the seed is stepped until the draw gives it.
struct InPhase1 : InActivity {
    PicturesToShadows* p = nullptr;
    // The wanted mode has to be one the layer can draw, since the loop ends only on a match. With
    // seed 1 the first set comes from seed 1 and the retries from 2, 3 and so on, so a given seed
    // leads to the same set each run.
    explicit InPhase1(int mode, uint64_t seed = 1) : InActivity(16, seed) {
        p = h.layer<PicturesToShadows>();
        for (uint64_t next = seed + 1; p->mode() != mode; ++next) {
            engine::seedRandom(next);
            // Clearing before each retry keeps the sounds of rejected sets out of setUpSounds.
            h.clearAudioLog();
            showScene(h, PicturesToShadows::scene());
            // The new scene brings a new layer, so the pointer has to be fetched again before its
            // mode is read.
            p = h.layer<PicturesToShadows>();
        }
        // Copied before the log is cleared: saidAtSetUp answers for the set-up, while countEffect
        // in the tests starts from zero after it.
        setUpSounds = h.effectFiles();
        h.clearAudioLog();
    }
    // What the set now showing said as it was made.
    std::vector<std::string> setUpSounds;
    // File names must match exactly, including the blank some of them carry before ".mp3".
    size_t saidAtSetUp(const std::string& file) const {
        return size_t(std::count(setUpSounds.begin(), setUpSounds.end(), file));
    }
    // The pictures and shadows have flown in.
    void settle() { h.advance(1.25); }
    Vec2 world(Vec2 layerPoint) const { return p->convertToWorldSpace(layerPoint); }
    // The finger that puts picture k (riding 100 below it) at `at`.
    Vec2 fingerFor(Vec2 at) const { return world(at + Vec2(0, 100)); }
    // Takes the picture's index from 0, while selected() reports index + 1 and keeps 0 for "none".
    void pickUp(int k) { h.touchDown(harness::Harness::centreOf(*p->picture(k))); }
    // `at` is where the picture should go, not the finger. From (150, 380) to (150, 650) in 3
    // steps the picture is led through y 470, 560 and 650, with the finger at 570, 660 and 750 in
    // layer space.
    void moveTo(Vec2 at, int steps = 5) {
        // A drag goes on from where the last one left the picture. The first move after a pick-up
        // starts from the selected picture's own position, and from picture 0's if none is
        // selected.
        const Vec2 from = last_ ? *last_ : p->picture(p->selected() ? p->selected() - 1 : 0)->getPosition();
        for (int i = 1; i <= steps; ++i) {
            // A frame runs before each move, so the game sees the stops on the way and may snap
            // the picture at one of them.
            h.frame();
            h.touchMove(fingerFor(from + (at - from) * (float(i) / float(steps))));
        }
        // Stores the picture's point, not the finger's, because fingerFor adds the 100 again.
        last_ = at;
    }
    // Lifts the finger where the last move left it, or in mid-screen if there was no move.
    // Forgetting the point makes the next drag start from its own picture.
    void release() {
        h.touchUp(fingerFor(last_ ? *last_ : Vec2(512, 384)));
        last_.reset();
    }
    int ownShadowFar(int k) const { return k; }
    // A picture in play whose own shadow is not the one below it.
    int inPlay() const { return p->mode() == 1 ? 0 : 2; }

private:
    // The point, in layer space, to which moveTo last led the picture; empty between drags.
    std::optional<Vec2> last_;
};

// Opacity alone does not decide it: a hand at x 5000 or beyond counts as hidden even when it is
// opaque.
bool handShows(const PicturesToShadows* p) {
    const engine::Sprite* hand = p->hint()->hand();
    return hand->getOpacity() > 0 && hand->getPositionX() < 5000;
}
}  // namespace

TEST(PicturesToShadows, ASetOfThreeDropsPicturesAboveShadowsOfTheSamePictures) {
    for (uint64_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE(seed);
        InPhase1 s(1, seed);
        // The two instructions differ by little more than one word, so the test also checks that
        // the other one was not said.
        EXPECT_EQ(s.saidAtSetUp("MATCH THE PICTURE TO THEIR CORRECT SHADOW .mp3"), 1u);
        EXPECT_EQ(s.saidAtSetUp("MATCH THE PICTURE TO THE CORRECT SHADOW.mp3"), 0u);
        std::set<int> numbers;
        for (int k = 0; k < 3; ++k) {
            numbers.insert(s.p->pictureNumber(k));
            EXPECT_EQ(s.p->picture(k)->getJsonFile(), "p12_Obj" + std::to_string(s.p->pictureNumber(k)) + ".json");
            EXPECT_EQ(s.p->shadow(k)->getFile(),
                      "p1_aphabets_shadow_" + std::to_string(s.p->pictureNumber(k)) + ".png");
        }
        // Three different numbers in the set mean that no picture was drawn twice.
        EXPECT_EQ(numbers.size(), 3u);
        s.settle();
        int aboveOwn = 0;
        std::set<float> columns;
        for (int k = 0; k < 3; ++k) {
            // 255 is the opacity of a picture still in play; a placed one has 254, as the snap
            // test shows.
            EXPECT_EQ(s.p->picture(k)->getOpacity(), 255);
            EXPECT_NEAR(s.p->picture(k)->getPositionY(), 380, 0.01);
            EXPECT_NEAR(s.p->shadow(k)->getPositionY(), 245, 0.01);
            // Adds 1 for each picture in the same column as its own shadow. The shuffle may vary,
            // but at least one such pair has to remain.
            aboveOwn += s.p->picture(k)->getPositionX() == s.p->shadow(k)->getPositionX();
            columns.insert(s.p->picture(k)->getPositionX());
        }
        EXPECT_GE(aboveOwn, 1);
        // A set compares the columns whatever their order, so only the three places are fixed, not
        // who stands where.
        EXPECT_EQ(columns, (std::set<float>{150, 512, 850}));
    }
}

TEST(PicturesToShadows, ASetOfOneShowsOnePictureAndTwoShadows) {
    InPhase1 s(2);
    EXPECT_EQ(s.saidAtSetUp("MATCH THE PICTURE TO THE CORRECT SHADOW.mp3"), 1u);
    EXPECT_EQ(s.saidAtSetUp("MATCH THE PICTURE TO THEIR CORRECT SHADOW .mp3"), 0u);
    s.settle();
    // A set of one still has three slots. Pictures 0 and 1 and shadow 1 are merely transparent,
    // which is why the picture in play has index 2.
    EXPECT_EQ(s.p->picture(0)->getOpacity(), 0);
    EXPECT_EQ(s.p->picture(1)->getOpacity(), 0);
    EXPECT_EQ(s.p->shadow(1)->getOpacity(), 0);
    EXPECT_EQ(s.p->picture(2)->getPosition(), Vec2(512, 380));
    // The right shadow may be on either side, so the two positions are compared without regard to
    // order.
    const std::set<float> xs = {s.p->shadow(0)->getPositionX(), s.p->shadow(2)->getPositionX()};
    EXPECT_EQ(xs, (std::set<float>{230, 780}));
    EXPECT_EQ(s.p->selected(), 0);
}

TEST(PicturesToShadows, APictureSnapsOntoItsShadowDuringTheDrag) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        InPhase1 s(mode);
        s.settle();
        const int k = s.inPlay();
        s.pickUp(k);
        EXPECT_EQ(s.p->selected(), k + 1);
        EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
        const Vec2 shadow = s.p->shadow(k)->getPosition();
        // 300 above the shadow is out of reach, so this shows the drag itself: nothing is placed,
        // and the home and next buttons are hidden.
        s.moveTo(Vec2(shadow.x, shadow.y + 300));
        EXPECT_EQ(s.p->placedCount(), 0);
        EXPECT_FALSE(s.p->panel()->HomeButton->isVisible());
        EXPECT_FALSE(s.p->nextButton()->isVisible());
        // The five steps close in from (0, 300) to (60, 100) off the shadow. The fourth, at (48,
        // 140), is about 148 away and the fifth about 117, so the snap is due only at the last
        // one.
        s.moveTo(Vec2(shadow.x + 60, shadow.y + 100));  // within 140, finger still down
        EXPECT_EQ(s.p->placedCount(), 1);
        EXPECT_EQ(s.p->selected(), 0);
        // 254 looks the same as 255 but tells a placed picture from one in play; other tests here
        // rely on that difference.
        EXPECT_EQ(s.p->picture(k)->getOpacity(), 254);
        EXPECT_EQ(s.p->shadow(k)->getOpacity(), 0);
        // The placed picture rests 120 below the shadow's position, not on it.
        EXPECT_EQ(s.p->picture(k)->getPosition(), shadow - Vec2(0, 120));
        EXPECT_EQ(s.p->picture(k)->currentAnimationNames()[1], "Tap_1");
        EXPECT_TRUE(s.p->panel()->HomeButton->isVisible());
        EXPECT_EQ(s.h.countEffect("put sound.mp3"), 1u);
        s.release();
        // Checks at 0.45 s and 0.55 s after the release bracket the moment the praise starts.
        s.h.advance(0.45);
        EXPECT_EQ(CountPlayed(s.h, Praise), 0u);
        EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);  // the small burst
        s.h.advance(0.1);
        EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    }
}

TEST(PicturesToShadows, WrongAndShortDropsFlyBack) {
    struct Case {
        const char* what;
        bool overAnotherShadow;
    };
    for (Case c : {Case{"over another shadow", true}, Case{"over nothing", false}}) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.what << ", mode " << mode);
            InPhase1 s(mode);
            s.settle();
            const int k = s.inPlay();
            // Mode 1 drags picture 0 and takes shadow 1. Mode 2 drags picture 2 and has to take
            // shadow 0, because shadow 1 is not shown there.
            const int other = mode == 1 ? (k + 1) % 3 : 0;
            const Vec2 home = s.p->picture(k)->getPosition();
            s.pickUp(k);
            // 40 above the other shadow is well within reach of it, while (512, 600) is 355 above
            // the row of shadows at y 245.
            const Vec2 drop = c.overAnotherShadow ? s.p->shadow(other)->getPosition() + Vec2(0, 40) : Vec2(512, 600);
            // Around, not through, the picture's own shadow.
            s.moveTo(Vec2(home.x, 650), 3);
            s.moveTo(drop);
            s.release();
            EXPECT_EQ(s.p->placedCount(), 0);
            // Only a drop on another shadow is answered with the wrong sound; a drop over nothing
            // stays silent.
            EXPECT_EQ(s.h.countEffect("wrong tap.mp3"), c.overAnotherShadow ? 1u : 0u);
            // Nothing can be picked up while the picture flies back.
            s.pickUp(k);
            EXPECT_EQ(s.p->selected(), 0);
            // Ends the refused touch, so that the later pick-up begins with a new one.
            s.h.touchUp(harness::Harness::centreOf(*s.p->picture(k)));
            s.h.advance(0.35);
            EXPECT_EQ(s.p->picture(k)->getPosition(), home);
            EXPECT_EQ(s.p->picture(k)->getLocalZOrder(), 1);
            s.pickUp(k);
            EXPECT_EQ(s.p->selected(), k + 1);
        }
    }
}

TEST(PicturesToShadows, AWholeSetEndsWithTheBurstAndAPulsingNextButton) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        InPhase1 s(mode);
        s.settle();
        // In mode 2 the set is complete after picture 2 alone.
        const std::vector<int> order = mode == 1 ? std::vector<int>{0, 1, 2} : std::vector<int>{2};
        for (int k : order) {
            // A placement holds touches for a while, and both the dispatcher and the layer's own
            // listener can be off. A pick-up before both are back would be lost.
            ASSERT_TRUE(s.waitUntil(
                [&] {
                    return engine::Director::getInstance()->getEventDispatcher()->isEnabled() &&
                           s.p->touchListener()->isEnabled();
                },
                6));
            s.pickUp(k);
            // 120 above the shadow is inside the reach of 140, so the picture snaps before the
            // release.
            s.moveTo(s.p->shadow(k)->getPosition() + Vec2(0, 120));
            s.release();
            ASSERT_EQ(s.p->picture(k)->getOpacity(), 254) << k;
        }
        // Leaves only what follows the last placement; the burst is then caught between 0.95 s and
        // 1.05 s.
        s.h.clearAudioLog();
        s.h.advance(0.95);
        EXPECT_EQ(s.h.countEffect("particle.mp3"), 0u);
        s.h.advance(0.1);
        EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
        EXPECT_EQ(s.h.findByFile("PhaseCompleteParticle.plist").size(), 1u);
        s.h.advance(2.7);
        // The negative x scale mirrors the button, so "wider" means further below -1.
        EXPECT_FLOAT_EQ(s.p->nextButton()->getScaleX(), -1.0f);  // still for 3 s
        // Then it pulses, mirrored, between -1.1 and -1.
        float widest = 0, narrowest = -2;
        for (int i = 0; i < 40; ++i) {
            s.h.frame();
            // The scales are negative, so min finds the widest moment and max the narrowest. The
            // starting values 0 and -2 lie outside the pulse's range, and the first sample
            // replaces both.
            widest = std::min(widest, s.p->nextButton()->getScaleX());
            narrowest = std::max(narrowest, s.p->nextButton()->getScaleX());
        }
        EXPECT_LT(widest, -1.08f);
        EXPECT_GT(narrowest, -1.02f);
    }
}

TEST(PicturesToShadows, TheNextButtonStartsAFreshSetAtAnyTimeOnce) {
    InPhase1 s(1);
    s.h.advance(0.2);  // pictures still falling
    engine::Sprite* next = s.p->nextButton();
    EXPECT_FLOAT_EQ(next->getScaleX(), -1.0f);
    s.h.tap(harness::Harness::centreOf(*next));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    // The dimmed button marks the press as taken; the second tap must add no sound.
    EXPECT_EQ(next->getOpacity(), 200);
    s.h.tap(harness::Harness::centreOf(*next));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);  // ignored
    // Kept only to compare addresses. The old layer may be gone after the change of scene, so
    // nothing is read through it.
    PicturesToShadows* old = s.p;
    const auto& screens = Host::instance().screens();
    // Counted before the change, since earlier sets have already reported the same screen name.
    const auto reported = std::count(screens.begin(), screens.end(), "Tobbolo : Phase1");
    s.h.advance(1.0 + 0.5 + 2.0 / 60);
    PicturesToShadows* fresh = s.h.layer<PicturesToShadows>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Tobbolo : Phase1"), reported + 1);
    EXPECT_EQ(fresh->placedCount(), 0);
}

TEST(PicturesToShadows, TheHandShowsTheFirstMoveUntilAPictureIsPlaced) {
    InPhase1 s(1);
    s.h.advance(1.3 + 0.5 + 0.2);
    EXPECT_TRUE(handShows(s.p));
    // A failed drop hides it; it comes back 0.4 s later.
    s.pickUp(1);
    EXPECT_FALSE(handShows(s.p));
    // Far above the shadows, so the drop fails without touching any of them.
    s.moveTo(Vec2(512, 650));
    s.release();
    s.h.advance(0.4 + 0.5 + 0.1);
    EXPECT_TRUE(handShows(s.p));
    // Placed: gone for good.
    s.h.advance(0.3);
    s.pickUp(1);
    s.moveTo(s.p->shadow(1)->getPosition() + Vec2(0, 120));
    s.release();
    ASSERT_EQ(s.p->placedCount(), 1);
    // Long enough for a hint still waiting to show itself.
    s.h.advance(20);
    EXPECT_FALSE(handShows(s.p));
}

TEST(PicturesToShadows, APlacementBeforeTheHandsFirstRunStillEndsTheHints) {
    // Picked up just before the hint's first call (1.3 s), and again within
    // 0.4 s of a failed drop: no hint may slide over the placed picture.
    for (double pickAt : {1.25, -1.0}) {
        SCOPED_TRACE(pickAt);
        InPhase1 s(1);
        // The negative value is no time but selects the second case, the pick-up after a failed
        // drop.
        if (pickAt > 0) {
            s.h.advance(pickAt);
        } else {
            s.settle();
            s.h.advance(2.0);
            s.pickUp(1);
            s.moveTo(Vec2(512, 650));
            s.release();
            s.h.advance(0.33);  // the hint is due again at 0.4 s
        }
        s.pickUp(1);
        // Without this check a refused touch would leave the hand hidden for the wrong reason, or
        // fail much later.
        ASSERT_EQ(s.p->selected(), 2);
        s.moveTo(s.p->shadow(1)->getPosition() + Vec2(0, 120));
        s.release();
        ASSERT_EQ(s.p->placedCount(), 1);
        s.h.advance(10);
        EXPECT_FALSE(handShows(s.p));
    }
}

TEST(PicturesToShadows, NoHandSlidesOverAPictureInTheHand) {
    // Taken just before the hand's first showing, and just before its
    // return after a failed drop; then held still for a while.
    for (bool afterADrop : {false, true}) {
        SCOPED_TRACE(afterADrop ? "after a failed drop" : "before the first hint");
        InPhase1 s(1);
        if (afterADrop) {
            s.settle();
            s.h.advance(2.0);
            s.pickUp(1);
            s.moveTo(Vec2(512, 650));
            s.release();
            s.h.advance(0.33);  // the hand is due again at 0.4 s
        } else {
            s.h.advance(1.25);  // the hand is due at 1.3 s
        }
        s.pickUp(1);
        s.moveTo(Vec2(512, 600), 2);
        // The hand is looked for in each frame, because a single check at the end would miss one
        // that came and went.
        for (int f = 0; f < 90; ++f) {
            ASSERT_FALSE(handShows(s.p)) << "at " << s.h.time();
            s.h.frame();
        }
        s.release();
    }
}

TEST(PicturesToShadows, AFailedDropAfterAPlacementBringsNoHandBack) {
    InPhase1 s(1);
    s.settle();
    s.pickUp(1);
    s.moveTo(s.p->shadow(1)->getPosition() + Vec2(0, 120));
    s.release();
    ASSERT_EQ(s.p->placedCount(), 1);
    s.h.advance(1.1);  // past the placement's lock
    // Either remaining picture will do; opacity 255 shows that it is still in play.
    const int other = s.p->picture(0)->getOpacity() == 255 ? 0 : 2;
    s.pickUp(other);
    ASSERT_EQ(s.p->selected(), other + 1);
    s.moveTo(Vec2(512, 650));
    s.release();
    s.h.advance(3);
    EXPECT_FALSE(handShows(s.p));
}

TEST(PicturesToShadows, IdleAnimationsNeverPileUpOnATrack) {
    InPhase1 s(1);
    s.h.advance(120);
    for (int k = 0; k < 3; ++k) {
        // Counts the entries queued behind the current one. A current entry followed by two more
        // gives 2, and an empty track gives 0.
        int waiting = 0;
        for (const engine::TrackEntry* e = s.p->picture(k)->getCurrent(1); e && e->getNext(); e = e->getNext())
            ++waiting;
        EXPECT_LE(waiting, 2) << k;  // one pair at most
    }
}

TEST(PicturesToShadows, TheTitlePlateRepeatsTheInstructionWhenIdle) {
    InPhase1 s(2);
    s.h.advance(1.0);
    s.h.tap(harness::Harness::centreOf(*s.p->titlePlate()));  // still busy (2.7 s)
    // The instruction spoken at set-up was cleared from the log, so zero here means the tap was
    // ignored.
    EXPECT_EQ(s.h.countEffect("MATCH THE PICTURE TO THE CORRECT SHADOW.mp3"), 0u);
    s.h.advance(1.8);
    s.h.tap(harness::Harness::centreOf(*s.p->titlePlate()));
    EXPECT_EQ(s.h.countEffect("MATCH THE PICTURE TO THE CORRECT SHADOW.mp3"), 1u);
    // The repeat keeps the plate busy in its turn: a tap 2.9 s later is still ignored, and one 0.2
    // s after that is heard.
    s.h.advance(2.9);
    s.h.tap(harness::Harness::centreOf(*s.p->titlePlate()));
    EXPECT_EQ(s.h.countEffect("MATCH THE PICTURE TO THE CORRECT SHADOW.mp3"), 1u);
    s.h.advance(0.2);
    s.h.tap(harness::Harness::centreOf(*s.p->titlePlate()));
    EXPECT_EQ(s.h.countEffect("MATCH THE PICTURE TO THE CORRECT SHADOW.mp3"), 2u);
}

// The longer title of a set of three, shifted right of the plate's centre,
// still ends inside the plate's rounded rim.
TEST(PicturesToShadows, EitherTitleStaysOnItsPlate) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        InPhase1 s(mode);
        const engine::Rect plate = windowBox(*s.p->titlePlate());
        const engine::Rect title = windowBox(*s.p->titlePlate()->getChildren().front());
        // The rim is 16 units of a 1024-wide design, scaled to the window; a window 2048 wide
        // would give 32.
        const float rim = 16 * harness::Harness::windowSize().width / 1024;
        EXPECT_GE(title.minX(), plate.minX() + rim);
        EXPECT_LE(title.maxX(), plate.maxX() - rim);
    }
}

TEST(PicturesToShadows, FramesOfBothModesAtRestAndMidDrag) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        InPhase1 s(mode);
        s.settle();
        // Taken before the pick-up, as both later frames are compared with it.
        const Frame rest("Phase1_frames", "mode" + std::to_string(mode) + "_rest.png");
        const int k = s.inPlay();
        // Each picture covers much of its box; each shadow is dark.
        EXPECT_GT(rest.dark(windowBox(*s.p->shadow(k))), 0.3);
        s.pickUp(k);
        s.moveTo(Vec2(380, 560));
        const Frame drag("Phase1_frames", "mode" + std::to_string(mode) + "_drag.png");
        // The box is where the picture is now, so the change measured there is its arrival.
        EXPECT_GT(drag.changedFrom(rest, windowBox(*s.p->picture(k))), 0.2);
        s.moveTo(s.p->shadow(k)->getPosition() + Vec2(0, 120));
        s.release();
        s.h.advance(0.6);
        const Frame placed("Phase1_frames", "mode" + std::to_string(mode) + "_placed.png");
        // Placing the picture hides the shadow, so the same box has to be less dark than at rest.
        EXPECT_LT(placed.dark(windowBox(*s.p->shadow(k))), rest.dark(windowBox(*s.p->shadow(k))));
    }
}
