// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 10: the arrows pointing at the boy and the blank letter tile;
// the plates words and questions stand on (activities 3, 4 and 10).
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// A plate for a word or a question: a rounded bar, light inside a strong
// rim, that the game stretches across to its text (so it is drawn wide, its
// ends round at the usual stretch).
Image plate(int w, int h, Colour inside, Colour rim) {
    Image img(w, h);
    float m = 5;
    Shape bar = roundRect(m, m * 0.6f, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    shadow(img, bar, 0, 3, 4, palette::shade);
    fill(img, bar, rim);
    Shape face = bar.grown(-5);
    fill(img, face, Paint::linear({0, 0}, lighter(inside, 0.3f), {0, static_cast<float>(h)}, inside));
    return img;
}

}  // namespace

void addBodyParts(Catalogue& c) {
    c.picture("Word_Plate.png", [] { return plate(200, 72, hex(0xfffdf5), hex(0x0b006a)); });
    c.picture("Question_Plate.png", [] { return plate(760, 84, palette::cream, palette::wood); });
    c.picture("ArrowLine.png", [] {
        return foreground(110, 34, [](Image& img) {
            float w = img.width(), h = img.height();
            Shape arrow =
                capsule({6, h / 2}, {w - 22, h / 2}, 4).united(polygon({{w - 2, h / 2}, {w - 26, 3}, {w - 26, h - 3}}));
            fill(img, arrow.grown(2), palette::white);
            fill(img, arrow, hex(0x0b006a));
        });
    });
    // The letter label sits at (25, 25) of the tile, so the tile is 50 x 50.
    c.picture("Button.png", [] {
        Image img(50, 50);
        Shape tile = roundRect(2, 2, 46, 46, 9);
        fill(img, tile, Paint::linear({0, 0}, hex(0xfff9db), {0, 50}, hex(0xffe066)));
        stroke(img, tile, 3, hex(0xf08c00));
        return img;
    });
}

}  // namespace assetgen
