// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound mixed into a buffer instead of a sound card, by the
// sound-card back end's own mixer (SDL's dummy driver opened for the
// decoding only): for tools that check what a session sounds like.
#pragma once

#include <cstdint>

namespace engine {

// What the mix reached so far.
struct MixFigures {
    int rate = 0;
    uint64_t frames = 0;
    uint64_t atFullScale = 0;  // samples of either channel at full scale
    int peak = 0;              // the loudest sample, of 32767
};

// Installs the capturing back end in the audio facade; false (and a log
// line) when SDL_mixer cannot be had.
bool captureMix();
// Mixes the next `seconds` of sound and adds them to the figures.
void mixFor(double seconds, MixFigures& figures);
// Puts the silent back end back.
void endMixCapture();

}  // namespace engine
