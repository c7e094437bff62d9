// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/SoundLength.h"

#include <cstdint>

namespace engine {

namespace {

uint32_t bigEndian(std::string_view b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

uint32_t littleEndian(std::string_view b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = n; i-- > 0;) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

double wavLength(std::string_view b) {
    uint32_t rate = 0, blockAlign = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = littleEndian(b, at + 4, 4);
        if (id == "fmt " && size >= 16 && at + 24 <= b.size()) {
            rate = littleEndian(b, at + 12, 4);
            blockAlign = littleEndian(b, at + 20, 2);
        } else if (id == "data") {
            if (rate == 0 || blockAlign == 0) return -1;
            const uint64_t bytes = std::min<uint64_t>(size, b.size() - at - 8);
            return double(bytes / blockAlign) / rate;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

struct Frame {
    size_t length = 0;
    int samples = 0, rate = 0, sideInfo = 0;
};

// The MPEG audio layer III frame whose header starts at `at`, if any.
bool frameAt(std::string_view b, size_t at, Frame& f) {
    if (at + 4 > b.size()) return false;
    const uint32_t h = bigEndian(b, at, 4);
    if ((h >> 21) != 0x7FF || ((h >> 17) & 3) != 1) return false;
    const int version = int(h >> 19) & 3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
    const int bitrateIndex = int(h >> 12) & 15, rateIndex = int(h >> 10) & 3;
    if (version == 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int mpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int mpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int rates[] = {44100, 48000, 32000};
    const bool one = version == 3;
    const bool mono = ((h >> 6) & 3) == 3;
    const int kbps = one ? mpeg1[bitrateIndex] : mpeg2[bitrateIndex];
    f.rate = rates[rateIndex] >> (one ? 0 : version == 2 ? 1 : 2);
    f.samples = one ? 1152 : 576;
    f.length = size_t(f.samples / 8 * kbps * 1000 / f.rate) + ((h >> 9) & 1);
    f.sideInfo = one ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return true;
}

double mp3Length(std::string_view b) {
    size_t at = 0;
    // An ID3v2 tag: ten bytes of header, then a size in 7-bit bytes.
    if (b.size() >= 10 && b.substr(0, 3) == "ID3")
        at = 10 + ((uint32_t(b[6]) & 127) << 21 | (uint32_t(b[7]) & 127) << 14 | (uint32_t(b[8]) & 127) << 7 |
                   (uint32_t(b[9]) & 127));
    // The first frame is one that another follows (or the end of the
    // bytes): a lone pattern that looks like a header may be anything.
    Frame f, next;
    const auto starts = [&](size_t i) {
        return frameAt(b, i, f) && (i + f.length == b.size() || frameAt(b, i + f.length, next));
    };
    while (at < b.size() && !starts(at)) ++at;
    if (at >= b.size()) return -1;
    const int rate = f.rate;
    int64_t samples = 0;
    // An encoder's Xing or Info frame holds no sound; LAME adds how many
    // samples of delay and padding the encoding put around the sound.
    const size_t tag = at + 4 + size_t(f.sideInfo);
    if (tag + 8 <= b.size() && (b.substr(tag, 4) == "Xing" || b.substr(tag, 4) == "Info")) {
        const uint32_t flags = bigEndian(b, tag + 4, 4);
        const size_t lame =
            tag + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        if (lame + 24 <= b.size() && b.substr(lame, 4) == "LAME") {
            const uint32_t gap = bigEndian(b, lame + 21, 3);
            samples -= int64_t(gap >> 12) + int64_t(gap & 0xFFF);
        }
        at += f.length;
    }
    while (frameAt(b, at, f) && at + f.length <= b.size()) {
        samples += f.samples;
        at += f.length;
    }
    return samples > 0 ? double(samples) / rate : 0;
}

}  // namespace

double soundLength(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return wavLength(bytes);
    return mp3Length(bytes);
}

}  // namespace engine
