// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a finished sound into file bytes: MP3 through LAME, or 16-bit WAV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

using Bytes = std::vector<std::uint8_t>;

// Constant-bit-rate MP3 with a LAME info frame, which carries the encoder
// delay and padding so gapless decoders loop the music without a gap.
// Empty on an encoder failure (with `error` saying why).
Bytes encodeMp3(const Sound& sound, int kbps, std::string& error);

Bytes encodeWav(const Sound& sound);

}  // namespace assetgen::audio
