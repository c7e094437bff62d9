// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 10: the arrows pointing at the boy and the blank letter tile.
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

void addBodyParts(Catalogue& c) {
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
