// SPDX-License-Identifier: GPL-3.0-or-later
// Small vocabulary for writing animations: keyed bone channels, swings that
// loop back to where they started, attachment switches for blinks and props.
#pragma once

#include <string>

#include "tools/assetgen/skeletons/Skeleton.h"

namespace skeletons {

class Motion {
public:
    Motion(Skeleton& skeleton, const std::string& name, float duration);

    float duration() const { return duration_; }

    // Keys built elsewhere, replacing the channel.
    Motion& keys(const std::string& bone, const char* type, std::vector<Key> keys);

    // A smooth back-and-forth over the whole animation, `cycles` times:
    // setup, +amount, setup, -amount, setup.
    Motion& swingRotate(const std::string& bone, float degrees, int cycles = 1);
    Motion& swingTranslate(const std::string& bone, float dx, float dy, int cycles = 1);
    // Breathing-like pulse: 1 -> (1 + sx, 1 + sy) -> 1, `cycles` times.
    Motion& pulse(const std::string& bone, float sx, float sy, int cycles = 1);

    // Shows `attachment` on the slot from `from` to `to`, nothing otherwise;
    // calls must come in time order.
    Motion& showBetween(const std::string& slot, const std::string& attachment, float from, float to);

private:
    Animation& animation();
    std::vector<Key>& channel(const std::string& bone, const char* type);

    Skeleton& skeleton_;
    std::string name_;
    float duration_;
};

}  // namespace skeletons
