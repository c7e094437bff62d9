// SPDX-License-Identifier: GPL-3.0-or-later
// Antialiased vector drawing onto an Image.
//
// A Shape is a signed distance field (negative inside, in pixels) with its
// bounds; filling, outlining and soft shadows all read the same field, so an
// outline always hugs its fill and a shadow always has its shape. A Paint
// gives the colour at each point: solid, linear or radial gradient.
#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/common/Colour.h"
#include "tools/assetgen/common/Image.h"

namespace assetgen {

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Image coordinates: x right, y down, pixel centres at (i + 0.5, j + 0.5).
class Shape {
public:
    using Field = std::function<float(float x, float y)>;
    Shape(Field distance, Bounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float distance(float x, float y) const { return distance_(x, y); }
    const Bounds& bounds() const { return bounds_; }

    // Boolean combinations of the fields (exact enough for antialiasing).
    Shape united(const Shape& other) const;
    Shape minus(const Shape& other) const;
    Shape intersected(const Shape& other) const;
    // Moved by (dx, dy); grown outwards by `amount` pixels (negative shrinks).
    Shape moved(float dx, float dy) const;
    Shape grown(float amount) const;

private:
    Field distance_;
    Bounds bounds_;
};

Shape circle(Point centre, float radius);
Shape ellipse(Point centre, float rx, float ry);
Shape roundRect(float x, float y, float w, float h, float radius);
Shape polygon(std::vector<Point> points);
// A regular n-gon with its first corner at `rotation` degrees from straight up.
Shape regularPolygon(Point centre, float radius, int corners, float rotation = 0);
Shape star(Point centre, float outer, float inner, int points, float rotation = 0);
Shape heart(Point centre, float size);
// A thick line from a to b with round ends.
Shape capsule(Point a, Point b, float radius);
// A ring (annulus) around the centre.
Shape ring(Point centre, float radius, float thickness);

class Paint {
public:
    Paint(Colour c);  // solid; implicit so a Colour can be passed where a Paint is wanted
    static Paint linear(Point from, Colour a, Point to, Colour b);
    static Paint radial(Point centre, float radius, Colour inner, Colour outer);
    Colour at(float x, float y) const;

private:
    enum class Kind { Solid, Linear, Radial } kind_ = Kind::Solid;
    Point p0_, p1_;
    float radius_ = 1;
    Colour c0_, c1_;
};

void fill(Image& image, const Shape& shape, const Paint& paint);
void stroke(Image& image, const Shape& shape, float width, const Paint& paint);
// A soft shadow of the shape, offset and blurred by `softness` pixels.
void shadow(Image& image, const Shape& shape, float dx, float dy, float softness, Colour colour);

// Draws src centred at `centre`, scaled and turned clockwise by `degrees`,
// with an overall opacity.
void draw(Image& dst, const Image& src, Point centre, float scale = 1, float degrees = 0, float opacity = 1);
// Draws src with its top-left corner at (x, y), unscaled.
void drawAt(Image& dst, const Image& src, int x, int y, float opacity = 1);
// Draws a soft shadow of src's alpha under where draw() would put it.
void dropShadow(Image& dst, const Image& src, Point centre, float scale, float dx, float dy, float softness,
                Colour colour);

// A Gaussian-like blur (three box passes) of radius r pixels.
Image blurred(const Image& image, float radius);
// The picture on a rim of `width` pixels of colour following its outline
// (a sticker edge); same size, so leave a margin for the rim.
Image outlined(const Image& image, float width, Colour colour);
// Stretched horizontally by the factor, the height kept.
Image widened(const Image& image, float factor);
// Mirrored left to right.
Image mirrored(const Image& image);

}  // namespace assetgen
