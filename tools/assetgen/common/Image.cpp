// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Holds a picture as premultiplied pixels and derives new pictures from it. Cropping, trimming,
// resampling and padding build a fresh Image and leave the source as it was, while blend() and
// fill() change pixels in place. at() does no bounds check, so blend(), cropped() and padded()
// test coordinates first, and colour() leaves that to its caller. trimmed() feeds opaqueBounds()
// into cropped(), and the two fitting functions only work out a size for resized(). Negative sizes
// become zero here, before the buffer is sized from the clamped members.
Image::Image(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_) {}

Colour Image::colour(int x, int y) const {
    const Pixel& p = at(x, y);
    // Without this test a transparent pixel would divide by zero. Otherwise a stored red of 0.25
    // at alpha 0.5 comes back as 0.5.
    if (p.a <= 0) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Image::blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Pixel& p = at(x, y);
    // Source-over on premultiplied values: white at half coverage over opaque black gives red 0.5
    // and alpha 0.5 + 1 * 0.5 = 1.
    float keep = 1 - a;
    p.r = c.r * a + p.r * keep;
    p.g = c.g * a + p.g * keep;
    p.b = c.b * a + p.b * keep;
    p.a = a + p.a * keep;
}

// Replaces every pixel, alpha included, so a transparent colour clears the picture.
void Image::fill(Colour c) { std::fill(pixels_.begin(), pixels_.end(), Pixel{c.r * c.a, c.g * c.a, c.b * c.a, c.a}); }

Rect Image::opaqueBounds(float threshold) const {
    // The bounds start inside out, so the first hit sets all four; x1 still at -1 afterwards means
    // no pixel passed.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y).a > threshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image Image::cropped(Rect r) const {
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            int sx = r.x + x, sy = r.y + y;
            // The rectangle may reach outside the picture; those pixels stay transparent, which is
            // how trimmed() gets its margin.
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_) out.at(x, y) = at(sx, sy);
        }
    return out;
}

Image Image::trimmed(int pad) const {
    Rect r = opaqueBounds();
    // A picture with nothing visible still yields a real canvas: 1x1 for pad 0, 5x5 for pad 2.
    if (r.w == 0) return Image(1 + 2 * pad, 1 + 2 * pad);
    return cropped({r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad});
}

namespace {

// One axis of a separable resample: each output sample averages the source
// span it covers (shrinking) or interpolates between neighbours (growing).
struct Tap {
    int index;
    float weight;
};

std::vector<std::vector<Tap>> taps(int from, int to) {
    std::vector<std::vector<Tap>> out(to);
    float ratio = static_cast<float>(from) / to;
    for (int i = 0; i < to; ++i) {
        if (ratio > 1) {
            // Weights are overlap lengths divided by the span. From 5 pixels to 2 the ratio is
            // 2.5, so output 0 covers 0 to 2.5 and takes pixels 0, 1 and 2 with weights 0.4, 0.4
            // and 0.2.
            float s0 = i * ratio, s1 = (i + 1) * ratio;
            for (int s = static_cast<int>(s0); s < std::min(static_cast<int>(std::ceil(s1)), from); ++s) {
                float w = std::min(s1, s + 1.0f) - std::max(s0, static_cast<float>(s));
                if (w > 0) out[i].push_back({s, w / ratio});
            }
        } else {
            // Pixel centres are lined up, not left edges. From 2 pixels to 4, output 1 lands at
            // 0.25 and mixes 0.75 of pixel 0 with 0.25 of pixel 1.
            float c = (i + 0.5f) * ratio - 0.5f;
            // The position can be negative at the left edge, where a plain cast would round
            // towards zero; both taps then clamp to pixel 0 and their weights still add up to 1.
            int s = static_cast<int>(std::floor(c));
            float t = c - s;
            out[i].push_back({std::clamp(s, 0, from - 1), 1 - t});
            out[i].push_back({std::clamp(s + 1, 0, from - 1), t});
        }
    }
    return out;
}

}  // namespace

Image Image::resized(int width, int height) const {
    // Keeps zero sizes out of taps(), which divides by the target size.
    if (empty() || width <= 0 || height <= 0) return Image(std::max(width, 0), std::max(height, 0));
    auto tx = taps(width_, width), ty = taps(height_, height);
    // The first pass changes only the width, so this buffer keeps the old height for the second
    // pass to reduce or stretch.
    Image mid(width, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel acc;
            for (const Tap& t : tx[x]) {
                const Pixel& p = at(t.index, y);
                acc.r += p.r * t.weight;
                acc.g += p.g * t.weight;
                acc.b += p.b * t.weight;
                acc.a += p.a * t.weight;
            }
            mid.at(x, y) = acc;
        }
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel acc;
            for (const Tap& t : ty[y]) {
                const Pixel& p = mid.at(x, t.index);
                acc.r += p.r * t.weight;
                acc.g += p.g * t.weight;
                acc.b += p.b * t.weight;
                acc.a += p.a * t.weight;
            }
            out.at(x, y) = acc;
        }
    return out;
}

Image Image::padded(int width, int height, int shiftX, int shiftY) const {
    Image out(width, height);
    // A canvas smaller than the picture gives negative offsets, and the test below then cuts the
    // overhang.
    int ox = (width - width_) / 2 + shiftX, oy = (height - height_) / 2 + shiftY;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int dx = x + ox, dy = y + oy;
            if (dx >= 0 && dy >= 0 && dx < width && dy < height) out.at(dx, dy) = at(x, y);
        }
    return out;
}

Image fitted(const Image& image, int size) {
    if (image.empty()) return image;
    float s = static_cast<float>(size) / std::max(image.width(), image.height());
    // The floor of 1 keeps thin pictures alive: 300x1 fitted to 100 would otherwise round to a
    // height of 0.
    return image.resized(std::max(1, static_cast<int>(std::lround(image.width() * s))),
                         std::max(1, static_cast<int>(std::lround(image.height() * s))));
}

Image fittedInto(const Image& image, int width, int height) {
    if (image.empty()) return image;
    // The tighter side decides: 200x100 into 100x80 takes min(0.5, 0.8) and becomes 100x50.
    float s = std::min(static_cast<float>(width) / image.width(), static_cast<float>(height) / image.height());
    return image.resized(std::max(1, static_cast<int>(std::lround(image.width() * s))),
                         std::max(1, static_cast<int>(std::lround(image.height() * s))));
}

}  // namespace assetgen
