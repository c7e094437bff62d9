// SPDX-License-Identifier: GPL-3.0-or-later
// The example activity: one star that pops with a praise when tapped.
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/SoundCues.h"
#include "tests/game/activities/example_activity/Record.h"

namespace {

// Once init has placed the star, each touch is tested against it, and a hit raises a shared count
// and plays the praise; createScene is the only way in from other files.
class ExampleActivity : public ActivityLayer {
public:
    static ExampleActivity* create() { return engine::create<ExampleActivity>(); }

    bool init() override {
        // On failure star_ stays null, and the touch handler reads it unchecked.
        if (!initActivity({example_activity::records[0].reportedName})) return false;
        AddBackground("LS_Bg.png", 1.3f);
        star_ = engine::Sprite::create("LS_Level1.png");
        star_->setPosition(WindowCentre());
        addChild(star_);
        return true;
    }

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent*) override {
        // The box is in the layer's space, so the touch is converted first.
        if (star_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
            // The record's resets name this counter as text, so rename both together.
            ++Total_ViewPlay;
            PlayEffect("good job.mp3");
        }
        return true;
    }

private:
    engine::Sprite* star_ = nullptr;
};

}  // namespace

engine::Scene* example_activity::createScene() { return ActivityScene<ExampleActivity>(); }
