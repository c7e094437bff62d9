// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/SettingPanel.h"

#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/ScreenEdges.h"
#include "game/toolkit/ScreenEntry.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/TouchWiring.h"

using namespace engine;

namespace {
// A button that exists only for the activities that move or scale it.
Sprite* hiddenButton(Node* parent, const std::string& file) {
    Sprite* button = Sprite::create(file);
    button->setPosition(100000, 100000);
    button->setOpacity(0);
    button->setVisible(false);
    button->setScale(0);
    parent->addChild(button, 100);
    return button;
}

// Pauses `node` and everything under it but `keep`: no action moves on, no
// callback fires and no listener hears, from this touch on.
void PauseAllBut(Node* node, const Node* keep) {
    if (node == keep) return;
    node->pause();
    for (Node* child : node->getChildren()) PauseAllBut(child, keep);
}
}  // namespace

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    ReportScreen("Tobbolo : SettingPanel");

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The activities handle Back themselves; the panel's key listener only
    // exists so the panel can switch it off with the rest.
    keyListener_ = EventListenerKeyboard::create();
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    HoldListenerOff(this, keyListener_, 1.0f, "EnableKeyBack");

    touchListener_ = ListenToTouches(this);
    SetAllInput(true);

    HomeButton = Sprite::create("level.png");
    HomeButton->setPosition(44 - I5_Width, 708);
    addChild(HomeButton, 100);
    // That place, on the squeezed layer, puts its left edge off the screen.
    KeepOnScreen(HomeButton);
    NextButton = hiddenButton(this, "Setting_Next.png");
    PrevButton = hiddenButton(this, "Setting_prev.png");
    return true;
}

void SettingPanel::ShowSetting() { HomeButton->setVisible(true); }

void SettingPanel::HideSetting() { HomeButton->setVisible(false); }

bool SettingPanel::onTouchesBegan(Touch* touch, InputEvent*) {
    location_ = convertToNodeSpace(touch->getLocation());
    if (HomeButton->isVisible() && HomeButton->getBoundingBox().containsPoint(location_)) GoHome();
    return true;
}

void SettingPanel::onTouchesMoved(Touch* touch, InputEvent*) { location_ = convertToNodeSpace(touch->getLocation()); }

void SettingPanel::onTouchesEnded(Touch* touch, InputEvent*) {
    location_ = convertToNodeSpace(touch->getLocation());
    logDebug("Vec2(POSX*%.0f,POSY*%.0f)", location_.x, location_.y);
}

void SettingPanel::GoHome() {
    touchListener_->setEnabled(false);
    keyListener_->setEnabled(false);
    Audio& audio = Audio::instance();
    if (WhichPhaseSelect == 12) {
        audio.stopBackgroundMusic();
        audio.playBackgroundMusic("level screen.mp3", true);
    }
    // Freeze the activity: nothing it started may sound or fire from here on,
    // and it hears no touch (this one included) while the picker fades in.
    // Only the panel goes on, to press its button and leave.
    Node* activity = getParent();
    if (activity) activity->stopAllActions();
    if (Scene* scene = getScene()) PauseAllBut(scene, this);
    audio.stopAllEffects();
    stopAllActions();
    unscheduleAllCallbacks();
    HomeButton->runAction(Sequence::create(ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1.0f)));
    audio.stopAllEffects();
    if (activity) {
        activity->unscheduleUpdate();
        activity->unscheduleAllCallbacks();
    }
    TapSound();
    scheduleOnce(
        [](float) {
            P1_WhichObject = 0;
            P2_WhichObject = 0;
            demoClass::ShowFullScreenAd();
            Director::getInstance()->replaceScene(TransitionFade::create(0.1, CreatePickerScene()));
        },
        0.3f, "GoLevelScreen");
}
