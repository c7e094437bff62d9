// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up a loose letter, placing it on a faint letter of its character
// while it moves, letting it go; taps on the whole name, the instrument and
// the arrows.
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/musical_instruments/MusicalInstruments.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/LetterTiles.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Turns the child's touches into dragging, placing and tapping on the instrument page. A touch
// that begins picks a loose letter, and each move carries it until placeOn fixes it on a matching
// faint letter; lifting the finger sooner sends it home. selected_ links these steps and is -1
// when no letter is held. Opacity carries state: a loose letter goes from 255 to 0 once placed,
// its faint letter rises to 255, and the instrument takes taps only at exactly 255. Actions
// running on background_ serve as a busy flag that turns new touches away.
float fit() { return (POSX() + POSY()) / 2; }

// The instrument (or the whole name) takes no tap for 3 s after one.
void lockFor3s(Node* instrument) {
    // The eye cannot tell 253 from 255, but the tap tests ask for exactly 255, so this slight dip
    // is the lock and the fade back releases it.
    instrument->setOpacity(253);
    instrument->runAction(FadeTo::create(3.0, 255));
}

// Visibility is switched and opacity left alone, because tapArrow reads the opacity to decide
// whether an arrow may be used.
void showArrows(Sprite* next, Sprite* previous, bool shown) {
    next->setVisible(shown);
    previous->setVisible(shown);
}
}  // namespace

bool MusicalInstruments::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // While a sound or a delay runs on background_ the touch is claimed but does nothing.
    if (background_->getNumberOfRunningActions() > 0) return true;
    for (int j = 0; j < letterCount(); ++j) {
        Label* loose = loose_[size_t(j)];
        if (!loose) continue;  // a space
        if (loose->getBoundingBox().containsPoint(touch_) && loose->getOpacity() == 255 &&
            loose->getNumberOfRunningActions() == 0) {
            // The scan goes on: of overlapping letters the last is taken.
            TapSound();
            // The letter must be at rest to get here, so the position handed over below is its
            // resting place and not a point on its glide home.
            selected_ = j;
            drag_.pickUp(loose, touch_, loose->getPosition());
            PlayEffect(LetterSound(loose->getTag()));
        } else if (faint_[size_t(j)]->getBoundingBox().containsPoint(touch_) && loose->getOpacity() == 0 && whole_ &&
                   instrument_->getOpacity() == 255) {
            // Reached when the name is whole. The lock drops the instrument's opacity below 255,
            // so a second letter under the same finger cannot start the word again.
            lockFor3s(instrument_);
            WordVocal();
            background_->runAction(DelayTime::create(2.5));
            for (Label* faint : faint_)
                faint->runAction(Sequence::create(ScaleTo::create(0.2, 1.1f * POSX(), 1.1f * POSY()),
                                                  ScaleTo::create(0.2, POSX(), POSY())));
        }
    }
    // The first of the three to answer ends the chain: the instrument comes before the arrows, and
    // the next arrow before the previous one.
    if (!tapInstrument() && !tapArrow(next_, +1)) tapArrow(previous_, -1);
    return true;
}

bool MusicalInstruments::tapInstrument() {
    if (!instrument_->getBoundingBox().containsPoint(touch_) || instrument_->getOpacity() != 255) return false;
    lockFor3s(instrument_);
    idle_.stop();
    // Cleared before next_zoom, which celebrates only when the instrument has been tapped and the
    // name said.
    waitingForTap_ = false;
    next_zoom();

    static const char* const Animations[3] = {"Tap", "Tap_2", "Tap_3"};
    const std::string animation = Animations[nextTap_ - 1];
    // With which_ 4 and nextTap_ 2 this gives p1_Obj4_tap2.mp3, to go with the animation Tap_2.
    const std::string sound = "p1_Obj" + std::to_string(which_) + "_tap" + std::to_string(nextTap_) + ".mp3";
    for (SkeletonAnimation* node : {instrument_, shadow_}) {
        // The animation is set once and queued once, so it plays twice, on instrument and shadow
        // alike. The sound is doubled to match, and the waiting vocal is due after 2 * duration: 3
        // s for an animation of 1.5 s.
        node->setAnimation(1, animation, false);
        node->addAnimation(1, animation, false);
    }
    const float duration = GetAnimationDuration(instrument_, animation);
    background_->runAction(
        Sequence::create(SoundAction::create(sound, duration, 1), SoundAction::create(sound, duration, 1)));
    scheduleOnce([this](float) { IdleModeSound(); }, 2 * duration, "IdleModeSound");
    // Runs 1, 2, 3 and back to 1, which keeps nextTap_ - 1 inside Animations.
    nextTap_ = nextTap_ % 3 + 1;
    for (SkeletonAnimation* node : {instrument_, shadow_}) node->addAnimation(1, "Idle_EB", true);
    return true;
}

bool MusicalInstruments::tapArrow(Sprite* arrow, int step) {
    // An arrow at opacity 150 or less counts as switched off.
    if (!arrow->getBoundingBox().containsPoint(touch_) || arrow->getOpacity() < 151) return false;
    background_->stopAllActions();
    // Far longer than the half second to the page change, so onTouchesBegan turns away further
    // touches until then.
    background_->runAction(DelayTime::create(500));
    Audio::instance().stopAllEffects();
    // No waiting vocal may start on the way out, nor outlive the page.
    unschedule("IdleModeSound");
    idle_.stop();
    // The endless pulse has to stop first, or it and the tap's own scaling would both set the
    // arrow's scale.
    arrow->stopActionByTag(NextPulseTag);
    arrow->runAction(Sequence::create(ScaleTo::create(0.2, 1.1f * fit()), ScaleTo::create(0.2, fit())));
    TapSound();
    DisableTouch();
    P2_WhichObject = which_ + step;
    logDebug("which object %d", P2_WhichObject);
    // The arrow's swell and return take 0.4 s, so they finish before the page changes.
    scheduleOnce([this](float) { ViewRedirect(); }, 0.5f, "ViewRedirect");
    return true;
}

void MusicalInstruments::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (selected_ < 0) return;
    Label* letter = loose_[size_t(selected_)];
    if (letter->getOpacity() != 255) return;
    letter->setLocalZOrder(20);
    drag_.followFinger(touch_, Vec2(0, 20 * POSY()));
    panel()->HideSetting();
    showArrows(next_, previous_, false);
    for (int i = 0; i < letterCount(); ++i) {
        Label* faint = faint_[size_t(i)];
        // Tags stand for characters, so where a character occurs twice either loose copy fits
        // either place. A faint letter at 255 is already filled and is passed over. With POSY() at
        // 1, a distance of 39 places the letter and 40 does not.
        if (letter->getPosition().distance(faint->getPosition()) < 40 * POSY() && letter->getTag() == faint->getTag() &&
            faint->getOpacity() != 255) {
            placeOn(i);
            // The letter is placed: nothing more to test for it.
            return;
        }
    }
}

void MusicalInstruments::placeOn(int i) {
    Label* letter = loose_[size_t(selected_)];
    Label* faint = faint_[size_t(i)];
    letter->setPosition(faint->getPosition());
    letter->setLocalZOrder(1);
    letter->setOpacity(0);
    faint->setOpacity(255);
    // Ends the drag from inside the move, so the onTouchesEnded that follows finds no selection
    // and does not send the letter home.
    selected_ = -1;
    drag_.drop();
    particles_->ResetParticle(false, faint->getPosition(), 0.02f);
    ++placed_;
    panel()->ShowSetting();
    showArrows(next_, previous_, true);
    scheduleOnce([this](float) { ViewComplete(); }, 0.2f, "ViewComplete");
}

void MusicalInstruments::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    logDebug("Vec2(POSX*%2.0f,POSY*%2.0f)", touch_.x / POSX(), touch_.y / POSY());
    panel()->ShowSetting();
    // Done before the selection test, so the arrows hidden by a drag return even when the letter
    // has already been placed.
    showArrows(next_, previous_, true);
    if (selected_ < 0) return;
    Label* letter = loose_[size_t(selected_)];
    if (letter->getOpacity() == 255)
        letter->runAction(Sequence::create(MoveTo::create(0.2, drag_.home()), ZorderLocal::create(1)));
    // Cleared only after drag_.home() has been read for the glide. The letter keeps its raised
    // order until it lands, then drops to 1.
    selected_ = -1;
    drag_.drop();
}
