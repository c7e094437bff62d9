// SPDX-License-Identifier: GPL-3.0-or-later
// The software mixer: whatever piles up never clips, a mix below the ceiling
// passes untouched, each bus carries its own gain, and voices end with
// their sound unless they loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int Rate = 44100;

// A stereo sine of `seconds`, its peak at `amplitude` of full scale.
std::shared_ptr<const Clip> tone(double seconds, double amplitude, double hz) {
    auto clip = std::make_shared<Clip>();
    const size_t frames = size_t(seconds * Rate);
    for (size_t i = 0; i < frames; ++i) {
        const auto v = int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * double(i) / Rate)));
        clip->samples.push_back(v);
        clip->samples.push_back(v);
    }
    return clip;
}

std::vector<int16_t> render(Mixer& mixer, double seconds) {
    std::vector<int16_t> out(2 * size_t(seconds * Rate));
    mixer.render(out.data(), out.size() / 2);
    return out;
}

int peakOf(const std::vector<int16_t>& samples, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

double rmsOf(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t v : samples) sum += double(v) * v;
    return std::sqrt(sum / double(samples.size()));
}

}  // namespace

TEST(Mixer, EighteenFullScaleEffectsAndTheMusicAtOnceNeverClip) {
    Mixer mixer(Rate);
    mixer.playMusic(tone(1.0, 0.7, 220), true);
    for (int id = 1; id <= 18; ++id) ASSERT_TRUE(mixer.play(id, tone(0.5, 1.0, 300 + 7 * id), false, 1, 0, false));
    const std::vector<int16_t> out = render(mixer, 0.6);
    const int ceiling = int(std::lround(Mixer::Ceiling * 32767));
    EXPECT_LE(peakOf(out), ceiling);
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](int16_t v) { return v == 32767 || v <= -32767; }), 0);
    // Limited, not silenced, and not flattened against the ceiling either
    // (as a hard clip would leave it).
    EXPECT_GT(peakOf(out), ceiling * 9 / 10);
    const auto pinned = std::count_if(out.begin(), out.end(), [&](int16_t v) { return std::abs(v) >= ceiling - 1; });
    EXPECT_LT(pinned, std::ptrdiff_t(out.size() / 100)) << pinned << " of " << out.size();
}

TEST(Mixer, AMixBelowTheCeilingPassesUntouchedAfterTheLookAhead) {
    Mixer mixer(Rate);
    const auto clip = tone(0.3, 0.5, 440);
    mixer.play(1, clip, false, 1, 0, true);
    const std::vector<int16_t> out = render(mixer, 0.35);
    for (size_t i = 0; i < size_t(Mixer::Block) * 2; ++i) ASSERT_EQ(out[i], 0) << i;
    for (size_t i = 0; i < clip->samples.size(); ++i)
        ASSERT_NEAR(out[i + 2 * Mixer::Block], clip->samples[i], 1) << "sample " << i;
}

TEST(Mixer, TheLimiterLetsGoAfterAPeak) {
    Mixer mixer(Rate);
    for (int id = 1; id <= 8; ++id) mixer.play(id, tone(0.1, 1.0, 500), false, 1, 0, false);
    const auto quiet = tone(1.0, 0.25, 440);
    mixer.play(9, quiet, false, 1, 0, false);
    const std::vector<int16_t> out = render(mixer, 1.0);
    // Half a second after the burst the quiet tone is back at its own level.
    EXPECT_NEAR(peakOf(out, 2 * size_t(0.6 * Rate)), 0.25 * 32767, 0.02 * 32767);
}

TEST(Mixer, EachBusCarriesItsOwnGain) {
    const struct {
        const char* bus;
        bool speech, music;
        double expected;
    } cases[] = {{"speech", true, false, 0.8}, {"effects", false, false, 0.5}, {"music", false, true, 0.25}};
    for (const auto& c : cases) {
        Mixer mixer(Rate);
        mixer.setLevels({0.8f, 0.5f, 0.25f});
        render(mixer, 0.1);  // the gains glide to their levels
        const auto clip = tone(1.0, 0.5, 440);
        if (c.music)
            mixer.playMusic(clip, true);
        else
            mixer.play(1, clip, false, 1, 0, c.speech);
        const std::vector<int16_t> out = render(mixer, 0.5);
        EXPECT_NEAR(rmsOf(std::vector<int16_t>(out.begin() + 8192, out.end())), c.expected * rmsOf(clip->samples),
                    0.01 * rmsOf(clip->samples))
            << c.bus;
    }
}

TEST(Mixer, VoicesEndWithTheirSoundLoopsGoOnAndPausedOnesWait) {
    Mixer mixer(Rate);
    mixer.play(1, tone(0.1, 0.5, 440), false, 1, 0, false);
    mixer.play(2, tone(0.1, 0.5, 440), true, 1, 0, false);
    render(mixer, 0.25);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_TRUE(mixer.isPlaying(2));
    mixer.stop(2);
    EXPECT_FALSE(mixer.isPlaying(2));

    mixer.play(3, tone(0.1, 0.5, 440), false, 1, 0, true);
    mixer.setPaused(true);
    // Silent once the blocks mixed before the pause are out.
    EXPECT_EQ(peakOf(render(mixer, 0.5), 4 * Mixer::Block), 0);
    EXPECT_TRUE(mixer.isPlaying(3)) << "a paused line keeps its place";
    mixer.setPaused(false);
    EXPECT_GT(peakOf(render(mixer, 0.05)), 0);
}
