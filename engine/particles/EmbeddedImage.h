// SPDX-License-Identifier: GPL-3.0-or-later
// Images embedded in particle descriptions (textureImageData): base64 text of
// a gzip (or zlib) stream holding a PNG, or a TIFF in files from older tools.
//
// A few hundred bytes of text can inflate to gigabytes, so the inflated stream
// is capped at EmbeddedImageMaxBytes and a PNG's declared size is checked
// against EmbeddedImageMaxSide before anything is decoded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

inline constexpr std::size_t EmbeddedImageMaxBytes = 8u << 20;
inline constexpr int EmbeddedImageMaxSide = 4096;

// Standard base64 (whitespace ignored, '=' padding optional); nullopt on any
// other character or a truncated group.
std::optional<std::string> decodeBase64(const std::string& text);

// Inflates a gzip or zlib stream of at most maxBytes output; nullopt when the
// stream is corrupt, truncated or larger.
std::optional<std::string> inflateCapped(const std::string& compressed, std::size_t maxBytes);

// The decoded picture as a surface owned by the caller, or null (logged with
// nameForLog) on any failure.
SDL_Surface* decodeEmbeddedImage(const std::string& base64, const std::string& nameForLog);

}  // namespace engine
