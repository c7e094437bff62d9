// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Encode.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace assetgen::audio {

namespace {

// Turns a mono Sound into the bytes of a playable file held in memory. The MP3 path sets up LAME,
// feeds it the samples in chunks, flushes what it still holds, and last overwrites the reserved
// first frame with the info tag; that order is required. The closer lets a unique_ptr release the
// encoder on every return, early failures included. The WAV path writes a 44-byte header and then
// the samples, all through the little-endian helper.
struct LameCloser {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

void putLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Copies exactly four characters and no terminator, which is why "fmt " carries its trailing
// space.
void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

Bytes encodeMp3(const Sound& sound, int kbps, std::string& error) {
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) {
        error = "cannot start the MP3 encoder";
        return {};
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_in_samplerate(gf.get(), sound.rate);
    lame_set_out_samplerate(gf.get(), sound.rate);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), 5);
    // Reserves the first frame that is filled in at the end, and must be set before
    // lame_init_params.
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) {
        error = "the MP3 encoder refused its settings";
        return {};
    }
    const std::size_t n = sound.samples.size();
    // LAME's documented worst case: 1.25 * samples + 7200.
    Bytes out(n * 5 / 4 + 7200);
    std::size_t used = 0;
    const std::size_t chunk = 1 << 16;
    for (std::size_t pos = 0; pos < n; pos += chunk) {
        const int count = int(std::min(chunk, n - pos));
        // Keeps room for this chunk's worst case: a full 65536 samples need 81920 + 7200 = 89120
        // free bytes.
        if (out.size() - used < std::size_t(count) * 5 / 4 + 7200) out.resize(used + std::size_t(count) * 5 / 4 + 7200);
        const int wrote =
            lame_encode_buffer_ieee_float(gf.get(), sound.samples.data() + pos, sound.samples.data() + pos, count,
                                          out.data() + used, int(out.size() - used));
        // Zero is not an error: LAME holds samples back until it can complete a frame.
        if (wrote < 0) {
            error = "the MP3 encoder failed (" + std::to_string(wrote) + ")";
            return {};
        }
        used += std::size_t(wrote);
    }
    if (out.size() - used < 7200) out.resize(used + 7200);
    const int flushed = lame_encode_flush(gf.get(), out.data() + used, int(out.size() - used));
    if (flushed < 0) {
        error = "the MP3 encoder failed to flush (" + std::to_string(flushed) + ")";
        return {};
    }
    used += std::size_t(flushed);
    out.resize(used);
    // LAME left an empty first frame for the info tag; fill it in now that the
    // totals are known.
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    // A size larger than the buffer means the tag was not written, so nothing is copied then.
    if (tagSize > 0 && tagSize <= sizeof tag && tagSize <= out.size()) std::memcpy(out.data(), tag, tagSize);
    return out;
}

Bytes encodeWav(const Sound& sound) {
    const std::uint32_t dataBytes = std::uint32_t(sound.samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    putLe(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, std::uint32_t(sound.rate), 4);
    putLe(out, std::uint32_t(sound.rate * 2), 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    for (float v : sound.samples) {
        // Clamping comes first because converting an out-of-range float to an integer is
        // undefined. Full scale maps to 32767 and -32767.
        const auto s = std::int16_t(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        putLe(out, std::uint16_t(s), 2);
    }
    return out;
}

}  // namespace assetgen::audio
