// SPDX-License-Identifier: GPL-3.0-or-later
// Activities 9 and 12: the wooden boxes with their lids and pictures, and
// the brick wall with its cards.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Box lids and pictures turn about the anchor point (0.69, 0.53) the scene
// gives them, while the frame is centred: so their visible part is drawn
// around that point, and both line up with the frame.
constexpr float kAnchorX = 0.69f, kAnchorY = 0.53f;
constexpr int kBoxW = 190, kBoxH = 150;

// Finds the smallest canvas on which the content can be centred on the anchor without being cut.
// The edge nearer the anchor needs half the content's size, so that size is divided by twice the
// smaller share. Content of 190 by 150 gets 190 / 0.62, rounded up to 307, by 150 / 0.94, rounded
// up to 160.
Image anchored(const Image& content) {
    int w = static_cast<int>(std::ceil(content.width() / (2 * std::min(kAnchorX, 1 - kAnchorX))));
    int h = static_cast<int>(std::ceil(content.height() / (2 * std::min(kAnchorY, 1 - kAnchorY))));
    // On that 307 by 160 canvas the content lands at x 117 (307 * 0.69 - 95), flush with the right
    // edge, and at y 0 (160 * 0.47 - 75). All the spare width lies on the left.
    Image canvas(w, h);
    // Image rows run downwards; the anchor is measured from the bottom.
    drawAt(canvas, content, static_cast<int>(std::lround(w * kAnchorX - content.width() / 2.0)),
           static_cast<int>(std::lround(h * (1 - kAnchorY) - content.height() / 2.0)));
    return canvas;
}

// The middle is painted cream, not cut out, so a picture has to be laid over the frame to be seen.
Image boxFrame() {
    return foreground(kBoxW, kBoxH, [](Image& img) {
        Shape f = roundRect(4, 4, img.width() - 8.0f, img.height() - 10.0f, 14);
        shadow(img, f, 0, 4, 5, palette::shade);
        fill(img, f, Paint::linear({0, 0}, hex(0xb07a45), {0, static_cast<float>(img.height())}, hex(0x7b4f2a)));
        fill(img, f.grown(-12), hex(0xfff3df));
    });
}

// Uses the same outline as boxFrame, so a closed lid covers the frame edge to edge. The anchoring
// comes last, around the finished drawing.
Image lid() {
    return anchored(foreground(kBoxW, kBoxH, [](Image& img) {
        float w = img.width(), h = img.height();
        Shape f = roundRect(4, 4, w - 8, h - 10, 14);
        fill(img, f, Paint::linear({0, 0}, hex(0xd9a066), {0, h}, hex(0xa86f3c)));
        // Plank grooves: a height of 150 gives four, at 30, 60, 90 and 120. Cutting them to the
        // lid's outline keeps their ends from showing outside it.
        for (float y = 30; y < h - 10; y += 30) fill(img, roundRect(10, y, w - 20, 3, 1).intersected(f), hex(0x8c5a2e));
        Image q = emoji("❓", 70);
        draw(img, q, {w / 2, h / 2 - 2});
    }));
}

// n runs from 1 to 9. Content of 150 by 120 gets a canvas of its own, 242 by 128, unlike the
// lid's; the two still line up because the anchor is a fraction of the canvas, not a pixel
// position.
Image boxPicture(int n) {
    static const char* const pictures[] = {"🍎", "🍌", "🍇", "🍓", "🍊", "🍐", "🍒", "🥝", "🍉"};
    return anchored(emojiPicture(pictures[n - 1], kBoxW - 40, kBoxH - 30));
}

// The wall pictures are wider than the screen: the layer is squeezed to 0.8.
constexpr int kWallW = 1280, kWallH = 768;

Image wall() {
    Image img(kWallW, kWallH);
    brickWall(img, {0, 0, static_cast<float>(kWallW), static_cast<float>(kWallH)}, hex(0xd9734e), hex(0xf1dcc8));
    return img;
}

Image wallFrame() {
    Image img = wall();
    // A big window in the middle shows the character once the wall behind goes.
    Shape window = roundRect(250, 110, 800, 560, 120);
    // The window is first drawn as a mask, so its smooth edge can be carried over to the bricks as
    // partial coverage.
    Image hole(kWallW, kWallH);
    fill(hole, window, palette::white);
    for (int y = 0; y < kWallH; ++y)
        for (int x = 0; x < kWallW; ++x) {
            // Where the mask is solid nothing stays; on the edge a coverage of 0.25 keeps 0.75 of
            // the brick. Colour and alpha are scaled together, so a half-cut pixel gets no bright
            // or dark fringe.
            float keep = 1 - hole.at(x, y).a;
            Pixel& p = img.at(x, y);
            p = {p.r * keep, p.g * keep, p.b * keep, p.a * keep};
        }
    // The rim must follow the cutting: drawn earlier, whatever part of it lies inside the window
    // would be erased with the bricks.
    stroke(img, window, 14, hex(0xfff3df));
    return img;
}

// The face of a card. Its outline must stay equal to the one in cardBack, or the card would change
// shape when it is turned.
Image memoryCard(const std::string& glyph) {
    return foreground(140, 150, [&](Image& img) {
        float w = img.width(), h = img.height();
        Shape card = roundRect(5, 4, w - 10, h - 12, 18);
        shadow(img, card, 0, 4, 5, palette::shade);
        fill(img, card, palette::white);
        fill(img, card.grown(-5), hex(0xfffbea));
        // Sized from the shorter side: a card of 140 by 150 gets a picture of 106.
        emojiAt(img, glyph, {w / 2, h / 2 - 3}, static_cast<int>(std::min(w, h) - 34), 0, false);
    });
}

Image cardBack() {
    return foreground(140, 150, [](Image& img) {
        float w = img.width(), h = img.height();
        Shape card = roundRect(5, 4, w - 10, h - 12, 18);
        shadow(img, card, 0, 4, 5, palette::shade);
        fill(img, card, palette::white);
        Shape face = card.grown(-5);
        fill(img, face, Paint::linear({0, 0}, hex(0x74c0fc), {0, h}, hex(0x1c7ed6)));
        // Every second row of dots is moved by half a step: y 14 gives row 0 and starts at x 12, y
        // 36 gives row 1 and starts at x 23. The dots are clipped to the blue face so that none
        // spills onto the white border.
        for (float y = 14; y < h; y += 22)
            for (float x = 12 + (static_cast<int>(y) / 22 % 2) * 11; x < w; x += 22)
                fill(img, circle({x, y}, 3).intersected(face), hex(0xffffff, 0.35f));
        Image q = emoji("⭐", 56);
        draw(img, q, {w / 2, h / 2 - 3});
    });
}

// The lion behind the wall, drawn in shapes at the size it is shown: the
// emoji font's one small strike, blown up to this size, is blurred.
void drawnLion(Image& img, Point c, float size) {
    // All parts are placed in units of half the size, with the centre at 0, 0 and negative y
    // upwards, so the lion scales as a whole. Only the outline widths (4 and 3) are in pixels. At
    // size 380, 0.42 is about 80 pixels.
    const float r = size / 2;
    auto at = [&](float x, float y) { return Point{c.x + x * r, c.y + y * r}; };
    const Colour mane = hex(0xc8702a), maneLight = hex(0xe08a3c), fur = hex(0xffc94a), line = hex(0x7a3e12);
    Shape maneShape = circle(c, r * 0.78f);
    // Sixteen tufts around the mane give it a scalloped edge. Their centres are about 0.31 r apart
    // and each is 0.44 r wide, so they overlap without gaps. They reach 1.02 r, a little beyond
    // the given size.
    for (int i = 0; i < 16; ++i) {
        float a = i * 6.2832f / 16;
        maneShape = maneShape.united(circle(at(0.8f * std::cos(a), 0.8f * std::sin(a)), r * 0.22f));
    }
    shadow(img, maneShape, 0, r * 0.04f, r * 0.05f, palette::shade);
    // Outlines here are a grown copy in the line colour with the shape itself painted over it, so
    // the dark copy has to come first.
    fill(img, maneShape.grown(4), line);
    fill(img, maneShape, Paint::radial(at(-0.2f, -0.3f), r, maneLight, mane));
    // Ears go on after the mane and before the face, which then covers their inner edge.
    for (float side : {-1.0f, 1.0f}) {
        Shape ear = circle(at(side * 0.42f, -0.42f), r * 0.16f);
        fill(img, ear.grown(3), line);
        fill(img, ear, fur);
        fill(img, circle(at(side * 0.42f, -0.42f), r * 0.08f), hex(0xf29b6b));
    }
    Shape face = ellipse(at(0, 0.04f), r * 0.56f, r * 0.52f);
    fill(img, face.grown(3), line);
    fill(img, face, Paint::radial(at(-0.15f, -0.2f), r * 0.7f, hex(0xffe08a), fur));
    for (float side : {-1.0f, 1.0f}) {
        fill(img, ellipse(at(side * 0.2f, -0.08f), r * 0.07f, r * 0.09f), hex(0x2d1b0e));
        // The glint is shifted to the left in both eyes, not mirrored, so the light seems to come
        // from one side.
        fill(img, circle(at(side * 0.2f - 0.025f, -0.115f), r * 0.025f), palette::white);
        fill(img, ellipse(at(side * 0.11f, 0.2f), r * 0.13f, r * 0.1f), hex(0xfff3d6));
    }
    // Painted after the muzzle, whose two halves overlap in the middle and would otherwise hide
    // the nose's tip.
    Shape nose = polygon({at(-0.1f, 0.07f), at(0.1f, 0.07f), at(0, 0.17f)}).grown(r * 0.02f);
    fill(img, nose, hex(0x6b3a1e));
    fill(img, capsule(at(0, 0.16f), at(0, 0.24f), r * 0.015f), hex(0x6b3a1e));
    for (float side : {-1.0f, 1.0f}) {  // a smile
        fill(img, capsule(at(0, 0.24f), at(side * 0.09f, 0.3f), r * 0.018f), hex(0x6b3a1e));
        fill(img, capsule(at(side * 0.09f, 0.3f), at(side * 0.17f, 0.25f), r * 0.018f), hex(0x6b3a1e));
    }
}

}  // namespace

// The loops count from 1 because the file names do, while the glyph tables start at 0. The lambdas
// capture by value, so they do not depend on the loop variables; the captured glyph pointers refer
// to string literals, which last for the whole run.
void addMemory(Catalogue& c) {
    c.picture("FindObj_Wood-Frame.png", boxFrame);
    c.picture("FindObj_Wood_Top.png", lid);
    for (int n = 1; n <= 9; ++n) c.picture("FindObj_" + std::to_string(n) + ".png", [n] { return boxPicture(n); });

    static const char* const animals[] = {"🐶", "🐱", "🐰", "🐼", "🐸", "🐵", "🦊", "🐯", "🐨"};
    for (int n = 1; n <= 9; ++n) {
        std::string i = std::to_string(n);
        const char* glyph = animals[n - 1];
        c.picture("MatchMission_Object_" + i + ".png", [glyph] { return memoryCard(glyph); });
        // Each animal has its own file for the back, though the drawing is the same for all; the
        // file ending in _2 is the matching face, identical to the Object picture.
        c.picture("MatchMission_Flag" + i + "_1.png", cardBack);
        c.picture("MatchMission_Flag" + i + "_2.png", [glyph] { return memoryCard(glyph); });
    }
    c.picture("MatchMission_wall-1.png", wall);
    c.picture("MatchMission_wall-11.png", wall);
    c.picture("MatchMission_wall-1 - Copy.png", wallFrame);
    c.picture("MatchMission_wall-22 - Copy.png", wallFrame);
    c.picture("MatchMission_wall-bricks.png", [] {
        return foreground(160, 168, [](Image& img) {
            Shape b = roundRect(4, 4, img.width() - 8.0f, img.height() - 10.0f, 12);
            shadow(img, b, 0, 4, 5, palette::shade);
            fill(img, b, Paint::linear({0, 0}, hex(0xe8916a), {0, static_cast<float>(img.height())}, hex(0xb65a3a)));
            stroke(img, b.grown(-8), 3, hex(0xffffff, 0.35f));
        });
    });
    c.picture("MatchMission_character.png", [] {
        return foreground(560, 520, [](Image& img) {
            // The lion comes first so that the two emoji lie in front of it where they meet.
            drawnLion(img, {img.width() / 2.0f, 250}, 380);
            emojiAt(img, "🎉", {img.width() * 0.18f, 110}, 110, -15);
            emojiAt(img, "🎈", {img.width() * 0.85f, 120}, 110, 10);
        });
    });
}

}  // namespace assetgen
