// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap fonts in the BMFont text format (.fnt): a "common" line with the
// line height, "page" lines naming the glyph images, one "char" line per
// glyph and optional "kerning" lines. Lines are trusted over the declared
// counts; unknown tags and keys are skipped; a repeated glyph keeps its last
// line. The binary and XML variants are refused.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the page, top-left origin
    int xOffset = 0, yOffset = 0;             // from the pen and the line top
    int xAdvance = 0;
    int page = 0;
};

struct BMFont {
    static constexpr size_t MaxFileBytes = 4u << 20;
    static constexpr int MaxPages = 64;
    static constexpr int NumberLimit = 1 << 22;  // beyond the last code point

    std::string file;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;      // the page size the glyph rectangles refer to
    std::vector<std::string> pages;  // image files, relative to the asset folders
    std::map<char32_t, BMFontGlyph> glyphs;
    std::map<uint64_t, int> kernings;  // (first << 32 | second) -> x adjustment

    const BMFontGlyph* glyph(char32_t c) const;
    int kerning(char32_t first, char32_t second) const;
};

// The real width and height of a page image, when there is one.
using BMFontPageSize = std::function<std::optional<std::pair<int, int>>(const std::string& page)>;

// Parses .fnt text; nullopt (logged, naming the file) when it is not a usable
// text BMFont. Glyphs must lie inside their page: the page image's real size
// when pageSize gives one (headers understate it), else the stated scaleW
// and scaleH. Page names that leave the asset folders are refused.
std::optional<BMFont> parseBMFont(const std::string& text, const std::string& file,
                                  const BMFontPageSize& pageSize = {});

// The font for a file found through the asset search paths, parsed on first
// use; null (logged once) when the file is missing or bad.
std::shared_ptr<const BMFont> loadBMFont(const std::string& file);

void clearBMFontCache();

}  // namespace engine
