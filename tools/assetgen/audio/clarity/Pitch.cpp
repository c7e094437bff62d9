// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/clarity/Pitch.h"

#include <algorithm>
#include <cmath>

namespace clarity {

// At 16000 Hz the window is 640 samples, the hop 160 and the lags 26 to 228, so 868 samples or
// fewer yield nothing.
std::vector<double> voicedPitch(const std::vector<float>& x, int rate) {
    std::vector<double> out;
    const size_t window = size_t(rate * 0.04), hop = size_t(rate * 0.01);
    const size_t minLag = size_t(rate / 600.0), maxLag = size_t(rate / 70.0);
    if (x.size() < window + maxLag) return out;
    double loudest = 0;
    for (float v : x) loudest = std::max(loudest, double(std::fabs(v)));
    std::vector<double> d(maxLag + 2);
    for (size_t start = 0; start + window + maxLag < x.size(); start += hop) {
        double energy = 0;
        for (size_t i = 0; i < window; ++i) energy += double(x[start + i]) * x[start + i];
        // Quiet frames (pauses, breath) are not voice.
        if (std::sqrt(energy / double(window)) < loudest * 0.05) continue;
        // Cumulative mean normalised difference; the first dip under the
        // threshold is the period.
        double sum = 0;
        size_t lag = 0;
        // A dip at tau - 1 is confirmed only once d[tau] is known, hence one lag past maxLag; this
        // also fills d[lag + 1] for the parabola.
        for (size_t tau = 1; tau <= maxLag + 1; ++tau) {
            double diff = 0;
            for (size_t i = 0; i < window; ++i) {
                const double e = double(x[start + i]) - x[start + i + tau];
                diff += e * e;
            }
            sum += diff;
            // Dividing by the running mean makes d[1] equal 1 rather than near 0, so tiny lags
            // don't pass for a period.
            d[tau] = sum > 0 ? diff * double(tau) / sum : 1;
            if (tau > minLag && d[tau - 1] < 0.15 && d[tau - 1] <= d[tau] && d[tau - 1] <= d[tau - 2]) {
                lag = tau - 1;
                break;
            }
        }
        // Frames without a dip add no entry, so an index in the result is not a time.
        if (lag == 0) continue;
        // A parabola through the dip and its neighbours places it between samples.
        const double a = d[lag - 1], b = d[lag], c = d[lag + 1];
        // With a = 0.2, b = 0.1, c = 0.14 the shift is 0.03 / 0.14, about 0.21 towards the lower
        // neighbour c.
        const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
        out.push_back(rate / (double(lag) + shift));
    }
    return out;
}

PitchSummary summarise(std::vector<double> p) {
    PitchSummary s;
    s.frames = p.size();
    if (p.empty()) return s;
    std::sort(p.begin(), p.end());
    // Nearest rank: among five values, 0.05, 0.5 and 0.95 pick indices 0, 2 and 4.
    const auto at = [&](double q) { return p[std::min(p.size() - 1, size_t(q * double(p.size() - 1) + 0.5))]; };
    s.median = at(0.5);
    s.rangeSemitones = 12 * std::log2(at(0.95) / at(0.05));
    return s;
}

}  // namespace clarity
