// Loudness as a listener hears it: EBU R128 integrated loudness (K-weighted,
// gated) through libebur128, and the gains that bring sounds to a common
// loudness without a sample reaching full scale.
#pragma once

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

// Integrated loudness in LUFS; -inf for silence. A sound shorter than one
// 400 ms gating block is measured as if padded with silence to that length,
// as a player would hear it between silences.
double loudnessOf(const Sound& s);

// Brings the sound to `lufs` and keeps every sample within `ceiling`
// (linear) with a smooth gain dip around the few peaks that would pass it,
// so a peaky line is not left quieter than the rest.
void matchLoudness(Sound& s, double lufs, float ceiling);

}  // namespace assetgen::audio
