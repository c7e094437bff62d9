// SPDX-License-Identifier: GPL-3.0-or-later
// The look shared by every picture of the game: one palette, glossy round
// buttons, rounded panels, and the pieces the scenes are drawn from (sky,
// hills, grass, water, rooms, walls), all deterministic.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/common/Colour.h"
#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Image.h"
#include "tools/assetgen/common/Objects.h"

namespace assetgen {

constexpr int kScreenW = 1024, kScreenH = 768;

namespace palette {
inline const Colour red = hex(0xef476f), orange = hex(0xf78c2a), yellow = hex(0xffd166), green = hex(0x4cc96a),
                    teal = hex(0x26c6b5), blue = hex(0x3a8dde), purple = hex(0x9b5de5), pink = hex(0xff8fc7),
                    brown = hex(0x9c6b3c), wood = hex(0xc98f52), cream = hex(0xfff4dc), ink = hex(0x33304a),
                    white = hex(0xffffff), shade = hex(0x1d1830, 0.35f);
// Eight clearly different colours for things that come in sets.
const std::vector<Colour>& set8();
}  // namespace palette

// A small deterministic random source, so every run draws the same picture.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float next();  // 0..1
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    int below(int n) { return static_cast<int>(next() * n) % n; }

private:
    std::uint32_t state_;
};

// A foreground picture of final size w x h: drawn on a natural canvas that
// is narrower by the wide-screen stretch, then widened to w x h.
Image foreground(int w, int h, const std::function<void(Image&)>& paint);
// An emoji drawn at centre with a soft shadow beneath.
void emojiAt(Image& img, const std::string& glyph, Point centre, int size, float degrees = 0, bool shadowed = true);
// An emoji picture widened and centred on a w x h canvas (fit inside with a margin).
Image emojiPicture(const std::string& glyph, int w, int h, bool rimmed = true);

// A glossy round button (natural circle of the given height) holding an icon.
Image roundButton(int size, Colour base, const Image& icon);
Image roundButton(int size, Colour base, const std::string& glyph);
// A rounded panel with a rim and a soft shadow; w, h final size.
Image panel(int w, int h, Colour fill, Colour rim, float radius = 28);
// A left-pointing fat arrow on a round button.
Image arrowButton(int size, Colour base);
// Text centred on a transparent canvas of the text's size, widened.
Image label(const std::string& text, int size, Colour colour, Colour outline, int outlineWidth);

// Scenery, drawn straight onto a full-screen picture.
void skyGradient(Image& img, Colour top, Colour bottom, float horizon = kScreenH);
void sunAt(Image& img, Point c, float r);
void cloudAt(Image& img, Point c, float scale, float alpha = 0.95f);
void hillsAt(Image& img, float baseY, float height, Colour colour, std::uint32_t seed);
void grassBand(Image& img, float top, Colour colour, std::uint32_t seed);
void flowersIn(Image& img, float top, float bottom, int count, std::uint32_t seed);
void waterBand(Image& img, float top, Colour colour, std::uint32_t seed);
void woodFloor(Image& img, float top, Colour colour);
void wallpaper(Image& img, float bottom, Colour base, Colour pattern, std::uint32_t seed);
void brickWall(Image& img, Bounds area, Colour brick, Colour mortar, float brickW = 80, float brickH = 38);
void windowAt(Image& img, Bounds frame, Colour sky);
void rainbowAt(Image& img, Point c, float r, float band);

}  // namespace assetgen
