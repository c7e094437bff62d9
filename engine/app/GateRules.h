// SPDX-License-Identifier: GPL-3.0-or-later
// What the parental gate asks and how it hears touches, apart from its
// drawing, so that a model of a child's play can run through the very same
// rules many thousand times a second. Points are in the panel's own space
// (kPanel, origin at its bottom-left corner); times are seconds on the
// caller's clock.
//
// 1. The hold: the hold button pressed by one finger alone for kHoldSeconds
//    without sliding off. Another finger coming down, a slide off the button
//    or a lift starts it over.
// 2. The sum: "What is a + b?", whose answer has two digits, typed on ten
//    keys in an order that changes each time, laid out above the hold
//    button's place and never over any point of it. The keys hear nothing
//    until every finger has lifted and kPauseSeconds have passed with none
//    down, so the finger that held is never an answer; the pause comes again
//    after each key. A key is typed when a finger that came down on it alone
//    lifts on it within kTapSeconds.
//
// A touch beside the panel closes the gate; so do, once the keys listen, a
// touch beside the keys, a slide off a key, a long press, a second finger
// and a wrong digit. Each of these is a failure: after the n-th failure in a
// row the next gates' button takes no press for n * kWaitStepSeconds (at
// most kLongestWaitSeconds), counted from the failure; a pass forgets them.
// kPatienceSeconds after the last touch on the gate (or the end of its wait)
// it closes by itself, which is no failure.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Geometry.h"

namespace engine {

// Failures in a row, shared by every gate of a run.
struct GateHistory {
    int failures = 0;
    double lastFailure = 0;  // when the last one happened
    double waitUntil = 0;    // no hold before this
};

class GateRules {
public:
    static constexpr double kHoldSeconds = 3.0;
    static constexpr double kPauseSeconds = 1.0;
    static constexpr double kTapSeconds = 1.0;
    static constexpr double kPatienceSeconds = 20.0;
    static constexpr double kWaitStepSeconds = 5.0;
    static constexpr double kLongestWaitSeconds = 60.0;
    static constexpr int kKeys = 10;

    static constexpr Size kPanel{640, 420};
    static constexpr Rect kHoldButton{160, 24, 320, 110};
    // Key i's box; keyDigit(i) is the digit it bears.
    static Rect keyBox(int i);

    enum class Phase { Waiting, Holding, Asking, Passed, Closed };

    // `random` draws the sum and the keys' order.
    GateRules(GateHistory& history, double now, const std::function<uint32_t()>& random);

    void touchBegan(int id, Vec2 point, double now);
    void touchMoved(int id, Vec2 point, double now);
    void touchEnded(int id, Vec2 point, double now);
    // Runs what falls due by now: the end of the hold, the patience.
    void advance(double now);

    Phase phase() const { return phase_; }
    bool failed() const { return failed_; }
    // Seconds of the wait left at now, 0 when the button takes a press.
    double waitLeft(double now) const;
    // How far the hold has come, 0 to 1.
    float holdProgress(double now) const;
    bool keysListen(double now) const;

    int first() const { return first_; }
    int second() const { return second_; }
    int answer() const { return first_ + second_; }
    int keyDigit(int i) const { return digits_[size_t(i)]; }
    // The digits typed so far (0, 1 or 2 of them), as a number.
    int typedCount() const { return typed_; }
    int typedValue() const { return typedValue_; }

private:
    struct Finger {
        bool spent = true;  // came down before the keys listened: never an answer
        int key = -1;       // the key it came down on
        double downAt = 0;
    };

    void touched(double now);
    void close(bool failure, double now);
    void stopHolding();
    int keyAt(Vec2 point) const;
    void typed(int digit, double now);

    GateHistory& history_;
    Phase phase_ = Phase::Holding;
    bool failed_ = false;
    double lastTouch_ = 0;
    std::map<int, Finger> fingers_;
    int holdingId_ = -1;
    double holdStart_ = 0;
    double quietSince_ = 0;  // the keys listen kPauseSeconds after this
    int first_ = 0, second_ = 0;
    std::array<int, kKeys> digits_{};
    int typed_ = 0, typedValue_ = 0;
};

}  // namespace engine
