// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing decimal numbers the same way on every standard
// library: some (the browser build's) have no floating-point to_chars and
// from_chars, and fall back on the C library's conversions.
#pragma once

#include <optional>

namespace engine {

// The whole of [begin, end) as a finite double, in the C locale's format
// (no "inf", "nan" or hexadecimal); nothing when it is not one.
std::optional<double> parseDecimal(const char* begin, const char* end);

// The shortest decimal that reads back as the same float, as a double:
// 0.85f gives 0.85 rather than 0.8500000238418579.
double shortestDecimal(float value);

}  // namespace engine
