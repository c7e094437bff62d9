// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Filters.h"

#include <algorithm>

namespace assetgen::audio {

namespace {

// Computes biquad coefficients and smooths the jumps of the saw and pulse oscillators. Cutoffs are
// clamped between 10 Hz and 49% of the sample rate, so a sweep that runs too far cannot reach the
// Nyquist limit.
double omega(double freq, int rate) { return 2.0 * kPi * std::clamp(freq, 10.0, rate * 0.49) / rate; }

}  // namespace

Biquad Biquad::make(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::lowpass(double freq, double q, int rate) {
    const double w = omega(freq, rate), cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return make((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::highpass(double freq, double q, int rate) {
    const double w = omega(freq, rate), cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return make((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::bandpass(double freq, double q, int rate) {
    const double w = omega(freq, rate), cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return make(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

// Nonzero only within one sample step of the wrap. It tends to 1 just before and is -1 at phase 0,
// so the corrected saw crosses its jump through 0.
float polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return float(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return float(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float pulseAt(double phase, double dt, double width) {
    // Subtracting a shifted saw cancels the ramps: width 0.25 gives -1.5 for a quarter of the
    // cycle and 0.5 for the rest, averaging zero.
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    return sawAt(phase, dt) - sawAt(shifted, dt);
}

}  // namespace assetgen::audio
