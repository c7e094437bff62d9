// SPDX-License-Identifier: GPL-3.0-or-later
// PNG (and JPEG) encoding, decoding and saving through SDL_image.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/assetgen/common/Image.h"

namespace assetgen {

// The PNG bytes of the image (8-bit straight RGBA); empty on failure.
std::string encodePng(const Image& image);
// The JPEG bytes of the image, composed over black where it is transparent.
std::string encodeJpg(const Image& image, int quality = 90);
// Decodes a PNG (or any format SDL_image reads); nothing on failure.
std::optional<Image> loadPng(const std::filesystem::path& path);
// Writes the PNG only when its bytes differ from the file already there.
bool savePng(const Image& image, const std::filesystem::path& path);

}  // namespace assetgen
