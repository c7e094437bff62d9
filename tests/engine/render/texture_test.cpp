// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged pictures: each is logged once by name and drawn as the
// placeholder, whether the damage shows in the file's ends or only when the
// pixels are decoded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/harness/Harness.h"

using engine::Texture;

namespace {

// quadrants.png (40 x 40) and the same picture as a JPEG.
std::string pngBytes() {
    std::ifstream in(harness::fixture("render/quadrants.png"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string jpegBytes(const TempFolder& dir) {
    SDL_Surface* picture = IMG_Load(harness::fixture("render/quadrants.png").c_str());
    const std::string path = (dir / "made.jpg").string();
    EXPECT_EQ(IMG_SaveJPG(picture, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(picture);
    return dir.read("made.jpg");
}

std::string flipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    return bytes;
}

struct Damage {
    const char* what;
    std::function<std::string(const TempFolder&)> bytes;
    const char* extension;
    const char* reason;
};
void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

class DamagedPicture : public testing::TestWithParam<Damage> {};

}  // namespace

TEST_P(DamagedPicture, IsLoggedByNameAndDrawnAsThePlaceholder) {
    harness::Harness h;
    TempFolder dir;
    const Damage& damage = GetParam();
    const std::string name = std::string("damaged.") + damage.extension;
    dir.write(name, damage.bytes(dir));
    const std::string path = (dir / name).string();
    LogCapture log;
    Texture* texture = engine::Sprite::create(path)->getTexture();
    SDL_Surface* pixels = texture->surface();  // what a renderer draws
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(pixels->w, Texture::PlaceholderSize);
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("texture: " + path + ": " + damage.reason), std::string::npos) << log.lines[0];
    texture->surface();
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPicture,
    testing::Values(
        Damage{"HalfAPng", [](const TempFolder&) { return pngBytes().substr(0, pngBytes().size() / 2); }, "png",
               "the file is cut short"},
        Damage{"PngWithoutItsLastChunk", [](const TempFolder&) { return pngBytes().substr(0, pngBytes().size() - 12); },
               "png", "the file is cut short"},
        // The header still gives the size; the damage shows when decoding.
        Damage{"BitFlippedPng", [](const TempFolder&) { return flipped(pngBytes(), pngBytes().find("IDAT") + 6); },
               "png", "cannot decode"},
        Damage{"HalfAJpeg", [](const TempFolder& dir) { return jpegBytes(dir).substr(0, jpegBytes(dir).size() / 2); },
               "jpg", "the file is cut short"},
        Damage{"JpegWithABrokenMarker", [](const TempFolder& dir) { return flipped(jpegBytes(dir), 2); }, "jpg",
               "cannot decode"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

TEST(Texture, WholePicturesOfEitherKindLoad) {
    harness::Harness h;
    TempFolder dir;
    dir.write("whole.jpg", jpegBytes(dir));
    LogCapture log;
    for (const std::string& path : {harness::fixture("render/quadrants.png"), (dir / "whole.jpg").string()}) {
        Texture* texture = engine::Sprite::create(path)->getTexture();
        EXPECT_FALSE(texture->isPlaceholder()) << path;
        EXPECT_EQ(texture->surface()->w, 40) << path;
    }
    EXPECT_TRUE(log.lines.empty()) << log.all();
}
