// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling games: a word's letters as tiles the child drags back onto their
// places. A tile and its place carry the letter's character code as their
// tag, so two tiles of the same letter fit either place of that letter.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

// The jiggle of a tapped letter or button: after `delay`, squashed wide, then
// narrow, one hop of 25 design units, and back to its fit scale; every step
// lasts `d` but the hop, which lasts 2 d. The action is tagged JellyTag.
constexpr int JellyTag = 1301;
void BouncingJelly(engine::Node* sprite, float d, float delay);
// Ends a jiggle at once, at the fit scale. A piece put somewhere in the
// middle of its hop would otherwise end the hop off that spot by the height
// it had reached.
void StopJelly(engine::Node* sprite);

// The spoken letter of a character code: the digit 1 followed by the
// character ("1A.mp3" for 65; "1 .mp3", the pause between two words, for a
// space). Empty for a code that is no printable character, so a damaged
// word table never builds a file name from it.
std::string LetterSound(int code);

// The first place among `places` whose tag is `code` and that `isFree`
// accepts (by index), or -1. Missing (null) places are skipped.
template <class Nodes>
int FreeTwin(const Nodes& places, int code, const std::function<bool(int)>& isFree) {
    int index = 0;
    for (const engine::Node* place : places) {
        if (place && place->getTag() == code && isFree(index)) return index;
        ++index;
    }
    return -1;
}
