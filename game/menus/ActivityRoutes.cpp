#include "game/menus/ActivityRoutes.h"

#include "engine/scene/Scene.h"

engine::Scene* CreateActivityScene(int number) {
    switch (number) {
        default: return nullptr;
    }
}
