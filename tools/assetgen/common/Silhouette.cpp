// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Silhouette.h"

#include <algorithm>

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

}  // namespace assetgen
