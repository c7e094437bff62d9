// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 2 through the harness: the deal, wrong and right pairs tapped
// as a child taps them, and the whole game to its finish.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/dish_pairs/DishPairs.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/MascotPair.h"
#include "game/toolkit/Motion.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
const std::vector<std::string> Praise = {
    "AWESOME.mp3",      "BRAVO .mp3",     "COOL.mp3",       "EXCELLENT .mp3", "FANTASTIC .mp3",
    "INTELLIGENT .mp3", "MARVELOUS .mp3", "SO CLEVER.mp3",  "SO NICE.mp3",    "SUPERB .mp3",
    "TERRIFIC.mp3",     "VERY GOOD .mp3", "WELL DONE .mp3", "WONDERFUL.mp3",  "YOU ARE ROCKING .mp3"};
const std::vector<std::string> Wrong = {
    "AW THAT'S WRONG .mp3", "AWW.mp3", "HMM INCORRECT .mp3", "NEVER MIND.mp3", "NOO.mp3", "OOPS.mp3", "TRY AGAIN .mp3"};
const std::string Instruction = "MATCH THE SIMILER DISHES TOGETHER.mp3";
const std::string GoOn = "tap on the button to move ahead.mp3";
constexpr double Frame1 = 1.0 / 60;
// The grid's columns and rows, in design units.
constexpr float GridX[4] = {282, 442, 602, 762}, GridY[4] = {600, 465, 330, 195};

float fit() { return (POSX() + POSY()) / 2; }

struct InPlates : InActivity {
    DishPairs* v = nullptr;
    explicit InPlates(uint64_t seed = 1) : InActivity(2, seed) { v = h.layer<DishPairs>(); }

    engine::Sprite* dish(int i) const { return v->dish(i); }
    void tapDish(int i) { tapNode(h, dish(i)); }
    // The other dish of i's kind, and the first dish of another kind.
    int twinOf(int i) const {
        for (int k = 0; k < DishPairs::DishCount; ++k)
            if (k != i && dish(k)->getTag() == dish(i)->getTag()) return k;
        return -1;
    }
    int otherKind(int i) const {
        for (int k = 0; k < DishPairs::DishCount; ++k)
            if (!v->isMatched(k) && dish(k)->getTag() != dish(i)->getTag()) return k;
        return -1;
    }
    bool rocking(int i) const { return dish(i)->getActionByTag(WobbleTag) != nullptr; }
    // Past the dishes' entry and the instruction's hold on the voice.
    void settle() { h.advance(6.0 + Frame1); }
};
}  // namespace

TEST(DishPairs, EachKindTwiceInTheGridAndTheInstruction) {
    for (uint64_t seed : {1u, 2u, 99u}) {
        SCOPED_TRACE(seed);
        InPlates s(seed);
        int kinds[9] = {};
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < 16; ++i) {
            const int kind = s.dish(i)->getTag();
            ASSERT_TRUE(kind >= 1 && kind <= 8);
            ++kinds[kind];
            EXPECT_EQ(s.dish(i)->getFile(), "Ph17_plate-" + std::to_string(kind) + ".png");
            EXPECT_EQ(s.dish(i)->getLocalZOrder(), 3);
            // Drawn in the 4 x 4 grid: the middle of each dish on a cell.
            const engine::Rect box = windowBox(*s.dish(i));
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 4; ++row) {
                    const Vec2 cell = s.v->convertToWorldSpace(DesignPosition(GridX[column], GridY[row]));
                    if (Vec2(box.midX(), box.midY()).distance(cell) < 0.5f) cells.insert({column, row});
                }
        }
        EXPECT_EQ(cells.size(), 16u) << "a dish off the grid, or two on one cell";
        for (int kind = 1; kind <= 8; ++kind) EXPECT_EQ(kinds[kind], 2) << "kind " << kind;
        EXPECT_EQ(s.v->mascots()->getPositionY(), 70);
        EXPECT_EQ(s.v->mascots()->getLocalZOrder(), 5);
    }
    InPlates s;
    // The dishes bounce in one after another and settle at their size.
    s.h.advance(0.125 + 0.1);
    EXPECT_GT(s.dish(0)->getScaleX(), fit());
    EXPECT_EQ(s.dish(15)->getScaleX(), fit());
    s.h.advance(0.95);
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);
    EXPECT_EQ(s.v->title()->getPosition(), DesignPosition(512, 720));
    s.h.advance(2.0);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(s.dish(i)->getScaleY(), fit());
    // Come in at their size, the dishes lie apart and on the screen.
    const engine::Rect window(0, 0, 1024, 768);
    for (int i = 0; i < 16; ++i) {
        const engine::Rect box = windowBox(*s.dish(i));
        EXPECT_TRUE(window.containsPoint(box.origin) && window.containsPoint(Vec2(box.maxX(), box.maxY()))) << i;
        for (int j = 0; j < i; ++j) EXPECT_FALSE(box.intersectsRect(windowBox(*s.dish(j)))) << i << " and " << j;
    }
    // The instruction is cut after its five seconds; until the sixth second
    // no praise or wrong vocal may start.
    s.h.advance(5.95 - s.h.time());
    EXPECT_LT(s.h.effects().front().stop, 0.0);
    EXPECT_FALSE(s.v->voiceFree());
    s.h.advance(0.1);
    EXPECT_GE(s.h.effects().front().stop, 0.0);
    EXPECT_TRUE(s.v->voiceFree());
}

TEST(DishPairs, AWrongPairStopsTheRockingShakesAndSaysSo) {
    InPlates s;
    s.settle();
    s.h.clearAudioLog();
    s.tapDish(0);
    EXPECT_EQ(s.v->firstDish(), 0);
    EXPECT_EQ(s.h.effectFiles(), std::vector<std::string>{"Tap button.mp3"});
    s.h.advance(0.5);
    EXPECT_NEAR(s.dish(0)->getRotation(), 20, 0.5);
    s.tapDish(0);  // the rocking dish again: nothing
    EXPECT_EQ(s.h.effects().size(), 1u);

    const int other = s.otherKind(0);
    s.tapDish(other);
    EXPECT_EQ(s.v->firstDish(), -1);
    EXPECT_FALSE(s.rocking(0));
    EXPECT_EQ(s.dish(0)->getRotation(), 0);
    EXPECT_EQ(s.dish(other)->getRotation(), 0);
    EXPECT_EQ(s.h.countEffect("wrong tap.mp3"), 1u);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    s.h.frame();
    EXPECT_LT(s.v->getPositionX(), -2);  // shaking
    s.h.advance(0.4);
    EXPECT_EQ(s.v->getPosition(), Vec2(0, 0));
    EXPECT_EQ(s.v->pairsFound(), 0);

    // A second wrong pair at once: the shake again, but the voice is held.
    s.tapDish(0);
    s.tapDish(other);
    EXPECT_EQ(s.h.countEffect("wrong tap.mp3"), 2u);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
}

TEST(DishPairs, AWrongPairWhileTheDishesBounceInLeavesThemToReachTheirSize) {
    InPlates s;
    s.h.advance(0.3);  // dish 0 pops; dish 15 waits its turn
    s.tapDish(15);
    s.tapDish(s.otherKind(15));
    EXPECT_EQ(s.h.countEffect("wrong tap.mp3"), 1u);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 0u);  // the instruction holds the voice
    s.h.advance(2.5);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(s.dish(i)->getScaleX(), fit()) << "dish " << i;
        EXPECT_FLOAT_EQ(s.dish(i)->getScaleY(), fit()) << "dish " << i;
    }
}

TEST(DishPairs, ARightPairPopsAwayWithBurstsAndPraise) {
    InPlates s;
    s.settle();
    s.h.clearAudioLog();
    const int twin = s.twinOf(5);
    s.tapDish(5);
    s.tapDish(twin);
    EXPECT_EQ(s.v->pairsFound(), 1);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 2u);
    EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    EXPECT_TRUE(s.v->isMatched(5));

    // While they shrink, taps on them do nothing: no new first dish.
    s.h.advance(0.1 + Frame1);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 2u);
    const size_t sounds = s.h.effects().size();
    s.tapDish(twin);
    s.tapDish(5);
    EXPECT_EQ(s.v->firstDish(), -1);
    EXPECT_EQ(s.h.effects().size(), sounds);
    const auto bursts = s.h.findByFile("ToolCompleted.plist");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getPosition(), s.v->homePosition(5));
    EXPECT_EQ(bursts[1]->getPosition(), s.v->homePosition(twin));

    s.h.advance(0.3);
    for (int i : {5, twin}) {
        EXPECT_EQ(s.dish(i)->getScaleX(), 0);
        EXPECT_EQ(s.dish(i)->getPosition(), Vec2(100000, 100000));
    }
}

TEST(DishPairs, ASecondDishWithinASecondOfAPairIsIgnored) {
    InPlates s;
    s.settle();
    s.tapDish(0);
    s.tapDish(s.twinOf(0));
    s.h.advance(0.2);
    const int next = s.otherKind(0);
    const int nextTwin = s.twinOf(next);
    s.tapDish(next);  // a first dish at once
    EXPECT_EQ(s.v->firstDish(), next);
    s.h.advance(0.5);
    s.tapDish(nextTwin);  // 0.7 s after the pair: ignored
    EXPECT_EQ(s.v->firstDish(), next);
    EXPECT_TRUE(s.rocking(next));
    EXPECT_EQ(s.v->pairsFound(), 1);
    s.h.advance(0.3 + Frame1);
    s.h.clearAudioLog();
    s.tapDish(nextTwin);
    EXPECT_EQ(s.v->pairsFound(), 2);
    // The praise of the first pair still holds the voice.
    EXPECT_EQ(CountPlayed(s.h, Praise), 0u);
}

TEST(DishPairs, EightPairsFinishWithTheJumpTheBurstAndTheCall) {
    InPlates s;
    s.settle();
    const Frame start("Phase_17_Plate_Matching_View", "1_start.png");
    std::vector<engine::Rect> dishes;
    for (int i = 0; i < DishPairs::DishCount; ++i) dishes.push_back(windowBox(*s.dish(i)));
    const engine::Rect boy = windowBox(*s.v->mascots()->boy());
    {
        s.tapDish(0);
        s.h.advance(0.5);
        const Frame rocking("Phase_17_Plate_Matching_View", "2_one_rocking.png");
        EXPECT_GT(rocking.changedFrom(start, windowBox(*s.dish(0))), 0.05);
        s.tapDish(0);  // no change: still the first dish
    }
    s.h.clearAudioLog();
    // The rocking dish first, then every pair in grid order.
    s.tapDish(s.twinOf(0));
    for (int pair = 1; pair < 8; ++pair) {
        s.h.advance(1.6);  // past the second's lock and the praise's hold
        int i = 0;
        while (s.v->isMatched(i)) ++i;
        s.tapDish(i);
        s.tapDish(s.twinOf(i));
        ASSERT_EQ(s.v->pairsFound(), pair + 1);
    }
    EXPECT_EQ(CountPlayed(s.h, Praise), 7u);  // none for the last pair

    s.h.advance(0.5 - Frame1);
    EXPECT_NE(s.v->mascots()->getTag(), DishPairs::FinishedTag);
    s.h.advance(2 * Frame1);
    EXPECT_EQ(s.v->mascots()->getTag(), DishPairs::FinishedTag);
    EXPECT_EQ(s.v->mascots()->boy()->getCurrent(MascotPair::Track)->getAnimationName(), "jump");
    EXPECT_EQ(s.h.countEffect("jump cheer.mp3"), 1u);
    EXPECT_NE(s.v->panel()->HomeButton->getActionByTag(5556), nullptr);

    s.h.advance(1.5);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    EXPECT_EQ(s.h.findByFile("PhaseCompleteParticle.plist").size(), 1u);
    {
        const Frame jumping("Phase_17_Plate_Matching_View", "3_finished_jumping.png");
        // Every dish has gone: the pink and white cloth shows where each
        // lay; the boy jumps, arms up.
        const auto cloth = [&](int x, int y) {
            const engine::Color4B c = jumping.at(x, y);
            return c.r > 200 && c.g > 130 && c.b > 130;
        };
        for (const engine::Rect& box : dishes) {
            EXPECT_GT(jumping.changedFrom(start, box), 0.3);
            EXPECT_GT(jumping.share(box, cloth), 0.6);
        }
        EXPECT_GT(jumping.changedFrom(start, boy), 0.05);
    }
    s.h.advance(5.0 - 1.5 - 2 * Frame1);
    EXPECT_EQ(s.h.countEffect(GoOn), 0u);
    s.h.advance(2 * Frame1);
    EXPECT_EQ(s.h.countEffect(GoOn), 1u);

    // Finished: taps change nothing.
    const size_t sounds = s.h.effects().size();
    s.h.tap(DesignPosition(512, 384));
    s.h.tap(harness::Harness::centreOf(*s.v->mascots()->boy()));
    EXPECT_EQ(s.h.effects().size(), sounds);
}

TEST(DishPairs, RandomPlayStrandsNoDishAndTheMascotsQueueStaysShort) {
    InPlates s(5);
    std::mt19937 child(5);
    std::string stranded;
    PlayLikeAChild(s.h, child, 600, [&] {
        for (int i = 0; i < 16 && stranded.empty(); ++i) {
            engine::Sprite* d = s.dish(i);
            const bool rocks = s.rocking(i);
            if (!s.v->isMatched(i) && (d->getPosition() != s.v->homePosition(i) || rocks != (s.v->firstDish() == i)))
                stranded = "dish " + std::to_string(i) + " at " + std::to_string(s.h.time());
        }
        for (engine::SkeletonAnimation* kid : {s.v->mascots()->boy(), s.v->mascots()->girl()}) {
            int waiting = 0;
            for (engine::TrackEntry* e = kid->getCurrent(MascotPair::Track); e && e->getNext(); e = e->getNext())
                ++waiting;
            if (waiting > 2) stranded = "a mascot's queue of " + std::to_string(waiting);
        }
        return stranded.empty();
    });
    EXPECT_EQ(stranded, "");
    EXPECT_GT(s.v->pairsFound(), 0);
    s.h.advance(0.5);
    EXPECT_EQ(s.v->getPosition(), Vec2(0, 0));
}
