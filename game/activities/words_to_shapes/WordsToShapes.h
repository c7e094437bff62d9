// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 6: words to shapes. Each stage shows a grid of buttons: shape
// pictures on half of them, shape names on the other half. The child taps
// a shape and then its name (or the name, then the shape): a right pair
// vanishes with a small burst, a wrong pair shows the "wrong" button image
// for half a second. Five stages of 2, 3, 3, 4 and 4 pairs make one play.
#pragma once

#include <vector>

#include "game/toolkit/ActivityLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class ParticleSetup;

// The three grids of button places, indexed from 1 (index 0 is unused).
extern int array_point_13[10][2];
extern int array_point1_13[10][2];
extern int array_point2_13[10][2];

class WordsToShapes : public ActivityLayer {
public:
    static engine::Scene* scene();
    static WordsToShapes* create() { return engine::create<WordsToShapes>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // The verdict on the attempt's two touches.
    void check_correct();
    void right_sound();
    void wrong_sound();
    void normal_button();
    void Stage2();
    void stage3();
    void stage4();
    void stage5();
    void game_complete();
    void help_sound();

    // -- What the scene shows, for tests and the state dump.
    int pairsMatched() const { return pairsMatched_; }
    // The buttons, shapes and words of the current stage.
    int buttonCount() const;
    engine::Sprite* button(int i) const { return buttons_[i]; }
    engine::Sprite* shape(int j) const { return shapes_[j]; }
    engine::Label* word(int j) const { return words_[j]; }
    engine::Sprite* helpIcon() const { return help_; }

private:
    // Builds a stage of k pairs on `grid`; later stages also speak the
    // instruction and spin in.
    void setUpStage(int k, const int (*grid)[2], bool later, bool lowerCase);
    // One shape or word under the finger: it pulses and counts as a touch
    // of the attempt.
    void touchItem(engine::Node* item, int tag, int& selected);
    // The touches that came while a verdict was pending, in turn once it
    // has been given (those on a piece matched meanwhile are dropped).
    void takeWaitingTouches();

    engine::Sprite* buttons_[8] = {};
    engine::Sprite* shapes_[4] = {};
    engine::Label* words_[4] = {};
    engine::Sprite* help_ = nullptr;
    ParticleSetup* particles_ = nullptr;
    int stage_ = 0;
    int pairs_ = 0;  // k of the current stage
    int selectedShape_ = 0, selectedWord_ = 0;
    int touchCount_ = 0;
    int currentButton_ = 0, firstButton_ = 0, secondButton_ = 0;
    struct WaitingTouch {
        engine::Node* item;
        int tag;
        bool word;
        int button;
    };
    std::vector<WaitingTouch> waiting_;
    int pairsMatched_ = 0;
    bool stageOneOver_ = false, sixButtonStage_ = false, eightButtonStage_ = false;
    bool helpLock_ = false;
    engine::Vec2 touch_;
};
