// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 8: feed the animals. An animal walks up behind a table; a slice
// of bread on a plate shows the shadows of three to six foods, and a panel
// on the left holds six foods. The child drags each needed food onto its
// shadow, then the finished bread to the animal's mouth: the animal eats,
// walks off, and the scene is built afresh for the next animal (fox,
// zebra, bear, fox again, without end).
//
// The layer is split by concern: FeedTheAnimals.cpp builds the scene for the
// current animal and holds the vocals and expressions;
// P7_food_view_Touch.cpp drags the foods and the bread and feeds the
// animal.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/Voice.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
struct FoodAnimal;

class FeedTheAnimals : public ActivityLayer {
public:
    static constexpr int Foods = 6;

    static engine::Scene* scene();
    static FeedTheAnimals* create() { return engine::create<FeedTheAnimals>(); }
    bool init() override;

    // -- Input. Back does nothing in this activity.
    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // -- Flow
    void start_vocal();
    // Makes the six slot foods distinct: a slot that repeats an earlier one
    // is drawn again, and the check starts over.
    void random_array_check();
    void random_array_set(int slot);
    // One random expression of the current animal.
    void randomExpression();
    void correct_appri();
    void wrong_appri();
    // The refusal may play again.
    void manage_anim_call() { refusalArmed_ = true; }
    // The next animal, in a fresh scene.
    void redirect();

    // -- What the scene shows, for tests. Foods and slots are numbered 1..6.
    engine::Sprite* foodItem(int food) const { return foodItems_[food - 1]; }
    engine::Sprite* useItem(int food) const { return useItems_[food - 1]; }
    engine::Sprite* shadow(int slot) const { return shadows_[slot - 1]; }
    engine::Sprite* smallFood(int slot) const { return smallFoods_[slot - 1]; }
    int slotFood(int slot) const { return slotFood_[slot - 1]; }
    engine::Sprite* bread() const { return bread_; }
    engine::Sprite* plate() const { return plate_; }
    engine::Sprite* dropZone() const { return dropZone_; }
    engine::Sprite* mouthTarget() const { return mouth_; }
    engine::Sprite* hand() const { return hand_; }
    engine::SkeletonAnimation* animalNode() const { return animal_; }
    engine::Vec2 breadRest() const { return breadRest_; }
    // The stage needs pieceCount() + 2 foods.
    int pieceCount() const { return k_; }
    int placedCount() const { return placed_; }
    int selectedFood() const { return selected_; }
    bool isBreadHeld() const { return breadHeld_; }
    bool isBreadReady() const { return breadReady_; }

private:
    // Set-up helpers (FeedTheAnimals.cpp).
    void buildScenery();
    void buildBread();
    void buildFoods();
    void buildAnimal();

    // Touch helpers (P7_food_view_Touch.cpp).
    void dropFood();
    void placeOnSlot(int slot);
    void feed();
    void breadToRest();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* bread_ = nullptr;
    engine::Sprite* foodItems_[Foods] = {};
    engine::Sprite* useItems_[Foods] = {};
    engine::Sprite* shadows_[Foods] = {};
    engine::Sprite* smallFoods_[Foods] = {};
    engine::Sprite* dropZone_ = nullptr;
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    // The animal of `animal` (none for a number without one).
    const FoodAnimal* kind_ = nullptr;
    engine::SkeletonAnimation* animal_ = nullptr;
    engine::ParticleSystem* putParticles_ = nullptr;
    engine::ParticleSystem* completeParticles_ = nullptr;
    engine::ParticleSystem* eatingParticles_ = nullptr;
    engine::ParticleSystem* doneParticles_ = nullptr;
    engine::Vec2 breadRest_;

    int slotFood_[Foods] = {};
    int k_ = 0;
    int placed_ = 0;
    int selected_ = 0;
    bool breadHeld_ = false;
    bool breadReady_ = false;
    bool refusalArmed_ = false;
    float dragScale_ = 0;
    int lastExpression_ = 0;
    VoiceLock reward_{this, "correct_sound_call"};
    VoiceLock tryAgain_{this, "wrong_sound_call"};
    DragPiece food_;
    engine::Vec2 touch_;
};
