// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/GateRules.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Rect kPanelBox{0, 0, GateRules::kPanel.width, GateRules::kPanel.height};
// Two rows of five keys, from y 160 up: well clear of the hold button's top (134).
constexpr Size kKey{72, 60};
constexpr float kKeyGap = 14;
constexpr float kKeysBottom = 160;

}  // namespace

Rect GateRules::keyBox(int i) {
    // The row is 5 * 72 + 4 * 14 = 416 wide, which leaves 112 on either side; key 7 falls in
    // column 2 of the bottom row, at x 284, y 160.
    const float left = (kPanel.width - 5 * kKey.width - 4 * kKeyGap) / 2;
    const int column = i % 5, row = 1 - i / 5;  // keys 0 to 4 on the top row
    return Rect(left + float(column) * (kKey.width + kKeyGap), kKeysBottom + float(row) * (kKey.height + kKeyGap),
                kKey.width, kKey.height);
}

GateRules::GateRules(GateHistory& history, double now, const std::function<uint32_t()>& random)
    : history_(history), lastTouch_(now) {
    // A clock that went back (a new run on the same history) starts afresh.
    if (now < history_.lastFailure) history_ = GateHistory();
    if (now < history_.waitUntil) phase_ = Phase::Waiting;
    // With 10 to 29 here and 2 to 9 below, the sum lies between 12 and 38, so it has the two
    // digits typed() counts on.
    first_ = 10 + int(random() % 20);
    second_ = 2 + int(random() % 8);
    for (int i = 0; i < kKeys; ++i) digits_[size_t(i)] = i;
    // Shuffles from the end, swapping each place with one at or below it, so every digit stays on
    // exactly one key.
    for (size_t i = digits_.size() - 1; i > 0; --i) std::swap(digits_[i], digits_[random() % (i + 1)]);
}

double GateRules::waitLeft(double now) const { return std::max(0.0, history_.waitUntil - now); }

float GateRules::holdProgress(double now) const {
    if (phase_ != Phase::Holding || holdingId_ < 0) return 0;
    return float(std::clamp((now - holdStart_) / kHoldSeconds, 0.0, 1.0));
}

bool GateRules::keysListen(double now) const {
    return phase_ == Phase::Asking && fingers_.empty() && now >= quietSince_ + kPauseSeconds;
}

int GateRules::keyAt(Vec2 point) const {
    for (int i = 0; i < kKeys; ++i)
        if (keyBox(i).containsPoint(point)) return i;
    return -1;
}

void GateRules::touched(double now) { lastTouch_ = std::max(lastTouch_, now); }

// Each touch handler calls this first, so a touch is judged in the phase that holds at its time: a
// lift just after the third second finds the hold complete, not broken off.
void GateRules::advance(double now) {
    if (phase_ == Phase::Waiting && now >= history_.waitUntil) phase_ = Phase::Holding;
    // The tolerance lets clock values that round to just under three seconds still complete the
    // hold.
    if (phase_ == Phase::Holding && holdingId_ >= 0 && now >= holdStart_ + kHoldSeconds - 1e-6) {
        phase_ = Phase::Asking;
        holdingId_ = -1;
        quietSince_ = now;
    }
    // With the last touch at 2 s and a wait until 60 s, the gate closes at 80 s, not 22.
    if ((phase_ == Phase::Waiting || phase_ == Phase::Holding || phase_ == Phase::Asking) &&
        now >= std::max(lastTouch_, history_.waitUntil) + kPatienceSeconds)
        close(false, now);
}

void GateRules::close(bool failure, double now) {
    phase_ = Phase::Closed;
    failed_ = failure;
    if (!failure) return;
    history_.failures += 1;
    history_.lastFailure = now;
    // The first failure costs 5 s, the second 10, and from the twelfth on it stays at 60.
    history_.waitUntil = now + std::min(kLongestWaitSeconds, kWaitStepSeconds * history_.failures);
}

void GateRules::stopHolding() {
    holdingId_ = -1;
    holdStart_ = 0;
}

void GateRules::touchBegan(int id, Vec2 point, double now) {
    advance(now);
    if (phase_ == Phase::Passed || phase_ == Phase::Closed) return;
    touched(now);
    if (!kPanelBox.containsPoint(point)) {
        // While the wait runs, a touch outside the panel is no failure, so it does not lengthen
        // that wait.
        close(phase_ != Phase::Waiting, now);
        return;
    }
    // These three describe the fingers already down, so they are read before the new one enters
    // the map.
    const bool listening = keysListen(now);
    const bool alone = fingers_.empty();
    const bool onKey = std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return !f.second.spent; });
    Finger& finger = fingers_[id];
    finger = Finger{true, -1, now};
    switch (phase_) {
        case Phase::Holding:
            if (holdingId_ >= 0) {
                stopHolding();  // a second finger, or a palm
            } else if (alone && kHoldButton.containsPoint(point)) {
                holdingId_ = id;
                holdStart_ = now;
            }
            break;
        case Phase::Asking:
            // A second finger while one is on a key is a palm, not a grown-up.
            if (onKey) {
                close(true, now);
                break;
            }
            finger.spent = !listening;
            if (!listening) break;
            finger.key = keyAt(point);
            // An unspent finger keeps key -1 only in a closed gate, where the move and lift
            // handlers return before they reach keyBox().
            if (finger.key < 0) close(true, now);
            break;
        default:
            break;
    }
}

void GateRules::touchMoved(int id, Vec2 point, double now) {
    advance(now);
    auto found = fingers_.find(id);
    if (found == fingers_.end() || phase_ == Phase::Passed || phase_ == Phase::Closed) return;
    touched(now);
    const Finger& finger = found->second;
    // Sliding back onto the button does not resume the hold: it takes a new press.
    if (phase_ == Phase::Holding && id == holdingId_ && !kHoldButton.containsPoint(point)) stopHolding();
    if (phase_ == Phase::Asking && !finger.spent && !keyBox(finger.key).containsPoint(point)) close(true, now);
}

void GateRules::touchEnded(int id, Vec2 point, double now) {
    advance(now);
    auto found = fingers_.find(id);
    if (found == fingers_.end() || phase_ == Phase::Passed || phase_ == Phase::Closed) return;
    touched(now);
    // A copy, since erasing the entry would leave a reference dangling.
    const Finger finger = found->second;
    fingers_.erase(found);
    if (phase_ == Phase::Holding && id == holdingId_) stopHolding();
    if (phase_ != Phase::Asking) return;
    // The pause starts again from the last finger to lift, a typed key's too.
    quietSince_ = now;
    if (finger.spent) return;
    if (!keyBox(finger.key).containsPoint(point) || now - finger.downAt > kTapSeconds) {
        close(true, now);
        return;
    }
    typed(digits_[size_t(finger.key)], now);
}

void GateRules::typed(int digit, double now) {
    const int answer = first_ + second_;
    // For 24 + 7 = 31 the first key must be 3 and the second 1; a wrong tens digit closes the gate
    // before the second is typed.
    const int wanted = typed_ == 0 ? answer / 10 : answer % 10;
    if (digit != wanted) {
        close(true, now);
        return;
    }
    typedValue_ = typedValue_ * 10 + digit;
    if (++typed_ == 2) {
        phase_ = Phase::Passed;
        // history_ refers to the caller's object, so a pass clears the failures for later gates
        // too.
        history_ = GateHistory();
    }
}

}  // namespace engine
