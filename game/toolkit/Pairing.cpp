#include "game/toolkit/Pairing.h"

#include <utility>

TapPairing::TapPairing(int pieces, std::function<bool(int, int)> same)
    : same_(std::move(same)), matched_(size_t(pieces), false) {}

TapPairing::Result TapPairing::tap(int i) {
    if (locked_ || i < 0 || size_t(i) >= matched_.size() || matched_[size_t(i)]) return Result::Ignored;
    if (first_ < 0) {
        first_ = i;
        return Result::First;
    }
    if (i == first_ || secondLocked_) return Result::Ignored;
    lastFirst_ = first_;
    lastSecond_ = i;
    first_ = -1;
    if (!same_(lastFirst_, lastSecond_)) return Result::Mismatch;
    matched_[size_t(lastFirst_)] = matched_[size_t(lastSecond_)] = true;
    ++pairsFound_;
    return Result::Match;
}
