// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing by two taps: the first tap picks a piece, the second judges the
// pair. The state only; the activity shows it (a rocking dish, a wobbling
// card, an opened box) and times its own locks.
#pragma once

#include <functional>
#include <vector>

class TapPairing {
public:
    enum class Result {
        Ignored,   // matched, locked, the first piece again, or a pair pending
        First,     // the piece is now the first pick
        Match,     // the pair is matched; the selection is clear again
        Mismatch,  // the two differ; the selection is clear again
    };

    // `same(a, b)`: whether pieces a and b make a pair.
    TapPairing(int pieces, std::function<bool(int, int)> same);

    // A tap on piece i (0-based). Matched pieces are skipped by every tap,
    // also while they still disappear.
    Result tap(int i);
    // Judges a and b at once, picked or not (a piece whose twin may be
    // matched by a tap on it alone); a pick of either is dropped, any other
    // pick stays. Ignored while locked or when either is matched already.
    Result matchAtOnce(int a, int b);
    // The two picks of the last judged pair.
    int lastFirst() const { return lastFirst_; }
    int lastSecond() const { return lastSecond_; }
    // -1 when nothing is picked.
    int first() const { return first_; }
    // Drops the first pick (a piece whose pick times out).
    void clearFirst() { first_ = -1; }

    // While the second pick is locked, taps on other pieces are ignored
    // (the first pick stays); a first pick is still possible.
    void lockSecond(bool locked) { secondLocked_ = locked; }
    // While locked, every tap is ignored.
    void lock(bool locked) { locked_ = locked; }

    bool isMatched(int i) const { return matched_[size_t(i)]; }
    int pairsFound() const { return pairsFound_; }
    bool allMatched() const { return pairsFound_ * 2 >= int(matched_.size()); }

private:
    bool inPlay(int i) const;
    Result judge(int a, int b);

    std::function<bool(int, int)> same_;
    std::vector<bool> matched_;
    int first_ = -1, lastFirst_ = -1, lastSecond_ = -1;
    int pairsFound_ = 0;
    bool secondLocked_ = false, locked_ = false;
};
