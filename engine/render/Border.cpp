// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/Border.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Design units of the picture next to an edge that the border mirrors.
constexpr float kMirrorReach = 48;

// One pass of a box blur along rows (dx = 4) or columns (dx = 4 * width),
// edges repeating the outermost pixel.
void boxPass(std::vector<uint8_t>& pixels, int lines, int length, int lineStride, int dx, int radius) {
    std::vector<uint8_t> line(size_t(length) * 4);
    const int span = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        uint8_t* first = pixels.data() + size_t(l) * size_t(lineStride);
        for (int i = 0; i < length; ++i) std::copy_n(first + size_t(i) * size_t(dx), 4, &line[size_t(i) * 4]);
        for (int channel = 0; channel < 4; ++channel) {
            auto at = [&](int i) { return int(line[size_t(std::clamp(i, 0, length - 1)) * 4 + size_t(channel)]); };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < length; ++i) {
                first[size_t(i) * size_t(dx) + size_t(channel)] = uint8_t((sum + span / 2) / span);
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

// A coordinate beyond [0, length] folded back in, as a mirror at the edge
// would show it, up to `reach` from the edge; farther out the picture's
// colours at that depth carry on unchanged. A mirror all the way would
// repeat the game's own board and figures on a tall screen.
float folded(float value, float length, float reach) {
    if (value < 0) return std::min(-value, reach);
    if (value > length) return length - std::min(value - length, reach);
    return value;
}

}  // namespace

void Backdrop::blur(int radius) {
    if (width <= 0 || height <= 0 || radius <= 0) return;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pixels, height, width, width * 4, 4, radius);
        boxPass(pixels, width, height, 4, width * 4, radius);
    }
}

BorderImage makeBorder(const Backdrop& backdrop, const View& view, int step) {
    BorderImage border;
    if (backdrop.width <= 0 || backdrop.height <= 0 || step <= 0) return border;
    border.width = int(std::ceil(view.screen.width / float(step)));
    border.height = int(std::ceil(view.screen.height / float(step)));
    border.pixels.resize(size_t(border.width) * size_t(border.height) * 4);
    const Rect& area = view.area;
    // How far from the game the border is quietest, in screen pixels.
    const float reach =
        std::max(1.0f, std::max(view.screen.width - area.size.width, view.screen.height - area.size.height) / 2);
    for (int y = 0; y < border.height; ++y) {
        for (int x = 0; x < border.width; ++x) {
            const Vec2 pixel((float(x) + 0.5f) * float(step), (float(y) + 0.5f) * float(step));
            const Vec2 design = view.toDesign(pixel);
            // The backdrop's texel under the mirrored point, bilinear.
            const float u =
                folded(design.x, view.design.width, kMirrorReach) / view.design.width * float(backdrop.width) - 0.5f;
            const float v = folded(view.design.height - design.y, view.design.height, kMirrorReach) /
                                view.design.height * float(backdrop.height) -
                            0.5f;
            const int u0 = std::clamp(int(std::floor(u)), 0, backdrop.width - 1);
            const int v0 = std::clamp(int(std::floor(v)), 0, backdrop.height - 1);
            const int u1 = std::min(u0 + 1, backdrop.width - 1), v1 = std::min(v0 + 1, backdrop.height - 1);
            const float fu = std::clamp(u - float(u0), 0.0f, 1.0f), fv = std::clamp(v - float(v0), 0.0f, 1.0f);
            auto texel = [&](int tx, int ty, int c) {
                return float(backdrop.pixels[(size_t(ty) * size_t(backdrop.width) + size_t(tx)) * 4 + size_t(c)]);
            };
            float rgb[3];
            for (int c = 0; c < 3; ++c) {
                const float top = texel(u0, v0, c) * (1 - fu) + texel(u1, v0, c) * fu;
                const float bottom = texel(u0, v1, c) * (1 - fu) + texel(u1, v1, c) * fu;
                rgb[c] = top * (1 - fv) + bottom * fv;
            }
            // Quieter away from the game: a little less colour and light.
            const float dx = std::max({area.minX() - pixel.x, pixel.x - area.maxX(), 0.0f});
            const float dy = std::max({area.minY() - pixel.y, pixel.y - area.maxY(), 0.0f});
            const float away = std::min(1.0f, std::hypot(dx, dy) / reach);
            const float light = 0.88f - 0.14f * away, colour = 0.85f - 0.25f * away;
            const float grey = 0.3f * rgb[0] + 0.59f * rgb[1] + 0.11f * rgb[2];
            uint8_t* out = &border.pixels[(size_t(y) * size_t(border.width) + size_t(x)) * 4];
            const bool inside = dx == 0 && dy == 0;
            for (int c = 0; c < 3; ++c) {
                const float value = inside ? rgb[c] : (grey + (rgb[c] - grey) * colour) * light;
                out[c] = uint8_t(std::clamp(value, 0.0f, 255.0f) + 0.5f);
            }
            out[3] = 255;
        }
    }
    return border;
}

}  // namespace engine
