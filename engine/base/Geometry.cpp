// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

// Defines the named colours and the larger rectangle and transform operations. The rectangle
// results are built from their extreme edges, stored as an origin and a size.
const Color3B Color3B::White{255, 255, 255};
const Color3B Color3B::Black{0, 0, 0};
const Color3B Color3B::Red{255, 0, 0};
const Color3B Color3B::Green{0, 255, 0};
const Color3B Color3B::Blue{0, 0, 255};
const Color3B Color3B::Yellow{255, 255, 0};
const Color3B Color3B::Orange{255, 127, 0};
const Color3B Color3B::Gray{166, 166, 166};

// An empty rectangle is not skipped: its origin still stretches the result.
Rect Rect::unionWith(const Rect& r) const {
    float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::after(const AffineTransform& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the all-zero result sends every point to
    // the origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    // The translation is undone in the inverted axes: scale 2 with tx 10 gives scale 0.5 with tx
    // -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since rotation or mirroring can make a different one the
    // extreme on each side.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
