// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up, dragging, snapping into a hole and letting go; popping the
// bubbles and balloons of a burst.
#include "assets/layout/PictureSeating.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/objects_into_shadows/ObjectsIntoShadows.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// A picture snaps when it comes this close to the point just below its
// hole's centre; on release, a wrong hole this close answers with a vocal.
constexpr float SnapDistance = 60, SnapDrop = 30;
constexpr float WrongHoleDistance = 100, WrongHoleDrop = 15;
}  // namespace

bool ObjectsIntoShadows::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    SkeletonAnimation* picture = objects_[current_];
    if (picture->getNumberOfRunningActions() > 0) return false;

    // Nothing is dealt before the first round: round_ then holds no picture.
    const bool onPicture = getNumberOfRunningActions() == 0 && round_[current_] != 0 && !placed_[current_] &&
                           picture->getBoundingBox().containsPoint(touch_);
    if (onPicture) {
        SpeakIfEffects(str_vocal_over_name[round_[current_] - 1]);
        fun_tap_block_sound();
        drag_.pickUp(picture, touch_, restPoint_);
        panel()->HideSetting();
    }

    if (bubblesShown_) {
        const int i = FirstHit(bubbles_, touch_);
        if (i >= 0) {
            bubbles_[i]->setScale(0);
            fun_pop_sound();
        }
    }
    if (balloonsShown_) {
        const int i = FirstHit(balloons_, touch_);
        if (i >= 0) {
            balloons_[i]->setScale(0);
            poppedPosition_ = balloons_[i]->getPosition();
            fun_ballon_pop_sound();
            poppedColour_ = i % 8;
            fun_balloon_pop();
        }
    }
    return true;
}

void ObjectsIntoShadows::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (!drag_.carrying()) return;
    // The picture rides above the finger, so the finger does not hide it.
    const Vec2 at = drag_.follow(touch_, Vec2(0, isIphone5 ? 60 : 0));
    SkeletonAnimation* picture = objects_[current_];
    picture->setLocalZOrder(100);

    for (int k = 0; k < 3; ++k) {
        if (IsNear(*holes_[k], at, SnapDistance, Vec2(0, -SnapDrop)) && picture->getTag() == holes_[k]->getTag()) {
            snapIntoHole(k);
            break;
        }
    }
}

void ObjectsIntoShadows::snapIntoHole(int k) {
    panel()->ShowSetting();
    SkeletonAnimation* picture = objects_[current_];
    picture->setAnimation(1, "Tap", true);
    tapped_ = current_;
    scheduleOnce([this](float) { fun_stop_animation(); }, 0.6f, "fun_stop_animation");
    PlayIfMusic("put.mp3");
    if (current_ == praiseSlot_) fun_correct_vocal();

    Sprite* hole = holes_[k];
    const PictureSeating::Offset seat = PictureSeating::seatOf(round_[current_]);
    picture->setPosition(hole->getPosition() + Vec2(seat.x, seat.y));
    drag_.drop();
    placed_[current_] = true;
    hole->setVisible(false);
    ++current_;

    snapParticles_->setPosition(hole->getPositionX() * POSX(), hole->getPositionY() * POSY());
    snapParticles_->resetSystem();
    PlayEffect("particle 2.mp3");
    scheduleOnce([this](float) { fun_put_block_sound(); }, 0.5f, "fun_put_block_sound");

    if (current_ > 2) {
        finishRound();
        return;
    }
    // The next picture waits a second, busy, then pops up big at the rest
    // point and bounces down to size. The layer presents it, so a tap on
    // home (which stops the layer's actions) also stops the presentation.
    const int next = current_;
    objects_[next]->runAction(DelayTime::create(1.0));
    runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([this, next] {
                                   presentObject(next, POSX() * 1.3f, POSY() * 1.3f);
                                   fun_block_selection_sound();
                               })));
}

void ObjectsIntoShadows::finishRound() {
    current_ = 0;
    runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([] { PlayIfMusic("level complete.mp3"); }),
                               DelayTime::create(0.5), CallFunc::create([this] { fun_particls(); }),
                               DelayTime::create(6.0), CallFunc::create([this] { fun_change_holes(); })));
}

void ObjectsIntoShadows::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    panel()->ShowSetting();
    SkeletonAnimation* picture = objects_[current_];
    if (getNumberOfRunningActions() == 0 && !placed_[current_] && drag_.carrying() && drag_.moved()) {
        ReturnHome(picture, restPoint_, 0.47f);
        runAction(Sequence::create(DelayTime::create(0.4), CallFunc::create([this] { fun_failed_sound(); })));
    }
    // The move home has not stepped yet: the picture is still where it was
    // let go.
    if (drag_.carrying()) {
        for (Sprite* hole : holes_) {
            if (IsNear(*hole, picture->getPosition(), WrongHoleDistance, Vec2(0, -WrongHoleDrop)) &&
                picture->getTag() != hole->getTag())
                fun_incorrect_vocal();
        }
    }
    if (picture->getBoundingBox().containsPoint(touch_)) HoldAllInputOff(this, 0.4f);
    drag_.drop();
}
