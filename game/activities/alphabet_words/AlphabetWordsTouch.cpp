// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up a tile, snapping it onto a shadow of its letter while it moves,
// letting it go; the jiggle of a whole word, the character's and the nest's
// taps, and the arrows.
#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/alphabet_words/AlphabetWords.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/LetterTiles.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Tile opacities: a displaced tile can be dragged, its shadow is a target, a
// snapped tile rests.
constexpr uint8_t Loose = 253, Target = 250, Snapped = 243;

std::string nameVocal(int w) { return "Simple_Name_Vocal_" + std::to_string(w) + ".mp3"; }
}  // namespace

// Picking up a tile does not end the handling: the character, the nest and the arrows are then
// tested in that order, and the first hit ends the search. The result is true on every path.
bool AlphabetWords::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    pickUpTile(touch_);
    if (tapCharacter()) return true;
    if (word_ == 2 && tapNest()) return true;
    if (next_->getBoundingBox().containsPoint(touch_)) {
        TapSound();
        HoldTouchOff(250);
        // Both steps keep the horizontal scale negative because this arrow is the mirrored
        // picture; a positive value would turn it to point the other way.
        next_->runAction(EaseBackOut::create(Sequence::create(ScaleTo::create(0.2, -1.1f * POSX(), 1.1f * POSY()),
                                                              ScaleTo::create(0.2, -POSX(), POSY()))));
        turnPage(+1);
    } else if (previous_->getBoundingBox().containsPoint(touch_)) {
        TapSound();
        HoldTouchOff(250);
        TapEffect(previous_);
        turnPage(-1);
        logDebug("Back Log %d", p3_alphabets);
    }
    return true;
}

// Takes the first tile by index that lies under the finger, is marked Loose and has no action
// running. A tile still jumping to its scatter place therefore cannot be caught. Once the word is
// whole, a touch on a resting shadow's box makes the word jiggle instead.
bool AlphabetWords::pickUpTile(Vec2 at) {
    for (int i = 0; i < letterCount(); ++i) {
        Sprite* tile = tiles_[size_t(i)];
        if (tile->getBoundingBox().containsPoint(at) && tile->getOpacity() == Loose &&
            tile->getNumberOfRunningActions() == 0) {
            TapSound();
            UI_Hide();
            selected_ = i;
            // The tile's present place is stored as its home, so a failed drag returns it to where
            // it was picked up and not to its slot in the row.
            drag_.pickUp(tile, at, tile->getPosition());
            logDebug("Tah img == %d", i + 1);
            const std::string letter = LetterSound(tile->getTag());
            if (!letter.empty()) PlayEffect(letter);
            // Raises the dragged tile above the row, which is drawn at depth 15.
            tile->setLocalZOrder(20);
            return true;
        }
        Sprite* shadow = shadows_[size_t(i)];
        if (whole_ && shadow->getBoundingBox().containsPoint(at) && shadow->getNumberOfRunningActions() == 0)
            jiggleWord();
    }
    return false;
}

// The last argument grows by 0.05 for each letter (0.05, 0.10, 0.15), and a tile and the shadow of
// the same index share the same value.
void AlphabetWords::jiggleWord() {
    for (int j = 0; j < letterCount(); ++j) {
        BouncingJelly(tiles_[size_t(j)], 0.3f, float(j + 1) * 0.05f);
        BouncingJelly(shadows_[size_t(j)], 0.3f, float(j + 1) * 0.05f);
    }
    PlayEffect(nameVocal(word_));
}

// The check for running actions also refuses taps while the character is still making its
// entrance.
bool AlphabetWords::tapCharacter() {
    // A page whose word entry has no tap count has no tap animation.
    if (entry_.tapCount <= 0 || !character_->getBoundingBox().containsPoint(touch_) ||
        character_->getNumberOfRunningActions() > 0)
        return false;
    // Bounce and Swim entrances play on track 1 and the tap on track 0, so the old track must be
    // cleared or both would run at once.
    character_->clearTracks();
    // With a tapCount of 3 the remainder is 0 to 2 and k is 1 to 3. The same k names both the
    // sound and the animation, so they belong together.
    const int k = int(engine::arc4random() % uint32_t(entry_.tapCount)) + 1;
    PlayEffect("Animation_" + std::to_string(word_) + "_" + std::to_string(k) + ".mp3");
    PlayEffect(nameVocal(word_));
    const std::string tap = "Tap_" + std::to_string(k);
    character_->setAnimation(0, tap, false);
    character_->addAnimation(0, word_ == 23 ? "Idle_EB" : "Idle", true);
    const float duration = GetAnimationDuration(character_, tap);
    logDebug("RND=%d,curentAnimName=%s Duration=%3.0f", k, tap.c_str(), duration);
    // The do-nothing move keeps the character busy until the tap is over.
    character_->runAction(MoveBy::create(duration + 1.0, Vec2(0, 0)));
    schedule([this](float) { idle_Animation(); }, 10.0f, "idle_Animation");
    return true;
}

bool AlphabetWords::tapNest() {
    if (!nest_ || !nest_->getBoundingBox().containsPoint(touch_) || nest_->getNumberOfRunningActions() > 0)
        return false;
    // The empty move keeps the nest busy for 2 seconds, during which the check above turns further
    // taps away.
    nest_->runAction(MoveBy::create(2.0, Vec2(0, 0)));
    nest_->clearTracks();
    const bool even = engine::arc4random() % 2 == 0;
    nest_->setAnimation(1, even ? "Tap_1" : "Tap_2", false);
    nest_->addAnimation(1, "Idle", true);
    PlayEffect(even ? "Animation_14_2.mp3" : "Animation_14_3.mp3");
    return true;
}

void AlphabetWords::turnPage(int step) {
    // Adding the word count keeps the sum from going negative, since % keeps the sign in C++. From
    // word 26 forward: (25 + 1 + 26) % 26 + 1 = 1; from word 1 back: (0 - 1 + 26) % 26 + 1 = 26.
    // The global must be set before the scene is made, because the new page reads it in init.
    p3_alphabets = (word_ - 1 + step + AlphabetWordCount) % AlphabetWordCount + 1;
    Director::getInstance()->replaceScene(TransitionRoundFade::create(1.0, scene()));
}

// The tile snaps during the drag, without waiting for release, when the finger is in a hit zone
// whose shadow has the same letter code, is still visible and is marked Target. A filled shadow is
// hidden, so it cannot take a second tile.
void AlphabetWords::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (selected_ < 0) return;
    Sprite* tile = tiles_[size_t(selected_)];
    drag_.followFinger(touch_, Vec2());
    for (int k = 0; k < letterCount(); ++k) {
        Sprite* shadow = shadows_[size_t(k)];
        if (hitZones_[size_t(k)]->getBoundingBox().containsPoint(touch_) && tile->getTag() == shadow->getTag() &&
            shadow->isVisible() && shadow->getOpacity() == Target) {
            snapOnto(k);
            return;
        }
        // Set by any move that snaps nothing, even over empty space. A tile picked up and released
        // without moving leaves it false, and no wrong sound follows.
        wrongMove_ = true;
    }
}

// k is the shadow's index and may differ from selected_. The tile is fetched first because
// selected_ is reset further down.
void AlphabetWords::snapOnto(int k) {
    Sprite* tile = tiles_[size_t(selected_)];
    Sprite* shadow = shadows_[size_t(k)];
    wrongMove_ = false;
    drag_.drop();
    tile->setPosition(shadow->getPosition());
    shadow->setVisible(false);
    // This opacity is not Loose, so pickUpTile will not take the tile again.
    tile->setOpacity(Snapped);
    selected_ = -1;
    particles_->ResetParticle(false, shadow->getPosition(), 0);
    // The snapped tile goes back to the row's depth (the one dragged, which
    // is not always tile k when a word repeats a letter).
    tile->setLocalZOrder(15);
    // Each snap uses up one loose tile and one target shadow, so the count reaches displaced_
    // once, on the last tile. Setting whole_ then lets touches on the word make it jiggle.
    if (++placed_ == displaced_) {
        whole_ = true;
        PlayEffect("cheer.mp3");
        particles_->ResetParticle(true, DesignPosition(512, 384), 0.5f);
    }
}

// After a snap selected_ is already -1, so the release only brings the panel and arrows back. A
// tile still held goes back to its home.
void AlphabetWords::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    UI_Show();
    if (selected_ >= 0) {
        tiles_[size_t(selected_)]->setPosition(drag_.home());
        drag_.drop();
        selected_ = -1;
        if (wrongMove_) {
            // Of the four equally likely values, 3 and 1 each play a sound of their own; 0 and 2
            // stay silent, so about half the failed drags make no sound.
            const uint32_t r = engine::arc4random() & 3;
            if (r == 3) PlayEffect("wrong tap.mp3");
            if (r == 1) PlayEffect("wrong tap 2.mp3");
        }
    }
    wrongMove_ = false;
    logDebug("Vec2(POSX*%2.0f,POSY*%2.0f)", touch_.x / POSX(), touch_.y / POSY());
}
