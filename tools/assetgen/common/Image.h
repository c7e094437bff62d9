// SPDX-License-Identifier: GPL-3.0-or-later
// An RGBA picture held as premultiplied floats, so compositing, scaling and
// blurring never darken edges; it becomes 8-bit straight RGBA only on saving.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/assetgen/common/Colour.h"

namespace assetgen {

struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied by a
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);  // fully transparent

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Colour colour(int x, int y) const;  // straight alpha
    // Paints c over pixel (x, y) with the given coverage; outside pixels are ignored.
    void blend(int x, int y, Colour c, float coverage = 1.0f);
    void fill(Colour c);

    // The smallest rectangle holding every pixel with alpha above the threshold.
    Rect opaqueBounds(float threshold = 1.0f / 255) const;
    Image cropped(Rect r) const;
    // Cropped to its visible pixels plus a transparent margin of `pad` pixels.
    Image trimmed(int pad = 0) const;
    // Resampled to the given size (area average when shrinking, bilinear when growing).
    Image resized(int width, int height) const;
    // A copy on a larger transparent canvas, this picture centred on it and
    // then moved by (shiftX, shiftY) pixels.
    Image padded(int width, int height, int shiftX = 0, int shiftY = 0) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
};

// Scales so the longer side is `size` pixels, keeping the aspect ratio.
Image fitted(const Image& image, int size);
// Scales to fit inside width x height, keeping the aspect ratio.
Image fittedInto(const Image& image, int width, int height);

}  // namespace assetgen
