// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 11: jigsaw pieces onto their shadows. Twelve pieces are played in
// four rounds of three: the thumbnails of a round pop up in the panel at the
// top and their shadows fade in below; the child drags each piece from its
// thumbnail onto its own shadow. In the hard game the shadows wander about
// the lower screen and the drop follows them.
//
// JigsawPieces.cpp builds the scene, deals the rounds, moves the shadows
// and celebrates; Jigsaw_Puzzal_2_Touch.cpp picks, drags and judges drops.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/DifficultyBox.h"
#include "game/toolkit/IdleReminder.h"
#include "game/toolkit/Voice.h"

namespace engine {
class Menu;
class MenuItemImage;
class ParticleSystem;
class Sprite;
}  // namespace engine

class JigsawPieces : public ActivityLayer {
public:
    static engine::Scene* scene();
    static JigsawPieces* create() { return engine::create<JigsawPieces>(); }
    bool init() override;

    // -- Input (Jigsaw_Puzzal_2_Touch.cpp). Back does nothing.
    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;
    // A thumbnail touched: its piece comes out under the finger.
    void Move_Piece(engine::Node* thumbnail);

    // -- Rounds
    void Object_Create();
    void Arrange_Object();
    void BTN_Enable();
    void BTN_Disble();
    // The wandering of the shadow dealt n-th in a round (n = 1..3).
    void Move_Shedow(int n);
    void Stop_Schduer(int n);
    void Moving_Shedow(int n);

    // -- Sounds and vocals
    void Play_Fly_Sound();
    void Play_Object_Down_Sound();
    void Play_Fix_Sound();
    void Play_Vocal();
    void PlayIdealVocal();

    // -- Completion
    void Create_Complete_particle();
    void Create_Level_Complete();

    // -- What the scene shows, for tests and the dump.
    static constexpr int PieceCount = 12;
    DifficultyBox* difficultyBox() const { return box_; }
    engine::Sprite* shadow(int i) const { return shadows_[i]; }
    engine::Menu* thumbnailMenu(int i) const { return thumbMenus_[i]; }
    engine::MenuItemImage* thumbnail(int i) const { return thumbs_[i]; }
    engine::Sprite* piece(int i) const { return pieces_[i]; }
    engine::Sprite* dropMarker(int i) const { return markers_[i]; }
    bool isDealt(int i) const { return dealt_[i]; }
    bool isPlaced(int i) const { return placed_[i]; }
    bool isDragging() const { return dragging_; }
    int selectedPiece() const { return selected_; }
    int piecesLeftInRound() const { return leftInRound_; }
    bool voiceFree() const { return voice_.isFree(); }

private:
    // Touch helpers (Jigsaw_Puzzal_2_Touch.cpp).
    void Object_Open_Animation();
    void Object_Close_Animation();
    void fitPiece();
    void Reset_Flag();

    void dealOne();

    engine::Sprite* background_ = nullptr;
    DifficultyBox* box_ = nullptr;
    engine::ParticleSystem* putParticles_ = nullptr;
    engine::Sprite* shadows_[PieceCount] = {};
    engine::Menu* thumbMenus_[PieceCount] = {};
    engine::MenuItemImage* thumbs_[PieceCount] = {};
    engine::Sprite* pieces_[PieceCount] = {};
    engine::Sprite* markers_[PieceCount] = {};
    engine::Vec2 thumbSlots_[3];
    engine::Vec2 shadowSlots_[3];
    bool dealt_[PieceCount] = {};
    bool placed_[PieceCount] = {};
    bool thumbUsed_[3] = {};
    bool shadowUsed_[3] = {};
    // Hard game: the piece dealt as number c of its round, and the deal
    // number of each piece.
    int wanderOrder_[4] = {};
    int orderNumber_[PieceCount] = {};
    int nextTag_ = 100;
    int selected_ = 0;
    int toDeal_ = 0;
    int leftInRound_ = 0;
    float dealCounter_ = 0;
    bool dragging_ = false;
    engine::Vec2 touch_;
    VoiceLock voice_;
    IdleReminder reminder_;
};
