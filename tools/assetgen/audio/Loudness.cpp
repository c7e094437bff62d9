// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace assetgen::audio {

namespace {

struct StateCloser {
    void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
};

// Sliding minimum over [i - radius, i + radius] (a monotonic queue).
std::vector<float> slidingMin(const std::vector<float>& v, std::size_t radius) {
    std::vector<float> out(v.size());
    std::deque<std::size_t> window;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n + radius; ++i) {
        if (i < n) {
            while (!window.empty() && v[window.back()] >= v[i]) window.pop_back();
            window.push_back(i);
        }
        if (i >= radius) {
            const std::size_t centre = i - radius;
            while (window.front() + radius < centre) window.pop_front();
            out[centre] = v[window.front()];
        }
    }
    return out;
}

// Keeps |sample| <= ceiling. The gain each sample needs is spread by a
// sliding minimum and then averaged over the same width: the average of
// values that are each at most the need of every sample in reach stays at
// most that need, and the gain moves in ramps of a few milliseconds instead
// of clicking.
void limitPeaks(Sound& s, float ceiling) {
    if (peakOf(s) <= ceiling) return;
    std::vector<float> need(s.samples.size());
    for (std::size_t i = 0; i < need.size(); ++i) {
        const float a = std::fabs(s.samples[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    const std::size_t radius = std::max<std::size_t>(1, s.frames(0.003));
    const std::vector<float> spread = slidingMin(need, radius);
    const std::size_t n = spread.size(), width = 2 * radius + 1;
    // Running mean over [i - radius, i + radius], treating the outside as 1.
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + spread[i];
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = i >= radius ? i - radius : 0, hi = std::min(n, i + radius + 1);
        const double mean = (prefix[hi] - prefix[lo] + double(width - (hi - lo))) / double(width);
        // Near the ends the outside counts as 1, so the mean alone could
        // exceed the need there; the spread value never does.
        s.samples[i] *= float(std::min(mean, double(spread[i])));
    }
}

}  // namespace

double loudnessOf(const Sound& s) {
    std::unique_ptr<ebur128_state, StateCloser> st(ebur128_init(1, unsigned(s.rate), EBUR128_MODE_I));
    if (!st || s.samples.empty()) return -std::numeric_limits<double>::infinity();
    ebur128_add_frames_float(st.get(), s.samples.data(), s.samples.size());
    const std::size_t block = s.frames(0.4);
    if (s.samples.size() < block) {
        const std::vector<float> pad(block - s.samples.size(), 0.0f);
        ebur128_add_frames_float(st.get(), pad.data(), pad.size());
    }
    double lufs = 0.0;
    if (ebur128_loudness_global(st.get(), &lufs) != EBUR128_SUCCESS) return -std::numeric_limits<double>::infinity();
    return lufs;
}

void level(Sound& s, float peak, double lufs) {
    const float current = peakOf(s);
    const double now = loudnessOf(s);
    if (current <= 0.0f || !std::isfinite(now)) return;
    const double k = std::min(double(peak) / current, std::pow(10.0, (lufs - now) / 20.0));
    for (float& v : s.samples) v = float(v * k);
}

void matchLoudness(Sound& s, double lufs, float ceiling) {
    // Limiting takes a little loudness away; two more rounds of gain and
    // limiting settle within a few hundredths of a decibel.
    for (int round = 0; round < 3; ++round) {
        const double now = loudnessOf(s);
        if (!std::isfinite(now)) return;
        const float k = float(std::pow(10.0, (lufs - now) / 20.0));
        for (float& v : s.samples) v *= k;
        limitPeaks(s, ceiling);
    }
}

}  // namespace assetgen::audio
