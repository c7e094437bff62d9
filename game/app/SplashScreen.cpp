/*
 * Shows Splash.png at the window's centre for one second, scaled by the fit factors, then makes
 * the host's banner and promotion calls and replaces the scene with the main screen; init first
 * has the host hide its more button.
 */
#include "game/app/SplashScreen.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/menus/MainScreen.h"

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

    scheduleOnce(
        [](float) {
            demoClass::Initialize_AdmobBanner();
            demoClass::LoadZEBPromotion();
            engine::Director::getInstance()->replaceScene(MainScreen::createScene());
        },
        1.0f, "ShowMainScreen");
    return true;
}
