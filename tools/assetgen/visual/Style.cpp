// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/visual/Style.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/common/Text.h"

namespace assetgen {

// Supplies the drawing vocabulary the picture generators share: colours, a repeatable random
// source, stretched canvases, buttons, panels and pieces of scenery. Finished pictures come from
// functions that return an Image, most of them painted through foreground(). The scenery functions
// paint straight onto the caller's image in call order, so backgrounds must go first. Those that
// scatter details build an Rng from a seed, which makes a given seed repeat the same picture.
const std::vector<Colour>& palette::set8() {
    // The order is part of the contract: dishes, cards, clothes and ribbons pick their colour by
    // position, so moving an entry recolours them.
    static const std::vector<Colour> colours = {red, blue, green, yellow, purple, orange, pink, teal};
    return colours;
}

// A xorshift step: a state of 0 would stay 0 and yield nothing but zeros. Dropping the low 8 bits
// leaves 24, as many as a float holds exactly, and dividing by 2 to the 24th gives a value from 0
// up to but not including 1.
float Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) / 16777216.0f;
}

// Paints on a canvas whose width is w / kWideStretch and then resizes it to w, so a circle drawn
// in paint ends up stretched sideways by that factor. paint must take its measures from the image
// it is given, not from w. It runs once, before the return, so it may capture locals by reference.
Image foreground(int w, int h, const std::function<void(Image&)>& paint) {
    Image natural(std::max(1, static_cast<int>(std::lround(w / kWideStretch))), h);
    paint(natural);
    return natural.resized(w, h);
}

void emojiAt(Image& img, const std::string& glyph, Point c, int size, float degrees, bool shadowed) {
    Image art = emoji(glyph, size);
    // The shadow goes down first so that the glyph covers it. Its offset and blur grow with the
    // glyph: size 100 gives 4 across, 6 down and a blur of 5.
    if (shadowed) dropShadow(img, art, c, 1, size * 0.04f, size * 0.06f, size * 0.05f, palette::shade);
    draw(img, art, c, 1, degrees);
}

Image emojiPicture(const std::string& glyph, int w, int h, bool rimmed) {
    return foreground(w, h, [&](Image& img) {
        int rim = rimmed ? std::max(3, img.height() / 40) : 0;
        // Leaves room for the rim on both sides: a shorter side of 200 with rim 5 gives a glyph of
        // 176, so 12 are free at each edge.
        int size = std::min(img.width(), img.height()) - 4 * rim - 4;
        Image art = emoji(glyph, size);
        // The glyph gets a canvas of its own so that outlined() follows the glyph and nothing
        // already on img.
        Image canvas(img.width(), img.height());
        draw(canvas, art, {img.width() / 2.0f, img.height() / 2.0f});
        if (rimmed) canvas = outlined(canvas, static_cast<float>(rim), palette::white);
        drawAt(img, canvas, 0, 0);
    });
}

Image roundButton(int size, Colour base, const Image& icon) {
    int pad = std::max(4, size / 14);
    // The width is multiplied by kWideStretch because foreground() divides by it again, so the
    // painter works on a canvas of about size by size.
    return foreground(static_cast<int>(std::lround(size * kWideStretch)), size, [&](Image& img) {
        // For size 140, pad is 10 and r is 60. The centre is raised by 3 to make room for the
        // shadow below.
        float r = (img.height() - 2 * pad) / 2.0f;
        Point c{img.width() / 2.0f, img.height() / 2.0f - pad * 0.3f};
        shadow(img, circle(c, r), 0, pad * 0.5f, pad * 0.7f, palette::shade);
        fill(img, circle(c, r), palette::white);
        float inner = r * 0.86f;
        fill(img, circle(c, inner),
             Paint::linear({c.x, c.y - inner}, lighter(base, 0.35f), {c.x, c.y + inner}, darker(base, 0.2f)));
        // A soft highlight across the top makes it look pressable.
        fill(img, ellipse({c.x, c.y - inner * 0.5f}, inner * 0.72f, inner * 0.36f), hex(0xffffff, 0.28f));
        if (!icon.empty()) {
            // Fits the icon's longer side to 1.25 times the inner radius and keeps its
            // proportions. An empty icon is skipped, which also avoids dividing by its zero width.
            float s = std::min(inner * 1.25f / icon.width(), inner * 1.25f / icon.height());
            dropShadow(img, icon, {c.x, c.y + 2}, s, 0, 3, 3, hex(0x000000, 0.25f));
            draw(img, icon, {c.x, c.y}, s);
        }
    });
}

Image roundButton(int size, Colour base, const std::string& glyph) {
    return roundButton(size, base, emoji(glyph, 160));
}

Image panel(int w, int h, Colour fillColour, Colour rim, float radius) {
    return foreground(w, h, [&](Image& img) {
        float m = std::max(6.0f, std::min(img.width(), img.height()) * 0.04f);
        // The top margin is 0.6 m and the bottom one 1.4 m, because the shadow falls downwards. m
        // is 4 per cent of the shorter side but at least 6, so a panel 88 high uses 6.
        Shape outer = roundRect(m, m * 0.6f, img.width() - 2 * m, img.height() - 2 * m, radius);
        shadow(img, outer, 0, m * 0.4f, m * 0.6f, palette::shade);
        fill(img, outer,
             Paint::linear({0, 0}, lighter(rim, 0.15f), {0, static_cast<float>(img.height())}, darker(rim, 0.15f)));
        // Shrinking by 0.9 m is what makes the rim that wide.
        Shape inner = outer.grown(-m * 0.9f);
        fill(img, inner,
             Paint::linear({0, 0}, lighter(fillColour, 0.12f), {0, static_cast<float>(img.height())}, fillColour));
        stroke(img, inner, 2, darker(rim, 0.3f));
    });
}

Image arrowButton(int size, Colour base) {
    Image icon(200, 200);
    // Points left, with its tip at x 20. Growing it by 8 still leaves at least 12 free on each
    // side of the 200 square for the stroke.
    Shape arrow = polygon({{20, 100}, {105, 25}, {105, 70}, {180, 70}, {180, 130}, {105, 130}, {105, 175}});
    Shape rounded = arrow.grown(8);
    fill(icon, rounded, palette::white);
    stroke(icon, rounded, 5, darker(base, 0.4f));
    return roundButton(size, base, icon);
}

Image label(const std::string& s, int size, Colour colour, Colour outline, int outlineWidth) {
    Image t = text(s, Face::SansBold, size, colour, outlineWidth, outline);
    // Text does not pass through foreground(), so the same sideways stretch is applied here.
    return widened(t, kWideStretch);
}

void skyGradient(Image& img, Colour top, Colour bottom, float horizon) {
    // The rectangle overshoots the image by 10 on each side so that its soft edges fall outside.
    // The gradient ends at horizon, not at the image's bottom.
    fill(img, roundRect(-10, -10, img.width() + 20.0f, img.height() + 20.0f, 0),
         Paint::linear({0, 0}, top, {0, horizon}, bottom));
}

void sunAt(Image& img, Point c, float r) {
    fill(img, circle(c, r * 1.9f), Paint::radial(c, r * 1.9f, hex(0xfff3b0, 0.55f), hex(0xfff3b0, 0)));
    for (int i = 0; i < 12; ++i) {
        // Twelve dots at steps of 30 degrees. At 1.35 r with radius 0.16 r they start at 1.19 r,
        // clear of the disc, and end inside the glow.
        float a = i * 3.14159265f / 6;
        Point p{c.x + std::cos(a) * r * 1.35f, c.y + std::sin(a) * r * 1.35f};
        fill(img, circle(p, r * 0.16f), hex(0xffc93c));
    }
    fill(img, circle(c, r), Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, hex(0xfff07a), hex(0xffb627)));
}

void cloudAt(Image& img, Point c, float s, float alpha) {
    // The puffs are joined into one shape before filling; filled one by one, a translucent cloud
    // would show darker overlaps. At s 1 it spans 190 across and runs from 70 above c to 50 below,
    // which the gradient matches.
    Shape cloud = ellipse({c.x, c.y + 18 * s}, 95 * s, 32 * s)
                      .united(circle({c.x - 45 * s, c.y + 5 * s}, 38 * s))
                      .united(circle({c.x + 5 * s, c.y - 18 * s}, 52 * s))
                      .united(circle({c.x + 55 * s, c.y + 8 * s}, 36 * s));
    shadow(img, cloud, 0, 8 * s, 10 * s, hex(0x6a8fc0, 0.18f * alpha));
    fill(img, cloud,
         Paint::linear({c.x, c.y - 70 * s}, hex(0xffffff, alpha), {c.x, c.y + 50 * s}, hex(0xe6f0fb, alpha)));
}

void hillsAt(Image& img, float baseY, float height, Colour colour, std::uint32_t seed) {
    Rng rng(seed);
    std::vector<Point> pts{{-20, static_cast<float>(img.height() + 20)}};
    // The order of these draws decides what a seed looks like, so adding one in between changes
    // existing hills.
    float phase = rng.range(0, 6.28f), phase2 = rng.range(0, 6.28f);
    float f1 = rng.range(1.5f, 2.5f), f2 = rng.range(3.5f, 5.5f);
    for (int x = -20; x <= img.width() + 20; x += 16) {
        float t = static_cast<float>(x) / img.width();
        // The bracket stays between 0.3 and 1. With baseY 500 and height 100 the ridge therefore
        // moves between y 470 and 400.
        float y = baseY - height * (0.65f + 0.25f * std::sin(t * 6.28f * f1 / 2 + phase) +
                                    0.1f * std::sin(t * 6.28f * f2 / 2 + phase2));
        pts.push_back({static_cast<float>(x), y});
    }
    pts.push_back({img.width() + 20.0f, img.height() + 20.0f});
    Shape hills = polygon(pts);
    fill(img, hills,
         Paint::linear({0, baseY - height}, lighter(colour, 0.12f), {0, baseY + 40}, darker(colour, 0.08f)));
}

void grassBand(Image& img, float top, Colour colour, std::uint32_t seed) {
    Rng rng(seed);
    float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    std::vector<Point> pts{{-10, h + 10}};
    for (float x = -10; x <= w + 10; x += 24) pts.push_back({x, top + 10 * std::sin(x / 70 + seed)});
    pts.push_back({w + 10, h + 10});
    fill(img, polygon(pts), Paint::linear({0, top}, lighter(colour, 0.1f), {0, h}, darker(colour, 0.15f)));
    // Tufts of blades along the edge and scattered below.
    for (int i = 0; i < 140; ++i) {
        // The first 50 tufts sit along the edge and the other 90 are spread below it.
        float x = rng.range(0, w), y = i < 50 ? top + rng.range(-4, 8) : rng.range(top + 20, h);
        float bh = rng.range(10, 22);
        Colour c = i % 3 ? darker(colour, 0.18f) : lighter(colour, 0.2f);
        fill(img, polygon({{x - 5, y + 4}, {x + rng.range(-4, 4), y - bh}, {x + 5, y + 4}}), c);
    }
}

void flowersIn(Image& img, float top, float bottom, int count, std::uint32_t seed) {
    Rng rng(seed);
    const Colour petals[] = {palette::red, palette::yellow, palette::pink, palette::purple, palette::white};
    for (int i = 0; i < count; ++i) {
        Point c{rng.range(10, img.width() - 10.0f), rng.range(top, bottom)};
        // Flowers lower down look nearer: the factor rises from 0.6 at top to 1.2 at bottom, so a
        // draw of 10 gives 6 or 12. The max() prevents a division by zero when both limits are
        // equal.
        float r = rng.range(6, 11) * (0.6f + 0.6f * (c.y - top) / std::max(1.0f, bottom - top));
        Colour p = petals[rng.below(5)];
        // The stem starts at the flower's centre and is painted first, so the petals hide its
        // upper end.
        fill(img, capsule({c.x, c.y}, {c.x, c.y + r * 2.2f}, r * 0.18f), hex(0x2f8f3a));
        for (int k = 0; k < 5; ++k) {
            float a = k * 1.2566f;
            fill(img, circle({c.x + std::cos(a) * r * 0.8f, c.y + std::sin(a) * r * 0.8f}, r * 0.55f), p);
        }
        fill(img, circle(c, r * 0.45f), hex(0xffb703));
    }
}

void waterBand(Image& img, float top, Colour colour, std::uint32_t seed) {
    Rng rng(seed);
    float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    std::vector<Point> pts{{-10, h + 10}};
    for (float x = -10; x <= w + 10; x += 12) pts.push_back({x, top + 6 * std::sin(x / 40 + seed)});
    pts.push_back({w + 10, h + 10});
    fill(img, polygon(pts), Paint::linear({0, top}, lighter(colour, 0.2f), {0, h}, darker(colour, 0.25f)));
    for (int i = 0; i < 40; ++i) {
        float x = rng.range(0, w), y = rng.range(top + 20, h - 10), len = rng.range(20, 60);
        fill(img, capsule({x, y}, {x + len, y}, 2.2f), hex(0xffffff, 0.35f));
    }
}

void woodFloor(Image& img, float top, Colour colour) {
    float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    fill(img, roundRect(-5, top, w + 10, h - top + 5, 0),
         Paint::linear({0, top}, lighter(colour, 0.1f), {0, h}, darker(colour, 0.2f)));
    // Boards are 32 high. The seam fills 28 to 31 of each, just below the 30 high joints drawn
    // next.
    for (float y = top + 28; y < h; y += 32) fill(img, roundRect(-5, y, w + 10, 3, 0), darker(colour, 0.25f));
    int row = 0;
    for (float y = top; y < h; y += 32, ++row)
        for (float x = (row % 2) * 90.0f; x < w; x += 180) fill(img, roundRect(x, y, 3, 30, 0), darker(colour, 0.22f));
    // Painted last to cover the floor's upper edge, 6 above it and 6 below.
    fill(img, roundRect(-5, top - 6, w + 10, 12, 0), darker(colour, 0.35f));
}

void wallpaper(Image& img, float bottom, Colour base, Colour pattern, std::uint32_t seed) {
    float w = static_cast<float>(img.width());
    fill(img, roundRect(-5, -5, w + 10, bottom + 5, 0), Paint::linear({0, 0}, lighter(base, 0.1f), {0, bottom}, base));
    for (float x = 20; x < w; x += 64) fill(img, roundRect(x, -5, 22, bottom + 5, 0), withAlpha(pattern, 0.35f));
    Rng rng(seed);
    for (float y = 40; y < bottom - 20; y += 90)
        for (float x = 52 + (static_cast<int>(y) / 90 % 2) * 32; x < w; x += 64)
            fill(img, star({x + 10, y + rng.range(-6, 6)}, 7, 3, 5), withAlpha(pattern, 0.6f));
}

void brickWall(Image& img, Bounds a, Colour brick, Colour mortar, float bw, float bh) {
    fill(img, roundRect(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0, 0), mortar);
    // The seed comes from the wall's corner, so redrawing the same wall gives the same bricks.
    Rng rng(static_cast<std::uint32_t>(a.x0 + a.y0 * 7 + 3));
    int row = 0;
    for (float y = a.y0; y < a.y1; y += bh, ++row)
        for (float x = a.x0 - (row % 2) * bw / 2; x < a.x1; x += bw) {
            // Every third row leans lighter and the others darker, each brick by its own random
            // share.
            Colour c = mix(brick, row % 3 ? darker(brick, 0.12f) : lighter(brick, 0.1f), rng.next());
            Shape b = roundRect(std::max(x + 3, a.x0), y + 3, std::min(bw - 6, a.x1 - x - 3), bh - 6, 5);
            fill(img, b, Paint::linear({0, y}, lighter(c, 0.12f), {0, y + bh}, darker(c, 0.1f)));
        }
}

void windowAt(Image& img, Bounds f, Colour sky) {
    Shape frame = roundRect(f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0, 10);
    shadow(img, frame, 4, 6, 8, palette::shade);
    fill(img, frame, palette::white);
    Shape glass = frame.grown(-12);
    fill(img, glass, Paint::linear({0, f.y0}, sky, {0, f.y1}, lighter(sky, 0.5f)));
    // A cloud is 190 wide at scale 1, so width / 420 makes it a little under half the window. The
    // bars are painted after it and so appear in front of the view.
    cloudAt(img, {f.x0 + (f.x1 - f.x0) * 0.35f, f.y0 + (f.y1 - f.y0) * 0.35f}, (f.x1 - f.x0) / 420);
    float mx = (f.x0 + f.x1) / 2, my = (f.y0 + f.y1) / 2;
    fill(img, roundRect(mx - 5, f.y0 + 8, 10, f.y1 - f.y0 - 16, 3), palette::white);
    fill(img, roundRect(f.x0 + 8, my - 5, f.x1 - f.x0 - 16, 10, 3), palette::white);
}

void rainbowAt(Image& img, Point c, float r, float band) {
    const std::uint32_t colours[] = {0xff5d5d, 0xffa64d, 0xffe45c, 0x6ddc6d, 0x5cb8ff, 0x9d7dff};
    for (int i = 0; i < 6; ++i)
        fill(img,
             ring(c, r - i * band, band + 1)
                 .intersected(roundRect(c.x - r - band, c.y - r - band, 2 * r + 2 * band, r + band, 0)),
             hex(colours[i], 0.85f));
}

}  // namespace assetgen
