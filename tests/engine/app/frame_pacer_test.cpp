// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double Step = 1.0 / 60;
constexpr double Ms = 0.001;

// Frames drawn `drawn[i]` seconds after their steps fell due, one step
// apart: the times they are shown at, on the steps' own clock.
std::vector<double> shownAt(FramePacer& pacer, const std::vector<double>& drawn) {
    std::vector<double> shown;
    for (size_t i = 0; i < drawn.size(); ++i) shown.push_back(double(i) * Step + pacer.showAfter(drawn[i], Step));
    return shown;
}

}  // namespace

// Frames drawn anywhere from 2 to 6 ms after their step reach the screen a
// step apart once a 6 ms frame has been seen, and never before drawn.
TEST(FramePacer, UnevenDrawsAreShownAStepApart) {
    FramePacer pacer;
    std::vector<double> drawn;
    for (int i = 0; i < 100; ++i) drawn.push_back((i == 0 ? 6 : 2 + (i * 7 % 5)) * Ms);
    const std::vector<double> shown = shownAt(pacer, drawn);
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_GE(shown[i] - double(i) * Step, drawn[i]);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], Step, 1e-9) << "frame " << i;
}

// A slower frame than any recent one is late by its excess, once; the
// frames after it are spaced evenly again.
TEST(FramePacer, ASlowerFrameRaisesTheDelayAtOnce) {
    FramePacer pacer;
    std::vector<double> drawn(60, 3 * Ms);
    drawn[30] = 8 * Ms;
    const std::vector<double> shown = shownAt(pacer, drawn);
    EXPECT_NEAR(shown[30] - shown[29], Step + 5 * Ms, 1e-9);
    for (size_t i = 31; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], Step, 1e-9) << "frame " << i;
}

// A hitch (a scene change drawn in most of a step) is shown as soon as it is
// drawn and leaves the delay of the frames after it as it was.
TEST(FramePacer, AHitchNeitherWaitsNorRaisesTheDelay) {
    FramePacer pacer;
    for (int i = 0; i < 10; ++i) pacer.showAfter(3 * Ms, Step);
    const double before = pacer.showAfter(3 * Ms, Step);
    EXPECT_DOUBLE_EQ(pacer.showAfter(30 * Ms, Step), 30 * Ms);
    EXPECT_DOUBLE_EQ(pacer.showAfter(3 * Ms, Step), before);
}

// Once the slow frame is two seconds behind, the delay comes down, but by no
// more than a few hundredths of a millisecond a frame.
TEST(FramePacer, TheDelayFallsBackSlowly) {
    FramePacer pacer;
    pacer.showAfter(9 * Ms, Step);
    std::vector<double> delays;
    for (size_t i = 0; i < 3 * FramePacer::Window; ++i) delays.push_back(pacer.showAfter(2 * Ms, Step));
    EXPECT_DOUBLE_EQ(delays[FramePacer::Window - 2], 9 * Ms + FramePacer::Margin);
    for (size_t i = 1; i < delays.size(); ++i) EXPECT_LE(delays[i - 1] - delays[i], FramePacer::FallPerFrame + 1e-12);
    EXPECT_DOUBLE_EQ(delays.back(), 2 * Ms + FramePacer::Margin);
}
