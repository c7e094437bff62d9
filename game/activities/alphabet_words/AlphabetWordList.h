// SPDX-License-Identifier: GPL-3.0-or-later
// The word tables of the alphabet pages: where each word's letters stand,
// where displaced tiles jump to, how each character enters, and the word's
// entry in "AniamationSource.plist".
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

constexpr int AlphabetWordCount = 26;

// The letter slots of word w (1..26), in design units, left to right. The
// row's length is the word's letter count.
std::span<const engine::Vec2> AlphabetSlots(int w);
// Where tile and shadow i of word w stand, in points: 40 above the slot.
engine::Vec2 AlphabetTilePlace(int w, int i);

// The eight places the displaced tiles jump to, in order of use, in points.
constexpr int ScatterPlaces = 8;
engine::Vec2 AlphabetScatterPlace(int j);

// How a word's character comes on: a bounce from the right after a second,
// a walk (the named animation looping for the move, then "Idle"), or word
// 23's swim in with no delay.
struct AlphabetEntrance {
    enum Kind { Bounce, Walk, Swim } kind;
    const char* animation;
    float seconds;
    engine::Vec2 end;  // design units (word 2's end is worked out apart)
};
const AlphabetEntrance& AlphabetEntranceOf(int w);

// A word's entry in the property list. A page whose entry has no usable
// tap count has no tap animation (tapCount 0).
struct AlphabetWordEntry {
    std::string name;
    int tapCount = 0;
    int idleMode = 0;
    std::vector<int> codes;  // one per letter slot; 0 where the list has none
    float scaleX = 1, scaleY = 1, posX = 0, posY = 0;
};
// Reads word w's entry from "AniamationSource.plist" (`file` for tests),
// logging as the page reads it; a bad tap count is logged once, naming the
// file and the page.
AlphabetWordEntry ReadAlphabetWord(int w, const std::string& file = "AniamationSource.plist");
