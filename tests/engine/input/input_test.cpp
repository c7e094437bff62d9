// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {
// Builds a running scene whose nodes carry recording touch listeners, sends input through the
// harness and compares what was heard. child puts a node into the scene at a given z, and listen
// attaches a listener to it that adds "name:event" to heard, so the list shows both who was called
// and in what order. The callbacks hold a pointer to this Listening, so it must stay in place
// while input is sent.
struct Listening {
    harness::Harness h;
    Scene* scene = Scene::create();
    std::vector<std::string> heard;
    Listening() { Director::getInstance()->runWithScene(scene); }

    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The returned claim decides whether this listener hears the rest of the touch. The name
        // is captured by value because the callback runs after listen has returned.
        listener->onTouchBegan = [this, name, claim](Touch*, InputEvent*) {
            heard.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, InputEvent*) { heard.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, InputEvent*) { heard.push_back(name + ":ended"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    Node* child(int z) {
        Node* node = Node::create();
        scene->addChild(node, z);
        return node;
    }
};
using Heard = std::vector<std::string>;
}  // namespace

TEST(Input, TopmostNodeHearsFirstAndOnlyClaimersHearTheRest) {
    Listening l;
    l.listen(l.child(0), "under", true, false);
    // Hears the touch first because of its higher z, but doesn't claim it, so "over" has only its
    // began entry.
    l.listen(l.child(5), "over", false, false);
    l.h.touchDown({1, 1});
    l.h.touchMove({2, 2});
    l.h.touchUp({2, 2});
    EXPECT_EQ(l.heard, (Heard{"over:began", "under:began", "under:moved", "under:ended"}));
}

TEST(Input, SwallowingClaimHidesTheTouchBelow) {
    Listening l;
    l.listen(l.child(0), "under", true, false);
    // Claims and swallows, so "under" isn't even asked, though it would claim the touch.
    l.listen(l.child(5), "over", true, true);
    l.h.tap({1, 1});
    EXPECT_EQ(l.heard, (Heard{"over:began", "over:ended"}));
}

TEST(Input, DisabledListenerAndDisabledDispatcherHearNothing) {
    Listening l;
    auto* listener = l.listen(l.child(0), "a", true, false);
    // Switches off this one listener; further down the whole dispatcher is switched off while the
    // listener is on.
    listener->setEnabled(false);
    l.h.tap({1, 1});
    listener->setEnabled(true);
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    l.h.tap({1, 1});
    l.h.back();
    EXPECT_TRUE(l.heard.empty());
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    l.h.tap({1, 1});
    EXPECT_EQ(l.heard, (Heard{"a:began", "a:ended"}));
}

TEST(Input, RemovingAListenerFromItsOwnHandlerIsSafe) {
    Listening l;
    Node* node = l.child(0);
    auto* listener = EventListenerTouchOneByOne::create();
    int began = 0;
    listener->onTouchBegan = [&](Touch*, InputEvent*) {
        ++began;
        node->removeFromParent();  // the handler's own node goes away
        // A listener added while a touch is being handed out must not hear that touch: "late" has
        // one began and one ended, both from the second tap.
        l.listen(l.child(1), "late", true, false);
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    l.h.tap({1, 1});
    l.h.tap({1, 1});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(l.heard, (Heard{"late:began", "late:ended"}));
}

TEST(Input, BackKeyReachesKeyListeners) {
    Listening l;
    auto* keys = EventListenerKeyboard::create();
    int backs = 0;
    // The comparison adds 1 for Back and 0 for another key.
    keys->onKeyReleased = [&](KeyCode key, InputEvent*) { backs += key == KeyCode::Back; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, l.child(0));
    l.h.back();
    EXPECT_EQ(backs, 1);
}
