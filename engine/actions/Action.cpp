// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Sums of frame steps never land exactly on a duration (60 x 1/60 is not
// 1.0 in binary); within this margin an action counts as finished.
constexpr double TimeEpsilon = 1e-9;
}  // namespace

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }

void Action::stop() { target_ = nullptr; }

void FiniteTimeAction::updateTime(double time) {
    update(duration_ > TimeEpsilon ? static_cast<float>(time / duration_) : 1.0f);
}

bool ActionInterval::initWithDuration(double duration) {
    duration_ = std::max(0.0, duration);
    elapsed_ = 0;
    firstStep_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void ActionInterval::step(double dt) {
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = 0;
    }
    elapsed_ += dt;
    double fraction = duration_ > TimeEpsilon ? elapsed_ / duration_ : 1.0;
    if (elapsed_ >= duration_ - TimeEpsilon) fraction = 1.0;
    update(static_cast<float>(std::clamp(fraction, 0.0, 1.0)));
}

bool ActionInterval::isDone() const { return elapsed_ >= duration_ - TimeEpsilon; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    if (done_) return;
    done_ = true;
    update(1);
}

}  // namespace engine
