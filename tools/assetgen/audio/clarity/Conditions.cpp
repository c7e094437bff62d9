// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/clarity/Conditions.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Ducking.h"
#include "tools/assetgen/audio/Loudness.h"

namespace clarity {

using assetgen::audio::Rng;
using assetgen::audio::Sound;

namespace {

constexpr int kRate = 44100;
constexpr double kAround = 0.3;  // seconds before and after the line
constexpr double kFrame = 1.0 / 60;

std::shared_ptr<const engine::Clip> stereo(const Sound& s) {
    auto clip = std::make_shared<engine::Clip>();
    clip->samples.reserve(2 * s.samples.size());
    for (float v : s.samples) {
        // Clamping comes before the conversion, so a sample past full scale stays at 32767 instead
        // of wrapping to the other sign.
        const auto q = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        clip->samples.push_back(q);
        clip->samples.push_back(q);
    }
    return clip;
}

// The music from `offset` frames on, looping as the game loops it.
std::shared_ptr<const engine::Clip> from(const engine::Clip& music, size_t offset) {
    auto clip = std::make_shared<engine::Clip>();
    // Samples are interleaved in pairs, so the frame offset is doubled to cut on a left sample.
    // The modulo wraps offsets past the end, and the floor of 1 avoids dividing by zero on empty
    // music.
    const size_t at = 2 * (offset % std::max<size_t>(1, music.frames()));
    clip->samples.assign(music.samples.begin() + std::ptrdiff_t(at), music.samples.end());
    clip->samples.insert(clip->samples.end(), music.samples.begin(), music.samples.begin() + std::ptrdiff_t(at));
    return clip;
}

Sound leftOf(const std::vector<int16_t>& frames) {
    Sound s;
    for (size_t i = 0; i < frames.size(); i += 2) s.samples.push_back(float(frames[i]) / 32768.0f);
    return s;
}

Sound stretch(const Sound& s, double from, double seconds) {
    Sound out;
    // The end is cut to the sound's length, and a start beyond it gives an empty result.
    const size_t a = s.frames(from), b = std::min(s.samples.size(), s.frames(from + seconds));
    if (a < b) out.samples.assign(s.samples.begin() + std::ptrdiff_t(a), s.samples.begin() + std::ptrdiff_t(b));
    return out;
}

// Pink noise (Paul Kellet's economy filter over white noise).
Sound pinkNoise(double seconds, Rng& rng) {
    Sound s = Sound::silence(seconds);
    double b0 = 0, b1 = 0, b2 = 0;
    for (float& v : s.samples) {
        const double white = rng.noise();
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        v = float((b0 + b1 + b2 + white * 0.1848) * 0.1);
    }
    return s;
}

// 16 kHz, 16 bits, with a triangular dither of one step.
std::vector<short> to16k(const Sound& s, Rng& rng) {
    std::vector<float> out;
    if (SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, kRate, AUDIO_F32SYS, 1, 16000)) {
        SDL_AudioStreamPut(stream, s.samples.data(), int(s.samples.size() * sizeof(float)));
        // The flush makes the resampler hand over the tail it holds back; without it the available
        // count, and so the result, would fall short. If the stream cannot be made, the result is
        // empty.
        SDL_AudioStreamFlush(stream);
        out.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        SDL_AudioStreamGet(stream, out.data(), int(out.size() * sizeof(float)));
        SDL_FreeAudioStream(stream);
    }
    std::vector<short> q(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        // The difference of two uniform draws gives the triangular spread, between -1 and 1; the
        // clamp follows so that dither cannot push a loud sample out of range.
        const double v = double(out[i]) * 32767 + rng.uniform() - rng.uniform();
        q[i] = short(std::lround(std::clamp(v, -32767.0, 32767.0)));
    }
    return q;
}

}  // namespace

const char* conditionName(Condition c) {
    switch (c) {
        case Condition::Quiet:
            return "a quiet";
        case Condition::Music:
            return "b music";
        case Condition::Effect:
            return "c effect";
        case Condition::Noise:
            return "d noise";
    }
    return "";
}

Sound framed(Sound line) {
    // Trimming goes first so that the loudness is set on the line itself, without its quiet ends.
    assetgen::audio::trimSilence(line, 0.004f);
    assetgen::audio::level(line, 0.99f, assetgen::audio::kSpeechLufs);
    return line;
}

Heard hear(const Sound& line, Condition c, const Surroundings& around, std::uint64_t seed) {
    // One generator serves the noise or the music position and then the dither, so a seed repeats
    // a result exactly, and an added draw would shift everything after it.
    Rng rng(seed);
    Heard heard;
    const double seconds = line.seconds();
    Sound excerpt = Sound::silence(kAround);
    append(excerpt, line);
    append(excerpt, Sound::silence(kAround));
    if (c == Condition::Noise) {
        Sound noise = pinkNoise(excerpt.seconds(), rng);
        // The target is taken from the bare line, not the excerpt, so the added silence has no
        // part in it.
        assetgen::audio::level(noise, 1.0f, assetgen::audio::loudnessOf(line) - 10);
        mixInto(excerpt, noise, 0);
    } else if (c != Condition::Quiet) {
        // The game's mixer and ducking, stepped on the game's frame clock:
        // the whole mix, and each part alone with the same gains, to measure
        // how far the line stands above the rest.
        const bool withEffect = c == Condition::Effect && around.effect;
        // The music must not be null here: both music conditions dereference it.
        const auto music = from(*around.music, size_t(rng.uniform() * double(around.music->frames())));
        const auto words = stereo(line);
        enum { All, Line, Music, Effect, Parts };
        std::vector<std::unique_ptr<engine::Mixer>> mixers;
        for (int p = 0; p < Parts; ++p) mixers.push_back(std::make_unique<engine::Mixer>(kRate));
        std::vector<std::vector<int16_t>> out(Parts);
        for (int p : {All, Music}) mixers[size_t(p)]->playMusic(music, true);
        engine::Ducking ducking;
        const auto steps = long(std::ceil(excerpt.seconds() / kFrame));
        const auto start = long(std::lround(kAround / kFrame));
        std::vector<int16_t> block;
        for (long step = 0; step < steps; ++step) {
            if (step == start) {
                for (int p : {All, Line}) mixers[size_t(p)]->play(1, words, false, 1, 0, true);
                if (withEffect)
                    for (int p : {All, Effect}) mixers[size_t(p)]->play(2, around.effect, false, 1, 0, false);
            }
            // `seconds` is the line alone, so ducking is told to let go when the words end, not
            // when the excerpt does.
            const bool speaking = step >= start && double(step - start) * kFrame < seconds;
            ducking.advance(kFrame, speaking);
            // Rounding the running positions and taking their difference keeps the blocks from
            // drifting against the clock; at 44100 each is 735 frames.
            const size_t frames = size_t(std::lround(double(step + 1) * kFrame * kRate)) -
                                  size_t(std::lround(double(step) * kFrame * kRate));
            block.resize(2 * frames);
            // Every mixer gets the same gains from the one Ducking, even where it plays a single
            // part, so the parts measured alone are ducked as they are within the mix.
            for (int p = 0; p < Parts; ++p) {
                mixers[size_t(p)]->setLevels({1, ducking.effectsGain(), ducking.musicGain()});
                mixers[size_t(p)]->render(block.data(), frames);
                out[size_t(p)].insert(out[size_t(p)].end(), block.begin(), block.end());
            }
        }
        // Both channels are counted, so a frame clipped left and right adds two.
        for (int16_t v : out[All]) heard.clipped += v >= 32767 || v <= -32767;
        // Until here `excerpt` only supplied the length; now the rendered mix replaces it.
        excerpt = leftOf(out[All]);
        // The mixer's look-ahead delays everything by one block.
        const double at = kAround + double(engine::Mixer::Block) / kRate;
        const double speech = assetgen::audio::loudnessOf(stretch(leftOf(out[Line]), at, seconds));
        heard.speechToMusic = speech - assetgen::audio::loudnessOf(stretch(leftOf(out[Music]), at, seconds));
        if (withEffect)
            heard.speechToEffect = speech - assetgen::audio::loudnessOf(stretch(leftOf(out[Effect]), at, seconds));
    }
    heard.at16k = to16k(excerpt, rng);
    return heard;
}

}  // namespace clarity
