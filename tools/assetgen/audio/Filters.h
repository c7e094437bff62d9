// SPDX-License-Identifier: GPL-3.0-or-later
// The few filters and oscillator helpers the voices are built from.
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

// Second-order section (RBJ cookbook forms), direct form I.
class Biquad {
public:
    static Biquad lowpass(double freq, double q, int rate = kRate);
    static Biquad highpass(double freq, double q, int rate = kRate);
    // Constant 0 dB peak gain: a resonator that keeps its input's level.
    static Biquad bandpass(double freq, double q, int rate = kRate);

    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return float(y);
    }
    // Retunes without clearing the state, for sweeping filters.
    void retune(const Biquad& other) {
        b0_ = other.b0_;
        b1_ = other.b1_;
        b2_ = other.b2_;
        a1_ = other.a1_;
        a2_ = other.a2_;
    }

private:
    static Biquad make(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass; cheap smoothing for noise and envelopes.
class OnePole {
public:
    OnePole(double freq, int rate = kRate) : k_(1.0 - std::exp(-2.0 * kPi * freq / rate)) {}
    float process(float x) {
        y_ += k_ * (x - y_);
        return float(y_);
    }

private:
    double k_;
    double y_ = 0;
};

// Runs every sample of s through f.
template <class F>
void filterAll(Sound& s, F& f) {
    for (float& v : s.samples) v = f.process(v);
}

// Band-limited sawtooth and pulse by polyBLEP: phase in [0, 1), dt = freq / rate.
float polyBlep(double phase, double dt);
inline float sawAt(double phase, double dt) { return float(2.0 * phase - 1.0) - polyBlep(phase, dt); }
float pulseAt(double phase, double dt, double width);

// A phase accumulator for oscillators whose pitch moves.
struct Phase {
    double value = 0.0;
    double step(double freq, int rate = kRate) {
        const double dt = freq / rate;
        value += dt;
        value -= std::floor(value);
        return dt;
    }
};

// Exponential decay with time constant tau, and a linear attack.
inline double decay(double t, double tau) { return std::exp(-t / tau); }
inline double attack(double t, double seconds) { return t >= seconds ? 1.0 : t / seconds; }

// A sound of `seconds` whose sample at time t is f(t).
template <class F>
Sound generate(double seconds, F f) {
    Sound s = Sound::silence(seconds);
    for (std::size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = float(f(double(i) / kRate));
    return s;
}

// Exponential glide from a to b over `seconds` (held at b afterwards): how
// pitch sweeps sound even to the ear.
inline double glide(double a, double b, double t, double seconds) {
    const double x = std::clamp(t / seconds, 0.0, 1.0);
    return a * std::pow(b / a, x);
}

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace assetgen::audio
