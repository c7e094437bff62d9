// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Random.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// PCG32 (XSH RR): small, fast and well studied; its output for a seed is
// fixed by the algorithm, so recorded sessions replay anywhere.
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed) {
        next();
        state_ += seed;
        next();
    }
    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }

private:
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_ = 0;
};

// Fetches OS randomness in blocks: one system call per 256 draws.
class SystemSource {
public:
    std::uint32_t next() {
        if (used_ == kBlock) refill();
        return block_[used_++];
    }

private:
    static constexpr std::size_t kBlock = 256;

    // getentropy, found on Linux and in the browser alike, gives at most
    // kEntropyChunk bytes a call.
    static constexpr std::size_t kEntropyChunk = 256;

    void refill() {
        auto* bytes = reinterpret_cast<unsigned char*>(block_);
        for (std::size_t have = 0; have < sizeof block_; have += kEntropyChunk) {
            const bool ok = ::getentropy(bytes + have, kEntropyChunk) == 0;
            ENGINE_ASSERT(ok, std::string("getentropy failed: ") + std::strerror(errno));
            if (!ok) break;  // only reached when the assert hook returns
        }
        used_ = 0;
    }

    std::uint32_t block_[kBlock] = {};
    std::size_t used_ = kBlock;
};

struct State {
    std::mutex mutex;
    SystemSource system;
    std::function<std::uint32_t()> override;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::uint32_t arc4random() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.override ? s.override() : s.system.next();
}

void seedRandom(std::uint64_t seed) {
    setRandomSource([gen = Pcg32(seed)]() mutable { return gen.next(); });
}

void setRandomSource(std::function<std::uint32_t()> source) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.override = std::move(source);
}

void useSystemRandom() { setRandomSource({}); }

}  // namespace engine
