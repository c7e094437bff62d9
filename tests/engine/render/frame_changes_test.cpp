// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a frame changed, and where, is told by its draw list: every change
// a player could see makes the list differ inside the boxes given, and a step
// that moves nothing does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Runs a scene of two sprites and hands its draw list to FrameChanges, which compares it with the
// list it was given before and fills the boxes with the areas that differ. Every look also makes
// the present list the new point of comparison, so a second look with no change between them gives
// Same. The constructor uses up the first look, and tests therefore start from a known frame. A
// test changes the scene, steps the harness and then looks.
struct Board {
    // Members are built in the order they are declared, so the harness is up before the scene and
    // the sprites are created, and it is destroyed after the members below it.
    harness::Harness h;
    Scene* scene = Scene::create();
    Sprite* a = Sprite::create(harness::fixture("render/quadrants.png"));
    Sprite* b = Sprite::create(harness::fixture("render/quadrants.png"));
    FrameChanges changes;

    Board() {
        a->setPosition(300, 300);
        b->setPosition(600, 400);
        scene->addChild(a);
        scene->addChild(b);
        Director::getInstance()->runWithScene(scene);
        // One step makes the scene given to runWithScene the running one.
        h.frame();
        EXPECT_EQ(look(), FrameChanges::Outcome::Whole);  // nothing to compare the first frame with
    }
    FrameChanges::Outcome look() {
        DrawList list;
        Director::getInstance()->render(list);
        return changes.compare(list, boxes);
    }
    // This is a look like the others: when it returns false, the change has already become the new
    // point of comparison.
    bool unchanged() { return look() == FrameChanges::Outcome::Same; }
    bool boxesMeet(const Rect& box) const {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) { return b.intersectsRect(box); });
    }
    std::vector<Rect> boxes;
};

}  // namespace

TEST(FrameChanges, AStepThatMovesNothingIsUnchanged) {
    Board board;
    board.h.advance(1.0);
    EXPECT_TRUE(board.unchanged());
    EXPECT_TRUE(board.unchanged());
}

TEST(FrameChanges, EveryVisibleChangeIsSeen) {
    // The first and the fourth change are tiny, 0.01 of a point and one step of opacity from 255,
    // and must be reported like the rest. Nothing may be rounded away before the comparison.
    const std::vector<std::pair<const char*, std::function<void(Board&)>>> changes = {
        {"moved a hundredth of a point", [](Board& s) { s.a->setPosition(300.01f, 300); }},
        {"scaled", [](Board& s) { s.a->setScale(1.5f); }},
        {"turned", [](Board& s) { s.a->setRotation(3); }},
        {"faded", [](Board& s) { s.a->setOpacity(254); }},
        {"tinted", [](Board& s) { s.a->setColor(Color3B(255, 0, 0)); }},
        {"hidden", [](Board& s) { s.b->setVisible(false); }},
        {"another picture", [](Board& s) { s.a->setTexture(harness::fixture("particles/dot.png")); }},
        {"drawn over the other", [](Board& s) { s.a->setLocalZOrder(5); }},
        {"a node added", [](Board& s) { s.scene->addChild(Sprite::create(harness::fixture("particles/dot.png"))); }},
        {"a node removed", [](Board& s) { s.b->removeFromParent(); }},
    };
    for (const auto& [name, change] : changes) {
        // A new board for each change, so that no change is measured on top of an earlier one.
        Board board;
        change(board);
        board.h.frame();
        EXPECT_EQ(board.look(), FrameChanges::Outcome::Parts) << name;
        EXPECT_FALSE(board.boxes.empty()) << name;
        EXPECT_TRUE(board.unchanged()) << name << ", then nothing more";
    }
}

TEST(FrameChanges, TheBoxesHoldWhereAMovedPictureWasAndIsAndNothingElse) {
    Board board;
    const Rect before = board.a->getBoundingBox();
    board.a->setPosition(250, 320);
    const Rect after = board.a->getBoundingBox();
    board.h.frame();
    ASSERT_EQ(board.look(), FrameChanges::Outcome::Parts);
    Rect all = board.boxes.front();
    for (const Rect& box : board.boxes) all = all.unionWith(box);
    // The picture is 40 x 40 about its position. It was at 280 to 320 both ways and is now at 230
    // to 270 across and 280 + 20 to 340 up, so the boxes together span 230 to 320 across and 280
    // to 340 up.
    EXPECT_EQ(all, before.unionWith(after));
    EXPECT_FALSE(board.boxesMeet(board.b->getBoundingBox()));
}

TEST(FrameChanges, AListOfAnotherLengthChangesFromWhereItDiffers) {
    Board board;
    Sprite* dot = Sprite::create(harness::fixture("particles/dot.png"));
    dot->setPosition(900, 100);
    board.scene->addChild(dot);
    board.h.frame();
    ASSERT_EQ(board.look(), FrameChanges::Outcome::Parts);
    EXPECT_TRUE(board.boxesMeet(dot->getBoundingBox()));
    EXPECT_FALSE(board.boxesMeet(board.a->getBoundingBox())) << "the commands before the new one are the same";
}

TEST(FrameChanges, ForgettingMakesTheNextFrameWhole) {
    Board board;
    board.changes.forget();
    EXPECT_EQ(board.look(), FrameChanges::Outcome::Whole);
    // The Whole look above has set a new point of comparison.
    EXPECT_TRUE(board.unchanged());
}

TEST(FrameChanges, AnActionMovingANodeChangesEveryFrameUntilItEnds) {
    Board board;
    board.a->runAction(MoveBy::create(0.5, Vec2(100, 0)));
    int changed = 0;
    for (int frame = 0; frame < 60; ++frame) {
        board.h.frame();
        if (!board.unchanged()) ++changed;
    }
    // Half a second at 60 steps a second is 30 moving frames. The other 30 of the 60 must be
    // unchanged.
    EXPECT_EQ(changed, 30);
}
