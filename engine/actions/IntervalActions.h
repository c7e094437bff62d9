// SPDX-License-Identifier: GPL-3.0-or-later
// Actions that take time: moves, scales, turns, fades, tints, jumps, delays,
// one-image animations, and the actions that combine others (sequence,
// spawn, repeat, repeat forever, speed).
//
// "By" moves add up: two moves running on one node at once (a drift and a
// bob) both show, and a move-to picks up what the others did. Rotation is
// in degrees, positive clockwise, like the node's own. Every action has a
// static create(...) returning an autoreleased object (null when the
// arguments are unusable), clone(), and reverse() where a reverse exists;
// a "to" action has none and asserts.
//
// Combining actions keep their clock in double precision and drive their
// children by time, so a sequence hands a child's leftover time to the next
// child in the same step, and a repeat of 4294967295 loops stays exact.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// -- Moves

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, Vec2 delta) { return engine::create<MoveBy>(duration, delta); }
    bool init(double duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    // Where the move puts the node at a fraction, before other moves.
    virtual Vec2 positionAt(float fraction) const;
    Vec2 delta_, start_;

private:
    Vec2 previous_, shift_;  // shift_: what other moves added meanwhile
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, Vec2 position) { return engine::create<MoveTo>(duration, position); }
    bool init(double duration, Vec2 position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

protected:
    // Counted back from the end, so the last step lands exactly on it.
    Vec2 positionAt(float fraction) const override;

private:
    Vec2 end_;
};

// Jumps `jumps` times with the given height while moving by delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, Vec2 delta, float height, int jumps) {
        return engine::create<JumpBy>(duration, delta, height, jumps);
    }
    bool init(double duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    Vec2 delta_, start_, previous_, shift_;
    float height_ = 0;
    int jumps_ = 1;
};

// -- Scales

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale) { return engine::create<ScaleTo>(duration, scale, scale); }
    static ScaleTo* create(double duration, float sx, float sy) { return engine::create<ScaleTo>(duration, sx, sy); }
    bool init(double duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor) { return engine::create<ScaleBy>(duration, factor, factor); }
    static ScaleBy* create(double duration, float fx, float fy) { return engine::create<ScaleBy>(duration, fx, fy); }
    bool init(double duration, float fx, float fy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

// -- Rotations

// Turns the short way round to the given angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees) { return engine::create<RotateTo>(duration, degrees); }
    bool init(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    float angle_ = 0, start_ = 0, end_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float degrees) { return engine::create<RotateBy>(duration, degrees); }
    bool init(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float turn_ = 0, start_ = 0;
};

// -- Opacity and colour

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, uint8_t opacity) { return engine::create<FadeTo>(duration, opacity); }
    bool init(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    uint8_t start_ = 255, end_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration) { return engine::create<FadeIn>(duration); }
    bool init(double duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration) { return engine::create<FadeOut>(duration); }
    bool init(double duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, Color3B color) { return engine::create<TintTo>(duration, color); }
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b) {
        return engine::create<TintTo>(duration, Color3B{r, g, b});
    }
    bool init(double duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    Color3B start_, end_;
};

// -- Waiting and images

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration) { return engine::create<DelayTime>(duration); }
    bool init(double duration) { return initWithDuration(duration); }
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Shows image files on a Sprite one after the other, each for the same
// time; the last one stays when the animation ends.
class Animate : public ActionInterval {
public:
    static Animate* create(std::vector<std::string> files, double secondsPerFrame) {
        return engine::create<Animate>(std::move(files), secondsPerFrame);
    }
    // One image shown for `duration` seconds (it switches at the start).
    static Animate* createWithImage(const std::string& file, double duration) { return create({file}, duration); }
    bool init(std::vector<std::string> files, double secondsPerFrame);
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    Animate* clone() const override;
    Animate* reverse() const override;
    const std::vector<std::string>& getFiles() const { return files_; }

private:
    std::vector<std::string> files_;
    double secondsPerFrame_ = 0;
    int shown_ = -1;
};

// -- Combining actions

// Base of the actions that hold others: steps in double precision and
// drives its children by time rather than by a float fraction.
class CompositeAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    void update(float fraction) override;
    void updateTime(double time) override = 0;

protected:
    // False once stopped, also from inside a child's update (a closure that
    // stops its node's actions): the walk over the children must end then.
    bool active_ = false;

private:
    bool stepping_ = false;
};

// Runs actions one after the other.
class Sequence : public CompositeAction {
public:
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return engine::create<Sequence>(actions); }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateTime(double time) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> ends_;                // end time of each action
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public CompositeAction {
public:
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return engine::create<Spawn>(actions); }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateTime(double time) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row (4294967295 is a valid count).
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteTimeAction* action, uint32_t times) { return engine::create<Repeat>(action, times); }
    bool init(FiniteTimeAction* action, uint32_t times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void updateTime(double time) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    uint32_t times_ = 0;
    uint64_t loopsDone_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until stopped; time left over at the end
// of one loop goes into the next, so the loops never drift from the clock.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action) { return engine::create<RepeatForever>(action); }
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    // Has no fraction of its own: it only steps.
    void update(float) override {}
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    double loopTime_ = 0;
    bool active_ = false;  // as in CompositeAction
};

// Runs an action faster (factor > 1) or slower (< 1) than the clock.
class Speed : public Action {
public:
    static Speed* create(Action* action, double speed) { return engine::create<Speed>(action, speed); }
    bool init(Action* action, double speed);
    ~Speed() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    void update(float fraction) override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;
    double getSpeed() const { return speed_; }
    void setSpeed(double speed) { speed_ = speed; }
    Action* getInnerAction() const { return inner_; }

private:
    Action* inner_ = nullptr;  // retained
    double speed_ = 1;
};

}  // namespace engine
