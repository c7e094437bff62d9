// SPDX-License-Identifier: GPL-3.0-or-later
// What a spoken line says, read from its file name.
#pragma once

#include <string>
#include <string_view>

namespace assetgen::audio {

// The words of a vocal's file name, ready for the speech synthesiser: the
// extension goes, and so do digits that only number the files ("25owl .mp3",
// "try again1.mp3", "phase3_try again_1.mp3") and repeated or stray
// punctuation; a digit standing alone is a word ("not that 1" says "one").
// Capitalised words are lowered, since the synthesiser spells out short
// capitalised words (only the pronoun "I" keeps its capital); a name that is
// one letter stays that letter, so "1A.mp3" says the letter A. A few misspelt
// names and short-spelt interjections ("o ho", "wo") are corrected so the
// child hears the real word.
// Empty when the name holds no words at all.
std::string spokenText(std::string_view fileName);

}  // namespace assetgen::audio
