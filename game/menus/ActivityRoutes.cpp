/*
 * Maps activity 1 to the view1 scene and other numbers to null.
 */
#include "game/menus/ActivityRoutes.h"

#include "engine/scene/Scene.h"
#include "game/activities/view1.h"

engine::Scene* CreateActivityScene(int number) {
    switch (number) {
        case 1: return view1::createScene();
        default: return nullptr;
    }
}
