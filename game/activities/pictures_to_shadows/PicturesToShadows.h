// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 16: pictures to their shadows. Animated pictures drop onto an
// upper row and their shadows rise onto a lower row; the child drags each
// picture onto its own shadow. A set has three pictures and three shadows,
// or one picture and two shadows (one belonging to another picture). The
// next button starts a fresh random set in a new scene at any time; a
// pointing hand shows the first move until a picture is placed.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Drag.h"

namespace engine {
class Sprite;
class SkeletonAnimation;
}  // namespace engine
class HintAnimation;
class ParticleSetup;

class PicturesToShadows : public ActivityLayer {
public:
    static engine::Scene* scene();
    static PicturesToShadows* create() { return engine::create<PicturesToShadows>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // Redraws later picture numbers until the three differ.
    void random_array_check();
    void random_array_set(int index);
    void Hand_Indication_Call();
    void Random_Animation();
    void Appreciation_Vocal();
    void Complete_View();

    // -- What the scene shows, for tests and the state dump.
    int mode() const { return mode_; }
    int pictureNumber(int k) const { return numbers_[k]; }
    engine::SkeletonAnimation* picture(int k) const { return pictures_[k]; }
    engine::Sprite* shadow(int k) const { return shadows_[k]; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* titlePlate() const { return plate_; }
    HintAnimation* hint() const { return hint_; }
    // 0: none; k + 1: picture k is being dragged.
    int selected() const { return selected_; }
    int placedCount() const { return placed_; }

private:
    void placeOnShadow(int k);
    void speakInstruction();

    int mode_ = 0;
    int numbers_[3] = {};
    int selected_ = 0;
    int placed_ = 0;
    DragPiece drag_;
    engine::Vec2 touch_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* topBar_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::SkeletonAnimation* pictures_[3] = {};
    engine::Sprite* shadows_[3] = {};
    HintAnimation* hint_ = nullptr;
    ParticleSetup* particles_ = nullptr;
};
