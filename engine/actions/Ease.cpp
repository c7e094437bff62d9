// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Reshapes the pace of an inner interval action. Each update puts the fraction through the
// subclass's curve and hands the result to the inner action, which does the visible work. Start
// and stop are passed on too, and the reference taken in init is given back by the destructor.
// init has to succeed first, because start, stop and update use inner_ without a check. Clones and
// reverses wrap a clone or reverse of the inner action.
constexpr float Overshoot = 1.70158f;
// The in-out curve overshoots by the same amount as the one-sided ones.
constexpr float InOutOvershoot = Overshoot * 1.525f;
constexpr float HalfPi = std::numbers::pi_v<float> / 2;

// Four parabolas that meet at height 1, where the ball touches the ground. 7.5625 is 2.75 squared,
// so the first arc reaches 1 exactly at t = 1 / 2.75. Each later arc is centred by its subtraction
// and dips to its added constant: t = 0.5 falls in the second and gives about 0.766.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// A null action fails before anything is retained. That is how the reverse of an eased MoveTo is
// turned down, since MoveTo::reverse returns null.
bool EaseAction::init(ActionInterval* inner) {
    ENGINE_ASSERT(inner != nullptr, "ease: null action");
    if (!inner) return false;
    inner->retain();
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

EaseAction::~EaseAction() {
    if (inner_) inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float fraction) {
    // The ends are passed on untouched: float curves miss 1 by a hair.
    inner_->update(fraction == 0 || fraction == 1 ? fraction : ease(fraction));
}

// Below zero until t is about 0.63, and lowest near t = 0.42 at about -0.1, so the inner action
// must accept fractions outside 0 to 1.
float EaseBackIn::ease(float t) const { return t * t * ((Overshoot + 1) * t - Overshoot); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }
// Playing an ease-in backwards gives 1 - ease(1 - t), which is the matching ease-out, so the
// reversed action retraces the same motion.
EaseAction* EaseBackIn::reverse() const { return EaseBackOut::create(inner_->reverse()); }

float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((Overshoot + 1) * t + Overshoot) + 1;
}
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
EaseAction* EaseBackOut::reverse() const { return EaseBackIn::create(inner_->reverse()); }

// Each half is a back curve squeezed into half the time and half the height; both give 0.5 at t =
// 0.5, so the join has no jump.
float EaseBackInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return t * t * ((InOutOvershoot + 1) * t - InOutOvershoot) / 2;
    t -= 2;
    return t * t * ((InOutOvershoot + 1) * t + InOutOvershoot) / 2 + 1;
}
EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }
EaseBackInOut* EaseBackInOut::reverse() const { return create(inner_->reverse()); }

float EaseBounceIn::ease(float t) const { return 1 - bounceOut(1 - t); }
EaseBounceIn* EaseBounceIn::clone() const { return create(inner_->clone()); }
EaseAction* EaseBounceIn::reverse() const { return EaseBounceOut::create(inner_->reverse()); }

float EaseBounceOut::ease(float t) const { return bounceOut(t); }
EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }
EaseAction* EaseBounceOut::reverse() const { return EaseBounceIn::create(inner_->reverse()); }

bool EaseElasticInOut::init(ActionInterval* inner, float period) {
    // A period of 0 would divide by zero; it means "the usual spring".
    period_ = period > 0 ? period : 0.3f;
    return EaseAction::init(inner);
}

// After rescaling, t runs from -1 to 1 and the swing grows up to 0, then dies away. The shift of a
// quarter period puts the sine at -1 there, so both branches give 0.5 at the middle.
float EaseElasticInOut::ease(float t) const {
    const float shift = period_ / 4;
    const float angular = 2 * std::numbers::pi_v<float> / period_;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - shift) * angular);
    return 0.5f * std::pow(2.0f, -10 * t) * std::sin((t - shift) * angular) + 1;
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(inner_->clone(), period_); }
EaseElasticInOut* EaseElasticInOut::reverse() const { return create(inner_->reverse(), period_); }

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * HalfPi); }
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }
EaseAction* EaseSineIn::reverse() const { return EaseSineOut::create(inner_->reverse()); }

float EaseSineOut::ease(float t) const { return std::sin(t * HalfPi); }
EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }
EaseAction* EaseSineOut::reverse() const { return EaseSineIn::create(inner_->reverse()); }

}  // namespace engine
