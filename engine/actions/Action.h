// SPDX-License-Identifier: GPL-3.0-or-later
// Timed actions run on nodes by the action manager.
//
// Time is the director's clock in seconds, kept in double precision so long
// repeats stay exact. An interval action maps its elapsed time to a fraction
// 0..1 and calls update(fraction); a zero-duration action starts, updates to
// 1 and stops in the same step. User-defined actions derive from
// ActionInterval (or ActionInstant) and override startWithTarget, update,
// stop, clone and reverse.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int InvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    // Applies the action at a fraction 0..1 of its time.
    virtual void update(float fraction) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = InvalidTag;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;
    // Applies the action `time` seconds after its start, as a sequence,
    // spawn or repeat drives the actions it holds: by fraction of the
    // duration here; those holding others go by time, so nested repeats
    // stay exact.
    virtual void updateTime(double time);

protected:
    double duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double duration);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    double elapsed_ = 0;
    bool firstStep_ = true;
};

// Zero-duration action: does its work in update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

private:
    bool done_ = false;
};

}  // namespace engine
