// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner and the rest screen. Both are drawn unsqueezed
// (they keep the window's own shape), so their pictures are not widened.
#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// A white choice button with a soft shadow; the game tints the chosen one.
Image chip(int w, int h) {
    Image img(w, h);
    Shape button = roundRect(3, 2, w - 6.0f, h - 9.0f, (h - 9.0f) / 2);
    shadow(img, button, 0, 3, 3, palette::shade);
    fill(img, button, Paint::linear({0, 0}, palette::white, {0, static_cast<float>(h)}, hex(0xe9e4f2)));
    stroke(img, button, 2, hex(0xb9b2c8));
    return img;
}

Image board() {
    const int w = 920, h = 720;
    Image img(w, h);
    Shape outer = roundRect(10, 6, w - 20.0f, h - 20.0f, 44);
    shadow(img, outer, 0, 6, 9, palette::shade);
    fill(
        img, outer,
        Paint::linear({0, 0}, lighter(palette::wood, 0.15f), {0, static_cast<float>(h)}, darker(palette::wood, 0.15f)));
    Shape inner = outer.grown(-22);
    fill(img, inner, Paint::linear({0, 0}, lighter(palette::cream, 0.12f), {0, static_cast<float>(h)}, palette::cream));
    stroke(img, inner, 2, darker(palette::wood, 0.3f));
    return img;
}

// A quiet grey key: a grown-up finds it, a child sees nothing to press.
Image mark() {
    Image img(72, 72);
    fill(img, circle({36, 36}, 32), hex(0xffffff, 0.35f));
    stroke(img, circle({36, 36}, 32), 2, hex(0x33304a, 0.25f));
    emojiAt(img, "🔑", {36, 36}, 40, 0, false);
    return img;
}

Image nightSky() {
    Image img(kScreenW, kScreenH);
    skyGradient(img, hex(0x1b1d4a), hex(0x4a3f7a), kScreenH * 0.8f);
    Rng rng(321);
    for (int i = 0; i < 70; ++i) {
        Point c{rng.range(10, kScreenW - 10.0f), rng.range(10, kScreenH * 0.6f)};
        float r = rng.range(2, 6);
        fill(img, circle(c, r * 2.2f), Paint::radial(c, r * 2.2f, hex(0xfff6c8, 0.35f), hex(0xfff6c8, 0)));
        fill(img, star(c, r, r * 0.4f, 5, rng.range(0, 72)), hex(0xfff6c8, 0.9f));
    }
    fill(img, circle({830, 150}, 150), Paint::radial({830, 150}, 150, hex(0xfff3b0, 0.3f), hex(0xfff3b0, 0)));
    emojiAt(img, "🌙", {830, 150}, 150, -15, false);
    hillsAt(img, 600, 90, hex(0x2c2f63), 12);
    hillsAt(img, 660, 70, hex(0x232552), 34);
    return img;
}

}  // namespace

void addCorner(Catalogue& c) {
    c.picture("Corner_board.png", board);
    c.picture("Corner_mark.png", mark);
    c.picture("Corner_chip_s.png", [] { return chip(78, 66); });
    c.picture("Corner_chip_m.png", [] { return chip(150, 66); });
    c.picture("Corner_chip_l.png", [] { return chip(250, 66); });
    c.picture("Rest_bg.png", nightSky);
}

}  // namespace assetgen
