// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 14 through the harness: letters dragged onto their places, the
// whole name, wrong drops, SHEEP's two E's, the animal and the sound button,
// the arrows at both ends, and a hundred page turns that leave nothing
// behind.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/animal_names/AnimalNames.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

using engine::Vec2;

namespace {
// Drives the animal-name activity with simulated touches and checks what the layer shows and which
// sounds it has played. Each test builds its own InAnimals, whose helpers turn layer points into
// world points and feed them to the harness as drags and taps. Effects pile up in one audio log
// until it is cleared, so counts are totals since the last clear or the start. An expectation
// right after a touch, with no advance between, tests what happens at once; delayed effects need
// the clock moved first. Leak checks use nodesUnder, which counts a node plus all its descendants,
// so a childless node gives 1.
size_t nodesUnder(const engine::Node& node) {
    size_t n = 1;
    for (const engine::Node* child : node.getChildren()) n += nodesUnder(*child);
    return n;
}

// The layer pointer is fetched once, at construction, so it holds only while that same layer stays
// open. The hour of random play looks the layer up again for this reason.
struct InAnimals : InActivity {
    AnimalNames* a = nullptr;

    explicit InAnimals(uint64_t seed = 1) : InActivity(14, seed) {
        a = h.layer<AnimalNames>();
        h.advance(0.6);  // the tiles have come to their homes
    }
    // Tiles and places give positions in the layer's space, while touches are sent in world space,
    // so each such point passes through here first.
    Vec2 world(Vec2 layerPoint) const { return a->convertToWorldSpace(layerPoint); }
    // A finger on tile i, moved a frame a step until the tile (riding 20
    // above the finger) would stand at `to`; lifted unless asked to hold.
    void dragTile(int i, Vec2 to, bool lift = true, int steps = 8) {
        // For a tile meant to stand at (600, 500) the finger goes to (600, 480).
        const Vec2 finger = to - Vec2(0, 20);
        holdFingerTo(world(a->tile(i)->getPosition()), world(finger), steps);
        if (lift) h.touchUp(world(finger));
    }
    // Relies on tile i belonging to place i, in the order of the name, and on every tile still
    // being free to take.
    void spell() {
        for (int i = 0; i < a->letterCount(); ++i) dragTile(i, a->place(i)->getPosition());
    }
    void tapNext() {
        // The arrow's centre is worked out at each tap. At the last animal the tap changes
        // nothing, so callers count their taps from the current page.
        h.tap(harness::Harness::centreOf(*a->nextItem()));
        // Outlasts the page slide, so the next drag starts from tiles at rest.
        h.advance(0.6);
    }
};
}  // namespace

TEST(AllAnimals, OpensOnTheCatWithTheInstructionAndADimPreviousArrow) {
    InAnimals s;
    ASSERT_NE(s.a, nullptr);
    EXPECT_EQ(s.a->currentAnimal(), 1);
    EXPECT_EQ(s.h.countEffect("lets learn the name of animals.mp3"), 1u);
    ASSERT_EQ(s.a->letterCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.a->tile(i)->getPosition(), AnimalNames::TileHome(i));
        EXPECT_EQ(s.a->place(i)->getPosition(), AnimalNames::BoardPlace(i, 3));
        EXPECT_EQ(s.a->place(i)->getOpacity(), 100);
        // Indexing the literal picks one letter: i = 1 gives "A".
        EXPECT_EQ(s.a->placeLabel(i)->getString(), std::string(1, "CAT"[i]));
    }
    EXPECT_EQ(s.a->previousItem()->getOpacity(), 100);
    s.h.tap(harness::Harness::centreOf(*s.a->previousItem()));
    s.h.advance(0.6);
    EXPECT_EQ(s.a->currentAnimal(), 1);
    // A tap on the dim arrow is silent as well as without effect; a tap that turns the page plays
    // this sound.
    EXPECT_EQ(s.h.countEffect("font tap.mp3"), 0u);
}

TEST(AllAnimals, ATileOnAnotherPlaceOrNowhereGoesHome) {
    InAnimals s;
    s.dragTile(2, s.a->place(0)->getPosition(), false);  // T over C's place
    EXPECT_EQ(s.a->selectedTile(), 2) << "still in the hand";
    EXPECT_FALSE(s.a->nextItem()->isVisible());
    EXPECT_FALSE(s.a->panel()->HomeButton->isVisible());
    s.h.touchUp(s.world(s.a->place(0)->getPosition()));
    // Read with no time advanced, so the return home happens on release and is not a slide.
    EXPECT_EQ(s.a->tile(2)->getPosition(), AnimalNames::TileHome(2));
    EXPECT_EQ(s.a->tile(2)->getLocalZOrder(), 100);
    EXPECT_EQ(s.a->place(0)->getOpacity(), 100);
    EXPECT_TRUE(s.a->nextItem()->isVisible());
    EXPECT_TRUE(s.a->panel()->HomeButton->isVisible());
    s.dragTile(0, Vec2(600, 600));
    EXPECT_EQ(s.a->tile(0)->getPosition(), AnimalNames::TileHome(0));
    EXPECT_EQ(s.a->placedCount(), 0);
}

TEST(AllAnimals, CatSpelledLetterByLetterSparklesAndSaysItsName) {
    InAnimals s;
    // Drops the sounds of the opening, so the counts below start from zero.
    s.h.clearAudioLog();
    for (int i = 0; i < 3; ++i) {
        s.dragTile(i, s.a->place(i)->getPosition(), false);
        EXPECT_EQ(s.a->selectedTile(), -1) << "placed before the finger lifts";
        EXPECT_TRUE(s.a->nextItem()->isVisible()) << "the arrows come back at once";
        EXPECT_FALSE(s.a->panel()->HomeButton->isVisible()) << "the panel when the finger lifts";
        s.h.touchUp(s.world(s.a->place(i)->getPosition()));
        EXPECT_FALSE(s.a->tile(i)->isVisible());
        EXPECT_EQ(s.a->place(i)->getOpacity(), 255);
        EXPECT_EQ(s.a->placeLabel(i)->getOpacity(), 255);
        // The three letters of CAT differ, so each letter's sound is expected exactly once.
        EXPECT_EQ(s.h.countEffect(std::string(1, "CAT"[i]) + ".mp3"), 1u);
    }
    EXPECT_EQ(s.h.countEffect("sparticle.mp3"), 3u);
    EXPECT_EQ(s.h.findByFile("sparkles.plist").size() + 0u, 3u);
    EXPECT_EQ(s.h.findByFile("PressView_Finish1Par.plist").size(), 1u);
    // The name comes a moment after the last letter: not yet here, but by 0.65 s later.
    EXPECT_EQ(s.h.countEffect("Cat.mp3"), 0u);
    s.h.advance(0.65);
    EXPECT_EQ(s.h.countEffect("Cat.mp3"), 1u);
    s.h.advance(5);
    EXPECT_TRUE(s.h.findByFile("sparkles.plist").empty()) << "finished bursts are gone";

    // No tile is left to take; the sound button still speaks.
    s.h.tap(s.world(AnimalNames::TileHome(0)));
    EXPECT_EQ(s.a->selectedTile(), -1);
    s.h.tap(harness::Harness::centreOf(*s.a->soundButton()));
    // The log was not cleared since the spelling, so the second count is the button's own.
    EXPECT_EQ(s.h.countEffect("Cat.mp3"), 2u);
}

TEST(AllAnimals, EitherEOfSheepFillsItsOwnPlaceAndAFilledPlaceTakesNothing) {
    InAnimals s;
    // Four taps lead from animal 1 to animal 5.
    for (int k = 0; k < 4; ++k) s.tapNext();
    ASSERT_EQ(s.a->currentAnimal(), 5);
    ASSERT_EQ(std::string(AnimalNames::Letters(5)), "SHEEP");
    // Letters count from 0, so the two E's are tiles 2 and 3. Tile 3 dropped on place 2 goes to
    // place 3 and leaves place 2 faint for the other E.
    s.dragTile(3, s.a->place(2)->getPosition());  // the second E over the first E's place
    EXPECT_EQ(s.a->place(3)->getOpacity(), 255);
    EXPECT_EQ(s.a->place(2)->getOpacity(), 100);
    EXPECT_EQ(s.a->tile(3)->getPosition(), s.a->place(3)->getPosition());
    s.dragTile(2, s.a->place(3)->getPosition());  // the first E over the filled place
    EXPECT_EQ(s.a->place(2)->getOpacity(), 100);
    EXPECT_EQ(s.a->tile(2)->getPosition(), AnimalNames::TileHome(2));
    s.dragTile(2, s.a->place(2)->getPosition());
    EXPECT_EQ(s.a->place(2)->getOpacity(), 255);
    // Elsewhere a letter takes only its own place: H over S's place.
    s.dragTile(1, s.a->place(0)->getPosition());
    EXPECT_EQ(s.a->place(0)->getOpacity(), 100);
}

TEST(AllAnimals, TheAnimalPlaysItsTapAndSoundAtMostOnceInItsTime) {
    InAnimals s;
    s.h.clearAudioLog();
    const Vec2 onAnimal = harness::Harness::centreOf(*s.a->skeleton());
    s.h.tap(onAnimal);
    EXPECT_EQ(s.h.countEffect("ANIMAL_1_Meow sound.mp3"), 1u);
    // Track 1 must hold an entry before its name can be read on the next line.
    ASSERT_NE(s.a->skeleton()->getCurrent(1), nullptr);
    EXPECT_EQ(s.a->skeleton()->getCurrent(1)->getAnimationName(), "Tap1");
    // The first tap's actions are still running, so this one adds no sound.
    s.h.tap(onAnimal);
    EXPECT_EQ(s.h.countEffect("ANIMAL_1_Meow sound.mp3"), 1u);
    ASSERT_TRUE(s.waitUntil([&] { return s.a->skeleton()->getNumberOfRunningActions() == 0; }, 10));
    s.h.advance(1.5);
    s.h.tap(onAnimal);
    EXPECT_EQ(s.h.countEffect("ANIMAL_1_Meow sound.mp3"), 2u);
}

TEST(AllAnimals, ANameIsSaidOnlyForItsOwnPage) {
    // The page turned (either way) before the spelled name is said.
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "next" : "previous");
        InAnimals s;
        // Going backward needs a page to go back to, so this round spells COW on page 2.
        if (!forward) s.tapNext();  // from the cow back to the cat
        s.h.clearAudioLog();
        s.spell();
        // Lands between the last letter and the spoken name, which the CAT test hears by 0.65 s.
        s.h.advance(0.3);
        s.h.tap(harness::Harness::centreOf(forward ? *s.a->nextItem() : *s.a->previousItem()));
        s.h.advance(2);
        const char* spelled = forward ? "Cat.mp3" : "Cow.mp3";
        const char* shown = forward ? "Cow.mp3" : "Cat.mp3";
        // Checks the new page's name too, since a delayed call that looked up the current animal
        // would say Cow after CAT was spelled.
        EXPECT_EQ(s.h.countEffect(shown), 0u);
        EXPECT_EQ(s.h.countEffect(spelled), 0u);
    }
}

TEST(AllAnimals, TheArrowSlidesToTheCowAndStopsAtTheEnds) {
    InAnimals s;
    engine::Sprite* oldTile = s.a->tile(0);
    // Keeps the sprite alive after its page is removed, so its parent can still be asked for; the
    // release below gives this hold back.
    oldTile->retain();
    s.h.tap(harness::Harness::centreOf(*s.a->nextItem()));
    EXPECT_EQ(s.h.countEffect("font tap.mp3"), 1u);
    EXPECT_EQ(s.a->currentAnimal(), 2);
    EXPECT_EQ(std::string(AnimalNames::Letters(2)), "COW");
    s.h.advance(0.25);
    // The new page comes in from the right, so part way through its place is still beyond its
    // final x.
    EXPECT_GT(s.a->place(0)->getPositionX(), AnimalNames::BoardPlace(0, 3).x) << "sliding in";
    s.h.advance(0.35);
    EXPECT_EQ(s.a->place(0)->getPosition(), AnimalNames::BoardPlace(0, 3));
    EXPECT_EQ(oldTile->getParent(), nullptr) << "the old page is gone";
    oldTile->release();
    EXPECT_EQ(s.a->previousItem()->getOpacity(), 255);

    // Eight taps, k = 2 to 9, lead from animal 2 to animal 10.
    for (int k = 2; k < 10; ++k) s.tapNext();
    ASSERT_EQ(s.a->currentAnimal(), 10);
    EXPECT_EQ(s.a->nextItem()->getOpacity(), 100);
    s.tapNext();
    EXPECT_EQ(s.a->currentAnimal(), 10);
    // An arrow tap that slips in before the dimming cannot leave 1..10.
    s.a->next(s.a->nextItem());
    // The handler was called directly, without a touch, so the limit must hold in the handler
    // itself and not only in the dimmed arrow.
    EXPECT_EQ(s.a->currentAnimal(), 10);
    for (int k = 0; k < 9; ++k) {
        s.h.tap(harness::Harness::centreOf(*s.a->previousItem()));
        s.h.advance(0.6);
    }
    ASSERT_EQ(s.a->currentAnimal(), 1);
    s.a->previous(s.a->previousItem());
    EXPECT_EQ(s.a->currentAnimal(), 1);
}

TEST(AllAnimals, AHundredArrowTapsLeaveTheNodeCountFlat) {
    InAnimals s;
    const size_t start = nodesUnder(*s.a);
    // A fixed seed repeats the same taps on every run.
    std::mt19937 child(3);
    for (int tap = 0; tap < 100; ++tap) {
        engine::MenuItemImage* arrow = child() % 2 ? s.a->nextItem() : s.a->previousItem();
        s.h.tap(harness::Harness::centreOf(*arrow));
        // Waits 0.1 to 0.6 s, so many taps come while a page is still sliding.
        s.h.advance(0.1 + 0.1 * double(child() % 6));
        ASSERT_GE(s.a->currentAnimal(), 1);
        ASSERT_LE(s.a->currentAnimal(), 10);
    }
    // Lets the last slide end, so that a page on its way out is not counted.
    s.h.advance(1.0);
    // One page of at most six letters more than CAT's three.
    EXPECT_LE(nodesUnder(*s.a), start + 3 * 2 * 2);
}

TEST(AllAnimals, AnHourOfRandomPlayStrandsNoTile) {
    InAnimals s(5);
    std::mt19937 child(14);
    std::string stranded;
    const size_t start = nodesUnder(*s.a);
    size_t most = start;
    PlayLikeAChild(s.h, child, 3600, [&] {
        // Random play may leave the activity; with no layer open there is nothing to check.
        AnimalNames* a = s.h.layer<AnimalNames>();
        if (!a) return true;
        // Measured before the early return below, so moments with a tile in the hand count towards
        // the peak too.
        most = std::max(most, nodesUnder(*a));
        if (a->selectedTile() >= 0) return true;
        for (int i = 0; i < a->letterCount(); ++i) {
            const engine::Sprite* tile = a->tile(i);
            // A placed tile is hidden and a moving one has actions running; any other tile must
            // stand exactly at its home.
            if (!tile->isVisible() || tile->getNumberOfRunningActions() > 0) continue;
            if (tile->getPosition() != AnimalNames::TileHome(i))
                stranded = "animal " + std::to_string(a->currentAnimal()) + " tile " + std::to_string(i) + " at " +
                           std::to_string(tile->getPositionX()) + "," + std::to_string(tile->getPositionY());
        }
        return stranded.empty();
    });
    EXPECT_TRUE(stranded.empty()) << stranded << " at " << s.h.time();
    EXPECT_LT(most, start + 60) << "bursts and pages do not pile up";
}

// Frames of CAT at start, mid-drag and whole, saved for a person to look at
// ("all_animals_frames" in the temporary folder).
TEST(AllAnimals, FramesOfAPageAtStartMidDragAndWhole) {
    InAnimals s;
    Frame start("all_animals_frames", "1_start.png");
    // Taken while the place is still faint; the same box is compared again once the name is whole.
    const engine::Rect placeBox = windowBox(*s.a->place(0));
    s.dragTile(1, Vec2(600, 500), false);
    Frame drag("all_animals_frames", "2_mid_drag.png");
    EXPECT_GT(drag.changedFrom(start, windowBox(*s.a->tile(1))), 0.2);
    // The tile was held at (600, 500), so the finger lifts 20 lower. The A goes home, and spell
    // can then take it from there.
    s.h.touchUp(s.world(Vec2(600, 480)));
    s.spell();
    s.h.advance(0.3);
    Frame whole("all_animals_frames", "3_whole.png");
    EXPECT_GT(whole.changedFrom(start, placeBox), 0.1) << "the faint place turned solid";
    s.tapNext();
    Frame cow("all_animals_frames", "4_cow.png");
}

// Every name's row of places lies on the board, inside its rim, with the
// animal standing on it: the long names (SHEEP, HORSE, RABBIT) too.
TEST(AllAnimals, EveryNamesRowStandsInsideTheBoard) {
    InAnimals s;
    const std::vector<engine::Node*> boards = s.h.findByFile("ALL_ANIMALS_Bord.png");
    ASSERT_EQ(boards.size(), 1u);
    const engine::Rect board = windowBox(*boards.front());
    // One margin, 6% of the board's height, serves for the sides as well as the bottom.
    const float rim = 0.06f * board.size.height;  // the frame's width and the picture's margin
    for (int page = 1; page <= 10; ++page) {
        SCOPED_TRACE(page);
        // Stops the test if a tap failed to turn the page, since the later rows would be measured
        // under the wrong number.
        ASSERT_EQ(s.a->currentAnimal(), page);
        for (int i = 0; i < s.a->letterCount(); ++i) {
            const engine::Rect place = windowBox(*s.a->place(i));
            EXPECT_GE(place.minX(), board.minX() + rim) << "place " << i;
            EXPECT_LE(place.maxX(), board.maxX() - rim) << "place " << i;
            // The top edge is left unchecked; only the sides and the bottom are held to the rim.
            EXPECT_GE(place.minY(), board.minY() + rim) << "place " << i;
        }
        if (page < 10) s.tapNext();
        s.h.advance(1.5);
    }
}
