// SPDX-License-Identifier: GPL-3.0-or-later
// Where the design area lies on a screen of pixels, and the way back for a
// touch: the one rule the window, its touches, the screenshots and the
// browser page all go by.
//
// Whole (the default): the design area keeps its shape. It is scaled by one
// factor both ways, as large as the screen allows, and centred; what is left
// on a screen of another shape is the border, which the renderer fills from
// the scene's own picture. A touch there reaches nothing.
// Stretch: the design area fills the screen exactly, each axis scaled on its
// own (a circle becomes an oval on a wide screen), with no border.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class ViewFit { Whole, Stretch };

struct View {
    Size design{1024, 768};
    Size screen{1024, 768};  // pixels
    // The design area on the screen in pixels (origin at the top-left, y
    // down), on whole pixels so that its edges are sharp.
    Rect area{0, 0, 1024, 768};

    static View fit(Size design, Size screen, ViewFit fit);

    // A screen pixel (y down) as a design point (y up); a pixel on the
    // border lands beyond the design space's edges.
    Vec2 toDesign(Vec2 pixel) const;
    // A design point as a screen pixel.
    Vec2 toScreen(Vec2 design) const;
    // Whether a pixel shows the design area (not the border).
    bool shows(Vec2 pixel) const;
    bool hasBorder() const;
};

}  // namespace engine
