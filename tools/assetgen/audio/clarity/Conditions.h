// SPDX-License-Identifier: GPL-3.0-or-later
// What the recogniser is given: every voice's line framed exactly alike,
// then heard in one of four conditions, as 16 kHz samples with a 1-LSB
// dither (so no voice leaves stretches of exact zeros, which the recogniser
// takes badly).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tools/assetgen/audio/Sound.h"

namespace clarity {

enum class Condition {
    Quiet,   // (a) the line alone
    Music,   // (b) over the game's music, ducked as the game ducks it
    Effect,  // (c) and with the effect the game starts at the same moment
    Noise,   // (d) in pink noise 10 dB under it
};
inline constexpr int kConditions = 4;
const char* conditionName(Condition c);

// The common framing of a line decoded at 44.1 kHz: trimmed of its quiet
// ends as the generator trims and brought to the speech loudness.
assetgen::audio::Sound framed(assetgen::audio::Sound line);

// The game's sounds around a line, decoded as the game decodes them.
struct Surroundings {
    std::shared_ptr<const engine::Clip> music;   // stereo, 44.1 kHz
    std::shared_ptr<const engine::Clip> effect;  // null: none
};

struct Heard {
    std::vector<short> at16k;
    double speechToMusic = 0;   // LU while the line plays (the music conditions)
    double speechToEffect = 0;  // LU while the line plays (with the effect)
    int clipped = 0;            // samples of the mix at full scale
};

// The framed line with 0.3 s before and after it, in condition `c`. `seed`
// picks where in the music the line falls and the noise.
Heard hear(const assetgen::audio::Sound& line, Condition c, const Surroundings& around, std::uint64_t seed);

}  // namespace clarity
