// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 6: the eight shape pictures and the word buttons.
#include <algorithm>

#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Shape n, in the order the words name them.
Shape namedShape(int n, Point c, float r) {
    // The factors on r even out the shapes' sizes, and 8 takes the default, the star. The
    // rectangle is the widest, reaching 1.4 r to each side, so a factor raised above that also
    // needs the width limit in shapePicture changed.
    switch (n) {
        case 1:
            return circle(c, r);
        case 2:
            return heart(c, r * 2.15f);
        case 3:
            return regularPolygon(c, r * 1.05f, 6, 30);
        case 4:
            return ellipse(c, r * 1.35f, r * 0.8f);
        case 5:
            return regularPolygon(c, r * 1.08f, 5);
        case 6:
            return roundRect(c.x - r * 1.4f, c.y - r * 0.75f, r * 2.8f, r * 1.5f, 6);
        case 7:
            return roundRect(c.x - r * 0.92f, c.y - r * 0.92f, r * 1.84f, r * 1.84f, 6);
        default:
            return star(c, r * 1.15f, r * 0.5f, 5);
    }
}

Image shapePicture(int n) {
    // The index runs 3 to 7, then 0 to 2: n = 1 takes colour 3 and n = 8 takes (8 + 2) % 8 = 2, so
    // no two of the eight pictures share a colour.
    Colour colour = palette::set8()[(n + 2) % 8];
    return foreground(150, 112, [&](Image& img) {
        // Measured from the canvas, not from 150 x 112, because foreground hands over a narrower
        // one and widens it afterwards.
        Point c{img.width() / 2.0f, img.height() / 2.0f};
        // The widest shapes (rectangle, oval) reach 1.4 r either side.
        Shape s = namedShape(n, c, std::min(img.height() * 0.36f, img.width() / 2.9f));
        shadow(img, s, 0, 3, 4, palette::shade);
        fill(img, s,
             Paint::linear({0, 0}, lighter(colour, 0.3f), {0, static_cast<float>(img.height())}, darker(colour, 0.1f)));
        stroke(img, s, 3, darker(colour, 0.4f));
    });
}

Image wordButton(Colour face) { return panel(175, 160, face, palette::white, 34); }

}  // namespace

void addWordsToShapes(Catalogue& c) {
    // Each recipe copies n, as it runs only when the catalogue makes the picture, after this loop
    // has ended.
    for (int n = 1; n <= 8; ++n) c.picture("phase7_obj" + std::to_string(n) + ".png", [n] { return shapePicture(n); });
    c.picture("phase7_button.png", [] { return wordButton(hex(0xfff1c1)); });
    c.picture("phase7_button_right.png", [] { return wordButton(hex(0xa9f0b5)); });
    c.picture("phase7_button_wrong.png", [] { return wordButton(hex(0xffa8a8)); });
    c.picture("phase7_hint.png", [] { return roundButton(96, palette::yellow, "🔊"); });
}

}  // namespace assetgen
