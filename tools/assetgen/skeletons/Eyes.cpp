// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Eyes.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/Draw.h"

namespace skeletons {

using assetgen::Colour;
using assetgen::Image;

namespace {

// The weights add up to 1, so a grey keeps its own value and the 0.3 thresholds below work on the
// same 0 to 1 scale as the channels.
float luminance(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Alpha is tested too, so a see-through background never counts as dark, whatever colour it
// stores.
bool dark(const Image& img, int x, int y) {
    Colour c = img.colour(x, y);
    return c.a > 0.7f && luminance(c) < 0.3f;
}

// Bounds are inclusive: a single pixel has x0 == x1, hence the + 1 wherever a width or height is
// taken.
struct Spot {
    int x0, y0, x1, y1, area;
};

}  // namespace

// Collects connected dark spots, drops those not shaped like eyes and keeps the `count` largest.
// `area` holds fractions of the picture and must stay within 0 to 1, as the starting pixels are
// read without a bounds check. The result is in pixels and may hold fewer than `count` eyes, or
// none.
std::vector<Eye> findEyes(const Image& picture, Area area, int count) {
    int w = picture.width(), h = picture.height();
    int ax0 = static_cast<int>(area.x0 * w), ax1 = static_cast<int>(area.x1 * w);
    int ay0 = static_cast<int>(area.y0 * h), ay1 = static_cast<int>(area.y1 * h);
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    std::vector<Spot> spots;
    std::vector<std::pair<int, int>> stack;
    for (int y = ay0; y < ay1; ++y) {
        for (int x = ax0; x < ax1; ++x) {
            if (seen[y * w + x] || !dark(picture, x, y)) continue;
            // Flood fill the spot; it may reach outside the area, so that a
            // stripe crossing the border is measured whole and rejected.
            Spot s{x, y, x, y, 0};
            stack.assign(1, {x, y});
            seen[y * w + x] = 1;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                ++s.area;
                s.x0 = std::min(s.x0, px), s.x1 = std::max(s.x1, px);
                s.y0 = std::min(s.y0, py), s.y1 = std::max(s.y1, py);
                for (auto [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !dark(picture, nx, ny)) continue;
                    // Marked when pushed, not when popped, so a pixel reached from two neighbours
                    // is counted once in the area.
                    seen[ny * w + nx] = 1;
                    stack.push_back({nx, ny});
                }
            }
            spots.push_back(s);
        }
    }
    // Size limits are relative to the whole picture, not the search area: at 100 x 100, a spot
    // needs 12 to 300 pixels.
    float total = static_cast<float>(w) * h;
    std::vector<Spot> eyes;
    for (const Spot& s : spots) {
        float bw = s.x1 - s.x0 + 1.0f, bh = s.y1 - s.y0 + 1.0f;
        float aspect = bw / bh, filled = s.area / (bw * bh);
        // Eyes are small, roundish and solid; stripes, whiskers and mouths are not.
        if (s.area < total * 0.0012f || s.area > total * 0.03f) continue;
        // A solid ellipse fills about 0.79 of its box and passes; a 20 x 5 bar has aspect 4 and is
        // dropped.
        if (aspect < 0.45f || aspect > 2.2f || filled < 0.55f) continue;
        eyes.push_back(s);
    }
    std::stable_sort(eyes.begin(), eyes.end(), [](const Spot& a, const Spot& b) { return a.area > b.area; });
    if (static_cast<int>(eyes.size()) > count) eyes.resize(count);
    std::vector<Eye> out;
    for (const Spot& s : eyes) {
        // Inclusive pixels become centre and radii: columns 10 to 13 give x = 12 and rx = 2.
        out.push_back(
            {(s.x0 + s.x1 + 1) / 2.0f, (s.y0 + s.y1 + 1) / 2.0f, (s.x1 - s.x0 + 1) / 2.0f, (s.y1 - s.y0 + 1) / 2.0f});
    }
    std::sort(out.begin(), out.end(), [](const Eye& a, const Eye& b) { return a.x < b.x; });
    return out;
}

Image eyelid(const Image& picture, const Eye& eye) {
    // The lid takes the average colour of the opaque, light pixels around the eye.
    float r = 0, g = 0, b = 0, n = 0;
    // The larger radius makes the square scanned below enclose the whole sampling ring, even for a
    // narrow eye.
    float reach = std::max(eye.rx, eye.ry);
    for (int y = static_cast<int>(eye.y - 2 * reach); y <= eye.y + 2 * reach; ++y) {
        for (int x = static_cast<int>(eye.x - 2 * reach); x <= eye.x + 2 * reach; ++x) {
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
            float dx = (x + 0.5f - eye.x) / eye.rx, dy = (y + 0.5f - eye.y) / eye.ry;
            float d = std::sqrt(dx * dx + dy * dy);
            Colour c = picture.colour(x, y);
            // Only the ring from 1.4 to 2 eye radii is sampled, which keeps the eye and its soft
            // edge out of the average.
            if (d < 1.4f || d > 2.0f || c.a < 0.9f || luminance(c) < 0.3f) continue;
            r += c.r, g += c.g, b += c.b, n += 1;
        }
    }
    Colour lid = n > 0 ? Colour{r / n, g / n, b / n, 1} : assetgen::hex(0xf2c08a);
    // The lid overlaps the eye on every side: a radius of 5 becomes 7.5, in a picture 19 pixels
    // wide.
    float rx = eye.rx * 1.3f + 1, ry = eye.ry * 1.3f + 1;
    Image out(static_cast<int>(std::ceil(rx * 2 + 4)), static_cast<int>(std::ceil(ry * 2 + 4)));
    assetgen::Point c{out.width() / 2.0f, out.height() / 2.0f};
    assetgen::fill(out, assetgen::ellipse(c, rx, ry), lid);
    // A closed eye: a lash line curving down like a smile.
    float thick = std::max(1.0f, ry * 0.2f);
    assetgen::Point prev{};
    for (int i = 0; i <= 8; ++i) {
        // t runs from -1 to 1, so the lash sits lowest at t = 0, in the middle.
        float t = -1 + i / 4.0f;
        assetgen::Point p{c.x + t * eye.rx * 1.05f, c.y + ry * 0.15f + (1 - t * t) * ry * 0.3f};
        if (i > 0) assetgen::fill(out, assetgen::capsule(prev, p, thick), assetgen::hex(0x2b1d16));
        prev = p;
    }
    return out;
}

// Draws two eyes into `picture` itself. `size` is the eye height as a fraction of the picture
// height; `spacing` counts in eye radii from the midpoint to each centre.
std::vector<Eye> paintEyes(Image& picture, float fx, float fy, float size, float spacing) {
    float h = picture.height() * size, rx = h * 0.4f, ry = h * 0.5f;
    std::vector<Eye> eyes;
    for (float side : {-1.0f, 1.0f}) {
        assetgen::Point c{picture.width() * fx + side * rx * spacing, picture.height() * fy};
        float line = std::max(1.5f, rx * 0.15f);
        assetgen::fill(picture, assetgen::ellipse(c, rx + line, ry + line), assetgen::hex(0x2b1d16));
        assetgen::fill(picture, assetgen::ellipse(c, rx, ry), assetgen::hex(0xffffff));
        assetgen::fill(picture, assetgen::ellipse({c.x + rx * 0.12f, c.y + ry * 0.1f}, rx * 0.55f, ry * 0.6f),
                       assetgen::hex(0x2b1d16));
        assetgen::fill(picture, assetgen::circle({c.x + rx * 0.3f, c.y - ry * 0.15f}, rx * 0.2f),
                       assetgen::hex(0xffffff));
        // The radii include the outline, so a lid sized from them hides it too.
        eyes.push_back({c.x, c.y, rx + line, ry + line});
    }
    return eyes;
}

}  // namespace skeletons
