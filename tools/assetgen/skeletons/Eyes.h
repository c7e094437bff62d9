// SPDX-License-Identifier: GPL-3.0-or-later
// Eyes for blinking: the dark eye spots of an emoji picture are found by
// their shape, and each gets a closed lid in the colour around it. Pictures
// without eyes (fruit, instruments) can be given painted-on ones.
#pragma once

#include <vector>

#include "tools/assetgen/common/Image.h"

namespace skeletons {

// An eye in picture pixels (x right, y down).
struct Eye {
    float x = 0, y = 0, rx = 0, ry = 0;
};

// Area of a picture to search, as fractions of its width and height.
struct Area {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Up to `count` roundish dark spots inside the area, largest first, ordered
// left to right.
std::vector<Eye> findEyes(const assetgen::Image& picture, Area area, int count);

// The closed lid of an eye: a patch of the colour around it with a lash line,
// as a picture to lay over the eye (same pixel scale as `picture`).
assetgen::Image eyelid(const assetgen::Image& picture, const Eye& eye);

// Paints two friendly eyes onto the picture at the given centre (fractions)
// and returns them; `size` is the eye height as a fraction of the picture.
std::vector<Eye> paintEyes(assetgen::Image& picture, float fx, float fy, float size, float spacing = 1.4f);

}  // namespace skeletons
