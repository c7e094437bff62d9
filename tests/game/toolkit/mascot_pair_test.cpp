// SPDX-License-Identifier: GPL-3.0-or-later
// The mascot pair on its own: the walk-in, the random expressions, the
// reactions and their vocals, the jump, and the sounds it stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/MascotPair.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
// Runs the pair in a shown scene and reads the outcome from the skeleton track, the audio log and
// the node positions. Random draws choose the expressions, so tests fix the draw or seed the
// generator before advancing and can then tell which animation and sound must follow. Many first
// advance 1.5 s to get past the walk-in and clear the audio log, so that only what they set off is
// judged. The helpers after the fixture read the track: what plays and how many entries wait
// behind it.
struct WithMascots {
    harness::Harness h;
    MascotPair* mascots = nullptr;
    WithMascots() {
        startGame(h);
        engine::Scene* scene = engine::Scene::create();
        mascots = MascotPair::create();
        scene->addChild(mascots);
        showScene(h, scene);
    }
    // The random source is shared by the whole process, so a fixed draw must not outlive its test.
    ~WithMascots() { engine::useSystemRandom(); }

    // Every draw from now on gives `value`.
    static void drawAlways(uint32_t value) {
        engine::setRandomSource([value] { return value; });
    }
    // Gives the first match in log order, or null if the file has not played. The record belongs
    // to the log, so read it before the log is cleared.
    const engine::EffectRecord* effect(const std::string& file) const {
        for (const auto& e : h.effects())
            if (e.file == file) return &e;
        return nullptr;
    }
};

// The entries waiting behind the one a child plays.
int waiting(engine::SkeletonAnimation* child) {
    // The playing entry itself is not counted: one playing with two behind it gives 2. An empty
    // track gives 0.
    int n = 0;
    engine::TrackEntry* entry = child->getCurrent(MascotPair::Track);
    while (entry && (entry = entry->getNext())) ++n;
    return n;
}
std::string playing(engine::SkeletonAnimation* child) {
    engine::TrackEntry* entry = child->getCurrent(MascotPair::Track);
    return entry ? entry->getAnimationName() : "";
}
void expectAt(const engine::Node* node, Vec2 at) {
    EXPECT_NEAR(node->getPositionX(), at.x, 0.01);
    EXPECT_NEAR(node->getPositionY(), at.y, 0.01);
}
}  // namespace

TEST(MascotPair, BothWalkInFromOutsideTheScreen) {
    WithMascots s;
    // Taken from the boy's x and added to the girl's, so a wider screen pushes the two outwards by
    // the same amount.
    const float wide = float(I5_Width);
    expectAt(s.mascots->boy(), DesignPosition(-200 - wide, 2));
    // Not a DesignPosition: the second 20 in y is added unscaled.
    expectAt(s.mascots->girl(), Vec2(POSX() * 1200 + wide, POSY() * 20 + 20));
    EXPECT_FLOAT_EQ(s.mascots->boy()->getScaleX(), -0.7f * POSX());  // mirrored
    EXPECT_FLOAT_EQ(s.mascots->girl()->getScaleY(), 0.7f * POSY());
    // The two skeletons spell this name differently, and the case counts.
    EXPECT_EQ(playing(s.mascots->boy()), "Idle");
    EXPECT_EQ(playing(s.mascots->girl()), "idle");

    s.h.advance(0.5);  // on their way
    EXPECT_GT(s.mascots->girl()->getPositionX(), DesignPosition(930 + wide, 0).x);
    // 0.5 + 0.7 = 1.2 s, by which time the walk is over. The boy has come 300 design units in,
    // from -200 to 100, and the girl 270, from 1200 to 930.
    s.h.advance(0.7);
    expectAt(s.mascots->boy(), DesignPosition(100 - wide, 2));
    expectAt(s.mascots->boyShadow(), DesignPosition(111 - wide, 53));
    expectAt(s.mascots->girl(), DesignPosition(930 + wide, 50));
    expectAt(s.mascots->girlShadow(), DesignPosition(928 + wide, 50));
}

TEST(MascotPair, AnExpressionEverySecondAndTheGiggles) {
    WithMascots s;
    // Draw 12 is the boy's giggle and 2 the girl's: each replaces what
    // plays and is heard; the others only queue an expression.
    s.drawAlways(12);
    // The first expression is due 0.1 + 1.0 s after the scene is shown; the extra frame makes sure
    // it has run.
    s.h.advance(0.1 + 1.0 + 1.0 / 60);
    EXPECT_EQ(playing(s.mascots->boy()), "cute_smile");
    EXPECT_EQ(s.h.countEffect("boy short.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("girl short.mp3"), 0u);  // 12 % 17: "Dance"
    s.drawAlways(2);
    s.h.advance(1.0);
    EXPECT_EQ(s.h.countEffect("girl short.mp3"), 1u);
    // The next expression cut the boy's giggle.
    EXPECT_NEAR(s.effect("boy short.mp3")->stop, s.effect("girl short.mp3")->start, 1e-6);
    EXPECT_EQ(playing(s.mascots->boy()), "cute_smile");
    EXPECT_EQ(waiting(s.mascots->boy()), 1);  // "Think" waits behind the giggle
}

TEST(MascotPair, TheExpressionsWaitingNeverPileUp) {
    WithMascots s;
    // Reactions last 1.6 s and come every 2 s, the random expressions every
    // second: queued unchecked, the track's queue would grow without end.
    engine::seedRandom(7);
    // The seed makes the run repeatable. 60 * 120 frames are two minutes, and step % 120 gives a
    // reaction every 2 s.
    int most = 0;
    for (int step = 0; step < 60 * 120; ++step) {
        if (step % 120 == 0) {
            s.mascots->BoyOneTimeUseEXP(0);
            s.mascots->GirlOneTimeUseEXP(0);
        }
        s.h.frame();
        // Measured after every frame, so that a short peak between two reactions counts too.
        most = std::max({most, waiting(s.mascots->boy()), waiting(s.mascots->girl())});
    }
    EXPECT_LE(most, 2);
}

TEST(MascotPair, AReactionsVocalIsCutByTheNextExpression) {
    struct Case {
        const char* what;
        bool boy;
        int type;
        // The value every random draw gives once the reaction is asked for, which fixes the vocal
        // to expect.
        uint32_t draw;
        const char* animation;
        const char* sound;
        bool loops;
    };
    const Case cases[] = {
        {"boy talks", true, 1, 2, "Down_cross_left_talk", "AW IT'S INTERESTING .mp3", false},
        {"boy rings", true, 4, 0, "Happy", "bell.mp3", true},
        {"girl talks (left)", false, 1, 0, "Down_cross_left_talk", "LET'S DO IT .mp3", false},
        {"girl talks (right)", false, 3, 1, "Down_cross_right_talk", "OH LOVELY .mp3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop, so that no queue, timer or sound is carried from one case into
        // the next.
        WithMascots s;
        s.h.advance(1.5);
        s.h.clearAudioLog();
        s.drawAlways(c.draw);
        engine::SkeletonAnimation* child = c.boy ? s.mascots->boy() : s.mascots->girl();
        if (c.boy)
            s.mascots->BoyOneTimeUseEXP(c.type);
        else
            s.mascots->GirlOneTimeUseEXP(c.type);
        // The reaction's animation is looked for at the end of the queue, as other entries may
        // still stand before it.
        engine::TrackEntry* last = child->getCurrent(MascotPair::Track);
        while (last->getNext()) last = last->getNext();
        EXPECT_EQ(last->getAnimationName(), c.animation);
        ASSERT_EQ(s.h.effectFiles(), std::vector<std::string>{c.sound});
        EXPECT_EQ(s.h.effects().front().loop, c.loops);
        // A negative stop marks a sound still on. One frame short of a second the vocal goes on;
        // two frames later, one past the second, the next expression has ended it.
        s.h.advance(1.0 - 1.0 / 60);
        EXPECT_LT(s.h.effects().front().stop, 0.0);
        s.h.advance(2.0 / 60);
        EXPECT_GE(s.h.effects().front().stop, 0.0);
    }
}

TEST(MascotPair, TheGirlClapsThreeTimes) {
    WithMascots s;
    s.h.advance(1.5);
    s.h.clearAudioLog();
    s.mascots->GirlOneTimeUseEXP(6);
    // Three claps of 0.5 s take 1.5 s, so the third has ended too.
    s.h.advance(1.6);
    ASSERT_EQ(s.h.countEffect("clap.mp3"), 3u);
    for (const auto& e : s.h.effects()) {
        if (e.file != "clap.mp3") continue;
        // A stop falls on a frame, so it can be up to one frame late.
        EXPECT_NEAR(e.stop - e.start, 0.5, 1.0 / 60 + 1e-6);
    }
}

TEST(MascotPair, AnUnknownReactionOnlyRestartsTheExpressions) {
    WithMascots s;
    s.h.advance(1.5);
    s.h.clearAudioLog();
    s.drawAlways(12);
    const int before = waiting(s.mascots->boy());
    s.mascots->BoyOneTimeUseEXP(9);
    EXPECT_EQ(waiting(s.mascots->boy()), before);
    EXPECT_TRUE(s.h.effectFiles().empty());
    // The expressions were due at 1.1 and 2.1 s. The reaction at 1.5 s starts the wait anew, so
    // the next comes at 2.5 s. Here the clock is at about 2.48 s: a giggle already heard would
    // mean that the old timer still ran.
    s.h.advance(1.0 - 1.0 / 60);
    EXPECT_EQ(s.h.countEffect("boy short.mp3"), 0u);
    s.h.advance(2.0 / 60);
    EXPECT_EQ(s.h.countEffect("boy short.mp3"), 1u);
}

TEST(MascotPair, TheJumpCheersTwoBurstsThenTheGirlRestsAndTheBoyGoesOn) {
    WithMascots s;
    s.h.advance(1.5);
    s.h.clearAudioLog();
    s.drawAlways(0);
    s.mascots->BoyJump();
    s.mascots->GirlsJump();
    EXPECT_EQ(playing(s.mascots->boy()), "jump");
    EXPECT_EQ(playing(s.mascots->girl()), "jump");
    EXPECT_TRUE(s.mascots->boy()->getCurrent(MascotPair::Track)->isLoop());
    // Two jumps but one cheer. It loops, so it has to be stopped by the pair.
    ASSERT_EQ(s.h.effectFiles(), std::vector<std::string>{"jump cheer.mp3"});
    EXPECT_TRUE(s.h.effects().front().loop);
    ASSERT_EQ(s.h.findByFile("Complition.plist").size(), 2u);
    const float wide = float(I5_Width);
    expectAt(s.h.findByFile("Complition.plist")[0], DesignPosition(111 - wide, 53));
    // The bursts go off at the shadows, the girl's 10 units below hers (40 against 50).
    expectAt(s.h.findByFile("Complition.plist")[1], DesignPosition(928 + wide, 40));

    s.h.advance(2.5 - 1.0 / 60);
    EXPECT_LT(s.h.effects().front().stop, 0.0);
    s.h.advance(2.0 / 60);
    EXPECT_GE(s.h.effects().front().stop, 0.0);  // the cheer ends at 2.5 s

    // From now on only the boy changes: his giggle comes every 2.5 s, the
    // girl's never.
    s.drawAlways(12);
    // Ten seconds hold four turns of 2.5 s, hence four giggles.
    s.h.advance(2.5 * 4);
    EXPECT_EQ(s.h.countEffect("boy short.mp3"), 4u);
    // Draw 2 would be the girl's giggle, so ten silent seconds show that her expressions have
    // stopped.
    s.drawAlways(2);
    s.h.advance(10);
    EXPECT_EQ(s.h.countEffect("girl short.mp3"), 0u);
}

TEST(MascotPair, LeavingTheSceneSilencesTheBellAndTheCheer) {
    WithMascots s;
    s.h.advance(1.5);
    s.h.clearAudioLog();
    s.mascots->BoyOneTimeUseEXP(4);
    s.mascots->GirlsJump();
    // Well before the ends measured above, 1 s for the bell and 2.5 s for the cheer, so the stops
    // found below come from leaving. Both sounds loop and would not end by themselves.
    s.h.advance(0.3);
    showScene(s.h, engine::Scene::create());
    // Without this count an empty log would let the loop below pass.
    ASSERT_EQ(s.h.effects().size(), 2u);
    for (const auto& e : s.h.effects()) EXPECT_GE(e.stop, 0.0) << e.file << " sounds on";
}
