// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-tile pieces of the spelling games: the jiggle, the spoken
// letter, the twin a tile fits, and a tile carried at the finger.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/LetterTiles.h"
#include "tests/game/GameHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
// Checks the jiggle, the sound lookup, the search for a free place and the drag piece on sprites
// in a running scene. The fixture starts the game and shows a scene with one layer; its tile maker
// puts sprites on that layer, with the letter code as tag. Tests act on those sprites and step the
// harness clock, so places and scales are read between frames. A scale of POSX by POSY is the rest
// state a finished or stopped jiggle must come back to.
struct WithTiles {
    harness::Harness h;
    engine::Layer* layer = engine::Layer::create();
    WithTiles() {
        startGame(h);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        showScene(h, scene);
    }
    engine::Sprite* tile(int code, Vec2 at) {
        engine::Sprite* sprite = engine::Sprite::create("Alphabet_Word_1_1.png");
        // The tag is the only place the letter is kept, since the image is the same for every
        // tile.
        sprite->setTag(code);
        sprite->setPosition(at);
        sprite->setScale(POSX(), POSY());
        layer->addChild(sprite);
        return sprite;
    }
};
}  // namespace

TEST(LetterTiles, TheJiggleSquashesHopsAndEndsWhereItBegan) {
    WithTiles s;
    engine::Sprite* tile = s.tile('A', Vec2(300, 200));
    BouncingJelly(tile, 0.1f, 0.1f);
    s.h.advance(0.15);  // past the delay, squashing wide
    EXPECT_GT(tile->getScaleX(), POSX());
    EXPECT_LT(tile->getScaleY(), POSY());
    // 0.15 + 0.2 = 0.35 s, and the hop lasts from 0.3 to 0.5 s.
    s.h.advance(0.2);  // in the hop
    EXPECT_GT(tile->getPositionY(), 200);
    s.h.advance(0.3);  // 0.1 + 0.1 + 0.1 + 0.2 + 0.1 = 0.6 s in all
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tile->getPosition(), Vec2(300, 200));
    EXPECT_FLOAT_EQ(tile->getScaleX(), POSX());
    EXPECT_FLOAT_EQ(tile->getScaleY(), POSY());
}

TEST(LetterTiles, ASecondJiggleWhileOneRunsLeavesTheTileInPlace) {
    // Two hops at once would stack and leave the tile off its place.
    WithTiles s;
    engine::Sprite* tile = s.tile('A', Vec2(300, 200));
    // Every gap is shorter than the 0.6 s of one jiggle, so the second call meets a running one:
    // 0.05 in the delay, the others in the hop. The same tile serves all rounds, so a slip in one
    // would show in the next.
    for (double gap : {0.05, 0.3, 0.35, 0.45}) {
        BouncingJelly(tile, 0.1f, 0.1f);
        s.h.advance(gap);
        BouncingJelly(tile, 0.1f, 0.1f);
        s.h.advance(1.5);
        EXPECT_EQ(tile->getPosition(), Vec2(300, 200)) << gap;
        EXPECT_FLOAT_EQ(tile->getScaleX(), POSX()) << gap;
    }
}

TEST(LetterTiles, ATilePutBackMidHopStaysWhereItWasPut) {
    WithTiles s;
    engine::Sprite* tile = s.tile('A', Vec2(300, 200));
    BouncingJelly(tile, 0.1f, 0.1f);
    s.h.advance(0.4);  // half way up the hop
    ASSERT_GT(tile->getPositionY(), 210);
    // The stop comes before the new place is set: a hop left running would move the tile again in
    // the second that follows.
    StopJelly(tile);
    tile->setPosition(500, 100);
    s.h.advance(1.0);
    EXPECT_EQ(tile->getPosition(), Vec2(500, 100));
    EXPECT_FLOAT_EQ(tile->getScaleX(), POSX());
    EXPECT_FLOAT_EQ(tile->getScaleY(), POSY());
}

TEST(LetterTiles, TheSpokenLetterOfACode) {
    // The space, 32, still gets a name, while 31 just below it, zero, a negative code and 200 give
    // an empty one.
    const struct {
        int code;
        const char* file;
    } cases[] = {{'A', "1A.mp3"}, {'Z', "1Z.mp3"}, {'c', "1c.mp3"}, {' ', "1 .mp3"},
                 {0, ""},         {31, ""},        {-3, ""},        {200, ""}};
    for (const auto& c : cases) EXPECT_EQ(LetterSound(c.code), c.file) << c.code;
}

TEST(LetterTiles, ATileFitsTheFirstFreePlaceOfItsLetter) {
    WithTiles s;
    // Index 2 is empty and counts as free, so the search for 'E' has to step over a null on its
    // way from 0, which is taken, to 3.
    engine::Sprite* places[4] = {s.tile('E', {100, 100}), s.tile('P', {200, 100}), nullptr, s.tile('E', {400, 100})};
    bool taken[4] = {true, false, false, false};
    // Captures by reference, so the change to taken[3] below is seen by the next search.
    const auto isFree = [&](int i) { return !taken[i]; };
    EXPECT_EQ(FreeTwin(places, 'E', isFree), 3);
    EXPECT_EQ(FreeTwin(places, 'P', isFree), 1);
    taken[3] = true;
    EXPECT_EQ(FreeTwin(places, 'E', isFree), -1);
    EXPECT_EQ(FreeTwin(places, 'Q', isFree), -1);
}

TEST(LetterTiles, ACarriedTileRidesAtTheFingerNotItsGrip) {
    WithTiles s;
    engine::Sprite* tile = s.tile('A', Vec2(300, 200));
    DragPiece drag;
    drag.pickUp(tile, Vec2(320, 190), tile->getPosition());
    EXPECT_FALSE(drag.moved());
    // The finger took hold 20 right of the tile's position and 10 below it. That grip is dropped:
    // 500 + 0 and 400 + 20 give (500, 420), where keeping it would give an x of 480.
    EXPECT_EQ(drag.followFinger(Vec2(500, 400), Vec2(0, 20)), Vec2(500, 420));
    EXPECT_EQ(tile->getPosition(), Vec2(500, 420));
    EXPECT_TRUE(drag.moved());
    EXPECT_EQ(drag.home(), Vec2(300, 200));
}
