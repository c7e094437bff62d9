// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up a name, dragging it onto its row or resting it over another,
// the hint button that places the next missing name, the reveal of a row
// and the completion.
#include <algorithm>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/body_part_names/BodyPartNames.h"
#include "game/activities/body_part_names/BodyParts.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;
using phase_3::Parts;

namespace {
constexpr int HeldZ = 10, RestZ = 5;
constexpr uint8_t HintFree = 255, HintBlocked = 254, HintDimmed = 150;

// The small box above the finger that must reach a row.
Rect probe(Vec2 touch, float above) { return Rect(touch.x, touch.y + above * POSY(), 10 * POSX(), 10 * POSY()); }
}  // namespace

int BodyPartNames::placedCount() const {
    return int(std::count_if(std::begin(state_), std::end(state_), [](PartState s) { return s != PartState::Free; }));
}

bool BodyPartNames::allPlaced() const {
    return std::all_of(std::begin(state_), std::end(state_), [](PartState s) { return s == PartState::Placed; });
}

bool BodyPartNames::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (background_->getNumberOfRunningActions() > 0) return true;
    if (useHintButton()) return true;
    // Only a name still with the child can be taken: a placed one, or one
    // the hint is flying in, is out of play for good. Where names overlap,
    // the later one in table order is taken.
    const int i = LastHit(labels_, touch_, [this](int i) { return state_[i] == PartState::Free; });
    if (i >= 0) pickUpName(i + 1);
    return true;
}

bool BodyPartNames::useHintButton() {
    if (!hintButton_->getBoundingBox().containsPoint(touch_) || hintButton_->getOpacity() != HintFree ||
        hintButton_->getNumberOfRunningActions() > 0)
        return false;
    // The cool-down: the button counts as busy for 1 s while it wobbles.
    const float s = AverageFit();
    hintButton_->runAction(DelayTime::create(1.0));
    hintButton_->runAction(Sequence::create(ScaleTo::create(0.1, 1.1f * POSX(), 0.9f * POSY()),
                                            ScaleTo::create(0.1, 0.9f * POSX(), 1.1f * POSY()),
                                            ScaleTo::create(0.1, s)));
    TapSound();
    hint_->HideHint();
    anythingPlaced_ = true;

    const PartState* next = std::find(std::begin(state_), std::end(state_), PartState::Free);
    if (next == std::end(state_)) return false;
    const int k = int(next - std::begin(state_)) + 1;
    // From now on the name is the hint's: it cannot be picked up in flight,
    // and the hint's next use goes on to the next row.
    state_[k - 1] = PartState::Arriving;
    Label* label = name(k);
    label->stopAllActions();
    label->runAction(Spawn::create(MoveTo::create(0.4, tile(k, 0)->getPosition()), ScaleTo::create(0.4, 0.0f)));
    // The reveal follows the flight; as an action of the layer it ends with
    // the home button's freeze.
    runAction(Sequence::create(DelayTime::create(0.4), CallFunc::create([this, k] { Hint_Animation(k); })));
    return true;
}

void BodyPartNames::pickUpName(int k) {
    selected_ = k;
    panel()->HideSetting();
    hintButton_->setVisible(false);
    TapSound();
    Label* label = name(k);
    // A name still sliding home from a rejection stops where the finger
    // takes it, so the slide does not pull it away from the finger.
    label->stopAllActions();
    label->setPosition(touch_);
    drag_.pickUp(label, touch_, nameHome(k));
    hint_->HideHint();
    unschedule("Indication");
}

void BodyPartNames::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (selected_ <= 0) return;
    hintButton_->setOpacity(HintBlocked);
    drag_.followFinger(touch_, Vec2(0, 50 * POSY()));
    drag_.piece()->setLocalZOrder(HeldZ);
    unschedule("Wrong_rect_check");
    if (probe(touch_, 50).intersectsRect(targets_[selected_ - 1])) {
        placeName();
        return;
    }
    // Every move re-arms it: it runs only once the finger rests 0.2 s.
    scheduleOnce([this](float) { rejectDropOnWrongPart(); }, 0.2f, "Wrong_rect_check");
}

void BodyPartNames::placeName() {
    const int k = selected_;
    name(k)->setPosition(100000, 100000);
    PlayEffect("put sound.mp3");
    anythingPlaced_ = true;
    hint_->HideHint();
    panel()->ShowSetting();
    hintButton_->setVisible(true);
    unschedule("Indication");
    drag_.drop();
    Hint_Animation(k);
    selected_ = -1;
}

void BodyPartNames::rejectDropOnWrongPart() {
    if (selected_ <= 0) return;
    const Rect rest = probe(touch_, 40);
    for (int i = 0; i < PartCount; ++i) {
        if (i == selected_ - 1 || !rest.intersectsRect(targets_[i])) continue;
        drag_.piece()->runAction(
            Sequence::create(DelayTime::create(0.2), EaseSineOut::create(MoveTo::create(0.15, drag_.home()))));
        PlayEffect("Wrong Tap.mp3");
        endDrag(true);
        return;
    }
}

void BodyPartNames::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    unschedule("Wrong_rect_check");
    if (selected_ > 0) endDrag(false);
}

void BodyPartNames::endDrag(bool slide) {
    Node* label = drag_.piece();
    panel()->ShowSetting();
    hintButton_->setVisible(true);
    hintButton_->setOpacity(HintFree);
    if (!slide) label->setPosition(drag_.home());
    label->setLocalZOrder(RestZ);
    drag_.drop();
    selected_ = -1;
    // The hand comes back only while the child has not yet shown the move.
    if (!anythingPlaced_) scheduleOnce([this](float) { Indication(); }, 0.3f, "Indication");
}

void BodyPartNames::Hint_Animation(int k) {
    const phase_3::Part& part = Parts[k - 1];
    boy_->setAnimation(1, "Happy", false);
    state_[k - 1] = PartState::Placed;
    PlayEffect(part.vocal);
    // The letters turn into view from the left.
    for (int j = 0; j < MaxLetters && tile(k, j); ++j) {
        Sprite* t = tile(k, j);
        t->setScaleX(0);
        letter(k, j)->setScale(1);
        t->runAction(Sequence::create(
            DelayTime::create(0.05 * (j + 1)),
            EaseBackInOut::create(ScaleTo::create(0.1, POSX() * tileFit_[k - 1], POSY() * tileFit_[k - 1]))));
    }
    particles_->ResetParticle(0, Vec2(part.sparkleX, part.sparkleY), 0.25f);
    runAction(Sequence::create(DelayTime::create(part.revealWait), CallFunc::create([this] { Particle_action(); })));
}

// After each reveal the hint button is free again; the first reveal that
// ends with all six rows shown completes the activity, once: reveals still
// running (two names placed within a second) neither repeat the completion
// nor free the dimmed hint button.
void BodyPartNames::Particle_action() {
    if (complete_) return;
    hintButton_->setOpacity(HintFree);
    if (!allPlaced()) return;
    complete_ = true;
    ScaleInOutEffect(panel()->HomeButton);
    completion_->setPosition(DesignPosition(512, 384));
    completion_->resetSystem();
    hintButton_->setOpacity(HintDimmed);
    PlayEffect("particle 2.mp3");
}
