// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument and drum voices: one struck, plucked, blown or bowed note as a
// sound. The instrument play sounds, the jingles and the menu tunes are all
// phrases of these notes.
#pragma once

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

enum class Voice {
    // pitched
    Guitar,     // plucked nylon string
    Mandolin,   // bright, short plucked string
    Harp,       // soft plucked string with a long ring
    Violin,     // bowed string
    Trumpet,    // bright brass
    Horn,       // mellow brass
    Saxophone,  // reedy, buzzy
    Clarinet,   // hollow, odd harmonics
    Flute,      // breathy, nearly pure
    Harmonica,  // free reed
    Piano,
    EPiano,     // soft electric keyboard
    Xylophone,  // wooden bars
    Marimba,    // soft wooden mallet
    Bell,       // glockenspiel-like
    Bass,       // round bass for the tunes
    Pad,        // slow soft chord tone
    Tom,        // pitched drum
    Bongo,
    // unpitched (the frequency is ignored)
    Kick,
    Snare,
    Shaker,
    Clap,
    Tambourine,
    Triangle,
    Cymbal,
};

// One note: `hold` seconds of playing (for struck voices, when the hand damps
// the note), then the voice's natural release. velocity is 0..1.
Sound renderNote(Voice voice, double freq, double hold, double velocity, Rng& rng);

}  // namespace assetgen::audio
