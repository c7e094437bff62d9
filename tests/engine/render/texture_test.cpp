// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged pictures: each is logged once by name and drawn as the
// placeholder, whether the damage shows in the file's ends or only when the
// pixels are decoded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>
#include <zlib.h>

#include <cstdint>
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
    // Binary mode and stream buffer iterators keep each byte as it is; formatted reading would
    // skip whitespace bytes and damage the data.
    std::ifstream in(harness::fixture("render/quadrants.png"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Decodes the PNG, saves it as made.jpg at quality 90 and reads that back. Each call rewrites
// made.jpg in the folder, so a test must use another name for its own file.
std::string jpegBytes(const TempFolder& dir) {
    SDL_Surface* picture = IMG_Load(harness::fixture("render/quadrants.png").c_str());
    const std::string path = (dir / "made.jpg").string();
    EXPECT_EQ(IMG_SaveJPG(picture, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(picture);
    return dir.read("made.jpg");
}

std::string flipped(std::string bytes, size_t at) {
    // The mask isn't zero, so the byte is sure to change while the length stays the same: 0xff
    // becomes 0xa5. The index must lie within the string.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    return bytes;
}

// The bytes come from a function because making them needs the test's temporary folder, which
// doesn't exist yet when the table is built. The reason is the text expected right after the path
// in the log line.
struct Damage {
    const char* what;
    std::function<std::string(const TempFolder&)> bytes;
    const char* extension;
    const char* reason;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Damage. Without it
// a failing case would be printed as raw object bytes.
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
    // Asked for before isPlaceholder(), since some damage shows up only when the pixels are
    // decoded.
    SDL_Surface* pixels = texture->surface();  // what a renderer draws
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(pixels->w, Texture::PlaceholderSize);
    // An assertion, not an expectation: the next line reads lines[0], which must exist.
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("texture: " + path + ": " + damage.reason), std::string::npos) << log.lines[0];
    // A second request must not report the same damage again.
    texture->surface();
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
}

// The 12 bytes cut off are the whole IEND chunk: length, type and checksum of 4 bytes each, with
// no data. In the flipped PNG, offset 6 from "IDAT" passes the 4 type bytes and the 2-byte zlib
// header, so the compressed data itself is hit. In the flipped JPEG, offset 2 is the first byte
// after the start marker. The names become test names, so they must be unique and hold just
// letters, digits or underscores.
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
        // Both files hold the same 40 pixel wide picture, and surface() makes sure it really
        // decodes.
        EXPECT_EQ(texture->surface()->w, 40) << path;
    }
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

namespace {

std::string bigEndian(uint32_t v, int bytes) {
    std::string out;
    // Highest byte first: 20000 is 0x4e20, so four bytes give 00 00 4e 20 and two give 4e 20.
    // Higher bytes that don't fit are dropped.
    for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xff);
    return out;
}

std::string chunk(const std::string& type, const std::string& data) {
    // The checksum covers type and data, while the length counts the data alone. An empty chunk is
    // therefore 12 bytes long.
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian(uint32_t(data.size()), 4) + body + bigEndian(uint32_t(crc), 4);
}

// A whole, tiny PNG file whose header declares width x height pixels.
std::string declaredPng(uint32_t width, uint32_t height) {
    // The explicit lengths here and below are needed because the literals contain zero bytes, at
    // which a plain string conversion would stop.
    const std::string header = bigEndian(width, 4) + bigEndian(height, 4) + std::string("\x08\x06\0\0\0", 5);
    const std::string pixels("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);  // one zero byte, deflated
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) + chunk("IEND", "");
}

// The same for a JPEG: its frame header, then the end marker.
std::string declaredJpeg(uint16_t width, uint16_t height) {
    // A JPEG frame header gives the height before the width, the reverse of the PNG header.
    return std::string("\xff\xd8\xff\xe0\x00\x04\0\0\xff\xc0\x00\x11\x08", 13) + bigEndian(height, 2) +
           bigEndian(width, 2) + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xd9", 12);
}

// The process's highest resident memory so far, in KiB on Linux. It never falls, so a difference
// between two calls shows growth beyond the earlier peak.
long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

// An 83-byte PNG declaring 20,000 x 20,000 pixels took 1.5 GiB to decode.
TEST(Texture, APictureTooLargeIsRefusedBeforeItIsDecoded) {
    harness::Harness h;
    TempFolder dir;
    struct Case {
        const char* file;
        std::string bytes;
    };
    // The wide picture would decode to just 9000 x 4 x 4 = 144,000 bytes, so it has to be refused
    // for its side, not its area. At 50,000 square the byte count, 10,000,000,000, no longer fits
    // in 32 bits.
    const Case cases[] = {{"huge.png", declaredPng(20000, 20000)},
                          {"vast.png", declaredPng(50000, 50000)},
                          {"square.png", declaredPng(8192, 8192)},  // 256 MiB decoded
                          {"wide.png", declaredPng(9000, 4)},
                          {"huge.jpg", declaredJpeg(20000, 20000)}};
    const long before = peakKiB();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_LT(c.bytes.size(), 100u);
        dir.write(c.file, c.bytes);
        const std::string path = (dir / c.file).string();
        // A fresh capture for each case, so that the count of one line starts over.
        LogCapture log;
        Texture* texture = engine::Sprite::create(path)->getTexture();
        EXPECT_TRUE(texture->isPlaceholder());
        EXPECT_EQ(texture->surface()->w, Texture::PlaceholderSize);
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_NE(log.lines[0].find("texture: " + path + ": "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("larger than a picture may be"), std::string::npos) << log.lines[0];
    }
    // 64 MiB in KiB. Decoding the 256 MiB square picture would already go far past it.
    EXPECT_LT(peakKiB() - before, 64 * 1024);
    // Within the bounds the header is believed and the decoding says the rest.
    dir.write("fits.png", declaredPng(4000, 4000));
    // No surface() call here: the data holds a single byte of pixels, so this checks the header's
    // verdict alone.
    EXPECT_FALSE(engine::Sprite::create((dir / "fits.png").string())->getTexture()->isPlaceholder());
}

TEST(Texture, ARendererWithSmallerTexturesLowersTheBound) {
    harness::Harness h;
    TempFolder dir;
    dir.write("wide.png", declaredPng(2048, 16));
    Texture::limitSide(1024);
    LogCapture log;
    // Kept in a variable so that the limit, which is shared by all textures, is put back before
    // anything is checked. The 2048 pixel width is within the usual bound, as the 4000 pixel
    // picture above shows, so a refusal comes from the lowered one.
    const bool refused = engine::Sprite::create((dir / "wide.png").string())->getTexture()->isPlaceholder();
    Texture::limitSide(Texture::LargestSide);
    EXPECT_TRUE(refused);
    EXPECT_NE(log.all().find("1024 on a side"), std::string::npos) << log.all();
}
