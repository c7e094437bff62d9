// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

#if defined(__cpp_lib_to_chars)

// Converts between decimal text and floating point, with one of two implementations chosen by
// whether the standard library has floating-point to_chars. In both, the parser rejects text with
// anything left over, and the shortening prints a float and reads that text back as a double.
std::optional<double> parseDecimal(const char* begin, const char* end) {
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

double shortestDecimal(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return *parseDecimal(text, end);
}

#else

std::optional<double> parseDecimal(const char* begin, const char* end) {
    // strtod also reads hexadecimal and infinities, which from_chars's
    // general format does not.
    const std::string text(begin, end);
    if (text.find_first_of("xXnNiI") != std::string::npos) return std::nullopt;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    // An empty text needs its own test, as strtod then stops at the start, which is also the end.
    if (text.empty() || stop != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double shortestDecimal(float value) {
    // Nine significant digits always read back as the same float.
    char text[32];
    // For 0.85f one digit gives 0.9, another float; two give 0.85, which reads back equal and ends
    // the loop.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

#endif

}  // namespace engine
