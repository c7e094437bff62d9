// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine {

// Always moves `at` on by at least one byte, which the loops over text rely on to end. `at` must
// lie inside the text.
char32_t nextCodePoint(const std::string& text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 1) {
        ++at;
        return lead;
    }
    // A sequence cut off by the end of the text gives up its first byte only; the rest are read on
    // their own.
    if (length == 0 || at + size_t(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // Keeps the lead byte's payload: mask 0x1f for two bytes, 0x0f for three, 0x07 for four. C3 A9
    // becomes 3 << 6 | 0x29 = 0xE9.
    char32_t cp = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + size_t(i)) & 0xc0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        cp = cp << 6 | (byte(at + size_t(i)) & 0x3f);
    }
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Turns down longer forms than needed (C0 80 would give 0, below 0x80), surrogates and values
    // past U+10FFFF.
    if (cp < smallest[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++at;
        return U'\uFFFD';
    }
    at += size_t(length);
    return cp;
}

namespace {

void wrapParagraph(const std::string& paragraph, float maxWidth,
                   const std::function<float(const std::string&)>& measure, std::vector<std::string>& lines) {
    if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    bool first = true;  // spaces that open the paragraph are kept
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t wordStart = paragraph.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) break;  // trailing spaces take no room
        size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        std::string spaces = paragraph.substr(i, wordStart - i);
        std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        std::string candidate = line.empty() ? (first ? spaces + word : word) : line + spaces + word;
        first = false;
        if (measure(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
            // The word starts a new line; the spaces before it vanish at the break.
            candidate = word;
            if (measure(word) <= maxWidth) {
                line = word;
                continue;
            }
        }
        // Too wide on its own: as many code points per line as fit.
        size_t at = 0;
        while (at < candidate.size()) {
            size_t before = at;
            nextCodePoint(candidate, at);
            std::string piece = candidate.substr(before, at - before);
            // The test for an empty line lets a piece wider than maxWidth through, so each line
            // gets at least one code point. What is left in `line` can take the next word.
            if (!line.empty() && measure(line + piece) > maxWidth) {
                lines.push_back(line);
                line.clear();
            }
            line += piece;
        }
    }
    // Also reached with an empty line, when a paragraph that is too wide holds only spaces.
    lines.push_back(line);
}

}  // namespace

// Gives at least one line: empty text gives one empty line, and "a\n" gives "a" and an empty one.
std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapParagraph(paragraph, maxWidth, measure, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
