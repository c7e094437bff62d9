// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {
// Checks how nodes place, order and draw themselves, and what becomes of their timers on removal.
// The geometry tests build small unattached trees and compare boxes or converted points with
// values worked out by hand. The drawing tests call visit() on a root themselves, passing an
// identity transform and full opacity, and read the commands and vertices it leaves in a DrawList.
// Only the timer test runs a scene, since it needs the director's clock. Each test creates its
// Harness before any node.
Node* sized(float w, float h) {
    Node* node = Node::create();
    node->setContentSize({w, h});
    return node;
}

// Compares each axis with a small tolerance, because rotations and inverted transforms leave
// rounding errors that an exact comparison would reject.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}
}  // namespace

// The 100 x 50 node is anchored at its middle on (200, 300). Doubled, its width of 200 gives x 100
// to 300, and its height gives y 275 to 325. The negative scale must not swap the minimum and
// maximum edges.
TEST(Node, BoundingBoxFollowsAnchorScaleAndMirroring) {
    harness::Harness h;
    Node* node = sized(100, 50);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    node->setScale(-2, 1);  // mirrored: the box stays where it was, twice as wide
    Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 100);
    EXPECT_FLOAT_EQ(box.maxX(), 300);
    EXPECT_FLOAT_EQ(box.minY(), 275);
    EXPECT_FLOAT_EQ(box.maxY(), 325);
}

TEST(Node, PositiveRotationTurnsClockwiseOnScreen) {
    harness::Harness h;
    Node* node = sized(10, 10);
    node->setRotation(90);
    // With y up, the point (10, 0) to the right turns to (0, -10) below.
    expectNear(node->convertToWorldSpace({10, 0}), {0, -10});
}

// A rotated child in an unevenly scaled parent is skewed in world space, so the way back has to
// invert the combined transform. The point (13, 27) is off the child's centre, where a wrong
// rotation or scale would show.
TEST(Node, ConvertToNodeSpaceUndoesTheWholeChain) {
    harness::Harness h;
    Node* parent = sized(200, 200);
    parent->setPosition(100, 50);
    parent->setScale(0.8f, 1.0f);
    Node* child = sized(40, 40);
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(60, 70);
    child->setRotation(30);
    parent->addChild(child);
    Vec2 local(13, 27);
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(local)), local);
}

// The pivot is the window centre although the position stays (0, 0). With x' = 512 + (x - 512) *
// 0.8, the left edge 0 lands on 102.4 and 512 stays at 512.
TEST(Node, ScenesAndLayersScaleAboutTheWindowCentre) {
    harness::Harness h;
    Layer* layer = Layer::create();
    layer->setScaleX(0.8f);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    // The centre stays put; the left edge moves in by 10% of the width.
    expectNear(layer->convertToWorldSpace({512, 384}), {512, 384});
    expectNear(layer->convertToWorldSpace({0, 0}), {102.4f, 0});
}

TEST(Node, DrawOrderIsZThenInsertionWithNegativeZBeforeTheParent) {
    harness::Harness h;
    Scene* scene = Scene::create();
    Sprite* parent = Sprite::create("missing-parent.png");
    const char* names[] = {"a.png", "b.png", "c.png", "d.png"};
    // After d moves to z 0 below, b at -1 is drawn before the parent, then c and d at 0, then a at
    // 1.
    int zs[] = {1, -1, 0, 1};
    scene->addChild(parent);
    Sprite* children[4];
    for (int i = 0; i < 4; ++i) parent->addChild(children[i] = Sprite::create(names[i]), zs[i]);
    // A node whose z changes lands behind the nodes already at that z.
    children[3]->setLocalZOrder(0);
    DrawList list;
    // The scene is visited directly, so it need not be the running one.
    scene->visit(list, AffineTransform::identity(), 255, false);
    std::vector<std::string> order;
    for (const DrawCommand& command : list.commands()) order.push_back(command.texture->name());
    EXPECT_EQ(order, (std::vector<std::string>{"b.png", "missing-parent.png", "c.png", "d.png", "a.png"}));
}

// A picture that can't be found still gives a usable sprite, with a texture and a known size, so
// callers need no null check.
TEST(Node, MissingImageIsAFixedSizePlaceholder) {
    harness::Harness h;
    Sprite* sprite = Sprite::create("no such picture.png");
    EXPECT_EQ(sprite->getContentSize(), Size(Texture::PlaceholderSize, Texture::PlaceholderSize));
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
}

TEST(Node, RemovingANodeStopsItsActionsAndCallbacks) {
    harness::Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, 0.1f, "tick");
    // A tick every 0.1 s fires at 0.1 and 0.2 within 0.25 s, hence two calls.
    h.advance(0.25);
    EXPECT_EQ(calls, 2);
    node->removeFromParent();
    // Ten more ticks would fit into this second if removal had left the timer running.
    h.advance(1.0);
    EXPECT_EQ(calls, 2);
}

// Each sprite draws one quad of four vertices and the parent's come first, so vertex 4 is the
// child's first corner.
TEST(Node, OpacityCascadesOnlyWhenAsked) {
    harness::Harness h;
    Sprite* parent = Sprite::create("p.png");
    Sprite* child = Sprite::create("c.png");
    parent->addChild(child);
    parent->setOpacity(128);
    DrawList plain;
    parent->visit(plain, AffineTransform::identity(), 255, false);
    EXPECT_EQ(plain.vertices()[4].color.a, 255);
    parent->setCascadeOpacityEnabled(true);
    // A new list is used so that index 4 still means the child and not a vertex of the first
    // visit.
    DrawList cascaded;
    parent->visit(cascaded, AffineTransform::identity(), 255, false);
    // 128 from the parent times the child's own full opacity gives 128.
    EXPECT_EQ(cascaded.vertices()[4].color.a, 128);
}
