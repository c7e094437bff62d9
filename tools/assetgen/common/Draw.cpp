// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// Renders antialiased shapes and pictures pixel by pixel. The shape builders return a distance
// function with bounds, and the combining methods wrap copies of such functions in a new one, so a
// result doesn't depend on its operands staying alive. fill, stroke and shadow walk the bounds,
// turn the distance at a pixel centre into coverage and blend in the colour. Picture drawing works
// on premultiplied pixels: draw maps destination pixels back into the source, and dropShadow hands
// it a blurred silhouette.
constexpr float kPi = std::numbers::pi_v<float>;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

Bounds unite(Bounds a, Bounds b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Bounds grow(Bounds b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

// Visits every pixel whose centre lies in the bounds (clipped to the image).
template <class F>
void forPixels(const Image& image, Bounds b, F&& f) {
    // Rounding outwards can visit pixels just past the bounds: 2.3 to 4.6 visits 2 to 5. Callers
    // drop the extras by their coverage or alpha tests, but rely on the clipping to keep x and y
    // inside the image.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0))), y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    int x1 = std::min(image.width() - 1, static_cast<int>(std::ceil(b.x1)));
    int y1 = std::min(image.height() - 1, static_cast<int>(std::ceil(b.y1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) f(x, y, x + 0.5f, y + 0.5f);
}

// Needs e0 and e1 to differ, since their difference is the divisor; shadow() ensures this by its
// minimum softness.
float smoothstep(float e0, float e1, float v) {
    float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Pixel sample(const Image& img, float x, float y) {
    // Bilinear on premultiplied pixels; outside the image is transparent.
    x -= 0.5f;
    y -= 0.5f;
    // After the half-pixel shift, whole numbers are pixel centres: x = 2.5 reads pixel 2 alone,
    // and x = 3.0 takes half each of pixels 2 and 3. floor, not a plain cast, keeps this right for
    // negative positions.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    Pixel out;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int sx = ix + i, sy = iy + j;
            // Skipped neighbours still count as transparent because the weights are not rescaled,
            // so picture edges fade out smoothly.
            if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
            float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Pixel& p = img.at(sx, sy);
            out.r += p.r * w;
            out.g += p.g * w;
            out.b += p.b * w;
            out.a += p.a * w;
        }
    return out;
}

void over(Pixel& d, const Pixel& s, float opacity) {
    float keep = 1 - s.a * opacity;
    d.r = s.r * opacity + d.r * keep;
    d.g = s.g * opacity + d.g * keep;
    d.b = s.b * opacity + d.b * keep;
    d.a = s.a * opacity + d.a * keep;
}

// Averages 2 * radius + 1 pixels along each row or column with a running sum, so the cost doesn't
// grow with the radius. src and dst must be different images of the same size, because pixels
// behind the current one are still read after their output is written.
void boxPass(const Image& src, Image& dst, int radius, bool horizontal) {
    int w = src.width(), h = src.height();
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    float norm = 1.0f / (2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        static const Pixel clear{};
        auto px = [&](int i) -> const Pixel& {
            if (i < 0 || i >= n) return clear;
            return horizontal ? src.at(i, line) : src.at(line, i);
        };
        Pixel acc;
        for (int i = -radius; i <= radius; ++i) {
            const Pixel& p = px(i);
            acc.r += p.r, acc.g += p.g, acc.b += p.b, acc.a += p.a;
        }
        for (int i = 0; i < n; ++i) {
            Pixel& o = horizontal ? dst.at(i, line) : dst.at(line, i);
            o = {acc.r * norm, acc.g * norm, acc.b * norm, acc.a * norm};
            // Slides the window one step: with radius 1, after writing pixel 4 the sum covers 3 to
            // 5, so 6 is added and 3 removed.
            const Pixel& add = px(i + radius + 1);
            const Pixel& sub = px(i - radius);
            acc.r += add.r - sub.r, acc.g += add.g - sub.g, acc.b += add.b - sub.b, acc.a += add.a - sub.a;
        }
    }
}

}  // namespace

// The smaller distance wins, so a point inside either shape is negative.
Shape Shape::united(const Shape& other) const {
    Field a = distance_, b = other.distance_;
    return {[a, b](float x, float y) { return std::min(a(x, y), b(x, y)); }, unite(bounds_, other.bounds_)};
}

// Negating b turns it inside out, leaving points inside a and outside b. Cutting away can't
// enlarge the shape, so its bounds still hold.
Shape Shape::minus(const Shape& other) const {
    Field a = distance_, b = other.distance_;
    return {[a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, bounds_};
}

Shape Shape::intersected(const Shape& other) const {
    Field a = distance_, b = other.distance_;
    // Shapes that lie well apart give reversed bounds, for which forPixels visits nothing.
    Bounds i{std::max(bounds_.x0, other.bounds_.x0), std::max(bounds_.y0, other.bounds_.y0),
             std::min(bounds_.x1, other.bounds_.x1), std::min(bounds_.y1, other.bounds_.y1)};
    return {[a, b](float x, float y) { return std::max(a(x, y), b(x, y)); }, i};
}

Shape Shape::moved(float dx, float dy) const {
    Field a = distance_;
    // The field is asked about the point shifted back, while the bounds shift forwards.
    return {[a, dx, dy](float x, float y) { return a(x - dx, y - dy); },
            {bounds_.x0 + dx, bounds_.y0 + dy, bounds_.x1 + dx, bounds_.y1 + dy}};
}

Shape Shape::grown(float amount) const {
    Field a = distance_;
    // Subtracting moves the zero line outwards. A negative amount leaves the bounds as they were,
    // larger than needed but still enclosing the shape.
    return {[a, amount](float x, float y) { return a(x, y) - amount; }, grow(bounds_, std::max(amount, 0.0f))};
}

Shape circle(Point c, float r) {
    return {[c, r](float x, float y) { return length(x - c.x, y - c.y) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape ellipse(Point c, float rx, float ry) {
    // Nearly equal radii use the circle's exact distance instead of the estimate below.
    if (std::abs(rx - ry) < 1e-3f) return circle(c, rx);
    return {[c, rx, ry](float x, float y) {
                float px = (x - c.x), py = (y - c.y);
                // Scales the normalised distance by its slope to estimate pixels. For rx = 10, ry
                // = 5 and a point 12 to the right of the centre, k0 = 1.2 and k1 = 0.12, giving
                // 1.2 * 0.2 / 0.12 = 2.
                float k0 = length(px / rx, py / ry);
                float k1 = length(px / (rx * rx), py / (ry * ry));
                // At the centre both lengths are zero, so the division must be avoided; the
                // nearest edge is the shorter radius away.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape roundRect(float x, float y, float w, float h, float radius) {
    // Capping at half the shorter side keeps hx and hy from going negative: a 10 by 6 box asked
    // for radius 5 gets 3.
    radius = std::min({radius, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    return {[=](float px, float py) {
                // Measures to an inner box shrunk by the radius, then subtracts the radius to
                // round the corners. The first term handles points outside that box, the second
                // those inside it.
                float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
                return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            {x, y, x + w, y + h}};
}

Shape polygon(std::vector<Point> pts) {
    // Starts reversed so the first point sets all four sides; with no points it stays reversed and
    // nothing is drawn.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : pts) b = unite(b, {p.x, p.y, p.x, p.y});
    return {[pts = std::move(pts)](float x, float y) {
                float best = 1e30f;
                bool inside = false;
                // j starts at the last corner so the closing edge is included. For an empty list
                // size() - 1 wraps around, but the loop body never runs and j goes unused.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Point &a = pts[j], &c = pts[i];
                    float ex = c.x - a.x, ey = c.y - a.y, wx = x - a.x, wy = y - a.y;
                    float len2 = ex * ex + ey * ey;
                    // t is the nearest position along the edge, held between its ends; a repeated
                    // corner has zero length and is treated as a point.
                    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                    float dx = wx - ex * t, dy = wy - ey * t;
                    best = std::min(best, dx * dx + dy * dy);
                    // Even-odd test: each edge crossed by a ray to the right flips the side. The
                    // unequal comparisons also mean ey is not zero when it divides, and that a
                    // corner shared by two edges isn't counted twice as the ray passes through.
                    if ((a.y > y) != (c.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
                }
                float d = std::sqrt(best);
                return inside ? -d : d;
            },
            b};
}

Shape regularPolygon(Point c, float r, int corners, float rotation) {
    std::vector<Point> pts;
    for (int i = 0; i < corners; ++i) {
        float a = (rotation + 360.0f * i / corners) * kPi / 180;
        // Sine for x and minus cosine for y start at the top and run clockwise with y down: four
        // corners come out top, right, bottom, left.
        pts.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return polygon(std::move(pts));
}

Shape star(Point c, float outer, float inner, int points, float rotation) {
    std::vector<Point> pts;
    for (int i = 0; i < 2 * points; ++i) {
        // Tips and notches alternate in equal steps, so five points make ten corners 36 degrees
        // apart, starting with a tip.
        float a = (rotation + 180.0f * i / points) * kPi / 180;
        float r = i % 2 ? inner : outer;
        pts.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return polygon(std::move(pts));
}

Shape heart(Point c, float size) {
    std::vector<Point> pts;
    const int steps = 96;
    float s = size / 34.0f;
    for (int i = 0; i < steps; ++i) {
        float t = 2 * kPi * i / steps;
        // The cube keeps the sine's sign, so the curve spans -16 to 16 and a size of 34 gives a
        // heart 32 pixels wide.
        float hx = 16 * std::pow(std::sin(t), 3.0f);
        float hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The offset lifts the curve around c: the lower tip, at hy = -17, lands 14.5 * s below
        // the centre.
        pts.push_back({c.x + hx * s, c.y - (hy + 2.5f) * s});
    }
    return polygon(std::move(pts));
}

Shape capsule(Point a, Point b, float r) {
    return {[a, b, r](float x, float y) {
                float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
                float len2 = ex * ex + ey * ey;
                // Nearest point on the segment, held between its ends, which makes the caps round;
                // if a equals b the result is a circle.
                float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                return length(wx - ex * t, wy - ey * t) - r;
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

Shape ring(Point c, float r, float thickness) {
    float half = thickness / 2;
    // The radius runs along the middle of the band: radius 10 with thickness 4 covers 8 to 12.
    return {[c, r, half](float x, float y) { return std::abs(length(x - c.x, y - c.y) - r) - half; },
            {c.x - r - half, c.y - r - half, c.x + r + half, c.y + r + half}};
}

Paint::Paint(Colour c) : c0_(c), c1_(c) {}

Paint Paint::linear(Point from, Colour a, Point to, Colour b) {
    Paint p(a);
    p.kind_ = Kind::Linear;
    p.p0_ = from;
    p.p1_ = to;
    p.c1_ = b;
    return p;
}

Paint Paint::radial(Point centre, float radius, Colour inner, Colour outer) {
    Paint p(inner);
    p.kind_ = Kind::Radial;
    p.p0_ = centre;
    // The floor keeps at() from dividing by zero.
    p.radius_ = std::max(radius, 1e-3f);
    p.c1_ = outer;
    return p;
}

Colour Paint::at(float x, float y) const {
    switch (kind_) {
        case Kind::Solid:
            return c0_;
        case Kind::Linear: {
            float ex = p1_.x - p0_.x, ey = p1_.y - p0_.y;
            // If both ends coincide the floor prevents a zero division and the paint is just the
            // first colour. Elsewhere the point is projected onto the line, and beyond either end
            // the end colour continues.
            float len2 = std::max(ex * ex + ey * ey, 1e-6f);
            return mix(c0_, c1_, std::clamp(((x - p0_.x) * ex + (y - p0_.y) * ey) / len2, 0.0f, 1.0f));
        }
        case Kind::Radial:
            return mix(c0_, c1_, std::clamp(length(x - p0_.x, y - p0_.y) / radius_, 0.0f, 1.0f));
    }
    return c0_;
}

void fill(Image& image, const Shape& shape, const Paint& paint) {
    forPixels(image, grow(shape.bounds(), 1), [&](int x, int y, float fx, float fy) {
        // Coverage falls from 1 to 0 across one pixel centred on the edge: distance -0.5 is full,
        // 0 is half, 0.5 is none. The extra pixel of bounds makes room for this.
        float cover = std::clamp(0.5f - shape.distance(fx, fy), 0.0f, 1.0f);
        if (cover > 0) image.blend(x, y, paint.at(fx, fy), cover);
    });
}

void stroke(Image& image, const Shape& shape, float width, const Paint& paint) {
    float half = width / 2;
    forPixels(image, grow(shape.bounds(), half + 1), [&](int x, int y, float fx, float fy) {
        // The absolute distance puts the band astride the edge, half inside and half outside. A
        // width of 4 is solid to 1.5 pixels either side and gone at 2.5.
        float cover = std::clamp(0.5f - (std::abs(shape.distance(fx, fy)) - half), 0.0f, 1.0f);
        if (cover > 0) image.blend(x, y, paint.at(fx, fy), cover);
    });
}

void shadow(Image& image, const Shape& shape, float dx, float dy, float softness, Colour colour) {
    Shape moved = shape.moved(dx, dy);
    softness = std::max(softness, 0.5f);
    forPixels(image, grow(moved.bounds(), softness + 1), [&](int x, int y, float fx, float fy) {
        // Fades across softness pixels on both sides of the moved edge, passing one half exactly
        // on it.
        float cover = 1 - smoothstep(-softness, softness, moved.distance(fx, fy));
        if (cover > 0) image.blend(x, y, colour, cover);
    });
}

void draw(Image& dst, const Image& src, Point centre, float scale, float degrees, float opacity) {
    if (src.empty() || scale <= 0) return;
    // Shrinking goes through an area-averaged copy so small draws stay smooth.
    Image scaledCopy;
    const Image* s = &src;
    float sampleScale = scale;
    if (scale < 0.999f) {
        scaledCopy = src.resized(std::max(1, static_cast<int>(std::lround(src.width() * scale))),
                                 std::max(1, static_cast<int>(std::lround(src.height() * scale))));
        s = &scaledCopy;
        // Whole-pixel rounding changes the size slightly: a width of 100 at 0.333 becomes 33, so
        // the remaining factor is 33.3 / 33, about 1.009.
        sampleScale = scale * src.width() / scaledCopy.width();  // the residual, close to 1
    }
    float a = degrees * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    float hw = s->width() * sampleScale / 2, hh = s->height() * sampleScale / 2;
    // Half extents of the turned rectangle's upright box; at 90 degrees the half width and half
    // height trade places.
    float ex = std::abs(hw * ca) + std::abs(hh * sa), ey = std::abs(hw * sa) + std::abs(hh * ca);
    forPixels(dst, {centre.x - ex - 1, centre.y - ey - 1, centre.x + ex + 1, centre.y + ey + 1},
              [&](int x, int y, float fx, float fy) {
                  float rx = fx - centre.x, ry = fy - centre.y;
                  // Inverse of a clockwise turn on screen (y down).
                  float ux = (rx * ca + ry * sa) / sampleScale + s->width() / 2.0f;
                  float uy = (-rx * sa + ry * ca) / sampleScale + s->height() / 2.0f;
                  // One pixel of slack lets sample() fade the border instead of cutting it off
                  // hard.
                  if (ux < -1 || uy < -1 || ux > s->width() + 1 || uy > s->height() + 1) return;
                  Pixel p = sample(*s, ux, uy);
                  if (p.a > 0) over(dst.at(x, y), p, opacity);
              });
}

// Copies pixel for pixel with no resampling, so edges stay sharp; whatever falls outside dst is
// dropped, negative offsets included.
void drawAt(Image& dst, const Image& src, int x0, int y0, float opacity) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
            const Pixel& p = src.at(x, y);
            if (p.a > 0) over(dst.at(dx, dy), p, opacity);
        }
}

void dropShadow(Image& dst, const Image& src, Point centre, float scale, float dx, float dy, float softness,
                Colour colour) {
    if (src.empty()) return;
    // The blur needs empty room to spread into. Equal padding on all sides keeps the centre where
    // draw() would put the picture's own.
    int pad = static_cast<int>(std::ceil(softness * 2)) + 2;
    Image shape(src.width() + 2 * pad, src.height() + 2 * pad);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            float a = src.at(x, y).a * colour.a;
            shape.at(x + pad, y + pad) = {colour.r * a, colour.g * a, colour.b * a, a};
        }
    // draw() scales the blur along with the picture, so it is divided out first: softness 6 at
    // scale 2 blurs by 3 source pixels. The floor avoids dividing by zero.
    Image soft = blurred(shape, softness / std::max(scale, 0.01f));
    draw(dst, soft, {centre.x + dx, centre.y + dy}, scale);
}

Image blurred(const Image& image, float radius) {
    if (radius < 0.5f || image.empty()) return image;
    // Radius 4 gives r = 2, so each pass averages 5 pixels.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    Image a = image, b(image.width(), image.height());
    for (int pass = 0; pass < 3; ++pass) {
        // Each round goes from a to b and back, so the finished picture is always in a.
        boxPass(a, b, r, true);
        boxPass(b, a, r, false);
    }
    return a;
}

Image outlined(const Image& image, float width, Colour colour) {
    int r = static_cast<int>(std::ceil(width));
    std::vector<std::pair<int, int>> disc;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= width * width) disc.emplace_back(dx, dy);
    Image rim(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            float a = 0;
            // The strongest alpha under the brush spreads the picture's outline outwards; nothing
            // can exceed 1, so the search stops there.
            for (auto [dx, dy] : disc) {
                int sx = x + dx, sy = y + dy;
                if (sx >= 0 && sy >= 0 && sx < image.width() && sy < image.height())
                    a = std::max(a, image.at(sx, sy).a);
                if (a >= 1) break;
            }
            a *= colour.a;
            rim.at(x, y) = {colour.r * a, colour.g * a, colour.b * a, a};
        }
    // The picture goes on last, so the rim shows only beyond it and through its translucent parts.
    drawAt(rim, image, 0, 0);
    return rim;
}

Image widened(const Image& image, float factor) {
    // A width of at least 1 is kept even when the factor rounds to nothing.
    return image.resized(std::max(1, static_cast<int>(std::lround(image.width() * factor))), image.height());
}

Image mirrored(const Image& image) {
    Image out(image.width(), image.height());
    // Writes to a second image, since swapping in place would overwrite pixels not yet read; in a
    // width of 4, column 0 goes to 3.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.at(image.width() - 1 - x, y) = image.at(x, y);
    return out;
}

}  // namespace assetgen
