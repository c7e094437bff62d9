// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of text layout shared by TrueType and bitmap-font labels.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The code point starting at byte `at`, and the byte after it. Bytes that do
// not form valid UTF-8 read as U+FFFD one at a time.
char32_t nextCodePoint(const std::string& text, size_t& at);

// Splits text into lines at each '\n' and, when maxWidth > 0, before a word
// that would run past it; a word wider than maxWidth alone is split between
// code points (at least one per line). `measure` gives a string's width.
std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure);

}  // namespace engine
