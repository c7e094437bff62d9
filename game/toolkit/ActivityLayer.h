// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every activity: what each activity's init does alike, written
// once. An activity derives from ActivityLayer, calls initActivity first in
// its init, and then adds only its own layout, rules and callbacks.
//
//   bool PicturesToShadows::init() {
//       if (!initActivity({"Phase1", /*panelZ=*/50})) return false;
//       ...
//   }
//   engine::Scene* PicturesToShadows::createScene() { return ActivityScene<PicturesToShadows>(); }
#pragma once

#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}
class SettingPanel;

struct ActivitySetup {
    // The class name: the analytics screen is "Tobbolo : " followed by it.
    std::string className;
    // The z-order of the setting panel (its home button).
    int panelZ = 50;
    // Seconds until the do-nothing Back listener is on (a Back press during
    // the incoming transition is ignored); negative: never.
    float backKeyAfter = 1.0f;
    // The wide-screen squeeze: the layer's horizontal scale 0.8.
    bool squeeze = true;
};

class ActivityLayer : public engine::Layer {
public:
    // -- Input. Every activity listens to one finger at a time (others are
    // not claimed while it is down); a touch the system cancels ends like a
    // release, so nothing is left hanging.
    virtual bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event);
    // Back does nothing inside the activities.
    virtual void onKeyReleased(engine::KeyCode key, engine::InputEvent* event);
    // Adds a second, enabled Back listener (the first is made switched off).
    void EnabledKeyBack();

    // -- The activity's own touch listener
    void HoldTouchOff(float seconds);
    void EnableTouch();
    void DisableTouch();
    engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_; }

    SettingPanel* panel() const { return panel_; }

    // Reports the activity under its setup's class name.
    void describe(engine::NodeDescription& description) const override;

protected:
    // The layer's own init, then: the analytics screen and the promotion
    // hooks, the Back listener, the setting panel, the squeeze and the
    // touch listener. False only when the layer cannot be made.
    bool initActivity(const ActivitySetup& setup);
    // A full-screen background at the window centre, fit-scaled, added at
    // z; on the wide screen its horizontal scale is POSX * `wideScaleX`, so
    // it still fills the squeezed layer.
    engine::Sprite* AddBackground(const std::string& file, float wideScaleX, int z = 0);

private:
    void endTouch(engine::Touch* touch, engine::InputEvent* event);

    std::string className_;
    int finger_ = -1;  // the touch being played, -1 for none
    engine::EventListenerKeyboard* keyListener_ = nullptr;
    engine::EventListenerKeyboard* backListener_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    SettingPanel* panel_ = nullptr;
};

// A new scene holding one T (none when T's init fails).
template <class T>
engine::Scene* ActivityScene() {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}
