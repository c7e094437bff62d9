// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawn with the packaged free fonts.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/common/Colour.h"
#include "tools/assetgen/common/Image.h"

namespace assetgen {

enum class Face { Sans, SansBold, SerifBold, FreeSans, FreeSansBold, ComicBold };

// The packaged file of a face ("DejaVuSans-Bold.ttf" ...).
const char* faceFile(Face face);
// Finds an installed font file by its file name; empty when none is installed.
std::filesystem::path findFontFile(const std::string& fileName);

// The text rendered at `size` pixels, trimmed to its visible pixels; with an
// outline when outlineWidth > 0. Empty when the font is missing (reported).
Image text(const std::string& utf8, Face face, int size, Colour colour, int outlineWidth = 0, Colour outline = {});

}  // namespace assetgen
