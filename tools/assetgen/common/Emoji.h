// SPDX-License-Identifier: GPL-3.0-or-later
// Colour emoji glyphs from the packaged Noto Color Emoji font.
//
// The font is a bitmap font with one strike at 109 px: glyphs are rendered
// there and then scaled. Rendering is serialised (SDL_ttf shares one
// FreeType library) and cached per glyph; safe to call from any thread.
#pragma once

#include <string>

#include "tools/assetgen/common/Image.h"

namespace assetgen {

// The glyph for a UTF-8 emoji sequence, trimmed to its visible pixels and
// scaled so its longer side is `size` pixels. An empty image when the font
// or the glyph is missing (reported once).
Image emoji(const std::string& utf8, int size);
// True when the emoji font can be opened.
bool emojiAvailable();

}  // namespace assetgen
