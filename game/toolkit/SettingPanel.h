// SPDX-License-Identifier: GPL-3.0-or-later
// The home button overlay every activity adds: it leaves the activity for
// the level screen, with a full-screen ad requested on the way. Activities
// hide the button while the child drags something.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

class SettingPanel : public engine::Layer {
public:
    static SettingPanel* create() { return engine::create<SettingPanel>(); }
    bool init() override;

    void ShowSetting();
    void HideSetting();

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event);
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event);
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event);

    // The buttons, reachable by the activities: the home button ("level.png")
    // pulses or moves when an activity is complete; the next and previous
    // buttons are created hidden and never shown.
    engine::Sprite* HomeButton = nullptr;
    engine::Sprite* NextButton = nullptr;
    engine::Sprite* PrevButton = nullptr;

private:
    void GoHome();

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerKeyboard* keyListener_ = nullptr;
    engine::Vec2 location_;
};
