// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' touch listener, written once: one finger at a time, handed to
// the screen's own onTouchesBegan, onTouchesMoved and onTouchesEnded, heard
// in the screen's scene-graph order.
#pragma once

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

template <class Screen>
engine::EventListenerTouchOneByOne* ListenToTouches(Screen* screen) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [screen](engine::Touch* t, engine::InputEvent* e) { return screen->onTouchesBegan(t, e); };
    listener->onTouchMoved = [screen](engine::Touch* t, engine::InputEvent* e) { screen->onTouchesMoved(t, e); };
    listener->onTouchEnded = [screen](engine::Touch* t, engine::InputEvent* e) { screen->onTouchesEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    return listener;
}
