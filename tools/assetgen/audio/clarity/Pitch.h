// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch of a voice over a line: the fundamental frequency of every
// voiced 40 ms stretch, found by the YIN difference function.
#pragma once

#include <cstddef>
#include <vector>

namespace clarity {

// Fundamental frequencies (Hz) of the voiced frames of mono samples at
// `rate`, between 70 and 600 Hz, one every 10 ms.
std::vector<double> voicedPitch(const std::vector<float>& samples, int rate);

// A spread of pitches summed up: the median, and the range from the 5th to
// the 95th percentile in semitones (the odd octave slip left out).
struct PitchSummary {
    double median = 0, rangeSemitones = 0;
    std::size_t frames = 0;
};
PitchSummary summarise(std::vector<double> pitches);

}  // namespace clarity
