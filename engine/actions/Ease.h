// SPDX-License-Identifier: GPL-3.0-or-later
// Easing curves around an interval action: the inner action runs over the
// same time with its fraction reshaped. Every curve starts exactly at 0
// and ends exactly at 1, so an eased action reaches its end value; back
// and elastic curves overshoot on the way.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class EaseAction : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float fraction) override;
    ActionInterval* getInnerAction() const { return inner_; }

    // The curve itself, for 0 <= t <= 1.
    virtual float ease(float t) const = 0;

protected:
    ActionInterval* inner_ = nullptr;  // retained
};

// Pulls back before it goes (overshoot 1.70158).
class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(ActionInterval* inner) { return engine::create<EaseBackIn>(inner); }
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    EaseAction* reverse() const override;
};

// Goes past the end and comes back.
class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* inner) { return engine::create<EaseBackOut>(inner); }
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    EaseAction* reverse() const override;
};

class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(ActionInterval* inner) { return engine::create<EaseBackInOut>(inner); }
    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    EaseBackInOut* reverse() const override;
};

// Bounces at the start, growing.
class EaseBounceIn : public EaseAction {
public:
    static EaseBounceIn* create(ActionInterval* inner) { return engine::create<EaseBounceIn>(inner); }
    float ease(float t) const override;
    EaseBounceIn* clone() const override;
    EaseAction* reverse() const override;
};

// Lands and bounces, shrinking, like a dropped ball.
class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(ActionInterval* inner) { return engine::create<EaseBounceOut>(inner); }
    float ease(float t) const override;
    EaseBounceOut* clone() const override;
    EaseAction* reverse() const override;
};

// Springs out of the start and into the end; `period` is the length of one
// swing as a share of the time.
class EaseElasticInOut : public EaseAction {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = 0.3f) {
        return engine::create<EaseElasticInOut>(inner, period);
    }
    using EaseAction::init;
    bool init(ActionInterval* inner, float period);
    float ease(float t) const override;
    EaseElasticInOut* clone() const override;
    EaseElasticInOut* reverse() const override;
    float getPeriod() const { return period_; }

private:
    float period_ = 0.3f;
};

class EaseSineIn : public EaseAction {
public:
    static EaseSineIn* create(ActionInterval* inner) { return engine::create<EaseSineIn>(inner); }
    float ease(float t) const override;
    EaseSineIn* clone() const override;
    EaseAction* reverse() const override;
};

class EaseSineOut : public EaseAction {
public:
    static EaseSineOut* create(ActionInterval* inner) { return engine::create<EaseSineOut>(inner); }
    float ease(float t) const override;
    EaseSineOut* clone() const override;
    EaseAction* reverse() const override;
};

}  // namespace engine
