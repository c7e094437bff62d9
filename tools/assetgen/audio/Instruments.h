// SPDX-License-Identifier: GPL-3.0-or-later
// What each instrument of the music page plays when tapped, and the drums
// the characters of the main screen beat.
#pragma once

#include <optional>
#include <string_view>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

// The music page's instruments in page order (0 "clarinet" .. 19 "trumpet");
// the name is also what the page spells and says.
int instrumentCount();
// Empty for an index outside 0..instrumentCount() - 1.
std::string_view instrumentName(int index);
// The index of a name, or -1.
int instrumentIndex(std::string_view name);

// Tap 1, 2 or 3 of instrument `index`: a short phrase of one to two seconds
// in the instrument's own sound, since the page loops it for the length of
// the play animation. Nothing for an index or tap out of range.
std::optional<Sound> instrumentPlay(int index, int tap, Rng& rng);

// The main screen's drummers: 0 the girl, 1 the second boy, 2 the first boy.
Sound characterDrum(int drummer, Rng& rng);

}  // namespace assetgen::audio
