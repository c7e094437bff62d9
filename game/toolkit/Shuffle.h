// SPDX-License-Identifier: GPL-3.0-or-later
// Shuffles on the game's random source, so a seeded run deals the same.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/platform/Random.h"

template <class T>
void Shuffle(T* values, int count) {
    for (int i = count - 1; i > 0; --i) std::swap(values[i], values[engine::arc4random() % uint32_t(i + 1)]);
}

// Shuffles the whole array a random number of times: the bound is redrawn
// before every test, so the count is itself random and may be zero.
template <class T>
void ShuffleRepeatedly(T* values, int count) {
    for (uint32_t i = 0; i < engine::arc4random() % 100; ++i) Shuffle(values, count);
}

template <class T, int N>
void ShuffleRepeatedly(T (&values)[N]) {
    ShuffleRepeatedly(values, N);
}
