// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/AmbientRest.h"

#include <climits>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

namespace {
// Switches a screen between awake and resting with one keyed countdown: attaching arms it, each
// touch arms it again, and its end runs the rest callback and halves drawing.
const char* const Key = "AmbientRest";
}

AmbientRest* AmbientRest::attach(Node* screen, std::function<void()> rest, std::function<void()> wake) {
    AmbientRest* ambient = engine::create<AmbientRest>(std::move(rest), std::move(wake));
    // The highest z-order puts the listener first, since scene-graph priority follows drawing
    // order.
    screen->addChild(ambient, INT_MAX);
    return ambient;
}

bool AmbientRest::init(std::function<void()> rest, std::function<void()> wake) {
    rest_ = std::move(rest);
    wake_ = std::move(wake);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, InputEvent*) {
        // Only the first touch after a rest calls wake_; later ones just restart the countdown.
        if (resting_) {
            resting_ = false;
            if (wake_) wake_();
        }
        arm();
        // Refusing the touch leaves it for the screen's own listeners.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    arm();
    return true;
}

void AmbientRest::arm() {
    scheduleOnce(
        [this](float) {
            resting_ = true;
            if (rest_) rest_();
            Director::getInstance()->setDrawingHalved(true);
        },
        IdleSeconds, Key);
}
