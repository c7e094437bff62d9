// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a frame changed is told by its draw list: every change a player
// could see makes the list differ, and a step that moves nothing does not.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

struct Board {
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
        h.frame();
        EXPECT_FALSE(unchanged());  // nothing to compare the first frame with
    }
    bool unchanged() {
        DrawList list;
        Director::getInstance()->render(list);
        return changes.unchanged(list);
    }
};

}  // namespace

TEST(FrameChanges, AStepThatMovesNothingIsUnchanged) {
    Board board;
    board.h.advance(1.0);
    EXPECT_TRUE(board.unchanged());
    EXPECT_TRUE(board.unchanged());
}

TEST(FrameChanges, EveryVisibleChangeIsSeen) {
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
        Board board;
        change(board);
        board.h.frame();
        EXPECT_FALSE(board.unchanged()) << name;
        EXPECT_TRUE(board.unchanged()) << name << ", then nothing more";
    }
}

TEST(FrameChanges, ForgettingMakesTheNextFrameAChange) {
    Board board;
    board.changes.forget();
    EXPECT_FALSE(board.unchanged());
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
    EXPECT_EQ(changed, 30);
}
