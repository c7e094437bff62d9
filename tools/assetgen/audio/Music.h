// SPDX-License-Identifier: GPL-3.0-or-later
// The two menu tunes and the short jingles of success.
#pragma once

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

enum class Tune {
    MainScreen,   // cheerful and bouncy, about 33 s
    LevelScreen,  // gentle and calm, about 31 s
};

// A seamless loop: melody, bass, chords and soft percussion, whose last bar
// leads back into the first and whose ringing tails are already folded into
// its start, so it repeats without a seam or a click.
Sound menuTune(Tune tune, Rng& rng);

Sound winJingle(int n, Rng& rng);  // n = 1..4, four different little tunes
Sound bubbleJingle(Rng& rng);      // bubbles popping up a scale
Sound levelFanfare(Rng& rng);      // a round is complete
Sound puzzleFanfare(Rng& rng);     // the jigsaw is complete
Sound startJingle(Rng& rng);       // a round begins
Sound titleJingle(Rng& rng);       // under the spoken title

}  // namespace assetgen::audio
