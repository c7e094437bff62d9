// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Motion.h"

#include <algorithm>

namespace skeletons {

Motion::Motion(Skeleton& skeleton, const std::string& name, float duration)
    : skeleton_(skeleton), name_(name), duration_(duration) {
    skeleton_.addAnimation(name);
}

// Looked up each time: adding other animations may move this one.
Animation& Motion::animation() { return *skeleton_.animation(name_); }

std::vector<Key>& Motion::channel(const std::string& bone, const char* type) {
    auto& keys = animation().bones[bone][type];
    keys.clear();  // a later call on the same channel replaces the earlier one
    return keys;
}

Motion& Motion::keys(const std::string& bone, const char* type, std::vector<Key> keys) {
    channel(bone, type) = std::move(keys);
    return *this;
}

namespace {

// Keys of a swing: `cycles` periods of 0, +a, 0, -a over the duration,
// closing the loop where it started.
std::vector<Key> swing(float duration, std::vector<float> amplitude, std::vector<float> rest, int cycles) {
    std::vector<Key> keys;
    int steps = 4 * std::max(cycles, 1);
    float step = duration / steps;
    for (int i = 0; i <= steps; ++i) {
        static const float kShape[] = {0, 1, 0, -1};
        float s = kShape[i % 4];
        Key k{i * step, rest, Ease::InOut};
        for (size_t c = 0; c < rest.size(); ++c) k.values[c] = rest[c] + s * amplitude[c];
        keys.push_back(std::move(k));
    }
    return keys;
}

}  // namespace

Motion& Motion::swingRotate(const std::string& bone, float degrees, int cycles) {
    channel(bone, "rotate") = swing(duration_, {degrees}, {0}, cycles);
    return *this;
}

Motion& Motion::swingTranslate(const std::string& bone, float dx, float dy, int cycles) {
    channel(bone, "translate") = swing(duration_, {dx, dy}, {0, 0}, cycles);
    return *this;
}

Motion& Motion::pulse(const std::string& bone, float sx, float sy, int cycles) {
    auto& out = channel(bone, "scale");
    int n = std::max(cycles, 1);
    for (int i = 0; i <= 2 * n; ++i) {
        bool up = i % 2 == 1;
        out.push_back({duration_ * i / (2 * n), {up ? 1 + sx : 1, up ? 1 + sy : 1}, Ease::InOut});
    }
    return *this;
}

Motion& Motion::showBetween(const std::string& slot, const std::string& attachment, float from, float to) {
    auto& keys = animation().attachments[slot];
    // A second blink that would overlap the first is left out: attachment
    // keys must keep their time order.
    if (!keys.empty() && from <= keys.back().time) return *this;
    if (from > 0 && keys.empty()) keys.push_back({0, std::nullopt});
    keys.push_back({from, attachment});
    keys.push_back({to, std::nullopt});
    return *this;
}

}  // namespace skeletons
