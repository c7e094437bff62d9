// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::showAfter(double drawn, double step) {
    const double largest = LargestShare * step;
    if (drawn + Margin > largest) return drawn;
    recent_[next_] = drawn;
    next_ = (next_ + 1) % Window;
    const double slowest = *std::max_element(recent_.begin(), recent_.end());
    // At 60 steps a second the cap is 12.5 ms; with delay_ at 6 ms and a slowest frame of 4 ms,
    // this gives 5.95 ms, not 4.5.
    delay_ = std::min(std::max(slowest + Margin, delay_ - FallPerFrame), largest);
    return std::max(delay_, drawn);
}

}  // namespace engine
