// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging a food onto its shadow on the bread, the bread to the animal's
// mouth, and the feeding that leads to the next animal.
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/feed_the_animals/FeedTheAnimals.h"
#include "game/activities/feed_the_animals/FoodAnimal.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
float averageFit() { return (POSX() + POSY()) / 2; }

// The bread looks smaller the further back (higher) it is dragged.
float perspective(float breadY) {
    // At a POSY() of 1 the bread keeps full size up to y 200, then loses 0.003 per unit: at 300
    // the result is 0.7, at 388 it is 0.436. Above 388 it drops at once to the fixed 0.3.
    if (breadY > 388 * POSY()) return 0.3f;
    if (breadY > 200 * POSY()) return 1 - 0.003f * (breadY - 200 * POSY());
    return 1;
}
}  // namespace

bool FeedTheAnimals::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // One thing in the hand at a time.
    if (selected_ != 0 || breadHeld_) return true;
    // A negative index means no food was hit. selected_ holds the food's number, index plus one,
    // so that 0 can stand for an empty hand: a hit on index 2 gives 3, and array lookups subtract
    // the one again.
    const int i = LastHit(foodItems_, touch_);
    if (i >= 0) {
        selected_ = i + 1;
        food_.pickUp(useItems_[i], touch_, foodItems_[i]->getPosition());
        TapSound();
    }
    // The bread can be lifted before its foods are complete; the refusal in onTouchesMoved and the
    // count in onTouchesEnded deal with bread offered too early.
    if (bread_->getBoundingBox().containsPoint(touch_)) {
        TapSound();
        breadHeld_ = true;
    }
    return true;
}

void FeedTheAnimals::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (selected_ != 0) {
        panel()->HideSetting();
        // The panel picture gives way to the carried copy on the first move, not on the touch, so
        // a plain tap changes nothing on the panel. dropFood swaps the two back.
        foodItems_[selected_ - 1]->setVisible(false);
        useItems_[selected_ - 1]->setVisible(true);
        food_.followFinger(touch_, Vec2(0, 40 * POSY()));
    }
    if (!breadHeld_) return;
    panel()->HideSetting();
    hand_->setVisible(false);
    // Position comes first, because the scale is worked out from the bread's new height, and the
    // mouth test below needs the bounding box that results from both.
    bread_->setPosition(touch_.x, touch_.y + 10 * POSY());
    dragScale_ = perspective(bread_->getPositionY());
    bread_->setScale(dragScale_ * averageFit());

    // Unfinished bread held at the mouth is refused. Clearing refusalArmed_ keeps the following
    // move events from restarting the animation; manage_anim_call sets it again after 2 seconds.
    // Finished bread skips this, and so does an animal without a mouth target.
    if (mouth_ && refusalArmed_ && !breadReady_ && bread_->getBoundingBox().intersectsRect(mouth_->getBoundingBox())) {
        animal_->setAnimation(1, kind_->refusal, false);
        animal_->addAnimation(1, kind_->idle, true);
        refusalArmed_ = false;
        scheduleOnce([this](float) { manage_anim_call(); }, 2, "manage_anim_call");
    }
}

void FeedTheAnimals::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    panel()->ShowSetting();
    if (breadHeld_) {
        breadHeld_ = false;
        // Measured before breadToRest, which moves the bread away and would spoil the test.
        const bool atMouth = mouth_ && bread_->getBoundingBox().intersectsRect(mouth_->getBoundingBox());
        if (atMouth && placed_ == k_ + 2) {
            feed();
        } else {
            breadToRest();
            // Animal 1 on the stage of three foods (k_ is 1, and 1 + 2 = 3) also sulks when
            // unfinished bread is let go at its mouth. The animations are added behind what track
            // 1 already plays, so a running refusal is not cut off.
            if (atMouth && animal == 1 && k_ == 1) {
                animal_->addAnimation(1, "ignore_food_sad", false);
                animal_->addAnimation(1, "idle", true);
            }
        }
    } else {
        breadToRest();
    }
    if (selected_ != 0) dropFood();
}

// Undoes both effects of a drag, the move and the shrinking by height, in one step without an
// action.
void FeedTheAnimals::breadToRest() {
    bread_->setScale(averageFit());
    bread_->setPosition(breadRest_);
}

void FeedTheAnimals::dropFood() {
    Sprite* use = useItems_[selected_ - 1];
    // Only a food that was carried is judged: a tap on the panel leaves the
    // copy where an earlier drag left it, and that says nothing.
    if (food_.moved() && use->getBoundingBox().intersectsRect(dropZone_->getBoundingBox())) {
        int slot = -1;
        // A shadow's tag is the number of the food it wants, and a visible shadow is a slot still
        // empty. With food 4 in hand, a visible shadow tagged 4 at index 1 gives slot 1. A food
        // whose shadow is already filled finds none and counts as wrong. The drop has to touch the
        // common drop zone, not the matching shadow itself.
        for (int s = 0; s < Foods && slot < 0; ++s)
            if (shadows_[s]->getTag() == selected_ && shadows_[s]->isVisible()) slot = s;
        if (slot >= 0)
            placeOnSlot(slot);
        else
            scheduleOnce([this](float) { wrong_appri(); }, 0, "wrong_appri");
    }
    // Right, wrong or missed, the food returns to the panel and can be picked again. selected_ is
    // cleared last because the lines before it still use it as an index.
    use->setVisible(false);
    foodItems_[selected_ - 1]->setVisible(true);
    food_.drop();
    selected_ = 0;
}

void FeedTheAnimals::placeOnSlot(int slot) {
    PlayEffect("food put in shadow.mp3");
    smallFoods_[slot]->setVisible(true);
    // Hiding the shadow also marks the slot as filled for dropFood's search.
    shadows_[slot]->setVisible(false);
    putParticles_->setPosition(shadows_[slot]->getPosition());
    putParticles_->resetSystem();
    PlayEffect("particle 1.mp3");
    scheduleOnce([this](float) { correct_appri(); }, 0, "correct_appri");
    ++placed_;
    // With k_ at 1 the first two foods stop here and the third goes on to finish the bread.
    if (placed_ != k_ + 2) return;
    bread_->runAction(Sequence::create(DelayTime::create(1), RotateTo::create(0.1, -5), RotateTo::create(0.1, 0),
                                       RotateTo::create(0.1, 5), RotateTo::create(0.1, 0)));
    // Set at once, not after the wobble, so the refusal is off as soon as the last food lies on
    // the bread.
    breadReady_ = true;
    hand_->setVisible(true);
}

// Runs only from onTouchesEnded, after it has found mouth_ and the full count of foods; kind_ must
// be set, as it is read without a check.
void FeedTheAnimals::feed() {
    const Vec2 eatingPoint = DesignPosition(kind_->eatingPoint.x, kind_->eatingPoint.y);
    // Stopped first, so that no random expression breaks into the eating.
    unschedule("randomExpression");
    eatingParticles_->setPosition(eatingPoint);
    eatingParticles_->resetSystem();
    PlayEffect("eating.mp3");

    // setAnimation replaces whatever track 1 plays; the two added after it wait their turn, so the
    // animal eats once, is happy once and then idles in a loop.
    animal_->setAnimation(1, kind_->eating, false);
    animal_->addAnimation(1, "happy", false);
    animal_->addAnimation(1, kind_->idle, true);

    // JumpBy takes an offset, hence the subtraction: from (400, 300) to an eating point of (500,
    // 420) it is (100, 120). The bread shrinks to nothing as it arrives.
    bread_->runAction(Spawn::create(JumpBy::create(0.5, eatingPoint - bread_->getPosition(), 50 * POSY(), 1),
                                    ScaleTo::create(0.5, 0)));
    plate_->runAction(
        Sequence::create(DelayTime::create(4), MoveTo::create(0.5, Vec2(1500 * POSX(), 189 * POSY() - 20))));
    animal_->runAction(Sequence::create(DelayTime::create(kind_->walkAwayDelay),
                                        MoveTo::create(0.7, Vec2(739 * POSX(), -700 * POSY()))));

    DisableTouch();
    // The new scene comes after 5 seconds. The plate is gone by 4.5, and an animal's walkAwayDelay
    // plus its 0.7 second exit must also stay below 5 for the exit to be seen whole.
    scheduleOnce([this](float) { redirect(); }, 5, "redirect");

    completeParticles_->resetSystem();
    PlayEffect("particle 2.mp3");
    doneParticles_->resetSystem();
}
