// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Rig.h"

#include <algorithm>
#include <cmath>

namespace skeletons {

using assetgen::Colour;
using assetgen::Image;
using assetgen::Point;
using assetgen::Shape;

// Draws in skeleton units, y up, onto a pixel image, y down. The shape methods convert positions
// and lengths to pixels but paint nothing; fill, inked and picture then paint in call order, later
// ones over earlier ones. attach hands the finished image to a skeleton slot, so drawing comes
// before it. The image is rounded up to whole pixels and is at least 1 x 1.
Canvas::Canvas(float x0, float y0, float x1, float y1, float ppu)
    : x0_(x0),
      y1_(y1),
      ppu_(ppu),
      image_(std::max(1, static_cast<int>(std::ceil((x1 - x0) * ppu))),
             std::max(1, static_cast<int>(std::ceil((y1 - y0) * ppu)))) {}

Shape Canvas::circle(float x, float y, float r) const { return assetgen::circle(p(x, y), len(r)); }

Shape Canvas::ellipse(float x, float y, float rx, float ry) const {
    return assetgen::ellipse(p(x, y), len(rx), len(ry));
}

Shape Canvas::capsule(float xa, float ya, float xb, float yb, float r) const {
    return assetgen::capsule(p(xa, ya), p(xb, yb), len(r));
}

Shape Canvas::ring(float x, float y, float r, float thickness) const {
    return assetgen::ring(p(x, y), len(r), len(thickness));
}

Shape Canvas::box(float xa, float ya, float xb, float yb, float radius) const {
    // Takes the corners in either order; the larger y is the top edge once flipped to pixels.
    Point a = p(std::min(xa, xb), std::max(ya, yb));
    return assetgen::roundRect(a.x, a.y, len(std::abs(xb - xa)), len(std::abs(yb - ya)), len(radius));
}

Shape Canvas::polygon(std::initializer_list<Point> unitPoints) const {
    std::vector<Point> pts;
    for (Point u : unitPoints) pts.push_back(p(u.x, u.y));
    return assetgen::polygon(std::move(pts));
}

void Canvas::fill(const Shape& shape, const assetgen::Paint& paint) { assetgen::fill(image_, shape, paint); }

void Canvas::inked(const Shape& shape, const assetgen::Paint& paint, Colour line, float linePixels) {
    // The grown shape goes down first, so the paint covers its middle and leaves the line as a
    // rim.
    assetgen::fill(image_, shape.grown(linePixels), line);
    assetgen::fill(image_, shape, paint);
}

void Canvas::picture(const Image& picture, float x, float y, float h) {
    if (picture.empty()) return;
    assetgen::draw(image_, picture, p(x, y), len(h) / picture.height());
}

Region& Canvas::attach(Skeleton& skeleton, const std::string& slot, const std::string& name, float boneX, float boneY) {
    // The picture's pixel size may round up: centre on the rounded size.
    float cx = x0_ + image_.width() / ppu_ / 2;
    // A canvas 10.2 units high at 2 pixels a unit takes 21 pixels, so the centre lies 5.25 below
    // the top, not 5.1.
    float cy = y1_ - image_.height() / ppu_ / 2;
    return skeleton.addRegion(slot, name, image_, cx - boneX, cy - boneY, 1 / ppu_);
}

Colour ink(Colour fill) { return assetgen::darker(fill, 0.55f); }

assetgen::Shape limb(const Canvas& c, float xa, float ya, float ra, float xb, float yb, float rb) {
    // The floor on the length avoids dividing by zero when both ends coincide; the normal is then
    // zero and just the discs show.
    float dx = xb - xa, dy = yb - ya, l = std::max(1e-3f, std::hypot(dx, dy));
    float nx = -dy / l, ny = dx / l;
    auto band = c.polygon({{xa + nx * ra, ya + ny * ra},
                           {xb + nx * rb, yb + ny * rb},
                           {xb - nx * rb, yb - ny * rb},
                           {xa - nx * ra, ya - ny * ra}});
    return band.united(c.circle(xa, ya, ra)).united(c.circle(xb, yb, rb));
}

}  // namespace skeletons
