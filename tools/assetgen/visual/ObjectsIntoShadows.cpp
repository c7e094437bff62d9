// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 1: the sixty holes, the balloons with their popped pieces, the bubble.
#include <cmath>
#include <cstdlib>

#include "assets/layout/PictureSeating.h"

#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/common/Silhouette.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Hands the catalogue file names paired with closures that paint the picture for each name. A
// balloon and its scraps take one colour and one name stem from the table below, so they match.
// Balloons, scraps and the bubble are painted through foreground(), which alters the canvas width,
// so their painters measure x from img.width(). The holes start instead from an object picture,
// reduced to a silhouette and padded to line up with it.
struct BalloonColour {
    const char* stem;
    std::uint32_t rgb;
};

const BalloonColour kBalloons[] = {{"BlueBallon", 0x2f6fde}, {"GreenBallon", 0x3dbb5a},  {"OrangeBallon", 0xff8c1a},
                                   {"PinkBallon", 0xff6fb5}, {"PurpleBallon", 0x9b4de0}, {"RedBallon", 0xe8323c},
                                   {"SkyBallon", 0x4cc3f0},  {"YellowBallon", 0xffd21f}};

Image balloon(Colour c) {
    return foreground(140, 220, [&](Image& img) {
        float w = img.width();
        Point centre{w / 2, 78};
        Shape body = ellipse(centre, w * 0.42f, 70);
        std::vector<Point> string;
        // Thirteen points 5.5 apart run from y 150 to 216, just inside the 220 rows, swaying up to
        // 8 either side.
        for (int i = 0; i <= 12; ++i) string.push_back({w / 2 + 8 * std::sin(i * 0.8f), 150.0f + i * 5.5f});
        for (size_t i = 1; i < string.size(); ++i) fill(img, capsule(string[i - 1], string[i], 1.6f), hex(0x6d6875));
        // String and knot go down before the body: the ellipse reaches y 148 and so hides the
        // knot's tip at 144, which makes the two look joined.
        fill(img, polygon({{w / 2 - 9, 156}, {w / 2 + 9, 156}, {w / 2, 144}}), darker(c, 0.2f));
        fill(img, body, Paint::radial({centre.x - 14, centre.y - 24}, 90, lighter(c, 0.35f), darker(c, 0.2f)));
        fill(img, ellipse({centre.x - 16, centre.y - 30}, 9, 18), hex(0xffffff, 0.6f));
    });
}

Image balloonPiece(Colour c, int j) {
    // Four different rubber scraps.
    static const std::vector<std::vector<Point>> shapes = {
        {{8, 20}, {40, 4}, {58, 26}, {44, 56}, {14, 50}},
        {{4, 10}, {50, 8}, {56, 40}, {30, 58}, {12, 36}},
        {{10, 4}, {54, 18}, {46, 52}, {6, 56}, {20, 30}},
        {{2, 30}, {28, 2}, {58, 12}, {52, 48}, {24, 58}},
    };
    return foreground(64, 60, [&](Image& img) {
        // j counts from 1: 1 to 4 pick outlines 0 to 3 and 5 would wrap to the first, but 0 would
        // index before the table.
        std::vector<Point> pts = shapes[(j - 1) % 4];
        // The outlines sit on a 60 by 60 grid. Only x is scaled, because the canvas is 60 high
        // while its width depends on kWideStretch.
        for (Point& p : pts) p.x *= img.width() / 60.0f;
        Shape piece = polygon(pts).grown(2);
        fill(img, piece, Paint::linear({0, 0}, lighter(c, 0.3f), {0, 60}, darker(c, 0.2f)));
        stroke(img, piece, 2, darker(c, 0.35f));
    });
}

Image bubble() {
    return foreground(120, 120, [](Image& img) {
        float r = img.width() / 2.0f - 3;
        Point c{img.width() / 2.0f, img.height() / 2.0f};
        fill(img, circle(c, r), Paint::radial(c, r, hex(0xcdeeff, 0.12f), hex(0x7cc6ff, 0.5f)));
        stroke(img, circle(c, r - 1.5f), 3, hex(0xffffff, 0.8f));
        fill(img, ellipse({c.x - r * 0.38f, c.y - r * 0.42f}, r * 0.22f, r * 0.12f), hex(0xffffff, 0.85f));
        fill(img, circle({c.x + r * 0.45f, c.y + r * 0.35f}, r * 0.07f), hex(0xffffff, 0.7f));
    });
}

// The silhouette drawn where its placed picture will sit; image rows run
// downwards.
Image hole(int n) {
    const Image shape = silhouette(objectPicture(n), hex(0x2a2340, 0.88f), 1.5f);
    const PictureSeating::Offset seat = PictureSeating::pictureInHole(n);
    // Dividing by DrawnScale turns the seat offset into picture pixels, rounded to whole ones.
    const int sx = static_cast<int>(std::lround(seat.x / PictureSeating::DrawnScale));
    const int sy = static_cast<int>(std::lround(-seat.y / PictureSeating::DrawnScale));
    // Growing by twice the shift keeps the silhouette whole: a width of 100 with sx 5 becomes 110,
    // which leaves a centred shape 5 spare on each side to move into.
    return shape.padded(shape.width() + 2 * std::abs(sx), shape.height() + 2 * std::abs(sy), sx, sy);
}

}  // namespace

void addObjectsIntoShadows(Catalogue& c) {
    for (int n = 1; n <= kObjectCount; ++n) c.picture("hole" + std::to_string(n) + ".png", [n] { return hole(n); });
    for (const BalloonColour& b : kBalloons) {
        // The closures below copy the colour and j, so they do not depend on the loop variables
        // still existing when they run.
        Colour colour = hex(b.rgb);
        c.picture(std::string(b.stem) + ".png", [colour] { return balloon(colour); });
        for (int j = 1; j <= 4; ++j)
            c.picture(std::string(b.stem) + std::to_string(j) + ".png",
                      [colour, j] { return balloonPiece(colour, j); });
    }
    c.picture("bubble1.png", bubble);
}

}  // namespace assetgen
