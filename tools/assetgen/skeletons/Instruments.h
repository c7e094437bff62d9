// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the twenty instruments: emoji where the font has the
// instrument, drawings where it has none (clarinet, bass drum, harmonica,
// harp, mandolin, piano, tambourine, triangle, xylophone, French horn,
// bongos).
#pragma once

#include <string>

#include "tools/assetgen/common/Image.h"

namespace skeletons {

struct InstrumentArt {
    assetgen::Image picture;
    assetgen::Image tool;                            // a beater or mallet, or nothing
    float toolX = 0, toolY = 0;                      // its pivot, fractions of the picture
    float eyeX = 0.5f, eyeY = 0.5f, eyeSize = 0.1f;  // where the face goes
};

// The instrument named (as the game spells it: "snare drum", "drum kick" ...),
// fitted inside maxWidth x maxHeight pixels.
InstrumentArt instrumentArt(const std::string& name, int maxWidth, int maxHeight);

}  // namespace skeletons
