// SPDX-License-Identifier: GPL-3.0-or-later
// The border around a design area shown whole on a screen of another shape:
// the scene's own picture, blurred, mirrored a little way out past the
// area's edges and carried on from there, a little dimmer and quieter the
// farther it lies from the game. It continues
// the picture's colours at every edge, never a black bar, and is calm: no
// detail in it draws the eye from the game.
//
// Plain pixel work, apart from the renderer that draws it (SdlRenderer):
// the frame is taken small (Backdrop), and the border made from it for one
// screen at a fraction of the screen's resolution, to be drawn scaled up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/View.h"

namespace engine {

// A small picture of the whole design area, RGBA, row 0 at the top.
struct Backdrop {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    // The picture softened: a box blur of the given radius run three times
    // each way (close to a Gaussian).
    void blur(int radius);
};

// The border for `view`'s screen as RGBA pixels, one for every `step`
// screen pixels each way (row 0 at the top); the texels under the design
// area hold the backdrop itself, so scaling the border up blends into it.
struct BorderImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};
BorderImage makeBorder(const Backdrop& backdrop, const View& view, int step);

}  // namespace engine
