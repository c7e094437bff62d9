// SPDX-License-Identifier: GPL-3.0-or-later
// How long a sound file plays, read from its headers without decoding it:
// the facade needs the length of every spoken line to know when speech
// ends, on every back end, the silent one included.
#pragma once

#include <string_view>

namespace engine {

// Seconds of sound in an MP3 (MPEG layer III, with or without a Xing/LAME
// header) or a PCM WAV file's bytes; negative when they are neither.
double soundLength(std::string_view bytes);

}  // namespace engine
