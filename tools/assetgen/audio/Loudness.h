// SPDX-License-Identifier: GPL-3.0-or-later
// Loudness as a listener hears it: EBU R128 integrated loudness (K-weighted,
// gated) through libebur128, and the gains that bring sounds to a common
// loudness without a sample reaching full scale.
#pragma once

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

// The highest a sample may reach: 1 dB of headroom keeps the MP3 encoder's
// small overshoots off full scale.
inline constexpr float kCeiling = 0.89f;

// Spoken lines all sit at this integrated loudness; effects aim for it too,
// music and soft cues below it.
inline constexpr double kSpeechLufs = -16.0;

// Integrated loudness in LUFS; -inf for silence. A sound shorter than one
// 400 ms gating block is measured as if padded with silence to that length,
// as a player would hear it between silences.
double loudnessOf(const Sound& s);

// Brings the sound to `lufs` and keeps every sample within `ceiling`
// (linear) with a smooth gain dip around the few peaks that would pass it,
// so a peaky line is not left quieter than the rest.
void matchLoudness(Sound& s, double lufs, float ceiling);

// One gain for the whole sound: as loud as `lufs` but never peaking above
// `peak` (linear). Dense sounds (a hiss) and sparse ones (a click) then sit
// at a like loudness next to the spoken lines, and a click is not squashed.
void level(Sound& s, float peak, double lufs);

}  // namespace assetgen::audio
