// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 1 through the harness: whole rounds played with real drags, the
// bursts, the pops and the audio switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/objects_into_shadows/ObjectsIntoShadows.h"
#include "game/app/Globals.h"
#include "game/bridge/Host.h"
#include "game/menus/LevelScreen.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
const std::string Instruction = "match the object with the shadow.mp3";

// Compares against the first `count` entries only. A bare pointer carries no length, so the counts
// passed below (18, 3 and 60) must not exceed their tables, or the search reads past the end.
bool isIn(const std::string& file, const std::string* table, int count) {
    return std::find(table, table + count, file) != table + count;
}
bool isPraise(const std::string& file) { return isIn(file, str_appreciation_correct_vocals_name, 18); }
bool isWrongPick(const std::string& file) { return isIn(file, str_appreciation_incorrect_vocals_name, 3); }
bool isName(const std::string& file) { return isIn(file, str_vocal_over_name, 60); }

// Shared set-up and finger for the tests that start inside the activity. `v` is a plain pointer
// into the running scene, so it goes stale when the activity starts a new scene and must then be
// fetched again with `h.layer`.
struct InView1 : InActivity {
    ObjectsIntoShadows* v = nullptr;
    Vec2 grip;  // where the finger took the picture, in the layer's space

    InView1() : InActivity(1) { v = h.layer<ObjectsIntoShadows>(); }

    // Looked up afresh on each call. A snap moves the index on, so after a placement this is the
    // next picture; tests that still need the placed one keep its tag or use `object(0)`.
    engine::SkeletonAnimation* picture() const { return v->object(v->currentIndex()); }
    Vec2 world(Vec2 layerPoint) const { return v->convertToWorldSpace(layerPoint); }
    // A hole and its picture share a tag, which is the picture number. The -1 for no match is
    // passed on unchecked by callers such as `placeCurrent`, so call this only once a round is
    // dealt.
    int holeOf(int pictureNumber) const {
        for (int k = 0; k < 3; ++k)
            if (v->hole(k)->getTag() == pictureNumber) return k;
        return -1;
    }
    // Returns the first hole that does not belong to the picture in play. Passing an earlier
    // result as `skip` gives the second one; the default -1 equals no index and so skips nothing.
    int wrongHole(int skip = -1) const {
        for (int k = 0; k < 3; ++k)
            if (v->hole(k)->getTag() != picture()->getTag() && k != skip) return k;
        return -1;
    }
    // The point a picture snaps towards, below its hole's centre.
    Vec2 mouth(int k) const { return v->hole(k)->getPosition() - Vec2(0, 30); }

    // The layer and the picture must both be still, because touches during an animation start no
    // drag. Picture numbers run from 1 to 60, so a `roundPicture` of 0 counts as not dealt yet.
    bool ready() const {
        return v->getNumberOfRunningActions() == 0 && picture()->getNumberOfRunningActions() == 0 &&
               !v->isPlaced(v->currentIndex()) && v->roundPicture(v->currentIndex()) != 0;
    }
    // Lets the clock run until the picture in play can be picked up.
    void waitForPicture() {
        // A fatal assertion leaves only this helper. On a timeout the failure is recorded, but the
        // calling test carries on with its next line.
        ASSERT_TRUE(waitUntil([this] { return ready(); }, 12));
    }

    // Puts the finger on the picture's middle.
    void pickUp() {
        // Does not wait for the picture to be ready, so a test can also press too early on
        // purpose. `grip` is kept for the whole drag, since `moveTo` works out its targets from
        // it.
        engine::Rect box = picture()->getBoundingBox();
        grip = Vec2(box.midX(), box.midY());
        h.touchDown(world(grip));
    }
    // Moves the finger, a frame a step, so that the picture (which rides 60
    // above the finger) ends at `at`, in the layer's space.
    void moveTo(Vec2 at, int steps = 6) {
        // The first move after a pick-up starts at the grip, later ones where the finger last
        // stopped.
        Vec2 from = fingerNow_ ? *fingerNow_ : grip;
        // Assumes the picture was at rest when it was gripped. For a target 100 right of and 50
        // above the rest point, the finger goes to grip + (100, -10): the picture's 60 lift makes
        // up the rest.
        Vec2 to = grip + (at - v->restPoint()) - Vec2(0, 60);
        // Each frame runs before its move, so the layer sees a drag spread over time. The last
        // step has a fraction of exactly 1 and lands on `to`. `steps` must be at least 1,
        // otherwise the finger is recorded as moved with no touch sent.
        for (int i = 1; i <= steps; ++i) {
            h.frame();
            h.touchMove(world(from + (to - from) * (float(i) / float(steps))));
        }
        fingerNow_ = to;
    }
    // Lifts where the last move ended, or at the grip if there was none, which makes a tap.
    // Clearing the position matters: the next drag would otherwise start from this one's end.
    void release() {
        h.touchUp(world(fingerNow_ ? *fingerNow_ : grip));
        fingerNow_.reset();
    }
    // Drags the picture in play into its own hole.
    void placeCurrent() {
        // The order counts. The hole is looked up while `picture()` is still the one being
        // dragged, because the snap during the move already switches to the next picture.
        waitForPicture();
        pickUp();
        moveTo(mouth(holeOf(picture()->getTag())));
        release();
    }
    // Returns right after the third release without letting more time pass, so callers can time
    // the celebration from here.
    void playRound() {
        for (int k = 0; k < 3; ++k) placeCurrent();
    }
    // Plays a round whose burst is `kind`, and stops 0.5 s into the burst.
    void playRoundWithBurst(int kind) {
        // The burst starts 1.5 s after the last placement. The fixed source goes in only after the
        // round is played and answers each draw with kind - 1, so kind 3 draws 2. Reseeding before
        // the next deal brings varied numbers back.
        playRound();
        engine::setRandomSource([kind] { return uint32_t(kind - 1); });
        h.advance(1.5 + 0.5);
        engine::seedRandom(uint64_t(kind) * 7);
        ASSERT_EQ(v->burstKind(), kind);
    }
    // Counts plays, not distinct files, since the log was last cleared. Tests that do not clear it
    // compare a count before with one after.
    size_t count(bool (*test)(const std::string&)) const {
        auto files = h.effectFiles();
        return size_t(std::count_if(files.begin(), files.end(), test));
    }
    // The cast is unchecked, so pass only particle files. The result may be empty, and callers
    // that take `front()` or `back()` rely on a system having been started.
    std::vector<engine::ParticleSystem*> systems(const std::string& file) const {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* n : h.findByFile(file)) out.push_back(static_cast<engine::ParticleSystem*>(n));
        return out;
    }

private:
    // In the layer's space, like `grip`. Empty means the finger has not moved since it went down.
    std::optional<Vec2> fingerNow_;
};

// The picture skeleton has a slot for a picture under its number written as text, and the slot's
// alpha tells whether that picture shows. A missing slot gives -1, which matches neither the 0 nor
// the 1 the tests expect.
float slotAlpha(engine::SkeletonAnimation* holder, int pictureNumber) {
    engine::Slot* slot = holder->findSlot(std::to_string(pictureNumber));
    if (!slot) {
        ADD_FAILURE() << "no slot \"" << pictureNumber << "\" in the picture skeleton";
        return -1.0f;
    }
    return slot->getColor().a;
}
}  // namespace

TEST(View1, TileOneOpensTheActivity) {
    HostRecordCleaner cleaner;
    harness::Harness h;
    startOnMainScreen(h);
    playToLevelScreen(h);
    h.advance(0.95);
    // Emptied once the level screen has settled, so the single report counted below can come only
    // from the tap.
    Host::instance().clear();
    tapNode(h, h.layer<LevelScreen>()->tile(1));
    h.advance(0.5 + 0.6 + 3.0 / 60);  // the level screen's delay, then its round fade
    ASSERT_NE(h.layer<ObjectsIntoShadows>(), nullptr);
    const auto& screens = Host::instance().screens();
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Tobbolo : view1"), 1);
}

TEST(View1, FirstRoundDealsThreeHolesAndPresentsOnePicture) {
    InView1 s;
    s.h.advance(0.5);
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);
    EXPECT_EQ(s.h.countEffect("Starting.mp3"), 1u);
    std::set<int> holeTags;
    for (int k = 0; k < 3; ++k) {
        holeTags.insert(s.v->hole(k)->getTag());
        EXPECT_EQ(s.v->hole(k)->getFile(), "hole" + std::to_string(s.v->hole(k)->getTag()) + ".png");
    }
    // A set drops duplicates, so a size of 3 means three different holes were dealt.
    EXPECT_EQ(holeTags.size(), 3u);
    // Now 1.6 s in: late enough for the middle hole to be fully shown, early enough to catch the
    // right one still fading.
    s.h.advance(1.1);
    EXPECT_EQ(s.v->hole(1)->getOpacity(), 255);
    EXPECT_LT(s.v->hole(2)->getOpacity(), 255);  // the right hole fades in last

    s.waitForPicture();
    engine::SkeletonAnimation* first = s.v->object(0);
    EXPECT_EQ(first->getPosition(), s.v->restPoint());
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8f);
    EXPECT_EQ(s.h.countEffect("object entry.mp3"), 1u);
    // Only the picture in play shows; the holes hold the round's pictures
    // in some order.
    std::set<int> presented;
    for (int k = 0; k < 3; ++k) presented.insert(s.v->roundPicture(k));
    EXPECT_EQ(presented, holeTags);
    EXPECT_EQ(first->getTag(), s.v->roundPicture(0));
    EXPECT_EQ(slotAlpha(first, s.v->roundPicture(0)), 1.0f);
    EXPECT_EQ(slotAlpha(s.v->object(1), s.v->roundPicture(1)), 0.0f);
}

TEST(View1, PictureSnapsIntoItsOwnHoleBeforeTheFingerLifts) {
    InView1 s;
    s.waitForPicture();
    // Both values are saved before the drag, because after the snap `picture()` means the next
    // picture.
    const int picture = s.picture()->getTag();
    const int own = s.holeOf(picture);
    s.h.clearAudioLog();
    s.pickUp();
    EXPECT_EQ(s.h.countEffect("pick.mp3"), 1u);
    EXPECT_FALSE(s.v->panel()->HomeButton->isVisible());
    // 150 below the mouth is outside the snapping distance of 60, so nothing may happen yet. The
    // next move ends 40 to the side, which is inside it.
    s.moveTo(s.mouth(own) + Vec2(0, -150));
    EXPECT_FALSE(s.v->isPlaced(0));
    s.moveTo(s.mouth(own) + Vec2(40, 0));

    EXPECT_TRUE(s.v->isPlaced(0));
    EXPECT_EQ(s.v->currentIndex(), 1);
    EXPECT_FALSE(s.v->hole(own)->isVisible());
    EXPECT_TRUE(s.v->panel()->HomeButton->isVisible());
    EXPECT_EQ(s.h.countEffect("put.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 1u);
    // Entry 1 of the names holds the reaction: `Tap` straight after the snap, back to `Idle` 0.6 s
    // later.
    EXPECT_EQ(s.v->object(0)->currentAnimationNames()[1], "Tap");

    // Seated on the hole with the picture's own offset (picture 1 sits
    // (50, -60) off, most others (dx, -55)).
    Vec2 seat = s.v->object(0)->getPosition() - s.v->hole(own)->getPosition();
    EXPECT_FLOAT_EQ(seat.y, picture == 1                    ? -60.0f
                            : picture == 7                  ? -20.0f
                            : picture == 9 || picture == 27 ? -40.0f
                                                            : -55.0f);
    const auto* snapParticles = s.systems("eventPartical1.plist").front();
    EXPECT_EQ(snapParticles->getPosition(), s.v->hole(own)->getPosition());
    EXPECT_TRUE(snapParticles->isActive());

    // The finger lifts after the picture is already seated. That must not count as a failed drop,
    // so no wrong pick and no return sound may follow.
    s.release();
    s.h.advance(0.6);
    EXPECT_EQ(s.h.countEffect("tool back.mp3"), 0u);
    EXPECT_EQ(s.count(isWrongPick), 0u);
    EXPECT_EQ(s.h.countEffect("PARTICLE.mp3"), 1u);
    EXPECT_EQ(s.v->object(0)->currentAnimationNames()[1], "Idle");
}

TEST(View1, SnapNeedsTheOwnHoleWithinSixty) {
    struct Case {
        float off;
        bool snaps;
    };
    // 58 and 62 lie just either side of the limit of 60.
    for (Case c : {Case{58, true}, Case{62, false}}) {
        SCOPED_TRACE(c.off);
        InView1 s;
        s.waitForPicture();
        const int own = s.holeOf(s.picture()->getTag());
        s.pickUp();
        // Goes first to a point 200 below, then straight up. On that second leg the sideways
        // distance stays at `off`, so the 62 case never dips inside the limit on its way up.
        s.moveTo(s.mouth(own) + Vec2(c.off, -200));
        s.moveTo(s.mouth(own) + Vec2(c.off, 0));
        EXPECT_EQ(s.v->isPlaced(0), c.snaps);
        s.release();
    }
}

TEST(View1, NearAWrongHoleNothingHappensUntilRelease) {
    InView1 s;
    s.waitForPicture();
    const int wrong = s.wrongHole();
    s.h.clearAudioLog();
    s.pickUp();
    s.moveTo(s.mouth(wrong));
    EXPECT_FALSE(s.v->isPlaced(0));
    EXPECT_TRUE(s.v->hole(wrong)->isVisible());
    EXPECT_EQ(s.count(isWrongPick), 0u);

    s.release();
    EXPECT_EQ(s.count(isWrongPick), 1u);
    EXPECT_TRUE(s.v->panel()->HomeButton->isVisible());
    // The two waits bracket the return: silent at 0.35 s after the release, heard by 0.5 s.
    s.h.advance(0.35);
    EXPECT_EQ(s.h.countEffect("tool back.mp3"), 0u);
    s.h.advance(0.15);
    EXPECT_EQ(s.h.countEffect("tool back.mp3"), 1u);
    EXPECT_EQ(s.v->object(0)->getPosition(), s.v->restPoint());
    EXPECT_FALSE(s.v->isPlaced(0));
    // And it can be tried again.
    s.placeCurrent();
    EXPECT_TRUE(s.v->isPlaced(0));
}

TEST(View1, ReleaseNearTwoWrongHolesPlaysTwoPicks) {
    InView1 s;
    s.waitForPicture();
    // In the layout the holes stand over 400 apart; two wrong ones are moved
    // side by side here, just above the rest point and far from the
    // picture's own hole.
    const int a = s.wrongHole(), b = s.wrongHole(a);
    const Vec2 between = s.v->restPoint() + Vec2(0, 80);
    // Each mouth lies 30 below its hole, so from `between` they are at (-50, -15) and (50, -15).
    // Both are about 52 away, within 60, and one release is near both.
    s.v->hole(a)->setPosition(between + Vec2(-50, 15));
    s.v->hole(b)->setPosition(between + Vec2(50, 15));
    s.h.clearAudioLog();
    s.pickUp();
    s.moveTo(between);
    s.release();
    EXPECT_EQ(s.count(isWrongPick), 2u);
    s.h.advance(0.5);
    // Two wrong picks are spoken, but the picture goes back only once.
    EXPECT_EQ(s.h.countEffect("tool back.mp3"), 1u);
}

TEST(View1, TapSpeaksTheNameAndBlocksInputForAMoment) {
    InView1 s;
    s.waitForPicture();
    const std::string name = str_vocal_over_name[s.picture()->getTag() - 1];
    // Saved so that all three taps hit the same spot.
    const Vec2 onPicture = harness::Harness::centreOf(*s.picture());
    s.h.clearAudioLog();
    s.h.tap(onPicture);
    EXPECT_EQ(s.h.countEffect(name), 1u);
    EXPECT_EQ(s.h.countEffect("pick.mp3"), 1u);
    s.h.frame();
    EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    // Still inside the blocked time, so this tap must not be heard. A further 0.25 s brings input
    // back.
    s.h.advance(0.2);
    s.h.tap(onPicture);
    EXPECT_EQ(s.h.countEffect(name), 1u);  // dropped

    s.h.advance(0.25);
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    s.h.tap(onPicture);
    EXPECT_EQ(s.h.countEffect(name), 2u);
    // Long enough for a return to have been heard, which shows that a tap is not treated as a drop
    // in the wrong place.
    s.h.advance(1.0);
    EXPECT_EQ(s.h.countEffect("tool back.mp3"), 0u);
    EXPECT_EQ(s.count(isWrongPick), 0u);
    EXPECT_EQ(s.picture()->getPosition(), s.v->restPoint());
    EXPECT_TRUE(s.v->panel()->HomeButton->isVisible());
}

TEST(View1, TouchesWhileThePictureAnimatesStartNoDrag) {
    InView1 s;
    s.h.advance(0.5 + 2.0 + 2.0 / 60);  // presented, still bouncing
    ASSERT_GT(s.picture()->getNumberOfRunningActions(), 0u);
    s.h.clearAudioLog();
    // A complete drag to the right hole, which would snap if the picture were still. Here even the
    // pick-up sound must stay away.
    s.pickUp();
    s.moveTo(s.mouth(s.holeOf(s.picture()->getTag())));
    s.release();
    EXPECT_FALSE(s.v->isPlaced(0));
    EXPECT_EQ(s.h.countEffect("pick.mp3"), 0u);
    EXPECT_EQ(s.count(isName), 0u);
}

TEST(View1, OnlyThePraiseSlotIsPraised) {
    std::set<int> slots;
    for (uint64_t seed : {3u, 11u, 29u, 41u}) {
        SCOPED_TRACE(seed);
        InView1 s;
        // Seeded after the activity is built and before the clock runs on, so that each seed
        // shapes the deal and the praise slot.
        engine::seedRandom(seed);
        s.h.advance(0.6);
        std::vector<size_t> praised;
        for (int k = 0; k < 3; ++k) {
            // The log is not cleared between placements, so the difference gives the praise for
            // this picture alone.
            size_t before = s.count(isPraise);
            s.placeCurrent();
            praised.push_back(s.count(isPraise) - before);
        }
        for (int k = 0; k < 3; ++k) EXPECT_EQ(praised[size_t(k)], k == s.v->praiseSlot() ? 1u : 0u) << k;
        slots.insert(s.v->praiseSlot());
    }
    EXPECT_GE(slots.size(), 2u);  // the seeds cover more than one slot
}

TEST(View1, RoundCompletesWithACelebrationAndTheNextRoundFollows) {
    InView1 s;
    s.playRound();
    // Once the third picture is placed the index wraps to 0, ahead of the next deal.
    EXPECT_EQ(s.v->currentIndex(), 0);
    s.h.clearAudioLog();
    s.h.advance(1.0 + 1.0 / 60);
    EXPECT_EQ(s.h.countEffect("level complete.mp3"), 1u);
    s.h.advance(0.5);
    EXPECT_GE(s.v->burstKind(), 1);
    EXPECT_LE(s.v->burstKind(), 4);
    // Read while the old round's holes are still there; the tags change with the deal about 6 s
    // after the burst starts.
    const std::set<int> before = {s.v->hole(0)->getTag(), s.v->hole(1)->getTag(), s.v->hole(2)->getTag()};
    s.h.advance(6.0);
    const std::set<int> after = {s.v->hole(0)->getTag(), s.v->hole(1)->getTag(), s.v->hole(2)->getTag()};
    std::vector<int> common;
    std::set_intersection(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(common));
    // No picture of the first round may come back in the second.
    EXPECT_TRUE(common.empty());
    // Each snap hid its hole, so the new deal has to show all three again.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(s.v->hole(k)->isVisible());
    s.h.advance(1.3);
    EXPECT_EQ(s.h.countEffect("blocks entry.mp3"), 3u);
    EXPECT_EQ(s.h.countEffect("Starting.mp3"), 0u);
    s.placeCurrent();
    EXPECT_TRUE(s.v->isPlaced(0));
}

TEST(View1, TwentyRoundsShowEveryPictureOnceThenTheSceneStartsAfresh) {
    InView1 s;
    std::vector<int> seen;
    bool heardFiftyEight = false;
    // 20 rounds of 3 make 60, exactly the number of pictures.
    for (int round = 0; round < 20; ++round) {
        for (int k = 0; k < 3; ++k) {
            s.waitForPicture();
            const int picture = s.picture()->getTag();
            seen.push_back(picture);
            s.h.clearAudioLog();
            s.pickUp();
            ASSERT_EQ(s.h.countEffect(str_vocal_over_name[picture - 1]), 1u);
            // Checked against a written-out file name as well as the table. Picture 58 comes up
            // once in the sixty, so the flag is set a single time and not overwritten.
            if (picture == 58) heardFiftyEight = s.h.countEffect("5ball.mp3") == 1;
            s.moveTo(s.mouth(s.holeOf(picture)));
            s.release();
            ASSERT_TRUE(s.v->isPlaced(k));
        }
    }
    // Sorted, the list must equal 1 to 60, which rules out both a repeat and a gap.
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(60);
    for (int n = 0; n < 60; ++n) all[size_t(n)] = n + 1;
    EXPECT_EQ(seen, all);
    EXPECT_TRUE(heardFiftyEight);

    // The twenty-first set-up starts a new scene with a new order.
    const auto& screens = Host::instance().screens();
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Tobbolo : view1"), 1);
    s.h.advance(1.0 + 0.5 + 6.0 + 2.0 / 60);
    ObjectsIntoShadows* fresh = s.h.layer<ObjectsIntoShadows>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Tobbolo : view1"), 2);
    // The old pointer belongs to the replaced scene; the helpers must not run again before this.
    s.v = fresh;
    s.h.clearAudioLog();
    s.h.advance(0.55);
    EXPECT_EQ(s.h.countEffect("Starting.mp3"), 1u);
    s.placeCurrent();
    EXPECT_TRUE(s.v->isPlaced(0));
}

TEST(View1, EachBurstKindShowsItsParticlesAndSounds) {
    struct Case {
        int kind;
        bool balloons, bubbles, ribbons, stars;
        std::vector<std::string> sounds;
    };
    // The scripted source that picks the kind also picks the win sound.
    const Case cases[] = {{1, true, false, true, false, {"win 1"}},
                          {2, false, true, false, true, {"win bubble.mp3", "win 2"}},
                          {3, false, false, false, true, {"win 3"}},
                          {4, true, false, true, true, {"win 4"}}};
    InView1 s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The search covers the whole scene, where nodes of earlier bursts may remain, so the
        // tests look at the increase.
        const size_t ribbonsBefore = s.systems("particle_ribbon1.plist").size();
        const size_t starsBefore = s.systems("particle_star1.plist").size();
        const size_t balloonsBefore = s.h.findByFile("RedBallon.png").size();
        const size_t bubblesBefore = s.h.findByFile("bubble1.png").size();
        s.h.clearAudioLog();
        s.playRoundWithBurst(c.kind);
        for (const std::string& sound : c.sounds) EXPECT_EQ(s.h.countEffect(sound), 1u) << sound;
        // The names repeat every 8 balloons. Among 25, the first name comes four times (0, 8, 16,
        // 24) and the others three times.
        EXPECT_EQ(s.h.findByFile("RedBallon.png").size() - balloonsBefore, c.balloons ? 3u : 0u);
        EXPECT_EQ(s.h.findByFile("bubble1.png").size() - bubblesBefore, c.bubbles ? 25u : 0u);
        EXPECT_EQ(s.systems("particle_ribbon1.plist").size() - ribbonsBefore, c.ribbons ? 1u : 0u);
        EXPECT_EQ(s.systems("particle_star1.plist").size() - starsBefore, c.stars ? 1u : 0u);
        if (c.ribbons) {
            engine::ParticleSystem* ribbon = s.systems("particle_ribbon8.plist").back();
            EXPECT_EQ(ribbon->getTotalParticles(), 10);
            EXPECT_FLOAT_EQ(ribbon->getLifeVar(), 5.0f);
        }
        // Stars stop after 2.5 s, and take ribbons started with them along;
        // ribbons alone stop after 3.0 s. The generated bursts end sooner by
        // themselves, so here they are made to emit until stopped.
        for (const char* file : {"particle_ribbon1.plist", "particle_brillo3.plist"}) {
            for (engine::ParticleSystem* p : s.systems(file)) p->setDuration(-1);
        }
        // The burst is already 0.5 s old, so this reaches 2.55 s, just past the stop at 2.5. The
        // later 0.5 s reaches 3.05, just past the one at 3.0.
        s.h.advance(2.05);
        if (c.stars) {
            EXPECT_FALSE(s.systems("particle_brillo3.plist").back()->isActive());
        }
        if (c.ribbons) {
            EXPECT_EQ(s.systems("particle_ribbon1.plist").back()->isActive(), !c.stars);
            s.h.advance(0.5);
            EXPECT_FALSE(s.systems("particle_ribbon1.plist").back()->isActive());
        } else {
            s.h.advance(0.5);
        }
        s.h.advance(3.5);  // the next round is dealt
    }
}

TEST(View1, BalloonsAndBubblesFlyTheirPaths) {
    // Where some of them arrive, in the order they arrive.
    struct Case {
        int i;
        Vec2 end;
        double seconds;
    };
    const float w = 1024, h = 768;
    // Must stay sorted by time, since the loop advances by the difference. Many ends are off
    // screen: number 7 stops at x = 950 - 1024 = -74, number 24 at y = 768 - 860 = -92.
    const Case cases[] = {{2, {350 + 10, h}, 4.0},      {7, {950 - w, 100}, 4.1},
                          {0, {w / 2, h / 2}, 4.2},     {20, {w - 850 + w, h + 100 + 400}, 4.3},
                          {12, {w / 1.5f, -100}, 4.4},  {13, {w / 2.2f, h / 2.2f}, 4.8},
                          {24, {w, h - 460 - 400}, 5.0}};
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        InView1 s;
        s.playRoundWithBurst(kind);
        auto sprite = [&](int i) { return kind == 1 ? s.v->balloon(i) : s.v->bubble(i); };
        // Balloon 11 takes name 11 % 8 = 3; bubbles share one picture.
        const std::string file = kind == 1 ? str_balloons_name[3] + ".png" : "bubble1.png";
        EXPECT_EQ(sprite(11)->getFile(), file);
        EXPECT_FLOAT_EQ(sprite(0)->getScaleX(), kind == 1 ? 0.7f : 1.0f);
        EXPECT_EQ(sprite(0)->getLocalZOrder(), 150);
        EXPECT_EQ(sprite(0)->getAnchorPoint(), Vec2(0, 0));
        double elapsed = 0.5;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.i);
            // Looks 0.02 s before arrival, while the sprite still has its size. The first wait is
            // 4.0 - 0.5 - 0.02 = 3.48 s, the second 4.1 - 3.98 - 0.02 = 0.1 s. The tolerance of 25
            // covers the little way left.
            s.h.advance(c.seconds - elapsed - 0.02);
            elapsed = c.seconds - 0.02;
            EXPECT_NEAR(sprite(c.i)->getPositionX(), c.end.x, 25);
            EXPECT_NEAR(sprite(c.i)->getPositionY(), c.end.y, 25);
            EXPECT_GT(sprite(c.i)->getScaleX(), 0.0f);
        }
        // At 5.18 s the last one, due at 5.0, has arrived too, and all must have shrunk to
        // nothing.
        s.h.advance(0.2);
        for (int i = 0; i < ObjectsIntoShadows::BurstSprites; ++i) EXPECT_EQ(sprite(i)->getScaleX(), 0.0f) << i;
    }
}

TEST(View1, PoppingABalloonMakesFourFragmentsThatVanish) {
    InView1 s;
    s.playRoundWithBurst(1);
    s.h.clearAudioLog();
    s.h.tap(harness::Harness::centreOf(*s.v->balloon(21)));
    std::vector<int> popped;
    // Balloons can overlap, so the one hit need not be number 21. A scale of 0 marks the popped
    // one, and there must be exactly one.
    for (int i = 0; i < ObjectsIntoShadows::BurstSprites; ++i)
        if (s.v->balloon(i)->getScaleX() == 0) popped.push_back(i);
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(s.h.countEffect("balloon.mp3"), 1u);
    const std::string stem = str_balloons_name[popped[0] % 8];
    const Vec2 where = s.v->balloon(popped[0])->getPosition();
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(s.v->fragment(j)->getFile(), stem + std::to_string(j + 1) + ".png");
        EXPECT_EQ(s.v->fragment(j)->getPosition(), where);
    }
    EXPECT_FLOAT_EQ(s.v->fragment(0)->getScaleX(), 0.7f);
    // Input is off while the fragments fly, which takes 0.1 s. The checks below look halfway
    // through and then at 0.15 s, when it must be on again.
    EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());

    s.h.advance(0.05);
    EXPECT_GT(s.v->fragment(1)->getPositionX(), where.x);  // (20, -50) over 0.1 s
    EXPECT_LT(s.v->fragment(1)->getPositionY(), where.y);
    EXPECT_LT(s.v->fragment(2)->getPositionX(), where.x);  // (-20, 50)
    EXPECT_GT(s.v->fragment(2)->getPositionY(), where.y);
    s.h.advance(0.1);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(s.v->fragment(j)->getScaleX(), 0.0f);
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());

    // Touch is back: another balloon pops.
    for (int i = 0; i < ObjectsIntoShadows::BurstSprites; ++i) {
        // Popped balloons keep their place with scale 0, so the search skips them and taps the
        // first one left.
        if (s.v->balloon(i)->getScaleX() == 0) continue;
        s.h.tap(harness::Harness::centreOf(*s.v->balloon(i)));
        break;
    }
    EXPECT_EQ(s.h.countEffect("balloon.mp3"), 2u);
}

TEST(View1, TappingABubblePopsIt) {
    InView1 s;
    s.playRoundWithBurst(2);
    s.h.clearAudioLog();
    s.h.tap(harness::Harness::centreOf(*s.v->bubble(13)));
    int popped = 0;
    for (int i = 0; i < ObjectsIntoShadows::BurstSprites; ++i) popped += s.v->bubble(i)->getScaleX() == 0;
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(s.h.countEffect("bubble.mp3"), 1u);
    // Unlike a balloon, a bubble leaves touch on when it pops.
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST(View1, MusicSwitchesTheHelperSoundsAndEffectsTheVocals) {
    const std::vector<std::string> helpers = {
        "pick.mp3",      "bubble.mp3",       "balloon.mp3", "PARTICLE.mp3",       "Starting.mp3",   "object entry.mp3",
        "tool back.mp3", "blocks entry.mp3", "put.mp3",     "level complete.mp3", "win bubble.mp3", "win 2"};
    struct Case {
        int music, effects;
        size_t balloonWin;  // the win sound of a balloon burst also asks `effects`
    };
    // Each switch is turned off alone, then both are on, so a sound that asks the wrong switch
    // shows up.
    for (Case c : {Case{0, 1, 0}, Case{1, 0, 0}, Case{1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        InView1 s;
        // Set before the test lets any time pass, so that the opening sounds obey the switches
        // too. The log is never cleared here, and the counts below cover both rounds.
        music = c.music;
        effects = c.effects;
        // A tap, a wrong drop, then the round, a bubble burst and a pop ...
        s.waitForPicture();
        s.h.tap(harness::Harness::centreOf(*s.picture()));
        s.waitForPicture();
        s.pickUp();
        s.moveTo(s.mouth(s.wrongHole()));
        s.release();
        s.playRoundWithBurst(2);
        s.h.tap(harness::Harness::centreOf(*s.v->bubble(13)));
        // ... and a second round, a balloon burst and a pop.
        s.h.advance(6.0);
        s.playRoundWithBurst(1);
        s.h.tap(harness::Harness::centreOf(*s.v->balloon(21)));
        s.h.advance(0.5);

        for (const std::string& helper : helpers) EXPECT_EQ(s.h.countEffect(helper) > 0, c.music != 0) << helper;
        EXPECT_EQ(s.h.countEffect("win 1"), c.balloonWin);
        EXPECT_EQ(s.count(isName) > 0, c.effects != 0);
        // One praised slot in each of the two rounds.
        EXPECT_EQ(s.count(isPraise), c.effects != 0 ? 2u : 0u);
        EXPECT_EQ(s.count(isWrongPick), c.effects != 0 ? 1u : 0u);
        EXPECT_EQ(s.h.countEffect(Instruction), 1u);
        // Three snaps in each of two rounds make 6, whatever the switches say.
        EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 6u);
    }
}

TEST(View1, BackKeyDoesNothing) {
    InView1 s;
    s.h.advance(1.6);  // both Back listeners are on
    s.h.clearAudioLog();
    s.h.back();
    s.h.advance(0.3);
    EXPECT_EQ(s.h.layer<ObjectsIntoShadows>(), s.v);
    EXPECT_TRUE(s.h.effectFiles().empty());
    s.placeCurrent();
    EXPECT_TRUE(s.v->isPlaced(0));
}

TEST(View1, AnHourOfRandomPlayLeavesTheActivityAnswering) {
    // A child's hour: taps anywhere but the home button, drags of the
    // picture towards any hole or nowhere, pops mid-burst, the Back key.
    InView1 s;
    // A fixed seed makes the hour's choices the same on each run.
    std::mt19937 child(2026);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(child); };
    // The top left corner, x 0 to 150 and y 620 to 768. A tap on the home button would leave the
    // activity and end the run.
    const engine::Rect homeCorner(0, 620, 150, 148);  // window space
    int snaps = 0;
    while (s.h.time() < 3600) {
        s.v = s.h.layer<ObjectsIntoShadows>();  // a fresh scene every twenty rounds
        ASSERT_NE(s.v, nullptr) << "left the activity at " << s.h.time();
        const float pick = uniform(0, 1);
        // Half the picks want a drag. If the picture is not ready they fall through to the tap
        // branch, so taps fill the waiting time; the last tenth goes to the Back key.
        if (pick < 0.5f && s.ready()) {
            const int placedBefore = s.v->currentIndex();
            s.pickUp();
            // 0 to 2 choose a hole, 3 a random point. The step count varies from 1 to 20, from a
            // single jump to a slow drag.
            const int target = int(child() % 4);
            s.moveTo(target < 3 ? s.mouth(target) : Vec2(uniform(0, 1024), uniform(0, 768)), 1 + int(child() % 20));
            s.release();
            // The index changes only by a snap, and the third one wraps from 2 to 0, so comparing
            // for a difference catches all three.
            snaps += s.v->currentIndex() != placedBefore;
        } else if (pick < 0.9f) {
            Vec2 at(uniform(0, 1024), uniform(0, 768));
            if (!homeCorner.containsPoint(at)) s.h.tap(at);
        } else {
            s.h.back();
        }
        s.h.advance(uniform(0.05f, 1.5f));
    }
    EXPECT_GT(snaps, 150);

    // Whatever the hour left behind, the next picture can be placed.
    s.v = s.h.layer<ObjectsIntoShadows>();
    ASSERT_NE(s.v, nullptr);
    s.waitForPicture();
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    // Kept because the placement moves the index on.
    const int k = s.v->currentIndex();
    s.placeCurrent();
    EXPECT_TRUE(s.v->isPlaced(k));
}

// Frames, rendered headless, saved for a person to look at (in the temporary
// folder, "view1_frames") and checked where a fault would show.
namespace {
struct ViewFrame : Frame {
    explicit ViewFrame(const std::string& name) : Frame("view1_frames", name) {}
};
}  // namespace

TEST(View1, FramesShowSilhouettesThePictureInPlayAndTheBursts) {
    InView1 s;
    // This frame is the background that later ones are compared with, so it has to be taken before
    // the picture appears.
    s.h.advance(0.5 + 2.0);  // holes in, no picture yet
    ViewFrame empty("0_holes.png");
    s.waitForPicture();
    ViewFrame start("1_round_start.png");
    for (int k = 0; k < 3; ++k) EXPECT_GT(start.dark(windowBox(*s.v->hole(k))), 0.15) << "hole " << k;
    const engine::Rect atRest = windowBox(*s.picture());
    EXPECT_GT(start.changedFrom(empty, atRest), 0.15);

    const int own = s.holeOf(s.picture()->getTag());
    s.pickUp();
    s.moveTo(s.v->restPoint() + Vec2(-100, 120));
    ViewFrame drag("2_mid_drag.png");
    EXPECT_GT(drag.changedFrom(start, windowBox(*s.picture())), 0.15);
    // With the picture dragged away, its resting place must look more like the empty frame than it
    // did at the start.
    EXPECT_LT(drag.changedFrom(empty, atRest), start.changedFrom(empty, atRest));

    // Measured before the snap, which hides the hole and moves `picture()` on.
    const engine::Rect ownHole = windowBox(*s.v->hole(own));
    s.moveTo(s.mouth(own));
    s.release();
    s.h.advance(0.8);
    ViewFrame snapped("3_after_snap.png");
    EXPECT_LT(snapped.dark(ownHole), start.dark(ownHole) / 10);  // the picture covers its silhouette
    // Two more placements complete the first round, whose burst serves as kind 1; the loop plays a
    // new round only from kind 2 on.
    s.placeCurrent();
    s.placeCurrent();

    // Indexed by burst kind, which starts at 1, so the first entry is only a filler.
    const char* names[] = {"", "4_balloons_ribbons.png", "4_bubbles_stars.png", "4_stars.png", "4_all.png"};
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        if (kind > 1) {
            s.h.advance(6.0);
            s.playRound();
        }
        s.h.advance(1.0);
        ViewFrame before("4_before.png");
        s.h.advance(0.3);
        // Put in 1.3 s after the last placement and removed at 1.55 s, so it covers the moment at
        // 1.5 s when the burst is chosen. The comparison frame was taken at 1.0 s, before any
        // particles.
        engine::setRandomSource([kind] { return uint32_t(kind - 1); });
        s.h.advance(0.25);
        engine::seedRandom(5);
        ASSERT_EQ(s.v->burstKind(), kind);
        s.h.advance(1.5);
        ViewFrame burst(names[kind]);
        // A 400 by 400 square around (512, 384), the middle of a 1024 by 768 window.
        EXPECT_GT(burst.changedFrom(before, engine::Rect(312, 184, 400, 400)), 0.05);  // particles in the middle
        if (kind == 1 || kind == 2) {
            // Bubbles are see-through: only their rims and glints change
            // much. Three of each burst fly above the top edge.
            const double bar = kind == 1 ? 0.2 : 0.03;
            int shown = 0;
            for (int i = 0; i < ObjectsIntoShadows::BurstSprites; ++i) {
                engine::Sprite* flying = kind == 1 ? s.v->balloon(i) : s.v->bubble(i);
                shown += burst.changedFrom(before, windowBox(*flying)) > bar;
            }
            EXPECT_GT(shown, 18);
        }
        if (kind == 1) {
            s.h.tap(harness::Harness::centreOf(*s.v->balloon(21)));
            // Halfway through the fragments' 0.1 s flight; a little later they would be gone from
            // the frame.
            s.h.advance(0.05);
            ViewFrame pop("5_pop.png");
            EXPECT_GT(pop.changedFrom(burst, windowBox(*s.v->fragment(3))), 0.1);
        }
    }
}
