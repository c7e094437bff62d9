#include "game/menus/MainScreen.h"

#include "engine/scene/Sprite.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/GoogleAnalytics.h"

engine::Scene* MainScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(MainScreen::create());
    return scene;
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Velloraan : Flower_View");
    return true;
}
