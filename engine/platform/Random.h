// SPDX-License-Identifier: GPL-3.0-or-later
// The game's random source. Every random choice goes through arc4random();
// by default it draws from the operating system's generator, and tests or a
// scripted run with --seed switch it to a repeatable sequence.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// A uniformly distributed 32-bit value from the current source. (glibc
// declares a ::arc4random of its own; the game calls this one.)
std::uint32_t arc4random();

// Switches to a deterministic generator: the same seed replays the same
// sequence on every machine.
void seedRandom(std::uint64_t seed);

// Draws from the given function instead (scripted values in tests); an empty
// function means the operating system's generator again.
void setRandomSource(std::function<std::uint32_t()> source);

// Back to the operating system's generator.
void useSystemRandom();

}  // namespace engine
