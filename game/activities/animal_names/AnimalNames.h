// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 14: animal names. An animal stands in the middle of the screen
// and its name waits on a board below as a row of faint letter places; the
// letter tiles lie around the edges and the child drags each onto its place.
// A placed letter sparkles and is spoken; the whole name sparkles large and
// is spoken. The arrows step through the ten animals (no wrap): the old page
// slides out and the new one slides in on the same layer.
//
// Split by concern: AnimalNames.cpp builds the layer, the pages and their
// slides; ALL_ANIMALS_Touch.cpp picks up, drags, places and lets go, and
// answers the animal, the sound button and the home picture.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Voice.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class AnimalNames : public ActivityLayer {
public:
    static constexpr int AnimalCount = 10;
    static constexpr int MaxLetters = 6;

    static engine::Scene* scene();
    static AnimalNames* create() { return engine::create<AnimalNames>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // The arrows. Outside 1..10 they do nothing.
    void next(engine::Node* sender);
    void previous(engine::Node* sender);
    // Builds the tiles and places of animal n.
    void WORD_ON_BOARD(int n);
    // Starts the idle loop of the current skeleton (stopping the last).
    void animal_animation();
    // Every frame: the arrow that would leave 1..10 is dim and off.
    void BTN_ENABLE();
    void set_touched_enable();
    // The name vocal of animal n (1..10; others say nothing).
    void sound_SFX(int n);
    void playSfXDone() { sound_SFX(current_); }
    // The animal's own sound, at most once every 1.5 s.
    void sound_APPRECIATION();

    // -- What the page shows, for tests and the state dump (i = 0..N-1).
    int currentAnimal() const { return current_; }
    int letterCount() const { return LetterCount(current_); }
    static int LetterCount(int animal);
    // The capital letters of animal n's name ("CAT" for 1).
    static const char* Letters(int animal);
    engine::Sprite* tile(int i) const { return tiles_[i]; }
    engine::Sprite* place(int i) const { return places_[i]; }
    engine::Label* placeLabel(int i) const { return placeLabels_[i]; }
    engine::SkeletonAnimation* skeleton() const { return skeleton_; }
    engine::Sprite* soundButton() const { return soundButton_; }
    engine::Sprite* homePicture() const { return homePicture_; }
    engine::MenuItemImage* nextItem() const { return nextItem_; }
    engine::MenuItemImage* previousItem() const { return previousItem_; }
    engine::Menu* nextMenu() const { return nextMenu_; }
    engine::Menu* previousMenu() const { return previousMenu_; }
    int placedCount() const { return placed_; }
    // The tile being dragged (0-based), or -1.
    int selectedTile() const { return selected_ ? selectedTile_ : -1; }
    // Where tile i rests and where place i of an N-letter word stands.
    static engine::Vec2 TileHome(int i);
    static engine::Vec2 BoardPlace(int i, int count);

private:
    void buildArrows();
    engine::SkeletonAnimation* makeSkeleton(int n, float x);
    // Slides the page on the board by `dx` and brings in animal `n`.
    void turnTo(int n, float dx);
    engine::Sprite* makeTile(char letter, int opacity);
    void placeTile(int k);
    void showArrows(bool shown);

    int current_ = 1;
    int shown_ = 0;
    engine::Sprite* tiles_[MaxLetters] = {};
    engine::Label* tileLabels_[MaxLetters] = {};
    engine::Sprite* places_[MaxLetters] = {};
    engine::Label* placeLabels_[MaxLetters] = {};
    bool selected_ = false;
    int selectedTile_ = 0;
    int placed_ = 0;
    int soundNumber_ = 0;
    VoiceLock animalSound_;
    engine::Vec2 touch_;
    engine::Sprite* background_ = nullptr;
    engine::SkeletonAnimation* skeleton_ = nullptr;
    engine::Sprite* soundButton_ = nullptr;
    engine::Sprite* homePicture_ = nullptr;
    engine::MenuItemImage* nextItem_ = nullptr;
    engine::MenuItemImage* previousItem_ = nullptr;
    engine::Menu* nextMenu_ = nullptr;
    engine::Menu* previousMenu_ = nullptr;
};
