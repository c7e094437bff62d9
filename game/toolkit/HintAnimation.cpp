// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/HintAnimation.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFit.h"

using namespace engine;

// Drives one hand sprite, created transparent and parked far outside the screen, that is reused
// from hint to hint.
bool HintAnimation::init() {
    if (!Layer::init()) return false;
    hand_ = Sprite::create("Common_Indication_Hand.png");
    hand_->setScale((POSX() + POSY()) / 2);
    hand_->setPosition(1000000, 1000000);
    hand_->setOpacity(0);
    addChild(hand_);
    return true;
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int times,
                                        int seconds) {
    // The fingertip is at the hand's left: shift it onto the points.
    Vec2 from(fromX + 50 * POSX(), fromY), to(toX + 50 * POSX(), toY);
    hand_->stopAllActions();
    hand_->setRotation(static_cast<float>(rotation_));
    hand_->setPosition(from);
    // Hidden before the jump back, so the hand is seen only while it slides towards the target.
    auto* loop = Sequence::create(MoveTo::create(static_cast<float>(seconds), to), Hide::create(),
                                  MoveTo::create(0, from), DelayTime::create(0.2), Show::create());
    // The transparent hand left by init or HideHint waits out the delay unseen at its start. With
    // delay 1, times 2 and seconds 1 the run takes 1 + 2 * (1 + 0.2) = 3.4 s, then parks the hand.
    hand_->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                      Repeat::create(loop, static_cast<uint32_t>(times)),
                                      Place::create({10000, 10000})));
}

void HintAnimation::HideHint() {
    // Stopped first, since a running slide would move the hand back.
    hand_->stopAllActions();
    hand_->setPosition(10000, 100000);
    hand_->setOpacity(0);
}
