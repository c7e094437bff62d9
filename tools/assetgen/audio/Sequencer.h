// SPDX-License-Identifier: GPL-3.0-or-later
// Phrases of notes: written as short text lines, rendered through the voices.
//
// A line is a list of "pitch:beats" steps separated by spaces: "C5:1 E5:0.5
// r:0.5 G4+C5+E5:2" (a rest is "r", an unpitched hit "x"; "+" stacks a
// chord). Each step starts where the previous one ended.
#pragma once

#include <string_view>
#include <vector>

#include "tools/assetgen/audio/Sound.h"
#include "tools/assetgen/audio/Voices.h"

namespace assetgen::audio {

struct Note {
    double beat = 0;    // start, in beats
    double length = 1;  // held, in beats
    double midi = 60;   // pitch (unpitched voices ignore it)
    double velocity = 0.8;
    Voice voice = Voice::Piano;
};

// The notes of a line, starting at `startBeat`. A malformed step is a
// programmer error in a phrase table (asserted).
std::vector<Note> line(Voice voice, std::string_view text, double startBeat = 0, double velocity = 0.8);
// The same hit repeated every `every` beats, `count` times.
std::vector<Note> hits(Voice voice, double startBeat, double every, int count, double velocity, double midi = 60);

// Spreads the notes of each chord by `spread` beats, low to high: a strum.
std::vector<Note> strummed(std::vector<Note> notes, double spread);

void add(std::vector<Note>& to, const std::vector<Note>& more);

// Renders at `bpm`. With loopBeats > 0 the result is exactly that many beats
// long and tails wrap to the start (a seamless loop); otherwise it runs
// until the last note has rung out.
Sound render(const std::vector<Note>& notes, double bpm, Rng& rng, double loopBeats = 0);

}  // namespace assetgen::audio
