// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Silhouette.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/Draw.h"

namespace assetgen {

Image silhouette(const Image& picture, Colour colour, float soften) {
    Image out(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Half-transparent edge pixels count as shape: the shadow is as full as the picture.
            float a = std::min(1.0f, picture.at(x, y).a * 1.6f) * colour.a;
            out.at(x, y) = {colour.r * a, colour.g * a, colour.b * a, a};
        }
    return blurred(out, soften);
}

Image featuredSilhouette(const Image& picture, Colour colour) {
    const int w = picture.width(), h = picture.height();
    Image flat = silhouette(picture, colour, 0);
    auto light = [&](int x, int y) {
        const Pixel& p = picture.at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;  // premultiplied: transparent reads dark
    };
    Image lines(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float gx = light(x + 1, y) - light(x - 1, y), gy = light(x, y + 1) - light(x, y - 1);
            float edge = std::min(1.0f, std::sqrt(gx * gx + gy * gy) * 2.2f);
            // Only well inside the shape: the outline, and a sticker rim
            // along it, are the silhouette's own edge.
            constexpr int kIn = 7;
            float inside = std::min({picture.at(x, y).a, picture.at(std::max(x - kIn, 0), y).a,
                                     picture.at(std::min(x + kIn, w - 1), y).a, picture.at(x, std::max(y - kIn, 0)).a,
                                     picture.at(x, std::min(y + kIn, h - 1)).a});
            float a = edge * inside * 0.38f * colour.a;
            lines.at(x, y) = {a, a, a, a};
        }
    drawAt(flat, blurred(lines, 0.6f), 0, 0);
    return flat;
}

}  // namespace assetgen
