// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

Sound Sound::silence(double seconds, int rate) {
    Sound s;
    s.rate = rate;
    // Rounds to the nearest frame; a negative length gives an empty sound.
    s.samples.assign(std::size_t(std::max(0.0, seconds) * rate + 0.5), 0.0f);
    return s;
}

// Samples are added one for one with no rate conversion, so both sounds must share a rate. A
// negative `at` mixes from the start of dst.
void mixInto(Sound& dst, const Sound& src, double at, double gain) {
    const std::size_t start = dst.frames(at);
    if (dst.samples.size() < start + src.samples.size()) dst.samples.resize(start + src.samples.size(), 0.0f);
    for (std::size_t i = 0; i < src.samples.size(); ++i) dst.samples[start + i] += float(src.samples[i] * gain);
}

void mixWrapped(Sound& dst, const Sound& src, double at, double gain) {
    const std::size_t n = dst.samples.size();
    // An empty loop has nowhere to wrap to, and the modulo below would divide by zero.
    if (n == 0) return;
    const std::size_t start = dst.frames(at) % n;
    // With 10 frames and a start of 8, five source samples land on 8, 9, 0, 1 and 2. A source
    // longer than the loop goes round again and adds to itself.
    for (std::size_t i = 0; i < src.samples.size(); ++i) dst.samples[(start + i) % n] += float(src.samples[i] * gain);
}

void append(Sound& dst, const Sound& src, double gap) {
    // A negative gap overlaps the end of dst instead of leaving silence.
    const double at = dst.seconds() + gap;
    mixInto(dst, src, at);
}

void fadeIn(Sound& s, double seconds) {
    const std::size_t n = std::min(s.frames(seconds), s.samples.size());
    // The first sample becomes 0 and the ramp stops just short of 1: four frames get 0, 0.25, 0.5
    // and 0.75.
    for (std::size_t i = 0; i < n; ++i) s.samples[i] *= float(i) / float(n);
}

void fadeOut(Sound& s, double seconds) {
    const std::size_t n = std::min(s.frames(seconds), s.samples.size());
    const std::size_t size = s.samples.size();
    // Mirrors fadeIn() from the back, so the very last sample becomes 0.
    for (std::size_t i = 0; i < n; ++i) s.samples[size - 1 - i] *= float(i) / float(n);
}

void trimSilence(Sound& s, float threshold, double keepBefore, double keepAfter) {
    auto loud = [threshold](float v) { return std::fabs(v) > threshold; };
    auto first = std::find_if(s.samples.begin(), s.samples.end(), loud);
    // Nothing is loud, so nothing is kept, not even the margins; finishLine() detects a silent
    // line by this empty result.
    if (first == s.samples.end()) {
        s.samples.clear();
        return;
    }
    // base() of the reverse iterator points one past the last loud sample, which is the end the
    // range needs.
    auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
    // Both margins are capped by the samples that exist on their side, so the iterators stay
    // inside the vector.
    first -= std::ptrdiff_t(std::min(s.frames(keepBefore), std::size_t(first - s.samples.begin())));
    last += std::ptrdiff_t(std::min(s.frames(keepAfter), std::size_t(s.samples.end() - last)));
    // Built as a new vector first, since first and last point into the one being replaced.
    s.samples = std::vector<float>(first, last);
}

void trimTail(Sound& s, float threshold) {
    auto last =
        std::find_if(s.samples.rbegin(), s.samples.rend(), [threshold](float v) { return std::fabs(v) > threshold; });
    // If every sample is quiet, base() is begin() and the whole sound is erased.
    s.samples.erase(last.base(), s.samples.end());
}

float peakOf(const Sound& s) {
    float peak = 0.0f;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

Sound resampled(const Sound& s, int rate) {
    if (s.rate == rate || s.samples.empty()) {
        Sound same = s;
        same.rate = rate;
        return same;
    }
    Sound out;
    out.rate = rate;
    // Source samples per output sample: 22050 to 44100 Hz gives 0.5, so five samples become ten.
    const double step = double(s.rate) / rate;
    const std::size_t n = std::size_t(double(s.samples.size()) / step);
    out.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double pos = double(i) * step;
        const std::size_t j = std::size_t(pos);
        const double frac = pos - double(j);
        // Past the last source sample there is no neighbour to blend with, so that sample is held.
        const float a = s.samples[j], b = j + 1 < s.samples.size() ? s.samples[j + 1] : a;
        out.samples[i] = float(a + (b - a) * frac);
    }
    return out;
}

void normalize(Sound& s, float peak) {
    const float current = peakOf(s);
    if (current <= 0.0f) return;
    const float k = peak / current;
    for (float& v : s.samples) v *= k;
}

void removeDc(Sound& s) {
    if (s.samples.empty()) return;
    // Summed in double, so that small samples are not lost against a large running total.
    double sum = 0.0;
    for (float v : s.samples) sum += v;
    const float mean = float(sum / double(s.samples.size()));
    for (float& v : s.samples) v -= mean;
}

std::uint64_t Rng::next() {
    // xorshift64*: tiny, fast and good enough for noise and small choices.
    state_ ^= state_ >> 12;
    // The state must never be zero, as these shifts would keep it there; the constructor replaces
    // a zero seed.
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result stays
// below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

std::uint64_t hashText(std::string_view text, std::uint64_t seed) {
    // FNV-1a, 64 bits.
    std::uint64_t h = seed;
    // Read as unsigned char so that bytes above 127 are not sign-extended. Passing an earlier hash
    // as the seed continues it: "b" seeded with the hash of "a" equals the hash of "ab".
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace assetgen::audio
