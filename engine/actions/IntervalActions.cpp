// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// The clock's own margin: sums of frame steps never land exactly on a
// duration (60 x 1/60 is not 1.0 in binary).
constexpr double TimeEpsilon = 1e-9;

// Rounds to the nearest whole number, so 127.5 becomes 128. The clamp is needed because an
// overshooting ease can carry a fade past 255, and a bare cast would turn 260 into 4.
uint8_t toByte(float value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

template <class T>
T* retained(T* action) {
    if (action) action->retain();
    return action;
}

// Takes no reference to the clones; the sequence or spawn built from them retains them in its
// init.
template <class T>
std::vector<FiniteTimeAction*> cloneAll(const std::vector<T*>& actions) {
    std::vector<FiniteTimeAction*> clones;
    for (const T* action : actions) clones.push_back(action->clone());
    return clones;
}

// Every child present and retained, or none: a null child means its own
// create failed, which is the caller's mistake.
bool adoptChildren(const std::vector<FiniteTimeAction*>& given, std::vector<FiniteTimeAction*>& into) {
    bool allPresent = std::none_of(given.begin(), given.end(), [](FiniteTimeAction* a) { return a == nullptr; });
    ENGINE_ASSERT(allPresent, "actions: a null action in a sequence or spawn");
    if (!allPresent) return false;
    for (FiniteTimeAction* action : given) into.push_back(retained(action));
    return true;
}

// Clearing the list afterwards means no released pointer stays behind in it.
void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
    actions.clear();
}
}  // namespace

// -- MoveBy / MoveTo

bool MoveBy::init(double duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// The start is read here rather than in init, so the same action can run again from wherever the
// node is by then.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    shift_ = {};
}

Vec2 MoveBy::positionAt(float fraction) const { return start_ + delta_ * fraction; }

void MoveBy::update(float fraction) {
    if (!target_) return;
    // Whatever moved the node since the last update is kept as an offset, so two moves on one node
    // add up. With a start of 0 and a delta of 10, the halfway update writes 5; if something else
    // then moves the node to 8, shift_ becomes 3 and the move ends at 13.
    shift_ += target_->getPosition() - previous_;
    Vec2 position = positionAt(fraction) + shift_;
    target_->setPosition(position);
    previous_ = position;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

bool MoveTo::init(double duration, Vec2 position) {
    end_ = position;
    // The delta stays zero until startWithTarget knows where the node is.
    return MoveBy::init(duration, {});
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, so the MoveBy start has to run first.
    delta_ = end_ - start_;
}

// Counts back from the end, so fraction 1 gives end_ exactly; adding a rounded difference to the
// start could miss it slightly.
Vec2 MoveTo::positionAt(float fraction) const { return end_ - delta_ * (1 - fraction); }

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

// The starting point is not part of the action's settings, so there is nothing to go back to. The
// null makes the init of a sequence, spawn or ease built around it fail.
MoveTo* MoveTo::reverse() const {
    ENGINE_ASSERT(false, "MoveTo has no reverse");
    return nullptr;
}

// -- JumpBy

bool JumpBy::init(double duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // No jumps, or a negative count, leaves a straight move, because the phase below is then
    // always 0.
    jumps_ = std::max(jumps, 0);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    shift_ = {};
}

void JumpBy::update(float fraction) {
    if (!target_) return;
    shift_ += target_->getPosition() - previous_;
    // Each jump is a parabola over its share of the time.
    float phase = std::fmod(fraction * jumps_, 1.0f);
    // The parabola is 0 at both ends of a jump and reaches height_ at phase 0.5. With two jumps,
    // fraction 0.25 is the top of the first, and fraction 1 wraps to phase 0, so the node lands on
    // the line.
    float lift = height_ * 4 * phase * (1 - phase);
    Vec2 position = start_ + Vec2(delta_.x * fraction, delta_.y * fraction + lift) + shift_;
    target_->setPosition(position);
    previous_ = position;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// The height keeps its sign, since each arc looks the same played backwards; only the travel turns
// round.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

// -- ScaleTo / ScaleBy

bool ScaleTo::init(double duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float fraction) {
    if (!target_) return;
    // std::lerp gives both ends exactly and carries on past them, so an overshooting ease also
    // overshoots the scale.
    target_->setScale(std::lerp(startX_, endX_, fraction), std::lerp(startY_, endY_, fraction));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleTo* ScaleTo::reverse() const {
    ENGINE_ASSERT(false, "ScaleTo has no reverse");
    return nullptr;
}

bool ScaleBy::init(double duration, float fx, float fy) {
    factorX_ = fx;
    factorY_ = fy;
    // The factors only fill the end values for now; startWithTarget replaces them with real
    // scales.
    return ScaleTo::init(duration, fx, fy);
}

// The base start must come first because it reads the current scale. A factor of 2 on a node at
// 1.5 ends at 3, and running the action again goes on to 6.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// Copies the factors and not the end scales, which belong to the node of the last run.
ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 cannot be undone; the reverse then keeps the scale.
    float rx = factorX_ != 0 ? 1 / factorX_ : 1, ry = factorY_ != 0 ? 1 / factorY_ : 1;
    return create(duration_, rx, ry);
}

// -- RotateTo / RotateBy

bool RotateTo::init(double duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns the node has made do not count: a node at 360 that turns
    // to 0 stays where it is on screen.
    start_ = std::fmod(target->getRotation(), 360.0f);
    end_ = angle_;
    // Turns the short way round: from 10 to 350 the turn is 340, so the end becomes -10 and the
    // node goes back by 20. A turn of exactly 180 is left alone. angle_ keeps the requested value,
    // so clones and later runs are not affected by this adjustment.
    float turn = end_ - start_;
    if (turn > 180) end_ -= 360;
    if (turn < -180) end_ += 360;
}

void RotateTo::update(float fraction) {
    if (target_) target_->setRotation(std::lerp(start_, end_, fraction));
}

RotateTo* RotateTo::clone() const { return create(duration_, angle_); }

RotateTo* RotateTo::reverse() const {
    ENGINE_ASSERT(false, "RotateTo has no reverse");
    return nullptr;
}

bool RotateBy::init(double duration, float degrees) {
    turn_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float fraction) {
    // Whole turns count here, unlike in RotateTo: a turn of 720 spins the node twice.
    if (target_) target_->setRotation(start_ + turn_ * fraction);
}

RotateBy* RotateBy::clone() const { return create(duration_, turn_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -turn_); }

// -- Fades and tint

bool FadeTo::init(double duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float fraction) {
    if (target_) target_->setOpacity(toByte(std::lerp(float(start_), float(end_), fraction)));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

FadeTo* FadeTo::reverse() const {
    ENGINE_ASSERT(false, "FadeTo has no reverse");
    return nullptr;
}

FadeIn* FadeIn::clone() const { return create(duration_); }
// Replaces the reverse of FadeTo, which has none, so fades in and out can be part of a reversed
// sequence.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

bool TintTo::init(double duration, Color3B color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float fraction) {
    if (!target_) return;
    // Each channel is mixed and clamped on its own, so an overshooting ease cannot wrap a colour
    // value.
    auto channel = [fraction](uint8_t from, uint8_t to) { return toByte(std::lerp(float(from), float(to), fraction)); };
    target_->setColor({channel(start_.r, end_.r), channel(start_.g, end_.g), channel(start_.b, end_.b)});
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

TintTo* TintTo::reverse() const {
    ENGINE_ASSERT(false, "TintTo has no reverse");
    return nullptr;
}

// -- DelayTime / Animate

DelayTime* DelayTime::clone() const { return create(duration_); }
// Waiting is the same in both directions, so the reverse is a plain copy.
DelayTime* DelayTime::reverse() const { return create(duration_); }

bool Animate::init(std::vector<std::string> files, double secondsPerFrame) {
    ENGINE_ASSERT(!files.empty(), "Animate: no image files");
    if (files.empty()) return false;
    files_ = std::move(files);
    // A negative frame time counts as 0, which gives the whole animation no length. Otherwise four
    // files at 0.1 seconds last 0.4 seconds.
    secondsPerFrame_ = std::max(0.0, secondsPerFrame);
    return initWithDuration(secondsPerFrame_ * double(files_.size()));
}

void Animate::startWithTarget(Node* target) {
    ENGINE_ASSERT(dynamic_cast<Sprite*>(target) != nullptr, "Animate: the target is not a sprite");
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of every run sets a texture even if the last run
    // ended on the same frame.
    shown_ = -1;
}

void Animate::update(float fraction) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    int count = static_cast<int>(files_.size());
    // Each file gets an equal share: with four files, fraction 0.5 shows index 2. Fraction 1 would
    // give index 4, one past the end, so the clamp holds the last file, and it also catches
    // overshoot on either side.
    int frame = std::clamp(static_cast<int>(fraction * float(count)), 0, count - 1);
    // The texture is set only when the frame changes, not on every update.
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(files_[size_t(frame)]);
}

Animate* Animate::clone() const { return create(files_, secondsPerFrame_); }

Animate* Animate::reverse() const { return create({files_.rbegin(), files_.rend()}, secondsPerFrame_); }

// -- CompositeAction

void CompositeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    active_ = true;
}

void CompositeAction::stop() {
    // Cleared first, so that an updateTime further up the call stack sees the stop. A child may
    // run a closure that stops this very action, which is why the loops test active_ again after
    // updating a child.
    active_ = false;
    ActionInterval::stop();
}

void CompositeAction::step(double dt) {
    // Tells update that the call comes from this action's own clock, so elapsed_ can be trusted
    // over the fraction.
    stepping_ = true;
    ActionInterval::step(dt);
    stepping_ = false;
}

void CompositeAction::update(float fraction) {
    // Stepped by the clock, the exact elapsed time is at hand; driven by a
    // wrapper (an ease), the fraction is all there is.
    double time = double(fraction) * duration_;
    // Within the margin of the end the time becomes exactly duration_, so the last children are
    // sure to see their end.
    if (stepping_) time = elapsed_ >= duration_ - TimeEpsilon ? duration_ : std::max(0.0, elapsed_);
    updateTime(time);
}

// -- Sequence

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!adoptChildren(actions, actions_)) return false;
    double end = 0;
    // Holds running totals: children of 1, 0 and 2 seconds give ends of 1, 1 and 3, and the last
    // total is the length of the sequence.
    for (FiniteTimeAction* action : actions_) ends_.push_back(end += action->getDuration());
    return initWithDuration(end);
}

Sequence::~Sequence() { releaseAll(actions_); }

// No child starts here. Each one starts in updateTime when its turn comes, so it reads the node as
// the children before it left it.
void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one child is running, as earlier ones were stopped when they ended. Clearing the
    // flag keeps a second stop from reaching the child again.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    CompositeAction::stop();
}

void Sequence::updateTime(double time) {
    // Children run strictly in order; each one that ends within `time`
    // starts, reaches its end and stops, and the rest of the time goes on
    // to the next, so zero-length children all pass in the same step. The
    // last child follows the time past its end (an ease around the sequence
    // may overshoot and come back) and stops with the sequence.
    while (active_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        double start = ends_[current_] - action->getDuration();
        if (!currentStarted_) {
            // Set before the call, so a stop made while the child is starting still reaches that
            // child.
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        bool followsOn = current_ + 1 == actions_.size() && action->getDuration() > TimeEpsilon;
        if (time < ends_[current_] - TimeEpsilon || followsOn) {
            // Children take time counted from their own start. With lengths 1, 0 and 2 and a time
            // of 1.5, the first two finish in this call and the third, which starts at 1, gets
            // 0.5.
            action->updateTime(time - start);
            return;
        }
        action->updateTime(action->getDuration());
        // The child's update stopped the sequence, and Sequence::stop has already stopped the
        // child; going on would stop it twice.
        if (!active_) return;
        currentStarted_ = false;
        action->stop();
        ++current_;
    }
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

// Reverses each child as well as their order. One child without a reverse yields a null, and init
// then refuses the whole list.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

// -- Spawn

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!adoptChildren(actions, actions_)) return false;
    double longest = 0;
    for (FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
    // Lasts as long as its longest child; an empty spawn has length 0.
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

// Unlike a sequence, all children start together, so each reads the node before any of them has
// updated it.
void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    // finished_ is empty until the first start, so a stop before that touches no child. Each flag
    // is set before its child stops, so a nested stop does not repeat it.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    CompositeAction::stop();
}

void Spawn::updateTime(double time) {
    for (size_t i = 0; i < actions_.size() && active_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        // The longest children follow the time all the way (an ease around
        // the spawn may overshoot and come back) and stop with the spawn;
        // shorter ones stop as soon as their time is up.
        bool shorter = action->getDuration() < duration_ - TimeEpsilon;
        if (shorter && time >= action->getDuration() - TimeEpsilon) {
            // A short child is given its exact end, since the frame may have gone past it: with
            // lengths 1 and 2 and a time of 1.5, the first gets 1 and stops while the second gets
            // 1.5.
            action->updateTime(action->getDuration());
            // The update stopped the spawn, and Spawn::stop has already dealt with every child.
            if (!active_) return;
            finished_[i] = true;
            action->stop();
        } else {
            action->updateTime(time);
        }
    }
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* action : actions_) reversed.push_back(action->reverse());
    return create(reversed);
}

// -- Repeat

bool Repeat::init(FiniteTimeAction* action, uint32_t times) {
    ENGINE_ASSERT(action != nullptr, "Repeat: null action");
    if (!action) return false;
    inner_ = retained(action);
    times_ = times;
    // Zero times gives a length of 0, and the inner action is then never started.
    return initWithDuration(action->getDuration() * double(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    loopsDone_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    CompositeAction::stop();
}

// Finishes every loop that ends within the time and restarts the inner action for the next one, so
// a long frame skips none. With loops of 2 seconds and a time of 5, two loops finish and the third
// gets 1. Once all loops are done, further calls do nothing until the next start.
void Repeat::updateTime(double time) {
    const double loop = inner_->getDuration();
    while (active_ && loopsDone_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        // Multiplied out afresh rather than summed, so rounding errors do not pile up over many
        // loops.
        double loopStart = double(loopsDone_) * loop;
        // An inner action of no length fails the first test, so all its loops run within one call.
        if (loop > TimeEpsilon && time < loopStart + loop - TimeEpsilon) {
            inner_->updateTime(time - loopStart);
            return;
        }
        inner_->updateTime(loop);
        if (!active_) return;
        innerStarted_ = false;
        inner_->stop();
        ++loopsDone_;
    }
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

// -- RepeatForever

bool RepeatForever::init(FiniteTimeAction* action) {
    ENGINE_ASSERT(action != nullptr, "RepeatForever: null action");
    if (!action) return false;
    inner_ = retained(action);
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    // Built on Action and not on an interval, since there is no total duration; loopTime_ is the
    // only clock and counts within the current loop.
    Action::startWithTarget(target);
    loopTime_ = 0;
    active_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The flag lets repeated stops reach the inner action only once per start.
    if (active_) inner_->stop();
    active_ = false;
    Action::stop();
}

void RepeatForever::step(double dt) {
    const double loop = inner_->getDuration();
    // Ends the running loop and starts the next; false when the loop's end
    // stopped this action (a closure that stops its node's actions).
    auto nextLoop = [this, loop] {
        inner_->updateTime(loop);
        // Starting the inner action again after a stop would leave it running with nothing to end
        // it.
        if (!active_) return false;
        inner_->stop();
        inner_->startWithTarget(target_);
        return true;
    };
    // A loop of no length runs once a frame rather than without end.
    if (loop <= TimeEpsilon) {
        nextLoop();
        return;
    }
    loopTime_ += dt;
    // A frame longer than the loop runs several loops to their ends. With a loop of 1 second, 0.9
    // on the clock and a dt of 0.3, one loop ends and the next begins at 0.2.
    while (loopTime_ >= loop - TimeEpsilon) {
        if (!nextLoop()) return;
        // Kept exact (a hair below zero at worst) so that many loops never
        // drift from the clock.
        loopTime_ -= loop;
    }
    // The margin can end a loop slightly early and leave loopTime_ just under zero, which must not
    // reach the inner action.
    inner_->updateTime(std::max(0.0, loopTime_));
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

// -- Speed

bool Speed::init(Action* action, double speed) {
    ENGINE_ASSERT(action != nullptr, "Speed: null action");
    if (!action) return false;
    inner_ = retained(action);
    speed_ = speed;
    return true;
}

Speed::~Speed() {
    if (inner_) inner_->release();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    // Tested before the base stop runs, so the inner action is stopped only while this one holds a
    // target.
    if (target_) inner_->stop();
    Action::stop();
}

// Scales the time and keeps no clock of its own: at speed 2 a frame of 0.1 steps the inner action
// by 0.2, and at speed 0 it stands still. For the same reason isDone asks the inner action.
void Speed::step(double dt) { inner_->step(dt * speed_); }
void Speed::update(float fraction) { inner_->update(fraction); }
bool Speed::isDone() const { return inner_->isDone(); }

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }
Speed* Speed::reverse() const { return create(inner_->reverse(), speed_); }

}  // namespace engine
