// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 13: alphabet words, A to Z. Each page shows the animated
// character of a word and the word spelled in letter tiles on letter-shaped
// shadows; when the page opens some tiles jump out to places around the
// screen and the child drags each back onto a shadow of its letter. A whole
// word cheers and sparkles; the character plays a tap animation when tapped;
// the arrows step to the previous or next word (26 wraps to 1), each page a
// new scene.
//
// Split by concern: AlphabetWords.cpp builds the page and the
// character's entrance, Phase3_Joint_Alphabet_Touch.cpp picks up, drags,
// snaps and lets go, and Phase3_Joint_Alphabet_Words.cpp holds the word
// tables and reads the word's entry from the property list.
#pragma once

#include <string>
#include <vector>

#include "game/activities/alphabet_words/AlphabetWordList.h"
#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Drag.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class ParticleSetup;

// The burst layer of the page now showing (null when none is).
extern ParticleSetup* Particle_p3;

class AlphabetWords : public ActivityLayer {
public:
    static engine::Scene* scene();
    static AlphabetWords* create() { return engine::create<AlphabetWords>(); }
    bool init() override;
    ~AlphabetWords() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // The word's full name, spoken after the opening vocal.
    void LargeVocalCome();
    // Every 10 s after the first tap on the character: a look around.
    void idle_Animation();
    void UI_Hide();
    void UI_Show();

    // -- What the page shows, for tests and the state dump (i = 0..N-1).
    int word() const { return word_; }
    int letterCount() const { return int(tiles_.size()); }
    engine::Sprite* tile(int i) const { return tiles_[i]; }
    engine::Sprite* shadow(int i) const { return shadows_[i]; }
    engine::Sprite* hitZone(int i) const { return hitZones_[i]; }
    engine::SkeletonAnimation* character() const { return character_; }
    engine::SkeletonAnimation* nest() const { return nest_; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* previousButton() const { return previous_; }
    int displacedCount() const { return displaced_; }
    int placedCount() const { return placed_; }
    bool wordWhole() const { return whole_; }
    // The tile being dragged (0-based), or -1.
    int selectedTile() const { return selected_; }
    // The letter scattered j-th (0-based), from the page's random order.
    int scattered(int j) const { return order_[j]; }
    const AlphabetWordEntry& entry() const { return entry_; }

private:
    void buildCharacter();
    void enterCharacter();
    void buildLetters();
    void scatterTiles();
    void buildArrows();
    // A sprite showing frames stem + k + tail for k = 1, then first..last
    // looping.
    void loopFrames(const std::string& stem, const std::string& tail, int first, int last, float perFrame,
                    engine::Vec2 at, float scale, int z);

    // Touch helpers (Phase3_Joint_Alphabet_Touch.cpp).
    bool pickUpTile(engine::Vec2 at);
    void jiggleWord();
    bool tapCharacter();
    bool tapNest();
    void turnPage(int step);
    void snapOnto(int k);

    int word_ = 1;
    AlphabetWordEntry entry_;
    std::vector<engine::Sprite*> tiles_, shadows_, hitZones_;
    std::vector<int> order_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::SkeletonAnimation* character_ = nullptr;
    engine::SkeletonAnimation* nest_ = nullptr;
    engine::ParticleSystem* bubbles_ = nullptr;
    engine::ParticleSystem* sky_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* previous_ = nullptr;
    ParticleSetup* particles_ = nullptr;
    int displaced_ = 0;
    int placed_ = 0;
    bool whole_ = false;
    int selected_ = -1;
    bool wrongMove_ = false;
    DragPiece drag_;
    engine::Vec2 touch_;
};
