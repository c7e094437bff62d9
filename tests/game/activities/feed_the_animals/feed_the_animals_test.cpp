// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 8 through the harness: foods dragged onto their shadows on the
// bread, repeated and unneeded foods, the bread to the animal's mouth, the
// feeding and the next animals.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/feed_the_animals/FeedTheAnimals.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/Host.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

using engine::Vec2;

namespace {
const std::vector<std::string> Rewards = {"WOW .mp3",          "VERY GOOD .mp3",        "HMM LOVELY.mp3",
                                          "MIND BLOWING .mp3", "YOU ARE SO CLEVER.mp3", "SO IMPRESSIVE .mp3"};
const std::vector<std::string> TryAgains = {"A AW.mp3", "AW I FEAR IT'S WRONG .mp3", "LOOK AT THE SHAPE PROPERLY .mp3",
                                            "NO THAT'S WRONG .mp3", "TRY AGAIN MY DEAR .mp3"};
const std::string Instruction = "PLACE THE FOOD ITEM AS PER THE SHADOW .mp3";

struct InP7 : InActivity {
    FeedTheAnimals* p = nullptr;

    explicit InP7(uint64_t seed = 1) : InActivity(8, seed) { p = h.layer<FeedTheAnimals>(); }

    Vec2 world(Vec2 point) const { return p->convertToWorldSpace(point); }
    // Touches count from 5 s on.
    void pastTheLock() { h.advance(5.05); }
    int needed() const { return p->pieceCount() + 2; }
    // The slot (1..6) showing food f, or 0.
    int slotOf(int food) const {
        for (int s = 1; s <= FeedTheAnimals::Foods; ++s)
            if (p->slotFood(s) == food) return s;
        return 0;
    }
    // Drags food f from the panel; its copy rides 40 above the finger and
    // ends at `at` (layer space).
    void dragFood(int food, Vec2 at, int steps = 6) {
        h.drag(world(p->foodItem(food)->getPosition()), world(at - Vec2(0, 40 * POSY())), steps);
    }
    void dragFoodOntoBread(int food) { dragFood(food, p->dropZone()->getPosition()); }
    // Drags the bread; it rides 10 above the finger.
    void pickUpBread() { h.touchDown(world(p->bread()->getPosition())); }
    void moveBreadTo(Vec2 at) {
        h.frame();
        h.touchMove(world(at - Vec2(0, 10 * POSY())));
    }
    void releaseBread() { h.touchUp(world(p->bread()->getPosition() - Vec2(0, 10 * POSY()))); }
    void breadToMouth() {
        pickUpBread();
        moveBreadTo(p->breadRest() + Vec2(100, 100));
        moveBreadTo(p->mouthTarget()->getPosition());
        releaseBread();
    }
    void placeAll() {
        for (int s = 1; s <= needed(); ++s) {
            dragFoodOntoBread(p->slotFood(s));
            h.frame();
        }
    }
    // Plays the stage through: every food, then the bread to the mouth, and
    // waits for the next animal's scene.
    void feedAndWait() {
        placeAll();
        breadToMouth();
        ASSERT_TRUE(waitUntil([this] { return h.layer<FeedTheAnimals>() != p && h.layer<FeedTheAnimals>(); }, 5.5));
        p = h.layer<FeedTheAnimals>();
    }
    std::string animalFile() const { return p->animalNode() ? p->animalNode()->getJsonFile() : ""; }
};
}  // namespace

TEST(P7Food, SetUpForTheFoxWithThreeToSixShadowsAndTheInstructionOnce) {
    InP7 s;
    const auto& screens = Host::instance().screens();
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Tobbolo : P7_food_view"), 1);
    int hideMore = 0;
    for (const HostCall& call : Host::instance().calls()) hideMore += call.call == "ZEBPromotion_HideMoreButton";
    EXPECT_EQ(hideMore, 3);  // twice by the activity, once by its panel

    EXPECT_EQ(s.animalFile(), "fox.json");
    EXPECT_GE(s.p->pieceCount(), 1);
    EXPECT_LE(s.p->pieceCount(), 4);
    std::set<int> foods;
    for (int slot = 1; slot <= 6; ++slot) {
        const int f = s.p->slotFood(slot);
        foods.insert(f);
        EXPECT_EQ(s.p->shadow(slot)->getFile(), "p7_shadow" + std::to_string(f) + ".png");
        EXPECT_EQ(s.p->shadow(slot)->getTag(), f);
        EXPECT_EQ(s.p->shadow(slot)->isVisible(), slot <= s.needed()) << "slot " << slot;
        EXPECT_FALSE(s.p->smallFood(slot)->isVisible());
    }
    EXPECT_EQ(foods.size(), 6u);
    // The fox's panel holds 6 at the bottom up to 1 at the top.
    for (int f = 1; f < 6; ++f) EXPECT_GT(s.p->foodItem(f)->getPositionY(), s.p->foodItem(f + 1)->getPositionY());
    EXPECT_FLOAT_EQ(s.p->foodItem(6)->getPositionY(), 37 + 154 * POSY());

    s.h.advance(1.15);
    EXPECT_EQ(s.h.countEffect(Instruction), 0u);
    s.h.advance(0.1);
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);

    // Touches are held off for the first 5 s.
    s.h.advance(2);
    s.dragFoodOntoBread(s.p->slotFood(1));
    EXPECT_EQ(s.p->placedCount(), 0);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 0u);
    s.h.advance(2);
    EXPECT_EQ(s.p->animalNode()->getPositionX(), 739 * POSX());  // walked in
    EXPECT_EQ(s.p->bread()->getPosition(), s.p->breadRest());
    Frame("p7_food", "1_start.png");
}

TEST(P7Food, ANeededFoodLiesOnTheBreadWithItsSoundAndAPraise) {
    InP7 s;
    s.pastTheLock();
    const int food = s.p->slotFood(2);
    s.h.clearAudioLog();
    s.h.touchDown(s.world(s.p->foodItem(food)->getPosition()));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_EQ(s.p->selectedFood(), food);
    s.h.frame();
    s.h.touchMove(s.world(s.p->dropZone()->getPosition() - Vec2(0, 40 * POSY())));
    EXPECT_FALSE(s.p->foodItem(food)->isVisible());
    EXPECT_TRUE(s.p->useItem(food)->isVisible());
    EXPECT_FALSE(s.p->panel()->HomeButton->isVisible());
    Frame("p7_food", "2_mid_drag.png");
    s.h.touchUp(s.world(s.p->dropZone()->getPosition() - Vec2(0, 40 * POSY())));

    EXPECT_EQ(s.p->placedCount(), 1);
    EXPECT_TRUE(s.p->smallFood(2)->isVisible());
    EXPECT_FALSE(s.p->shadow(2)->isVisible());
    EXPECT_FALSE(s.p->useItem(food)->isVisible());
    EXPECT_TRUE(s.p->foodItem(food)->isVisible());
    EXPECT_EQ(s.p->selectedFood(), 0);
    EXPECT_TRUE(s.p->panel()->HomeButton->isVisible());
    EXPECT_EQ(s.h.countEffect("food put in shadow.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);
    s.h.frame();
    EXPECT_EQ(CountPlayed(s.h, Rewards), 1u);
    EXPECT_EQ(CountPlayed(s.h, TryAgains), 0u);
    EXPECT_FALSE(s.p->isBreadReady());
    s.h.advance(0.5);
    Frame("p7_food", "3_after_a_right_move.png");
}

TEST(P7Food, ARepeatedOrUnneededFoodIsWrongCountedOnceAndTheTryAgainWaits) {
    InP7 s(3);
    s.pastTheLock();
    const int food = s.p->slotFood(1);
    s.dragFoodOntoBread(food);
    s.h.advance(1.1);
    s.h.clearAudioLog();

    // The same food again: its shadow is gone, so it is wrong.
    s.dragFoodOntoBread(food);
    s.h.frame();
    EXPECT_EQ(s.p->placedCount(), 1);
    EXPECT_EQ(CountPlayed(s.h, TryAgains), 1u);
    EXPECT_EQ(s.h.countEffect("food put in shadow.mp3"), 0u);
    EXPECT_TRUE(s.p->foodItem(food)->isVisible());
    EXPECT_FALSE(s.p->useItem(food)->isVisible());

    // A second wrong drop within 1.5 s: no second vocal.
    s.dragFoodOntoBread(food);
    s.h.frame();
    EXPECT_EQ(CountPlayed(s.h, TryAgains), 1u);
    // A tap on the food, without a drag, says nothing either.
    s.h.advance(1.6);
    s.h.tap(s.world(s.p->foodItem(food)->getPosition()));
    s.h.frame();
    EXPECT_EQ(CountPlayed(s.h, TryAgains), 1u);  // still only the first

    // A food dropped away from the bread goes back silently.
    const int other = s.p->slotFood(2);
    s.dragFood(other, Vec2(800, 650));
    s.h.frame();
    EXPECT_EQ(CountPlayed(s.h, TryAgains), 1u);
    EXPECT_TRUE(s.p->foodItem(other)->isVisible());
    EXPECT_EQ(s.p->placedCount(), 1);
    EXPECT_TRUE(s.p->shadow(s.slotOf(other))->isVisible());

    // A food the stage does not need (its slot out of play) is wrong too.
    if (s.p->pieceCount() < 4) {
        s.dragFoodOntoBread(s.p->slotFood(6));
        s.h.frame();
        EXPECT_EQ(CountPlayed(s.h, TryAgains), 2u);
        EXPECT_EQ(s.p->placedCount(), 1);
    }
}

TEST(P7Food, AnUnfinishedBreadIsRefusedAtMostEveryTwoSecondsAndGoesBack) {
    InP7 s;
    s.pastTheLock();
    const float S = (POSX() + POSY()) / 2;
    s.pickUpBread();
    EXPECT_TRUE(s.p->isBreadHeld());
    s.moveBreadTo(s.p->breadRest() + Vec2(100, 250));  // above 388: small
    EXPECT_FLOAT_EQ(s.p->bread()->getScaleX(), 0.3f * S);
    EXPECT_FALSE(s.p->hand()->isVisible());
    s.moveBreadTo(s.p->mouthTarget()->getPosition());
    EXPECT_EQ(s.p->animalNode()->currentAnimationNames()[1], "ignore_food_sad");
    // Over the mouth again and again: one refusal, until 2 s have passed.
    s.h.advance(0.5);
    s.p->animalNode()->setAnimation(1, "idle", true);
    s.moveBreadTo(s.p->mouthTarget()->getPosition() + Vec2(5, 0));
    EXPECT_EQ(s.p->animalNode()->currentAnimationNames()[1], "idle");
    s.h.advance(1.6);
    s.moveBreadTo(s.p->mouthTarget()->getPosition());
    EXPECT_EQ(s.p->animalNode()->currentAnimationNames()[1], "ignore_food_sad");
    s.releaseBread();
    EXPECT_FALSE(s.p->isBreadHeld());
    EXPECT_EQ(s.p->bread()->getPosition(), s.p->breadRest());
    EXPECT_FLOAT_EQ(s.p->bread()->getScaleX(), S);
    EXPECT_EQ(s.h.countEffect("eating.mp3"), 0u);
    EXPECT_EQ(s.h.layer<FeedTheAnimals>(), s.p);
}

TEST(P7Food, TheFinishedBreadFeedsTheAnimalAndTheNextAnimalComes) {
    InP7 s;
    s.pastTheLock();
    s.placeAll();
    EXPECT_EQ(s.p->placedCount(), s.needed());
    EXPECT_TRUE(s.p->isBreadReady());
    EXPECT_TRUE(s.p->hand()->isVisible());
    s.h.advance(1.15);
    EXPECT_NE(s.p->bread()->getRotation(), 0.0f);  // the ready bread shakes
    s.h.advance(0.3);
    EXPECT_EQ(s.p->bread()->getRotation(), 0.0f);

    // Once ready, dragging over the head no longer refuses.
    s.h.clearAudioLog();
    s.pickUpBread();
    s.moveBreadTo(s.p->breadRest() + Vec2(100, 100));
    s.moveBreadTo(s.p->mouthTarget()->getPosition());
    EXPECT_NE(s.p->animalNode()->currentAnimationNames()[1], "ignore_food_sad");
    s.releaseBread();
    EXPECT_EQ(s.h.countEffect("eating.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("particle 2.mp3"), 1u);
    EXPECT_EQ(s.p->animalNode()->currentAnimationNames()[1], "eat");
    EXPECT_FALSE(s.p->touchListener()->isEnabled());
    s.h.advance(0.6);
    EXPECT_FLOAT_EQ(s.p->bread()->getScaleX(), 0);
    Frame("p7_food", "4_eating.png");

    // The fox walks off after 3 s; 5 s after the feeding the zebra's scene.
    FeedTheAnimals* first = s.p;
    ASSERT_TRUE(s.waitUntil([&] { return s.h.layer<FeedTheAnimals>() != first && s.h.layer<FeedTheAnimals>(); }, 5));
    s.p = s.h.layer<FeedTheAnimals>();
    EXPECT_EQ(animal, 2);
    EXPECT_EQ(s.animalFile(), "zebra.json");
    EXPECT_EQ(s.p->placedCount(), 0);
    s.h.advance(2);
    EXPECT_EQ(s.h.countEffect(Instruction), 0u) << "the instruction is said once, not at each animal";
    Frame("p7_food", "5_next_animal.png");
}

TEST(P7Food, ThreeRebuildsInARowReturnToTheFox) {
    InP7 s(5);
    const char* expected[] = {"zebra.json", "bear.json", "fox.json"};
    for (const char* next : expected) {
        s.pastTheLock();
        s.feedAndWait();
        EXPECT_EQ(s.animalFile(), next);
    }
    EXPECT_EQ(animal, 1);
    EXPECT_EQ(CountPlayed(s.h, {Instruction}), 1u);
}

TEST(P7Food, RandomPlayLeavesEveryFoodOnThePanelOrOnItsShadow) {
    InP7 s(41);
    std::mt19937 child(41);
    PlayLikeAChild(s.h, child, 600, [] { return true; });
    s.h.touchUp(Vec2(512, 384));
    ASSERT_TRUE(s.waitUntil([&] { return s.h.layer<FeedTheAnimals>() != nullptr; }, 6));
    s.p = s.h.layer<FeedTheAnimals>();
    s.h.advance(1.6);  // the bread is in
    // Just fed, with the next animal on its way: every food it needed lies
    // on the bread, and the rest is looked at on the next animal's page.
    if (!s.p->touchListener()->isEnabled() && s.p->isBreadReady()) {
        EXPECT_EQ(s.p->placedCount(), s.needed());
        const FeedTheAnimals* fed = s.p;
        ASSERT_TRUE(s.waitUntil([&] { return s.h.layer<FeedTheAnimals>() && s.h.layer<FeedTheAnimals>() != fed; }, 6));
        s.p = s.h.layer<FeedTheAnimals>();
        s.h.advance(1.6);
    }
    EXPECT_EQ(s.p->selectedFood(), 0);
    EXPECT_FALSE(s.p->isBreadHeld());
    EXPECT_EQ(s.p->bread()->getPosition(), s.p->breadRest());
    for (int f = 1; f <= FeedTheAnimals::Foods; ++f) {
        EXPECT_TRUE(s.p->foodItem(f)->isVisible()) << "food " << f;
        EXPECT_FALSE(s.p->useItem(f)->isVisible()) << "food " << f;
    }
    int onBread = 0;
    for (int slot = 1; slot <= FeedTheAnimals::Foods; ++slot) {
        const bool placed = s.p->smallFood(slot)->isVisible();
        onBread += placed;
        EXPECT_FALSE(placed && s.p->shadow(slot)->isVisible()) << "slot " << slot;
        EXPECT_TRUE(!placed || slot <= s.needed()) << "slot " << slot;
    }
    EXPECT_EQ(onBread, s.p->placedCount());
    EXPECT_EQ(s.p->isBreadReady(), onBread == s.needed());
}

TEST(P7FoodView, EveryFoodOnThePanelLiesInsideIt) {
    InP7 s;
    const std::vector<engine::Node*> panels = s.h.findByFile("p7_food_panel.png");
    ASSERT_EQ(panels.size(), 1u);
    const engine::Rect panel = windowBox(*panels.front());
    for (int food = 1; food <= FeedTheAnimals::Foods; ++food) {
        SCOPED_TRACE(food);
        const engine::Rect item = windowBox(*s.p->foodItem(food));
        EXPECT_GE(item.minX(), panel.minX());
        EXPECT_LE(item.maxX(), panel.maxX());
        EXPECT_GE(item.minY(), panel.minY());
        EXPECT_LE(item.maxY(), panel.maxY());
    }
}
