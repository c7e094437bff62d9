// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/RandomTime.h"

#include "engine/platform/Random.h"

// Maps one 32-bit draw linearly onto the range: 0 gives exactly the minimum, and 2147483648 gives
// about minimum + span / 2.
double RandomDuration(double span, double minimum) {
    float draw = static_cast<float>(engine::arc4random());
    return static_cast<double>(draw) * span / 4294967295.0 + minimum;
}
