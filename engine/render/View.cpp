// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/View.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Works out where the design area lies on the screen, then maps points both ways through it. The
// conversions, the pixel test and the border check read the sizes and area stored here, so a new
// screen size needs a new call to fit.
View View::fit(Size design, Size screen, ViewFit fit) {
    View view;
    view.design = design;
    view.screen = screen;
    view.area = Rect(0, 0, screen.width, screen.height);
    if (fit == ViewFit::Stretch || design.width <= 0 || design.height <= 0 || screen.width <= 0 || screen.height <= 0) {
        return view;
    }
    // The smaller ratio keeps both sides on the screen: 1024x768 on 1920x1080 gives min(1.875,
    // 1.40625), an area of 1440x1080 starting at x = (1920 - 1440) / 2 = 240.
    const float scale = std::min(screen.width / design.width, screen.height / design.height);
    const float width = std::min(screen.width, std::round(design.width * scale));
    const float height = std::min(screen.height, std::round(design.height * scale));
    view.area = Rect(std::floor((screen.width - width) / 2), std::floor((screen.height - height) / 2), width, height);
    return view;
}

Vec2 View::toDesign(Vec2 pixel) const {
    if (area.size.width <= 0 || area.size.height <= 0) return pixel;
    const float x = (pixel.x - area.minX()) * design.width / area.size.width;
    const float y = (pixel.y - area.minY()) * design.height / area.size.height;
    // With that area, pixel (240, 0) becomes (0, 768), the design's top-left corner.
    return {x, design.height - y};
}

Vec2 View::toScreen(Vec2 point) const {
    if (design.width <= 0 || design.height <= 0) return point;
    return {area.minX() + point.x * area.size.width / design.width,
            area.minY() + (design.height - point.y) * area.size.height / design.height};
}

bool View::shows(Vec2 pixel) const {
    return pixel.x >= area.minX() && pixel.x < area.maxX() && pixel.y >= area.minY() && pixel.y < area.maxY();
}

bool View::hasBorder() const { return area.size.width < screen.width || area.size.height < screen.height; }

}  // namespace engine
