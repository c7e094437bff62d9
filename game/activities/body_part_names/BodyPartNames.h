// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 10: body-part names. A boy stands in the middle; six arrows point
// from six rows of blank letter tiles to his head, body, leg, hand, eye and
// ear. Six name labels rise from the bottom; the child drags each onto its
// own row, whose tiles then turn over letter by letter while the boy is
// happy and the name is spoken. A name rested over another part's row is
// sent home; the hint button places the next missing name by itself. When
// all six are placed, a large burst plays and the home button pulses.
//
// The layer is split by concern: BodyPartNames.cpp builds the scene, lifts the
// labels, shows the idle hint and plays the boy's idle animations;
// Phase_3_Touch.cpp picks up, drags, places or rejects a name, runs the
// hint button and the reveal, and completes the activity.
#pragma once

#include "engine/base/Geometry.h"
#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Drag.h"

namespace engine {
class Label;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class HintAnimation;
class ParticleSetup;

class BodyPartNames : public ActivityLayer {
public:
    static constexpr int PartCount = 6;
    // The longest word has four letters.
    static constexpr int MaxLetters = 8;  // the longest name, "ORECCHIO"
    // Where a part's name is: with the child (free, also while held), on
    // its way to its row in the hint's flight, or placed and revealed.
    enum class PartState { Free, Arriving, Placed };

    static engine::Scene* scene();
    static BodyPartNames* create() { return engine::create<BodyPartNames>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // -- Scheduled steps
    void Start_vocal();
    void Label_effect();
    void Indication();
    void randomAnimation();
    void rejectDropOnWrongPart();
    void Particle_action();
    // Reveals part k (1..6): by a right drop or by the hint button.
    void Hint_Animation(int k);

    // -- What the scene shows, for tests and the state dump. Parts are
    // numbered 1..6 in the order HEAD, BODY, LEG, HAND, EYE, EAR.
    engine::Label* name(int k) const { return labels_[k - 1]; }
    engine::Vec2 nameHome(int k) const;
    engine::Sprite* tile(int k, int j) const { return tiles_[k - 1][j]; }
    engine::Label* letter(int k, int j) const { return letters_[k - 1][j]; }
    engine::Sprite* arrow(int k) const { return arrows_[k - 1]; }
    engine::Rect targetArea(int k) const { return targets_[k - 1]; }
    engine::Sprite* hintButton() const { return hintButton_; }
    engine::Sprite* background() const { return background_; }
    engine::SkeletonAnimation* boy() const { return boy_; }
    engine::ParticleSystem* completionBurst() const { return completion_; }
    HintAnimation* hint() const { return hint_; }
    PartState state(int k) const { return state_[k - 1]; }
    // 0 at start, -1 after a drag has ended, 1..6 while a name is held.
    int selected() const { return selected_; }
    // Names placed by the child or taken by the hint.
    int placedCount() const;
    bool isComplete() const { return complete_; }

private:
    // Touch helpers (Phase_3_Touch.cpp).
    bool useHintButton();
    void pickUpName(int k);
    void placeName();
    // The held name goes home (`slide`: eased after a pause, else at once)
    // and the buttons come back.
    void endDrag(bool slide);
    bool allPlaced() const;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* hintButton_ = nullptr;
    engine::SkeletonAnimation* boy_ = nullptr;
    engine::Sprite* arrows_[PartCount] = {};
    engine::Label* labels_[PartCount] = {};
    engine::Sprite* tiles_[PartCount][MaxLetters] = {};
    engine::Label* letters_[PartCount][MaxLetters] = {};
    float tileFit_[PartCount] = {};  // a row's tile scale: below 1 for a name of more than four letters
    engine::Rect targets_[PartCount];
    engine::ParticleSystem* completion_ = nullptr;
    HintAnimation* hint_ = nullptr;
    ParticleSetup* particles_ = nullptr;

    PartState state_[PartCount] = {};
    int selected_ = 0;
    bool anythingPlaced_ = false;
    bool complete_ = false;
    DragPiece drag_;
    engine::Vec2 touch_;
};
