// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/Ducking.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Ducking::advance(double seconds, bool speaking) {
    if (speaking) {
        depth_ = 1;
        quiet_ = 0;
        return;
    }
    if (seconds <= 0) return;
    // What is left of the hold uses up silence first: with quiet_ at 0.1, a 0.4 s step holds for
    // 0.15 s and releases for 0.25 s, halving a full depth.
    const double held = std::max(0.0, HoldSeconds - quiet_);
    quiet_ += seconds;
    depth_ = std::max(0.0, depth_ - std::max(0.0, seconds - held) / ReleaseSeconds);
}

// Decibels to amplitude: full depth gives 10^(-14/20), about 0.2.
float Ducking::musicGain() const { return float(std::pow(10.0, depth_ * MusicDepthDb / 20)); }
float Ducking::effectsGain() const { return float(std::pow(10.0, depth_ * EffectsDepthDb / 20)); }

}  // namespace engine
