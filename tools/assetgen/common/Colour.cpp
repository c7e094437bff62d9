// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Colour.h"

namespace assetgen {

// Unpacks and blends colours channel by channel; 0xFF8000, for example, becomes red 1, green
// 128/255 and blue 0.
Colour hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The white target carries c's own alpha, so blending leaves alpha unchanged; darker() does
// likewise.
Colour lighter(Colour c, float t) { return mix(c, {1, 1, 1, c.a}, t); }

Colour darker(Colour c, float t) { return mix(c, {0, 0, 0, c.a}, t); }

Colour withAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace assetgen
