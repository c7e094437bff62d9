// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/SplashScreen.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/menus/MainScreen.h"

// Puts up a picture scaled to the window and moves on by itself: init() builds the layer and
// schedules a one-shot callback that replaces the whole scene with the main screen. No input is
// handled, so a tap does not shorten the wait.
engine::Scene* SplashScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(SplashScreen::create());
    return scene;
}

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    demoClass::ZEBPromotion_HideMoreButton();

    engine::Sprite* splash = engine::Sprite::create("Splash.png");
    splash->setPosition(WindowCentre());
    splash->setScale(POSX(), POSY());
    addChild(splash);

    // Present but never shown.
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Label* loading = engine::Label::createWithSystemFont(Translated("Loading..."), "Arial Rounded MT Bold", 50);
    loading->setTextColor(engine::Color4B{0, 0, 0, 255});
    loading->setPosition(window.width / 2, 150);
    loading->setOpacity(0);
    addChild(loading);

    // The callback captures nothing from the layer, so it does not depend on the splash once
    // replaceScene() is called. The demoClass calls come before the switch.
    scheduleOnce(
        [](float) {
            demoClass::Initialize_AdmobBanner();
            demoClass::LoadZEBPromotion();
            engine::Director::getInstance()->replaceScene(MainScreen::createScene());
        },
        1.0f, "ShowMainScreen");
    return true;
}
