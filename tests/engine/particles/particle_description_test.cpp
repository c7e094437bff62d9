// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/LogCapture.h"

using engine::ParticleDescription;

namespace {

// Feeds good and damaged particle descriptions and embedded images to their parsers and checks the
// result together with the logged reason. Most of the bad images are built in memory: zlibCompress
// packs the bytes and base64 turns them into text, steps the decoder has to undo before it can
// look at the picture. base64 gathers three bytes into 24 bits and writes them as four symbols of
// 6 bits, with '=' where the input ran out: "hi" gives "aGk=".
std::string base64(const std::string& bytes) {
    static const char* symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t comes first because char may be signed, and a byte above 127 would
        // then spread ones over the higher bits.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
        out += symbols[n >> 18 & 63];
        out += symbols[n >> 12 & 63];
        out += i + 1 < bytes.size() ? symbols[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? symbols[n & 63] : '=';
    }
    return out;
}

std::string zlibCompress(const std::string& bytes) {
    // The worst-case size for this input. compress needs it as the room available and overwrites
    // it with the size used, to which the string is then cut.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    out.resize(size);
    return out;
}

// A missing fixture gives an empty string, so the tests fail at their own checks.
std::string readFixture(const std::string& name) {
    return engine::FileUtils::readFile(std::string(TOBBOLO_TEST_FIXTURES) + "/particles/" + name).value_or("");
}

}  // namespace

TEST(ParticleDescription, ReadsWhatRealExportsContain) {
    LogCapture log;
    std::optional<ParticleDescription> d =
        engine::parseParticleDescription(readFixture("lenient.plist"), "lenient.plist");
    ASSERT_TRUE(d);
    const engine::EmitterSettings& s = d->settings;
    EXPECT_EQ(s.totalParticles, engine::EmitterSettings::MaxParticlesCap);  // 10000 in the file
    EXPECT_FLOAT_EQ(s.life, 2.5f);                                          // "2.5"
    EXPECT_FLOAT_EQ(s.angle, 45);                                           // " 45 "
    EXPECT_FLOAT_EQ(s.duration, 0);                                         // <integer></integer>
    EXPECT_FLOAT_EQ(s.minRadiusVar, 0);                                     // <integer/>
    EXPECT_EQ(s.mode, engine::EmitterMode::Radius);                         // <real>1.0</real>
    EXPECT_FLOAT_EQ(s.speed, 0);                                            // "fast"
    EXPECT_FLOAT_EQ(s.startColor.r, 1);                                     // 3.5
    EXPECT_FLOAT_EQ(s.startColor.g, 0);                                     // -0.5
    EXPECT_FLOAT_EQ(s.radialAccelVar, 7);
    EXPECT_FLOAT_EQ(s.tangentialAccelVar, 8);
    EXPECT_FLOAT_EQ(s.endSizeVar, 9);
    EXPECT_EQ(s.blend, engine::BlendFunc::additive());
    // The rate comes from the capped count and the life: 2000 / 2.5 is 800 a second, where the
    // 10000 in the file would give 4000.
    EXPECT_FLOAT_EQ(s.emissionRate, 2000 / 2.5f);
    // Values that were corrected without refusing the file must still leave a trace in the log.
    for (const char* warning : {"capped", "clamped", "empty <integer>", "\"speed\" is not a number"})
        EXPECT_NE(log.all().find(warning), std::string::npos) << warning;
}

TEST(ParticleDescription, RefusesWhatIsNotAParticleDescription) {
    std::string good = readFixture("gravity.plist");
    // With an empty fixture the truncated case would only repeat the empty one.
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not XML", "maxParticles = 10"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"binary plist", std::string("bplist00\xd1\x01\x02", 11)},
        {"array root", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"no maxParticles", "<plist version=\"1.0\"><dict><key>en</key><array/></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the file name must come from this case's own message.
        LogCapture log;
        EXPECT_FALSE(engine::parseParticleDescription(c.bytes, "bad.plist"));
        EXPECT_NE(log.all().find("bad.plist"), std::string::npos);
    }
}

TEST(ParticleDescription, AbsurdNumbersAreBounded) {
    std::string text = readFixture("gravity.plist");
    for (const char* key : {"speed", "gravityy"}) {
        // Finds the first <real> after the key, which holds its value. If the key were absent, the
        // position would be npos and replace would throw.
        size_t at = text.find("<real>", text.find(std::string("<key>") + key + "</key>"));
        // Replaces the opening tag and the number but keeps the closing tag, so the XML stays well
        // formed. 1e300 is far beyond the range of a float, about 3.4e38.
        text.replace(at, text.find("</real>", at) - at, "<real>1e300");
    }
    std::optional<ParticleDescription> d = engine::parseParticleDescription(text, "huge.plist");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->settings.speed, engine::EmitterSettings::NumberLimit);
    EXPECT_EQ(d->settings.gravity.y, engine::EmitterSettings::NumberLimit);
}

TEST(EmbeddedImage, RefusesBadData) {
    // The length is given because the header contains zero bytes: 8 for the signature, 4 for the
    // chunk length, 4 for IHDR and 13 for its data make 29.
    std::string pngHeader("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x01\x08\x06\0\0\0", 29);
    struct Case {
        const char* what;
        std::string base64;
        const char* reason;
    };
    // The cases fail at successive stages: base64, inflating, image type, size and decoding.
    // "H4sIA" has five symbols, which don't fill groups of four, and the oversized data is a
    // single byte beyond the cap.
    const Case cases[] = {
        {"not base64", "H4sI$$$$", "not valid base64"},
        {"truncated base64", "H4sIA", "not valid base64"},
        {"not compressed", base64("hello, world"), "not a gzip stream"},
        {"truncated gzip", base64(zlibCompress(std::string(1000, 'x')).substr(0, 10)), "not a gzip stream"},
        {"inflates too far", base64(zlibCompress(std::string(engine::EmbeddedImageMaxBytes + 1, '\0'))),
         "not a gzip stream"},
        {"not an image", base64(zlibCompress("GIF89a and some bytes")), "neither PNG nor TIFF"},
        {"100000 px wide PNG", base64(pngHeader), "refused"},
        {"PNG without pixels", base64(zlibCompress(pngHeader.substr(0, 16) + std::string("\0\0\0\x01\0\0\0\x01", 8))),
         "cannot be decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(engine::decodeEmbeddedImage(c.base64, "art.plist"), nullptr);
        EXPECT_NE(log.all().find("art.plist"), std::string::npos);
        // Checking the reason as well makes sure that a case fails at the stage it was built for
        // and not at an earlier one.
        EXPECT_NE(log.all().find(c.reason), std::string::npos) << log.all();
    }
}

TEST(EmbeddedImage, InflateKeepsWithinItsCap) {
    std::string data(5000, 'z');
    std::string packed = zlibCompress(data);
    // The cap is inclusive: 5000 bytes pass with a cap of 5000.
    EXPECT_EQ(engine::inflateCapped(packed, 5000), data);
    // One byte too many gives no result at all, not the first 4999 bytes.
    EXPECT_FALSE(engine::inflateCapped(packed, 4999));
}
