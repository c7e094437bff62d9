// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/particles/EmbeddedImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

// Turns the base64 text of an embedded picture into an SDL surface. Data passes from text to
// packed bytes, then to an inflated image unless the bytes are already a PNG, then through header
// checks to SDL_image. Each stage takes the previous one's complete output, and a failure at any
// of them ends the decode with a log line and null. The base64 and inflate steps report failure
// only through nullopt; the last function does the logging.
std::optional<std::string> decodeBase64(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ++padding;
            continue;
        } else
            return std::nullopt;
        if (padding) return std::nullopt;  // data after the padding
        // Symbols gather six bits at a time, so four fill 24 bits, cut into three bytes from the
        // top: "TWFu" is 19, 22, 5, 46 and gives "Man".
        bits = bits << 6 | uint32_t(v);
        if (++count == 4) {
            out += char(bits >> 16);
            out += char(bits >> 8 & 0xff);
            out += char(bits & 0xff);
            bits = 0;
            count = 0;
        }
    }
    // A last group of 2 or 3 symbols carries 1 or 2 bytes; 1 symbol is truncated.
    if (count == 1 || padding > 2) return std::nullopt;
    // Two symbols hold 12 bits, of which the low 4 are filler: "TQ" is 19, 16, so 1232 >> 4 = 77,
    // 'M'. Three hold 18 bits with 2 of filler, hence the shifts by 10 and 2.
    if (count == 2) out += char(bits >> 4);
    if (count == 3) {
        out += char(bits >> 10);
        out += char(bits >> 2 & 0xff);
    }
    return out;
}

std::optional<std::string> inflateCapped(const std::string& compressed, std::size_t maxBytes) {
    z_stream zs;
    // Zeroed allocator fields make zlib use its default allocator, and it needs them set before
    // the init call.
    std::memset(&zs, 0, sizeof zs);
    // 15 window bits + 32: accept both gzip and zlib headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    zs.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        size_t produced = sizeof chunk - zs.avail_out;
        // Checked before appending, so out never grows past maxBytes; exactly maxBytes still
        // passes. The status set here only has to differ from Z_STREAM_END, and leaving by break
        // still reaches inflateEnd.
        if (out.size() + produced > maxBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        // No progress with input left means the stream is truncated.
        if (status == Z_OK && produced == 0 && zs.avail_in == 0) status = Z_BUF_ERROR;
    }
    inflateEnd(&zs);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

namespace {

// 24 bytes cover the signature (8), the chunk length and type (4 + 4), and width and height (4 +
// 4), so the reads at 12, 16 and 20 stay inside the string.
bool isPng(const std::string& bytes) { return bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

// The explicit length 4 keeps the NUL byte in each mark; built from a plain literal, the strings
// would end at it.
bool isTiff(const std::string& bytes) {
    return bytes.size() >= 8 &&
           (bytes.compare(0, 4, std::string("II*\0", 4)) == 0 || bytes.compare(0, 4, std::string("MM\0*", 4)) == 0);
}

// Going through uint8_t stops bytes of 0x80 and up from sign-extending into the higher ones. The
// caller must ensure that at + 4 bytes exist.
uint32_t bigEndian32(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

}  // namespace

SDL_Surface* decodeEmbeddedImage(const std::string& base64, const std::string& nameForLog) {
    const char* name = nameForLog.c_str();
    std::optional<std::string> packed = decodeBase64(base64);
    if (!packed) {
        logError("particles: %s: textureImageData is not valid base64", name);
        return nullptr;
    }
    // Some tools store the image without compression.
    std::optional<std::string> image = isPng(*packed) ? packed : inflateCapped(*packed, EmbeddedImageMaxBytes);
    if (!image) {
        logError("particles: %s: textureImageData is not a gzip stream of at most %zu bytes", name,
                 EmbeddedImageMaxBytes);
        return nullptr;
    }
    if (isPng(*image)) {
        if (image->compare(12, 4, "IHDR") != 0) {
            logError("particles: %s: embedded PNG has no header", name);
            return nullptr;
        }
        uint32_t w = bigEndian32(*image, 16), h = bigEndian32(*image, 20);
        // The comparison is unsigned, so a huge declared side cannot turn negative and slip under
        // the limit.
        if (w == 0 || h == 0 || w > uint32_t(EmbeddedImageMaxSide) || h > uint32_t(EmbeddedImageMaxSide)) {
            logError("particles: %s: embedded image of %ux%u pixels refused", name, w, h);
            return nullptr;
        }
    } else if (!isTiff(*image)) {
        logError("particles: %s: embedded image is neither PNG nor TIFF", name);
        return nullptr;
    }
    // The stream reads straight from image's buffer without copying, so image must outlive the
    // load. The 1 passed to IMG_Load_RW makes it close rw, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(image->data(), static_cast<int>(image->size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        logError("particles: %s: embedded image cannot be decoded: %s", name, IMG_GetError());
        return nullptr;
    }
    // A TIFF's size is first known here, after decoding. The surface is already ours, so it must
    // be freed before refusing.
    if (decoded->w > EmbeddedImageMaxSide || decoded->h > EmbeddedImageMaxSide) {
        logError("particles: %s: embedded image of %dx%d pixels refused", name, decoded->w, decoded->h);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    return decoded;
}

}  // namespace engine
