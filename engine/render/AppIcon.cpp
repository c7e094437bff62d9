// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/AppIcon.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Computes the face pixel by pixel from distances to its centre, with no image file involved. Each
// pixel is mapped to the 64-unit grid, tested against the eyes and smile, and written in brown or
// orange.
SDL_Surface* drawAppIcon(int size) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return nullptr;
    auto* pixels = static_cast<uint32_t*>(icon->pixels);
    // Drawn on a 64-unit grid, scaled to the size.
    const float unit = float(size) / 64;
    // Pixel 31.5 at size 64: the middle falls between two pixels, keeping the halves symmetrical.
    const float center = (float(size) - 1) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (float(x) - center) / unit, dy = (float(y) - center) / unit;
            const float r = std::hypot(dx, dy);
            // The absolute value mirrors one eye into two, at 10 units either side and 8 above the
            // centre.
            const bool eye = std::hypot(std::fabs(dx) - 10, dy + 8) < 5;
            const bool smile = dy > 4 && std::fabs(std::hypot(dx, dy + 2) - 18) < 2.5f;
            // Anti-aliased rim: alpha falls off over the last pixel.
            const auto alpha = uint8_t(std::clamp((30.5f - r) * unit, 0.0f, 1.0f) * 255);
            // Pitch counts bytes and may include row padding, so it sets the row step instead of
            // size.
            pixels[y * (icon->pitch / 4) + x] = (eye || smile) && alpha == 255
                                                    ? SDL_MapRGBA(icon->format, 60, 40, 30, 255)
                                                    : SDL_MapRGBA(icon->format, 255, 170, 40, alpha);
        }
    }
    return icon;
}

}  // namespace engine
