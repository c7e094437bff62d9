// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/ActivityLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/AmbientRest.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/ScreenEntry.h"
#include "game/toolkit/SettingPanel.h"

using namespace engine;

// Gives activity screens their common frame: initActivity() sets up the name, key handling,
// settings panel and touch handling from an ActivitySetup, and passes input on to the onTouches
// and onKeyReleased methods, whose versions here do next to nothing. finger_ holds the id of the
// touch in play, or -1, and decides which touches get through. The touch switches at the end work
// on the listener made in initActivity(), so that has to run first.
void ActivityLayer::describe(engine::NodeDescription& description) const {
    Layer::describe(description);
    description.className = className_;
}

bool ActivityLayer::initActivity(const ActivitySetup& setup) {
    className_ = setup.className;
    if (!Layer::init()) return false;
    ReportScreen("Tobbolo : " + setup.className);

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](KeyCode key, InputEvent* e) { onKeyReleased(key, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    // Registered but off. With this one and the listener from EnabledKeyBack() both on, a single
    // key release would reach onKeyReleased() twice.
    keyListener_->setEnabled(false);
    // A negative delay means the back key is not scheduled at all; 0 still schedules it.
    if (setup.backKeyAfter >= 0)
        scheduleOnce([this](float) { EnabledKeyBack(); }, setup.backKeyAfter, "EnabledKeyBack");

    panel_ = SettingPanel::create();
    addChild(panel_, setup.panelZ);

    if (setup.squeeze && isIphone5) setScaleX(0.8f);

    // One finger plays at a time: a second finger on the screen (a toddler
    // often uses several) neither starts anything nor moves or drops what
    // the first one holds.
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](Touch* t, InputEvent* e) {
        EventDispatcher* input = Director::getInstance()->getEventDispatcher();
        // The isTouchDown() test keeps a stale id from locking the screen: if finger 0 was lifted
        // without its end arriving here, finger 1 may still start.
        if (finger_ >= 0 && finger_ != t->getId() && input->isTouchDown(finger_)) return false;
        const bool claimed = onTouchesBegan(t, e);
        // A touch that onTouchesBegan() turns down leaves finger_ alone, so it does not block the
        // next one.
        if (claimed) finger_ = t->getId();
        return claimed;
    };
    touchListener_->onTouchMoved = [this](Touch* t, InputEvent* e) { onTouchesMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, InputEvent* e) { endTouch(t, e); };
    // A cancelled touch ends like a lifted one, so whatever onTouchesEnded() drops or puts back is
    // handled in both cases.
    touchListener_->onTouchCancelled = [this](Touch* t, InputEvent* e) { endTouch(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    // Left alone, an activity shows what still moves on it (a character
    // breathing) every other step.
    AmbientRest::attach(this, nullptr, nullptr);
    return true;
}

Sprite* ActivityLayer::AddBackground(const std::string& file, float wideScaleX, int z) {
    Sprite* background = Sprite::create(file);
    // The background is a child of the layer and shares its squeeze: a wideScaleX of 1.25 cancels
    // the 0.8, since 0.8 * 1.25 = 1.
    background->setScale(isIphone5 ? POSX() * wideScaleX : POSX(), POSY());
    background->setPosition(WindowCentre());
    addChild(background, z);
    return background;
}

void ActivityLayer::endTouch(Touch* touch, InputEvent* event) {
    finger_ = -1;
    onTouchesEnded(touch, event);
}

bool ActivityLayer::onTouchesBegan(Touch*, InputEvent*) { return true; }
void ActivityLayer::onTouchesMoved(Touch*, InputEvent*) {}
void ActivityLayer::onTouchesEnded(Touch*, InputEvent*) {}
void ActivityLayer::onKeyReleased(KeyCode, InputEvent*) {}

void ActivityLayer::EnabledKeyBack() {
    backListener_ = EventListenerKeyboard::create();
    backListener_->onKeyReleased = [this](KeyCode key, InputEvent* e) { onKeyReleased(key, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(backListener_, this);
}

void ActivityLayer::HoldTouchOff(float seconds) { HoldListenerOff(this, touchListener_, seconds); }
void ActivityLayer::EnableTouch() {
    unschedule("HoldTouchOff");
    touchListener_->setEnabled(true);
}
void ActivityLayer::DisableTouch() {
    // Drops a timed hold still pending, so that it cannot change the listener after this call.
    unschedule("HoldTouchOff");
    touchListener_->setEnabled(false);
}
