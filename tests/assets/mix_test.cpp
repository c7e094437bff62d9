// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own lines, music and effects mixed through the sound-card back
// end into a buffer, on the game's clock, as a child hears them: while a
// line plays the music stands at least 15 LU under it and an effect started
// with it at least 6 LU under it, and no pile-up reaches full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/audio/SoundLength.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/FileUtils.h"
#include "tests/harness/Harness.h"
#include "tools/assetgen/audio/Loudness.h"

namespace {

using engine::Audio;
using engine::SdlAudio;

constexpr double Lead = 1.0;  // seconds of music before the line

struct Take {
    float line = 1, effect = 1;
    bool music = true;
    int effects = 1;  // copies of the effect started with the line
};

// The mix, left channel (everything plays in the middle), and its rate.
struct Mix {
    std::vector<float> left;
    int rate = 0;
    int clipped = 0;  // samples at full scale, either channel
};

Mix mixOf(const Take& take, const std::string& line, const std::string& effect, double seconds) {
    harness::Harness h;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudio> card = SdlAudio::open(SdlAudio::Output::Buffer);
    Mix mix;
    if (!card) return mix;
    SdlAudio* buffer = card.get();
    mix.rate = buffer->rate();
    Audio& audio = Audio::instance();
    audio.setBackend(std::move(card));
    audio.setSpeech(engine::manifestSection("manifest", "speech"));
    if (take.music) audio.playBackgroundMusic("level screen.mp3");
    std::vector<int16_t> frame(2 * size_t(mix.rate / 60));
    const auto run = [&](double until) {
        while (h.time() < until - 1e-9) {
            h.frame();
            buffer->render(frame.data(), frame.size() / 2);
            for (size_t i = 0; i < frame.size(); ++i) mix.clipped += frame[i] >= 32767 || frame[i] <= -32767;
            for (size_t i = 0; i < frame.size(); i += 2) mix.left.push_back(float(frame[i]) / 32768.0f);
        }
    };
    run(Lead);
    for (int i = 0; i < take.effects; ++i) audio.playEffect(effect, false, 1, 0, take.effect);
    audio.playEffect(line, false, 1, 0, take.line);
    run(Lead + seconds);
    audio.setBackend(nullptr);
    audio.setSpeech({});
    unsetenv("SDL_AUDIODRIVER");
    return mix;
}

// Loudness of the stretch from the line's start to its end.
double loudnessWhileSpeaking(const Mix& mix, double seconds) {
    assetgen::audio::Sound s;
    s.rate = mix.rate;
    const auto from = size_t(Lead * mix.rate), to = std::min(mix.left.size(), size_t((Lead + seconds) * mix.rate));
    s.samples.assign(mix.left.begin() + std::ptrdiff_t(from), mix.left.begin() + std::ptrdiff_t(to));
    return assetgen::audio::loudnessOf(s);
}

double lengthOf(const std::string& file) {
    harness::Harness h;
    return engine::soundLength(engine::FileUtils::readFile(file).value_or(""));
}

}  // namespace

// Praise over its sparkle, a try-again over the wrong-tap sound, an alphabet
// word over its character's call: the lines that effects start with.
TEST(GameMix, SpeechStandsClearOfTheMusicAndOfTheEffectStartedWithIt) {
    const struct {
        const char *line, *effect;
    } cases[] = {{"very good.mp3", "particle 1.mp3"},
                 {"no no.mp3", "wrong tap.mp3"},
                 {"Simple_Name_Vocal_1.mp3", "Animation_1_1.mp3"},
                 {"FullName_Vocal_2.mp3", "particle.mp3"}};
    for (const auto& c : cases) {
        const double seconds = lengthOf(c.line);
        ASSERT_GT(seconds, 0.2) << c.line;
        const double speech = loudnessWhileSpeaking(mixOf({1, 0, false}, c.line, c.effect, seconds), seconds);
        const double music = loudnessWhileSpeaking(mixOf({0, 0, true}, c.line, c.effect, seconds), seconds);
        const double effect = loudnessWhileSpeaking(mixOf({0, 1, false}, c.line, c.effect, seconds), seconds);
        EXPECT_GE(speech - music, 15) << c.line << ": speech " << speech << " LUFS, music " << music;
        EXPECT_GE(speech - effect, 6) << c.line << " over " << c.effect << ": " << speech << " against " << effect;
        const Mix all = mixOf({}, c.line, c.effect, seconds + 1);
        EXPECT_EQ(all.clipped, 0) << c.line;
    }
}

// Every covered card closing at once, over the music and a line.
TEST(GameMix, EighteenEffectsAtOnceOverMusicAndALineNeverClip) {
    Take pile;
    pile.effects = 18;
    const Mix mix = mixOf(pile, "Please try again.mp3", "close.mp3", 2);
    ASSERT_GT(mix.rate, 0);
    float peak = 0;
    for (float v : mix.left) peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(mix.clipped, 0);
    EXPECT_LE(peak, engine::Mixer::Ceiling + 1e-4f);
    EXPECT_GT(peak, 0.5f) << "the pile-up is limited, not lost";
}
