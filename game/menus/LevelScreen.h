// SPDX-License-Identifier: GPL-3.0-or-later
// The activity picker: a tile for every registered activity, six to a page,
// page buttons and a home button. A tile sets WhichPhaseSelect and Navigate
// opens its activity.
#pragma once

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine
class ParticleSetup;

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreen* create() { return engine::create<LevelScreen>(); }
    bool init() override;

    // Replaces the running scene with activity WhichPhaseSelect; any other
    // number does nothing.
    static void Navigate();

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event);
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event);
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event);
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event);

    // Shows page PrenextCount.
    void ChangePanel();

    // The tile of activity n; null when no activity has that number.
    engine::Sprite* tile(int n) const;
    // How many pages the tiles take.
    static int pageCount();
    engine::Sprite* homeButton() const { return home_; }
    engine::Sprite* previousButton() const { return previous_; }
    engine::Sprite* nextButton() const { return next_; }

    // How long a pulse takes to shrink and to grow back; none: not pulsing.
    struct PulseTimes {
        double down = 0, up = 0;
        bool pulsing() const { return down > 0; }
    };

private:
    void Create_PlayArea();
    void Touch_Method(float seconds);
    void TurnPage(int delta, engine::Sprite* button);
    // Left alone, the pulses settle and the sky empties; a touch wakes them.
    void Rest();
    void Wake();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* previous_ = nullptr;
    engine::Sprite* next_ = nullptr;
    std::vector<engine::Sprite*> tiles_;  // in the registry's order
    std::vector<PulseTimes> tilePulses_;  // of the page shown, once they pulse
    PulseTimes homePulse_;
    engine::ParticleSystem* sky_ = nullptr;
    ParticleSetup* particles_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerKeyboard* keyListener_ = nullptr;
    engine::Vec2 location_;
};
