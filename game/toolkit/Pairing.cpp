// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Pairing.h"

#include <utility>

// Keeps the matched flags, the current pick and the locks of a tap game; tap and matchAtOnce
// filter pieces through inPlay and hand a pair to judge, which alone records a match.
TapPairing::TapPairing(int pieces, std::function<bool(int, int)> same)
    : same_(std::move(same)), matched_(size_t(pieces), false) {}

bool TapPairing::inPlay(int i) const {
    return !locked_ && i >= 0 && size_t(i) < matched_.size() && !matched_[size_t(i)];
}

TapPairing::Result TapPairing::tap(int i) {
    if (!inPlay(i)) return Result::Ignored;
    if (first_ < 0) {
        first_ = i;
        return Result::First;
    }
    if (i == first_ || secondLocked_) return Result::Ignored;
    const int a = first_;
    // Cleared before judging, so a mismatch leaves no pick either: after tap(2) and tap(5),
    // judge(2, 5) runs and the next tap picks afresh.
    first_ = -1;
    return judge(a, i);
}

TapPairing::Result TapPairing::matchAtOnce(int a, int b) {
    // An unlike pair is turned away here as Ignored, before the current pick is touched.
    if (!inPlay(a) || !inPlay(b) || a == b || !same_(a, b)) return Result::Ignored;
    if (first_ == a || first_ == b) first_ = -1;
    return judge(a, b);
}

TapPairing::Result TapPairing::judge(int a, int b) {
    lastFirst_ = a;
    lastSecond_ = b;
    if (!same_(a, b)) return Result::Mismatch;
    matched_[size_t(a)] = matched_[size_t(b)] = true;
    ++pairsFound_;
    return Result::Match;
}
