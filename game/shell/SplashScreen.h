// SPDX-License-Identifier: GPL-3.0-or-later
// The first scene: the splash picture for one second, then the main screen.
#pragma once

#include "engine/scene/Scene.h"

class SplashScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashScreen* create() { return engine::create<SplashScreen>(); }
    bool init() override;
};
