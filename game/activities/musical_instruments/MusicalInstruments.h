// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 15: musical instruments. An animated instrument stands in the
// middle, its name waits in faint blue letters near the bottom, and music
// notes drift across the page. Every letter flies out to a place near the
// edge; the child drags each back onto a faint letter of its character.
// When the name is whole the page spells it aloud and says it; once the
// instrument has also been tapped a burst plays and the next arrow pulses.
// Every page change builds a new scene.
//
// Split by concern: MusicalInstruments.cpp builds the page and the instrument, and runs
// the spelling out and the celebration; Phase2_Touch.cpp picks up, drags,
// places and lets go, and answers the instrument and the arrows;
// Phase2_Notes.cpp makes the drifting notes.
#pragma once

#include <vector>

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/IdleReminder.h"

namespace engine {
class Label;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class ParticleSetup;

// The burst layer of the page now showing (null when none is).
extern ParticleSetup* P2_PartCall;

class MusicalInstruments : public ActivityLayer {
public:
    static constexpr int InstrumentCount = 20;
    static constexpr int ScatterPlaces = 17;
    // The action tag of the next arrow's endless pulse.
    static constexpr int NextPulseTag = 1501;

    static engine::Scene* scene();
    static MusicalInstruments* create() { return engine::create<MusicalInstruments>(); }
    bool init() override;
    void onExit() override;
    ~MusicalInstruments() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    void Create_json();
    // The waiting vocal, looping; the one before it stops first.
    void IdleModeSound();
    // Whether the name is whole; if so, the spelling out follows.
    void ViewComplete();
    // The name read letter by letter, then said.
    void IndividualSound();
    void WordVocal();
    // Once the name is said and the instrument tapped: the burst, and the
    // next arrow's pulse.
    void next_zoom();
    void ViewRedirect();
    void MusicNoteEffect1();
    void Music_Move_Effects();

    // -- What the page shows, for tests and the state dump.
    int instrument() const { return which_; }
    static const char* Name(int w);
    int letterCount() const { return int(faint_.size()); }
    engine::Label* faint(int j) const { return faint_[j]; }
    const std::vector<engine::Label*>& faints() const { return faint_; }
    // Null for a space: it has no letter to drag.
    engine::Label* loose(int j) const { return loose_[j]; }
    int scatterIndex(int j) const { return scatter_[j]; }
    // Where loose letter j rests until it is placed: its scatter place,
    // unless an earlier letter lies there.
    engine::Vec2 landing(int j) const { return landing_[j]; }
    static engine::Vec2 ScatterPlace(int index);
    engine::SkeletonAnimation* instrumentNode() const { return instrument_; }
    engine::SkeletonAnimation* shadowNode() const { return shadow_; }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* nextArrow() const { return next_; }
    engine::Sprite* previousArrow() const { return previous_; }
    const std::vector<engine::Sprite*>& notes() const { return notes_; }
    int placedCount() const { return placed_; }
    bool wordWhole() const { return whole_; }
    int selectedLetter() const { return selected_; }
    int nextTap() const { return nextTap_; }
    bool celebrationPending() const { return celebrationPending_; }

private:
    void buildLetters();
    void buildArrows();
    void placeOn(int i);
    bool tapInstrument();
    bool tapArrow(engine::Sprite* arrow, int step);
    // One row of drifting notes (Phase2_Notes.cpp).
    struct NoteRow;
    void startRow(const NoteRow& row);

    int which_ = 0;
    std::vector<engine::Label*> faint_, loose_;
    std::vector<int> scatter_;
    std::vector<engine::Vec2> landing_;
    int selected_ = -1;
    DragPiece drag_;
    int placed_ = 0;
    bool whole_ = false;
    int nextTap_ = 1;
    bool waitingForTap_ = true;
    bool waitingForWord_ = true;
    bool celebrationPending_ = true;
    IdleReminder idle_;
    engine::SkeletonAnimation* instrument_ = nullptr;
    engine::SkeletonAnimation* shadow_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* previous_ = nullptr;
    ParticleSetup* particles_ = nullptr;
    std::vector<engine::Sprite*> notes_;
    std::vector<int> noteRow_;  // the row of each note
    // Per row: where its notes come back in, and its first note.
    std::vector<std::pair<engine::Vec2, engine::Sprite*>> rows_;
    engine::Vec2 touch_;
};
