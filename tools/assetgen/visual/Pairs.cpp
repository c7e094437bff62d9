// SPDX-License-Identifier: GPL-3.0-or-later
// Activities 2 to 4: dishes, vehicle cards and the shirt-and-trousers cards.
#include <cmath>

#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Paints sets of eight matching pictures in which one number, the kind, ties the parts together.
// It selects the food or vehicle, the colour from palette::set8() and, for clothes, the symbol, so
// shirt k and trousers k agree without sharing any state. The card pictures are built by card(),
// which paints the blank card and then calls back to have the motif placed on it. addPairs() runs
// the kinds from 1 to 8 and registers a closure for each picture, followed by a board and two
// hollow frames.
Image dish(int kind) {
    static const char* const foods[] = {"🍕", "🍔", "🍰", "🍩", "🍉", "🍝", "🥞", "🍣"};
    // kind runs from 1 to 8 and is used as kind - 1 in both the colour list and foods; neither
    // index is checked.
    Colour rim = palette::set8()[kind - 1];
    return foreground(150, 128, [&](Image& img) {
        float w = img.width(), h = img.height();
        Point c{w / 2, h / 2 - 2};
        // The radius follows the shorter side, so the plate stays round and fits whichever way the
        // canvas is narrower.
        float r = std::min(w, h) / 2 - 6;
        shadow(img, circle(c, r), 0, 4, 5, palette::shade);
        fill(img, circle(c, r), Paint::linear({0, c.y - r}, lighter(rim, 0.45f), {0, c.y + r}, rim));
        fill(img, circle(c, r * 0.74f), Paint::radial({c.x - 8, c.y - 8}, r, palette::white, hex(0xe8edf3)));
        // The food is a little wider than the plate's radius: r 50 gives 57.5, cut to 57, so it
        // sits well inside the rim.
        emojiAt(img, foods[kind - 1], c, static_cast<int>(r * 1.15f), 0, false);
    });
}

// A white card with a coloured edge; the picture goes on it.
Image card(Colour edge, const std::function<void(Image&, Point, float)>& picture) {
    // The callback runs last, on top of the finished card, and before card() returns. It receives
    // the centre and a size 34 below the shorter side, at most 122 on this canvas, and must do its
    // own scaling from these.
    return foreground(200, 156, [&](Image& img) {
        float w = img.width(), h = img.height();
        // The body covers y 4 to 148 of 156, which leaves room underneath for the shadow that is
        // shifted down by 4.
        Shape body = roundRect(5, 4, w - 10, h - 12, 18);
        shadow(img, body, 0, 4, 5, palette::shade);
        fill(img, body, edge);
        // Shrinking the body by 6 before filling it white leaves the coloured edge 6 wide.
        fill(img, body.grown(-6), Paint::linear({0, 0}, palette::white, {0, h}, hex(0xf1f4fa)));
        picture(img, {w / 2, h / 2 - 3}, std::min(w, h) - 34);
    });
}

// The symbol a pair of clothes shares, so it matches without colour vision too.
Shape symbol(int kind, Point c, float r) {
    switch (kind) {
        case 1:
            return star(c, r, r * 0.45f, 5);
        case 2:
            return heart(c, r * 2);
        case 3:
            return circle(c, r * 0.8f);
        case 4:
            return regularPolygon(c, r, 3);
        case 5:
            return regularPolygon(c, r, 4);
        case 6:
            return roundRect(c.x - r * 0.3f, c.y - r, r * 0.6f, r * 2, 3)
                .united(roundRect(c.x - r, c.y - r * 0.3f, r * 2, r * 0.6f, 3));
        case 7:
            // Cutting an offset, smaller circle out of the disc leaves a crescent that is open to
            // the upper right.
            return circle(c, r).minus(circle({c.x + r * 0.45f, c.y - r * 0.25f}, r * 0.8f));
        // Kind 8 lands here, as would a number outside the list. Five petals are placed round a
        // centre disc at steps of 1.2566, a fifth of a full turn, the first pointing straight up.
        default: {
            Shape f = circle(c, r * 0.4f);
            for (int k = 0; k < 5; ++k)
                f = f.united(circle({c.x + r * 0.6f * std::sin(k * 1.2566f), c.y - r * 0.6f * std::cos(k * 1.2566f)},
                                    r * 0.38f));
            return f;
        }
    }
}

void shirt(Image& img, Point c, float size, int kind) {
    Colour col = palette::set8()[kind - 1];
    // The outline is written in units of a hundredth of size around c: with size 120, s is 1.2 and
    // a sleeve tip at 62 lies 74.4 pixels from the centre. Stroke and halo widths are plain pixels
    // and do not scale.
    float s = size / 100;
    // The points run from the left shoulder down the left side, along the hem, up the right side
    // and back through the neckline. Each x has its mirror image, so a change on one side must be
    // repeated on the other.
    Shape body = polygon({{c.x - 26 * s, c.y - 40 * s},
                          {c.x - 48 * s, c.y - 30 * s},
                          {c.x - 62 * s, c.y - 5 * s},
                          {c.x - 42 * s, c.y + 6 * s},
                          {c.x - 32 * s, c.y - 6 * s},
                          {c.x - 32 * s, c.y + 44 * s},
                          {c.x + 32 * s, c.y + 44 * s},
                          {c.x + 32 * s, c.y - 6 * s},
                          {c.x + 42 * s, c.y + 6 * s},
                          {c.x + 62 * s, c.y - 5 * s},
                          {c.x + 48 * s, c.y - 30 * s},
                          {c.x + 26 * s, c.y - 40 * s},
                          {c.x + 12 * s, c.y - 40 * s},
                          {c.x, c.y - 30 * s},
                          {c.x - 12 * s, c.y - 40 * s}})
                     .grown(3 * s);
    fill(img, body, Paint::linear({0, c.y - 40 * s}, lighter(col, 0.2f), {0, c.y + 44 * s}, darker(col, 0.1f)));
    stroke(img, body, 3, darker(col, 0.45f));
    Shape mark = symbol(kind, {c.x, c.y + 10 * s}, 16 * s);
    // The symbol is a darker tone of the shirt's own colour, so a white halo 2 pixels wide goes
    // under it to set it apart.
    fill(img, mark.grown(2), palette::white);
    fill(img, mark, darker(col, 0.35f));
}

// Uses the same kind numbering, colour and symbol as shirt(), which is what makes the two cards a
// pair.
void trousers(Image& img, Point c, float size, int kind) {
    Colour col = palette::set8()[kind - 1];
    float s = size / 100;
    Shape legs = polygon({{c.x - 34 * s, c.y - 42 * s},
                          {c.x + 34 * s, c.y - 42 * s},
                          {c.x + 40 * s, c.y + 46 * s},
                          {c.x + 8 * s, c.y + 46 * s},
                          {c.x, c.y - 6 * s},
                          {c.x - 8 * s, c.y + 46 * s},
                          {c.x - 40 * s, c.y + 46 * s}})
                     .grown(3 * s);
    fill(img, legs, Paint::linear({0, c.y - 42 * s}, lighter(col, 0.2f), {0, c.y + 46 * s}, darker(col, 0.1f)));
    // The band repeats the top of the legs after they are grown by 3: 34 + 3 gives 37 to each side
    // and -42 - 3 gives -45. It is painted before the stroke so that the outline runs over it.
    fill(img, roundRect(c.x - 37 * s, c.y - 45 * s, 74 * s, 12 * s, 3), darker(col, 0.3f));
    stroke(img, legs, 3, darker(col, 0.45f));
    // The mark goes on the left leg, not the middle, where the gap between the legs starts at -6.
    // Reaching from about -32 to -8, it stays on the cloth.
    Shape mark = symbol(kind, {c.x - 20 * s, c.y + 12 * s}, 12 * s);
    fill(img, mark.grown(2), palette::white);
    fill(img, mark, darker(col, 0.35f));
}

Image frame(int w, int h, Colour colour) {
    return foreground(w, h, [&](Image& img) {
        Shape outer = roundRect(4, 4, img.width() - 8.0f, img.height() - 8.0f, 44);
        // Subtracting the shape shrunk by 22 leaves a ring, so the middle of the picture stays
        // transparent.
        Shape band = outer.minus(outer.grown(-22));
        shadow(img, band, 0, 5, 6, palette::shade);
        fill(img, band,
             Paint::linear({0, 0}, lighter(colour, 0.25f), {0, static_cast<float>(img.height())},
                           darker(colour, 0.15f)));
        // y 15 is the middle of the top band, which runs from 4 to 26. Starting at x 60 keeps the
        // first dot clear of the rounded corner, which ends at 48.
        for (float x = 60; x < img.width() - 40; x += 80) fill(img, circle({x, 15}, 5), hex(0xffffff, 0.8f));
    });
}

}  // namespace

void addPairs(Catalogue& c) {
    // Being static, the table can be used inside the closures without a capture and outlives this
    // call.
    static const char* const vehicles[] = {"🚗", "🚌", "🚒", "🚜", "🚂", "✈️", "🚁", "⛵"};
    for (int k = 1; k <= 8; ++k) {
        std::string n = std::to_string(k);
        c.picture("Ph17_plate-" + n + ".png", [k] { return dish(k); });
        // The inner closure needs its own copy of k, and card() calls it while the outer one is
        // still running.
        c.picture("Matching_Object-" + n + ".png", [k] {
            return card(palette::set8()[k - 1], [k](Image& img, Point p, float size) {
                emojiAt(img, vehicles[k - 1], p, static_cast<int>(size), 0, false);
            });
        });
        c.picture("TShirt_Object-" + n + ".png", [k] {
            return card(palette::set8()[k - 1], [k](Image& img, Point p, float size) { shirt(img, p, size, k); });
        });
        c.picture("Pants_Object-" + n + ".png", [k] {
            return card(palette::set8()[k - 1], [k](Image& img, Point p, float size) { trousers(img, p, size, k); });
        });
    }
    c.picture("Matching_Board.png", [] { return panel(780, 580, hex(0xcfeec0), hex(0x6ab04c), 36); });
    c.picture("Second_Panle_bord.png", [] { return frame(860, 600, palette::blue); });
    c.picture("Fist_Panle_Bord.png", [] { return frame(860, 600, palette::pink); });
}

}  // namespace assetgen
