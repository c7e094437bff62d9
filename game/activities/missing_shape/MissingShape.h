// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 5: find the missing shape. A picture stands on a board with one
// part cut out as a shape outline; three shape buttons stand on the left.
// The right button completes the picture, which wobbles while a praise and
// a burst follow, and the next of the twelve pictures comes in a fresh
// scene. After the twelfth the scene stays, with the home button pulsing.
#pragma once

#include "game/toolkit/ActivityLayer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine
class ParticleSetup;

// The instruction has been spoken at a set-up of this process.
extern bool phs3_sound_played;

class MissingShape : public ActivityLayer {
public:
    static constexpr int Rounds = 12;

    static engine::Scene* scene();
    static MissingShape* create() { return engine::create<MissingShape>(); }
    bool init() override;

    // The picture of the round (clock_init .. box_init in one, by its table).
    void setUpPicture();
    void match_correct(engine::Node* sender);
    void match_wrong(engine::Node* sender);
    void showhint(engine::Node* sender);
    void level_end();
    void level_change();
    void appreciate_sound();
    void wrong_appreciation();
    void eye_blink_action();
    // Both menus on again (after a wrong answer).
    void setTouchOn();

    // -- What the scene shows, for tests and the state dump.
    int round() const { return round_; }
    bool answered() const { return answered_; }
    engine::Sprite* picture() const { return picture_; }
    engine::Sprite* outline() const { return outline_; }
    engine::Sprite* eye() const { return eye_; }
    engine::MenuItemImage* button(int i) const { return buttons_[i]; }
    engine::MenuItemImage* hintButton() const { return hint_; }
    engine::Menu* answerMenu() const { return answers_; }

private:
    int round_ = 0;
    bool answered_ = false;
    engine::Menu* hintMenu_ = nullptr;
    engine::MenuItemImage* hint_ = nullptr;
    engine::Menu* answers_ = nullptr;
    engine::MenuItemImage* buttons_[3] = {};
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* outline_ = nullptr;
    engine::Sprite* eye_ = nullptr;
    ParticleSetup* burst_ = nullptr;
};
