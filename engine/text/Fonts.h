// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and opening TrueType fonts.
//
// A font name is either a file (found through the asset search paths) or a
// family name. Family names resolve, in order, through the "fonts.alias"
// table in the asset folders (lines "Family Name = file.ttf", '#' starts a
// comment), fontconfig's best match, and the packaged DejaVu Sans; each
// answer is remembered. Opened fonts are kept per (file, size, bold, outline)
// for the life of the process.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

inline constexpr const char* FontAliasFile = "fonts.alias";

// The path of the font file for a name: the file itself when it exists,
// otherwise the name as a family (a file name's stem is used as its family).
// "" when nothing can be found, which is logged.
std::string resolveFont(const std::string& name);

// The opened font, or null (logged once) when the file cannot be read.
// Sizes are in pixels and clamped to 1..1024.
TTF_Font* openFont(const std::string& path, float size, bool bold, int outline);

// Forgets the alias table and every resolved name (tests that swap asset
// folders). Opened fonts stay open.
void clearFontResolutions();

}  // namespace engine
