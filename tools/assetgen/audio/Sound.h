// SPDX-License-Identifier: GPL-3.0-or-later
// A mono sound being built, and the small set of operations every recipe uses
// on it: mixing one sound into another, fades, trimming and loudness.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen::audio {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

struct Sound {
    int rate = kRate;
    std::vector<float> samples;

    static Sound silence(double seconds, int rate = kRate);
    double seconds() const { return double(samples.size()) / rate; }
    std::size_t frames(double t) const { return t <= 0 ? 0 : std::size_t(t * rate + 0.5); }
};

// Adds src into dst starting at `at` seconds, scaled by gain; dst grows to fit.
void mixInto(Sound& dst, const Sound& src, double at, double gain = 1.0);
// As mixInto, but whatever runs past dst's end wraps to its start, so a loop
// keeps the tails of its last notes at its beginning.
void mixWrapped(Sound& dst, const Sound& src, double at, double gain = 1.0);
// Appends src after dst's end, with `gap` seconds of silence between.
void append(Sound& dst, const Sound& src, double gap = 0.0);

void fadeIn(Sound& s, double seconds);
void fadeOut(Sound& s, double seconds);
// Drops leading and trailing samples quieter than threshold (linear), but
// for `keepBefore` and `keepAfter` seconds of them next to the loud part.
void trimSilence(Sound& s, float threshold, double keepBefore = 0, double keepAfter = 0);
// Drops only the trailing quiet samples: long ringing tails of struck notes
// would otherwise leave seconds of near-silence at a jingle's end.
void trimTail(Sound& s, float threshold);
// Scales so the loudest sample reaches peak (linear); silence stays silence.
void normalize(Sound& s, float peak);
// Removes any constant offset, which would otherwise click at start and stop.
void removeDc(Sound& s);

float peakOf(const Sound& s);

// The sound at another sample rate (linear interpolation: speech is made at
// espeak's 22050 Hz and only ever raised).
Sound resampled(const Sound& s, int rate);

// A small deterministic random source; each file seeds its own from its name,
// so a regenerated file comes out bit for bit the same.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    double uniform();                                       // [0, 1)
    double range(double lo, double hi);                     // [lo, hi)
    float noise() { return float(uniform() * 2.0 - 1.0); }  // [-1, 1)

private:
    std::uint64_t state_;
};

std::uint64_t hashText(std::string_view text, std::uint64_t seed = 1469598103934665603ull);

}  // namespace assetgen::audio
