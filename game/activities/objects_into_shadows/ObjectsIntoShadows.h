// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 1: objects into their shadows. Three holes stand in a row at the
// top; one picture at a time waits at the rest point and the child drags it
// into the hole of its shape. Three placed pictures finish a round, which a
// burst of balloons, bubbles, ribbons or stars celebrates. The sixty
// pictures are dealt three at a time in a shuffled order; after twenty
// rounds the scene starts itself afresh with a new order.
//
// The layer is split by concern: ObjectsIntoShadows.cpp sets up the scene and its rounds,
// view1_Touch.cpp picks up, drags, snaps and lets go, view1_Celebration.cpp
// makes the bursts and pops balloons and bubbles.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Drag.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class ObjectsIntoShadows : public ActivityLayer {
public:
    static engine::Scene* createScene();
    static ObjectsIntoShadows* create() { return engine::create<ObjectsIntoShadows>(); }
    bool init() override;

    // -- Input. Back does nothing in this activity.
    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // -- Round flow
    // Deals the next three pictures into the holes, or after twenty rounds
    // replaces the scene with a fresh one.
    void fun_change_holes();
    // Presents the first picture of the round.
    void fun_put_blocks();
    void fun_stop_animation();
    void fun_correct_vocal();
    void fun_incorrect_vocal();

    // -- Celebration
    void fun_particls();
    void fun_bullon_particle();
    void fun_bubble_particles();
    void fun_ribbin_particls();
    void fun_star_particles();
    void fun_stop_particles();
    void fun_balloon_pop();

    // -- Sound helpers: each plays its file only while `music` is on.
    void fun_tap_block_sound();
    void fun_pop_sound();
    void fun_ballon_pop_sound();
    void fun_put_block_sound();
    void fun_level_sound();
    void fun_block_selection_sound();
    void fun_failed_sound();
    void fun_hole_show_sound();
    void fun_particle_sound();

    // -- What the scene shows, for tests and the state dump.
    static constexpr int PictureCount = 60;
    static constexpr int BurstSprites = 25;
    engine::Sprite* hole(int k) const { return holes_[k]; }
    engine::SkeletonAnimation* object(int k) const { return objects_[k]; }
    // The picture number presented at position k of the round.
    int roundPicture(int k) const { return round_[k]; }
    // The position within the round of the picture now in play.
    int currentIndex() const { return current_; }
    int praiseSlot() const { return praiseSlot_; }
    int burstKind() const { return burstKind_; }
    bool isPlaced(int k) const { return placed_[k]; }
    engine::Vec2 restPoint() const { return restPoint_; }
    engine::Sprite* bubble(int i) const { return bubbles_[i]; }
    engine::Sprite* balloon(int i) const { return balloons_[i]; }
    engine::Sprite* fragment(int j) const { return fragments_[j]; }

private:
    // Set-up helpers (ObjectsIntoShadows.cpp).
    // Shows the round's picture k in holder k at the rest point, at the
    // given scale, and bounces it down to its size in play.
    void presentObject(int k, float scaleX, float scaleY);

    // Touch helpers (view1_Touch.cpp).
    void snapIntoHole(int k);
    void finishRound();

    // Celebration helper (view1_Celebration.cpp): the 25 sprites of a
    // balloon or bubble burst flying across the screen.
    void flyAcross(engine::Sprite* (&sprites)[BurstSprites], bool balloons);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* holes_[3] = {};
    engine::Sprite* bubbles_[BurstSprites] = {};
    engine::Sprite* balloons_[BurstSprites] = {};
    int nextDeal_ = 0;
    int current_ = 0;
    int burstKind_ = 0;
    int round_[3] = {};
    int order_[PictureCount] = {};
    int tapped_ = 0;
    int praiseSlot_ = 0;
    DragPiece drag_;
    engine::Vec2 restPoint_;
    engine::Vec2 touch_;
    bool placed_[3] = {};
    bool bubblesShown_ = false;
    bool balloonsShown_ = false;
    bool starsShown_ = false;
    engine::ParticleSystem* snapParticles_ = nullptr;
    engine::ParticleSystem* stars_[7] = {};
    engine::ParticleSystem* ribbons_[8] = {};
    int poppedColour_ = 0;
    engine::Sprite* fragments_[4] = {};
    engine::Vec2 poppedPosition_;
    engine::SkeletonAnimation* objects_[3] = {};
};
