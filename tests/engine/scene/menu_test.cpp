// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/Harness.h"

using namespace engine;
using Heard = std::vector<std::string>;

namespace {
// A layer listening for touches (as an activity does) with a menu above
// it at the window centre holding one 40 x 40 button.
struct MenuBench {
    // Declared first because members initialise in declaration order: the harness exists before
    // the create() calls below and is destroyed after every other member.
    harness::Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Heard heard;
    // The callback captures this, so a bench has to stay where it was built and must not be copied
    // or moved.
    MenuItemImage* button =
        MenuItemImage::create(harness::fixture("render/quadrants.png"), harness::fixture("render/white.png"),
                              [this](Node*) { heard.push_back("button"); });
    Menu* menu = Menu::create(button);
    // The button reaches 20 units either side of Centre, so x 492 to 532. Beside, at x 600, is
    // well clear of it.
    static constexpr Vec2 Centre{512, 384};
    static constexpr Vec2 Beside{600, 384};

    MenuBench() {
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true keeps the touch, so the moved and ended callbacks below receive the rest
        // of it.
        listener->onTouchBegan = [this](Touch*, InputEvent*) {
            heard.push_back("layer:began");
            return true;
        };
        listener->onTouchMoved = [this](Touch*, InputEvent*) { heard.push_back("layer:moved"); };
        listener->onTouchEnded = [this](Touch*, InputEvent*) { heard.push_back("layer:ended"); };
        // Scene graph priority ties the listener to the layer's place in the tree. The menu is a
        // child of that layer at z 5, so it is asked about a touch before the layer is.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        layer->addChild(menu, 5);
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
    }
};
}  // namespace

// Landing on the item swaps its normal image for the selected one and reports nothing. The
// callback waits for the lift, which also swaps the images back.
TEST(Menu, ItemFiresWhenTheFingerLiftsOnIt) {
    MenuBench b;
    b.h.touchDown(MenuBench::Centre);
    EXPECT_TRUE(b.heard.empty());
    EXPECT_TRUE(b.button->getSelectedImage()->isVisible());
    EXPECT_FALSE(b.button->getNormalImage()->isVisible());
    b.h.touchUp(MenuBench::Centre);
    EXPECT_EQ(b.heard, (Heard{"button"}));
    EXPECT_TRUE(b.button->getNormalImage()->isVisible());
}

// A held item follows the finger: leaving it clears the selection and a lift outside is dropped.
// The layer hears nothing either, since the menu took the touch when it landed and keeps it until
// the lift.
TEST(Menu, FingerThatSlidesOffBeforeLiftingFiresNothing) {
    MenuBench b;
    b.h.touchDown(MenuBench::Centre);
    b.h.touchMove(MenuBench::Beside);
    EXPECT_FALSE(b.button->isSelected());
    b.h.touchUp(MenuBench::Beside);
    EXPECT_TRUE(b.heard.empty());
    // Sliding back on before lifting still counts.
    b.h.touchDown(MenuBench::Centre);
    b.h.touchMove(MenuBench::Beside);
    // (522, 394) differs from the landing point but is within 20 units of the centre, so the item
    // is selected again.
    b.h.touchMove(MenuBench::Centre + Vec2(10, 10));
    b.h.touchUp(MenuBench::Centre + Vec2(10, 10));
    EXPECT_EQ(b.heard, (Heard{"button"}));
}

// The first tap lands on the button and yields one "button" with no layer entry. The second misses
// the item, so the menu passes it on and the layer hears both ends of it.
TEST(Menu, ClaimedTouchIsHiddenFromTheLayerBelowAndOthersPass) {
    MenuBench b;
    b.h.tap(MenuBench::Centre);
    b.h.tap(MenuBench::Beside);
    EXPECT_EQ(b.heard, (Heard{"button", "layer:began", "layer:ended"}));
}

// In this mode the menu fires at once and does not keep the touch. The layer therefore gets the
// same finger from landing to lift, and a drag can start on top of a button.
TEST(Menu, TouchDownMenuFiresAsTheFingerLandsAndTheLayerCanDrag) {
    MenuBench b;
    b.menu->setFiresOnTouchDown(true);
    b.h.touchDown(MenuBench::Centre);
    // The order matters: the menu above hears the landing before the layer below does.
    EXPECT_EQ(b.heard, (Heard{"button", "layer:began"}));
    b.h.touchMove(MenuBench::Beside);
    b.h.touchUp(MenuBench::Beside);
    EXPECT_EQ(b.heard, (Heard{"button", "layer:began", "layer:moved", "layer:ended"}));
}

// Each way of switching off must make the menu decline the touch, not swallow it without firing.
TEST(Menu, SwitchedOffMenusAndItemsLetTouchesThrough) {
    struct Case {
        const char* name;
        std::function<void(MenuBench&)> switchOff;
    };
    const Case cases[] = {
        {"menu disabled", [](MenuBench& b) { b.menu->setEnabled(false); }},
        {"item disabled", [](MenuBench& b) { b.button->setEnabled(false); }},
        {"item hidden", [](MenuBench& b) { b.button->setVisible(false); }},
        {"parent hidden", [](MenuBench& b) { b.layer->setVisible(false); }},
        {"item scaled to nothing", [](MenuBench& b) { b.button->setScale(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench per case keeps one switch-off from leaking into the next.
        MenuBench b;
        c.switchOff(b);
        b.h.tap(MenuBench::Centre);
        // This holds for the hidden parent too: hiding the layer silences the menu inside it, but
        // the layer's own listener still hears the tap.
        EXPECT_EQ(b.heard, (Heard{"layer:began", "layer:ended"}));
    }
}

// Disabling the menu drops the press in progress. The menu is enabled again before the checks,
// which shows that the old press is not resumed and that the item was left unselected.
TEST(Menu, DisablingWhileHeldCancelsThePress) {
    MenuBench b;
    b.h.touchDown(MenuBench::Centre);
    b.menu->setEnabled(false);
    b.h.touchUp(MenuBench::Centre);
    b.menu->setEnabled(true);
    EXPECT_TRUE(b.heard.empty());
    EXPECT_FALSE(b.button->isSelected());
    // A new tap works as usual, so the cancelled press left no stale state in the menu.
    b.h.tap(MenuBench::Centre);
    EXPECT_EQ(b.heard, (Heard{"button"}));
}

// The menu is taken out of the tree while it is still handling the touch that ran the callback, so
// menu and item must both outlive that call.
TEST(Menu, CallbackMayRemoveItsOwnMenu) {
    MenuBench b;
    b.button->setCallback([&b](Node* sender) {
        b.heard.push_back(sender == b.button ? "button" : "someone else");
        b.menu->removeFromParent();
    });
    b.h.tap(MenuBench::Centre);
    // A frame between the taps lets the end-of-frame release run, so the second tap meets a tree
    // without the menu and reaches the layer.
    b.h.frame();
    b.h.tap(MenuBench::Centre);
    EXPECT_EQ(b.heard, (Heard{"button", "layer:began", "layer:ended"}));
}

TEST(Menu, DisabledItemShowsItsDisabledImage) {
    MenuBench b;
    auto* item =
        MenuItemImage::create(harness::fixture("render/quadrants.png"), "", harness::fixture("render/white.png"), {});
    // The item has no parent here: the image switch follows from setEnabled itself and needs
    // neither a menu nor a frame.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST(Menu, OpacityCascadesToTheButtonImages) {
    MenuBench b;
    b.menu->setOpacity(100);
    DrawList list;
    Director::getInstance()->render(list);
    // One command means that just the visible image is drawn. The check is an ASSERT because the
    // next line indexes the first command.
    ASSERT_EQ(list.commands().size(), 1u);
    // The menu's 100 reaches the image unchanged because the item and the image are themselves
    // fully opaque.
    EXPECT_EQ(list.vertices()[list.commands()[0].firstVertex].color.a, 100);
}

TEST(Menu, VerticalAlignmentStacksBoxesWithThePadding) {
    harness::Harness h;
    std::vector<MenuItem*> items;
    for (float height : {40.0f, 20.0f, 60.0f}) {
        MenuItem* item = MenuItem::create();
        item->setContentSize({50, height});
        items.push_back(item);
    }
    // Layout uses the scaled height: 20 * 2 = 40.
    items[1]->setScale(2);  // counts as 40 high
    // With its anchor on the bottom edge, this item's position is the bottom of its box and not
    // the middle.
    items[2]->setAnchorPoint({0.5f, 0});
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsVerticallyWithPadding(15);
    // 40 + 15 + 40 + 15 + 60 = 170 high, centred on the menu's origin.
    EXPECT_EQ(menu->getPosition(), Vec2(512, 384));
    // The stack's top is at 170 / 2 = 85. The first box spans 85 to 45, so its middle is 65. The
    // second starts 15 lower, at 30, and its middle is 10.
    EXPECT_EQ(items[0]->getPosition(), Vec2(0, 65));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, 10));
    // The third box starts at -10 - 15 = -25 and is 60 high, so its bottom edge, where the anchor
    // sits, is at -85.
    EXPECT_EQ(items[2]->getPosition(), Vec2(0, -85));
    EXPECT_EQ(items[2]->getBoundingBox().maxY(), -25);
}

// The row is 30 + 20 + 50 = 100 wide and starts at -50. The first box is centred at -50 + 15 =
// -35. The second starts at 0 and is centred at 25, which needs the size of the negative scale
// without its sign.
TEST(Menu, HorizontalAlignmentLinesBoxesUp) {
    harness::Harness h;
    MenuItem* a = MenuItem::create();
    MenuItem* b = MenuItem::create();
    a->setContentSize({30, 10});
    b->setContentSize({50, 10});
    b->setScaleX(-1);  // mirrored: as wide as ever
    Menu* menu = Menu::create(a, b);
    menu->alignItemsHorizontallyWithPadding(20);
    EXPECT_EQ(a->getPosition(), Vec2(-35, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
}
