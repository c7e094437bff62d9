// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 11: twelve jigsaw pieces with pictures, their shadows and
// thumbnails, the thumbnail panel and the drop marker.
#include <cmath>

#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Silhouette.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

constexpr int kPieceW = 170, kPieceH = 160;
const char* const kPictures[] = {"🦄", "🐳", "🦋", "🚀", "🌈", "🐞", "🍓", "🚲", "🦖", "🐙", "🌻", "🚁"};

// A jigsaw piece: a square body whose four sides each have a knob out, a
// dent in, or nothing, so every piece has its own outline.
Shape pieceShape(int i, float w, float h) {
    // Sides top, right, bottom, left: 1 knob, -1 dent, 0 straight. Any two
    // pieces differ on at least two sides, so no two shadows look alike.
    static const int sides[12][4] = {{0, 1, 1, 1},    {0, -1, -1, -1}, {1, 0, 1, 1},   {1, 1, 0, 1},
                                     {1, 1, 1, 0},    {1, 1, -1, -1},  {1, -1, 1, -1}, {1, -1, -1, 1},
                                     {-1, 0, -1, -1}, {-1, 1, 1, -1},  {-1, 1, -1, 1}, {-1, -1, 0, -1}};
    float m = w * 0.17f, size = w - 2 * m;
    float x0 = m, y0 = h - m - size;  // bottom aligned: the scene anchors pieces at their bottom centre
    Shape body = roundRect(x0, y0, size, size, 10);
    float r = size * 0.2f;
    Point mids[4] = {{x0 + size / 2, y0}, {x0 + size, y0 + size / 2}, {x0 + size / 2, y0 + size}, {x0, y0 + size / 2}};
    Point out[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int s = 0; s < 4; ++s) {
        int kind = sides[i][s];
        if (kind == 0) continue;
        Point k{mids[s].x + out[s].x * r * 0.75f, mids[s].y + out[s].y * r * 0.75f};
        // A dent's circle reaches well past the edge, so it reads as a bite out of the side.
        Point d{mids[s].x - out[s].x * r * 0.3f, mids[s].y - out[s].y * r * 0.3f};
        body = kind > 0 ? body.united(circle(k, r)) : body.minus(circle(d, r));
    }
    return body;
}

// The piece's picture on a natural canvas of the piece, kept inside its outline.
Image pieceArt(int i, const Shape& outline, int w, int h) {
    Image art = emoji(kPictures[i], static_cast<int>(w * 0.6f));
    Image clipped(w, h);
    draw(clipped, art, {w / 2.0f, h - w / 2.0f});
    Image mask(w, h);
    fill(mask, outline.grown(-4), palette::white);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = mask.at(x, y).a;
            Pixel& q = clipped.at(x, y);
            q = {q.r * a, q.g * a, q.b * a, q.a * a};
        }
    return clipped;
}

Image piece(int i) {
    return foreground(kPieceW, kPieceH, [&](Image& img) {
        float w = img.width(), h = img.height();
        Shape p = pieceShape(i, w, h);
        Colour bg = lighter(palette::set8()[i % 8], 0.45f);
        fill(img, p, Paint::radial({w / 2, h * 0.55f}, w * 0.7f, lighter(bg, 0.4f), bg));
        drawAt(img, pieceArt(i, p, img.width(), img.height()), 0, 0);
        stroke(img, p, 4, darker(palette::set8()[i % 8], 0.3f));
    });
}

// The place of a piece: its outline faint, its picture in a sharp dark
// silhouette, so the picture tells where the piece goes, not only the knobs.
Image pieceShadow(int i) {
    return foreground(kPieceW, kPieceH, [&](Image& img) {
        float w = img.width(), h = img.height();
        Shape p = pieceShape(i, w, h);
        const Colour dark = hex(0x2a2340);
        fill(img, p, withAlpha(dark, 0.28f));
        stroke(img, p, 3, withAlpha(dark, 0.55f));
        drawAt(img, silhouette(pieceArt(i, p, img.width(), img.height()), withAlpha(dark, 0.88f), 0), 0, 0);
    });
}

}  // namespace

void addJigsaw(Catalogue& c) {
    for (int i = 0; i < 12; ++i) {
        std::string n = std::to_string(i);
        c.picture("Jigsaw_Puzzal_2_Obj_" + n + ".png", [i] { return piece(i); });
        c.picture("Jigsaw_Puzzal_2_Obj_Shedow" + n + ".png", [i] { return pieceShadow(i); });
        c.picture("Jigsaw_Puzzal_2_Obj_thumb" + n + ".png", [i] {
            Image p = piece(i);
            return p.resized(static_cast<int>(p.width() * 0.6f), static_cast<int>(p.height() * 0.6f));
        });
    }
    c.picture("Jigsaw_Puzzal_2_penal.png", [] { return panel(540, 180, hex(0xfff4dc), palette::wood, 36); });
    // Invisible in play: its box is the drop tolerance around a shadow's foot.
    c.picture("Touch-72.png", [] {
        Image img(72, 72);
        fill(img, circle({36, 36}, 30), hex(0x4cc96a, 0.35f));
        return img;
    });
}

}  // namespace assetgen
