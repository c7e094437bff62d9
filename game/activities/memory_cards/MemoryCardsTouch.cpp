// SPDX-License-Identifier: GPL-3.0-or-later
// Picking the cards and judging the pairs. A touch on a covered card
// uncovers it; the first becomes the first pick, and once the finger that
// picked it has lifted, the next touch that opens another card in play makes
// it the second pick when it lifts, judged half a second later.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/activities/memory_cards/MemoryCards.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Opacity marks a card's state: in play, or matched (open for good).
constexpr uint8_t InPlay = 255, Matched = 254;

std::string flagImage(int picture, bool open) {
    return "MatchMission_Flag" + std::to_string(picture) + (open ? "_2.png" : "_1.png");
}
}  // namespace

bool MemoryCards::inPlay(int n) const { return objects_[n]->getOpacity() == InPlay; }

int MemoryCards::cardUnder(Vec2 point) const {
    for (int n = 1; n <= cards_; ++n)
        if (inPlay(n) && objects_[n]->getBoundingBox().containsPoint(point)) return n;
    return 0;
}

bool MemoryCards::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    firstPickTouch_ = false;
    secondPickTouch_ = 0;
    for (int n = 1; n <= cards_; ++n) {
        if (!flags_[n]->getBoundingBox().containsPoint(touch_)) continue;
        for (int m = 1; m <= cards_; ++m) {
            if (!inPlay(m) || !objects_[m]->getBoundingBox().containsPoint(touch_)) continue;
            logDebug("IIII %d", m);
            // The open first card touched again: its lift arms it again.
            if (m == firstPick()) {
                pickArmed_ = false;
                firstPickTouch_ = true;
                return true;
            }
        }
        flags_[n]->setTexture(flagImage(picture(n), true));
        if (flags_[n]->getOpacity() == InPlay) PlayEffect("open.mp3");
        if (firstPick() == 0) {
            const int first = cardUnder(touch_);
            if (first != 0) {
                pairing_.tap(first - 1);
                firstPickTouch_ = true;
            }
            if (flags_[n]->getOpacity() == InPlay) PlayEffect("close.mp3");
            return true;
        }
        // The card this touch opened is its second pick, wherever it lifts.
        if (pickArmed_ && secondPick_ == 0 && secondPickTouch_ == 0) secondPickTouch_ = cardUnder(touch_);
    }
    return true;
}

void MemoryCards::onTouchesMoved(Touch* touch, InputEvent*) { touch_ = convertToNodeSpace(touch->getLocation()); }

void MemoryCards::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // Only the finger that made the first pick arms it, and only the finger
    // that opened a second card picks it, wherever each lifts; with no first
    // pick, or a pair waiting for its check, a lift is nothing.
    if (firstPickTouch_) {
        firstPickTouch_ = false;
        pickArmed_ = firstPick() != 0;
    } else if (pickArmed_ && secondPick_ == 0 && secondPickTouch_ != 0) {
        pickArmed_ = false;
        secondPick_ = secondPickTouch_;
        scheduleOnce([this](float) { CHeck_Match(); }, 0.5f, "CHeck_Match");
    }
    secondPickTouch_ = 0;
    logDebug("X==%f ,%f", touch_.x, touch_.y);
}

void MemoryCards::CHeck_Match() {
    // Every card in play covers again at once, with one sound for them all:
    // a copy each, at one instant, would sum to a harsh burst.
    for (int n = 1; n <= cards_; ++n)
        if (flags_[n]->getOpacity() == InPlay) flags_[n]->setTexture(flagImage(picture(n), false));
    PlayEffect("close.mp3");
    const int first = firstPick();
    const bool match = pairing_.tap(secondPick_ - 1) == TapPairing::Result::Match;
    const int pair = picture(first);
    // Every pair number is looked at in turn: each one the two cards are not
    // may draw a wrong vocal, which a right pair's praise then silences.
    for (int k = 1; k <= cards_ / 2; ++k) {
        if (match && k == pair)
            matchPair(k);
        else
            wrongAnswer();
    }
    logDebug("Current =%d  Last=%d", secondPick_, first);
    pickArmed_ = false;
    secondPick_ = 0;

    bool all = true;
    for (int n = 1; n <= cards_; ++n) all = all && objects_[n]->getOpacity() == Matched;
    if (all) Completion();
}

void MemoryCards::matchPair(int k) {
    Sprite* a = objects_[k];
    Sprite* b = objects_[k + cards_ / 2];
    for (int n = 1; n <= cards_; ++n) {
        const Vec2 at = flags_[n]->getPosition();
        if (at == a->getPosition() || at == b->getPosition()) {
            flags_[n]->setTexture(flagImage(picture(n), true));
            flags_[n]->setOpacity(Matched);
        }
    }
    for (int i = 0; i < cards_; ++i) {
        const Vec2 at = bricks_[i]->getPosition();
        if (at.distance(a->getPosition()) == 0 || at.distance(b->getPosition()) == 0) bricks_[i]->setVisible(false);
    }
    Play_Vocal();
    bursts_[0]->setPosition(a->getPosition());
    bursts_[1]->setPosition(b->getPosition());
    bursts_[0]->resetSystem();
    bursts_[1]->resetSystem();
    PlayEffect("particle 1.mp3");
    for (Sprite* card : {a, b}) {
        card->setVisible(false);
        card->setOpacity(Matched);
    }
}
