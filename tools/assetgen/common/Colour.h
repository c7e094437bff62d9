// SPDX-License-Identifier: GPL-3.0-or-later
// Colours for drawing: straight (not premultiplied) RGBA, each 0..1.
#pragma once

#include <cstdint>

namespace assetgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha.
Colour hex(std::uint32_t rgb, float alpha = 1.0f);
// Linear blend: t = 0 gives a, t = 1 gives b.
Colour mix(Colour a, Colour b, float t);
// Towards white / towards black by t (0..1); alpha kept.
Colour lighter(Colour c, float t);
Colour darker(Colour c, float t);
Colour withAlpha(Colour c, float alpha);

}  // namespace assetgen
