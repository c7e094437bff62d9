// The title screen.
#pragma once

#include "engine/scene/Scene.h"

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create() { return engine::create<MainScreen>(); }
    bool init() override;
};
