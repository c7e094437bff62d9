// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 5: twelve pictures each missing one part, the outline that covers
// the part until the right shape button is pressed, the shape buttons, and
// the blinking eyelids.
//
// Pictures are drawn on a natural canvas centred where the scene puts them,
// (512, 434); a part at design offset (dx, dy) sits at (dx / stretch, -dy)
// from the natural centre, so after widening it lies exactly under the
// outline the scene places at (512 + dx, 434 + dy).
#include <cmath>

#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Draws the pictures, covers, eyelids and buttons of a find-the-missing-shape game and registers
// each under a file name. One table, rounds(), describes every picture: how to paint it, which
// shape is missing, where and how large, and where the eyes sit. pictureOf, outlineOf and eyelids
// read the same entry, so the part, its cover and the lids agree in size and position. shapeOf is
// the common source of geometry for parts, covers and buttons, so a change there alters all three
// together. addFindTheShape keeps the table alive because its drawing callbacks refer into it.
constexpr int kPictureW = 700, kPictureH = 470;
const Colour kCover = hex(0xfff4dc);

// The numbers are part of the button file names (Pentagon gives phase3_button_shape5.png), so they
// must not be renumbered; 4 is unused. Star, Pentagon, Hexagon and Diamond are missing from no
// picture in rounds() and appear only as buttons.
enum ShapeKind {
    Circle = 1,
    Heart = 2,
    Star = 3,
    Pentagon = 5,
    Hexagon = 6,
    Square = 7,
    Rectangle = 8,
    Oval = 9,
    Diamond = 10,
    Triangle = 11
};

// Scales each kind by its own factor of r, so that shapes of one nominal radius look about equally
// large. With r = 50 an Oval has half-axes 65 and 41, and a Square has sides of 90. Rectangle and
// Oval reach past r sideways, which the canvas in outlineOf has to allow for.
Shape shapeOf(int kind, Point c, float r) {
    switch (kind) {
        case Circle:
            return circle(c, r);
        case Heart:
            return heart(c, r * 2.1f);
        case Star:
            return star(c, r * 1.1f, r * 0.5f, 5);
        case Pentagon:
            return regularPolygon(c, r * 1.05f, 5);
        case Hexagon:
            return regularPolygon(c, r * 1.05f, 6, 30);
        case Square:
            return roundRect(c.x - r * 0.9f, c.y - r * 0.9f, r * 1.8f, r * 1.8f, r * 0.12f);
        case Rectangle:
            return roundRect(c.x - r * 1.2f, c.y - r * 0.7f, r * 2.4f, r * 1.4f, r * 0.12f);
        case Oval:
            return ellipse(c, r * 1.3f, r * 0.82f);
        case Diamond:
            return regularPolygon(c, r * 1.1f, 4);
        // Triangle lands here, and so would any number without a case. The shape is moved down by
        // a fifth of r, 9.2 pixels for the fish's 46, because a triangle's bulk lies off the
        // centre of its corners.
        default:
            return regularPolygon(c, r * 1.1f, 3, 0).moved(0, r * 0.2f);
    }
}

// Steps through the eight colours by threes, so neighbouring numbers look different: Circle takes
// index 3, Heart 6, Star 9 % 8 = 1. Kinds eight apart share a colour, as Circle and Oval do. A
// part and its button match because both ask here.
Colour shapeColour(int kind) { return palette::set8()[(kind * 3) % 8]; }

// Lengths are natural pixels, before widening. spacing is the distance from the midpoint to each
// eye, not between the eyes, and skin should match what lies behind them, since the closed lids
// are filled with it.
struct Eyes {
    Point at;  // natural offset from the picture centre
    float spacing, radius;
    Colour skin;
};

// Works from the picture centre plus e.at. For the clock the eyes land 42 to either side and 146
// above the centre, each 20 by 25 in half-axes.
void drawEyes(Image& img, Point c, const Eyes& e) {
    for (int side : {-1, 1}) {
        Point p{c.x + e.at.x + side * e.spacing, c.y + e.at.y};
        fill(img, ellipse(p, e.radius, e.radius * 1.25f), palette::white);
        stroke(img, ellipse(p, e.radius, e.radius * 1.25f), 3, palette::ink);
        // The pupil's shift is not multiplied by side, so both eyes look the same way, slightly
        // right and down, instead of squinting.
        fill(img, circle({p.x + e.radius * 0.15f, p.y + e.radius * 0.2f}, e.radius * 0.55f), palette::ink);
        fill(img, circle({p.x + e.radius * 0.3f, p.y}, e.radius * 0.18f), palette::white);
    }
}

// Closed eyelids at the same places, on a canvas centred on the eyes.
Image eyelids(const Eyes& e) {
    // Leaves a margin of 12 around the open eyes. The clock's spacing 42 and radius 20 give 148 by
    // 74; e.at plays no part, as this picture is centred on the eyes themselves.
    int w = static_cast<int>((e.spacing + e.radius) * 2 + 24), h = static_cast<int>(e.radius * 2.5f + 24);
    Image img(w, h);
    Point c{w / 2.0f, h / 2.0f};
    for (int side : {-1, 1}) {
        Point p{c.x + side * e.spacing, c.y};
        // Three pixels larger than the open eye, so that the eye's inked edge disappears under the
        // lid too.
        Shape lid = ellipse(p, e.radius + 3, e.radius * 1.25f + 3);
        fill(img, lid, e.skin);
        stroke(img, capsule({p.x - e.radius, p.y + 2}, {p.x + e.radius, p.y + 2}, 1), 4, palette::ink);
    }
    // The canvas is a plain Image, so it is stretched here by the same factor partAt divides by;
    // without this the lids would sit closer together than the eyes in the widened picture.
    return widened(img, kWideStretch);
}

// One entry per picture. offset is in design pixels with y upwards, while size and eyes are in
// natural pixels with y downwards, so the two cannot be mixed without partAt.
struct Round {
    const char* picture;
    int shape;               // kind of the missing part (= the correct button)
    Point offset;            // design offset of the outline from (512, 434)
    float size;              // natural radius of the part
    const char* eyelidFile;  // nullptr: no face
    Eyes eyes;
    std::function<void(Image&, Point)> paint;  // draws the whole picture around the centre
};

// Turns a design offset into a point on the natural canvas by undoing the stretch in x and
// flipping y. The flower's (0, 64) becomes 64 above the centre, which is where its paint function
// puts the head.
Point partAt(const Round& r, Point c) { return {c.x + r.offset.x / kWideStretch, c.y - r.offset.y}; }

void wheel(Image& img, Point p, float r) {
    fill(img, circle(p, r), hex(0x33304a));
    fill(img, circle(p, r * 0.55f), hex(0xd9dde6));
}

// The order matters: the part goes over the painted picture, hiding joints such as the meeting
// point of the clock's hands, and the eyes go last because on the flower and the bee they lie on
// the part itself.
Image pictureOf(const Round& r) {
    return foreground(kPictureW, kPictureH, [&](Image& img) {
        // Taken from the canvas handed in, not from kPictureW and kPictureH, so the drawing stays
        // centred whatever its actual size.
        Point c{img.width() / 2.0f, img.height() / 2.0f};
        r.paint(img, c);
        Point p = partAt(r, c);
        Shape part = shapeOf(r.shape, p, r.size);
        fill(img, part,
             Paint::linear({p.x, p.y - r.size}, lighter(shapeColour(r.shape), 0.3f), {p.x, p.y + r.size},
                           shapeColour(r.shape)));
        stroke(img, part, 4, darker(shapeColour(r.shape), 0.4f));
        if (r.eyelidFile) drawEyes(img, c, r.eyes);
    });
}

// Builds the cover on a square canvas centred on the part, so the scene can place it by its centre
// alone.
Image outlineOf(const Round& r) {
    // Room for the widest kind, the Oval at 2.6 times its radius, plus the growth and the edge.
    // Size 50 gives a side of 164 for an oval 130 wide.
    int side = static_cast<int>(r.size * 2.8f + 24);
    Image img(side, side);
    Point p{side / 2.0f, side / 2.0f};
    // Grown by three so that the coloured part's own edge does not peep out around the cover.
    Shape part = shapeOf(r.shape, p, r.size).grown(3);
    fill(img, part, kCover);
    // A dashed edge: short strokes along the outline, shown by sampling the field.
    Image edge(side, side);
    // Drawn on a separate image, because cutting the gaps directly in img would also punch holes
    // in the cover's fill.
    stroke(edge, part, 5, palette::ink);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The angle around the centre is shifted to run from about 0 to 6.2832 and cut into
            // sectors of 0.21, numbered 0 to 29. Odd sectors are cleared, leaving fifteen dashes.
            // Sector 29 is a gap and sector 0 a dash, so the pattern also alternates across the
            // seam at the left. Dashes lengthen with distance from the centre.
            float a = std::atan2(y - p.y, x - p.x);
            if (static_cast<int>(std::floor((a + 3.1416f) / 0.21f)) % 2) edge.at(x, y) = {};
        }
    drawAt(img, edge, 0, 0);
    return widened(img, kWideStretch);
}

// The radius follows the canvas height, about 39.6 for a height of 110. The white rim is the same
// shape grown by five and has to be filled before the coloured one, which would otherwise vanish
// beneath it.
Image shapeButton(int kind) {
    return foreground(125, 110, [&](Image& img) {
        Point c{img.width() / 2.0f, img.height() / 2.0f};
        Shape s = shapeOf(kind, c, img.height() * 0.36f);
        shadow(img, s, 0, 3, 4, palette::shade);
        fill(img, s.grown(5), palette::white);
        fill(img, s,
             Paint::linear({0, 0}, lighter(shapeColour(kind), 0.3f), {0, static_cast<float>(img.height())},
                           shapeColour(kind)));
    });
}

// The order of the entries is significant: the position of an entry numbers its outline file, so
// inserting one in the middle renames those after it. The paint functions capture the colours by
// value because these locals are gone by the time a picture is drawn.
std::vector<Round> rounds() {
    const Colour clockRed = hex(0xf25c54), planeBlue = hex(0x64b5f6), fishOrange = hex(0xffa94d),
                 trainGreen = hex(0x4caf50), heartPink = hex(0xff6f91), flowerYellow = hex(0xffd54f),
                 beeYellow = hex(0xffd23f);
    return {
        {"phase3_clock.png",
         Circle,
         {8, -19},
         42,
         "phase8_clock_eyeblink.png",
         {{0, -146}, 42, 20, hex(0xfffaf0)},
         [=](Image& img, Point c) {
             fill(img, circle({c.x - 120, c.y - 170}, 50), clockRed);
             fill(img, circle({c.x + 120, c.y - 170}, 50), clockRed);
             Shape face = circle(c, 205);
             shadow(img, face, 0, 8, 10, palette::shade);
             fill(img, face, clockRed);
             fill(img, circle(c, 178), hex(0xfffaf0));
             for (int i = 0; i < 12; ++i) {
                 // Steps of 30 degrees, clockwise from twelve: i = 3 gives (150, 0), three
                 // o'clock. Every third mark is the larger one.
                 float a = i * 0.5236f;
                 fill(img, circle({c.x + 150 * std::sin(a), c.y - 150 * std::cos(a)}, i % 3 ? 7.0f : 12.0f),
                      palette::ink);
             }
             // Both hands start at (6, 19), close to the missing part's natural centre, so the
             // part sits over their joint like a hub.
             fill(img, capsule({c.x + 6, c.y + 19}, {c.x + 80, c.y - 40}, 9), palette::ink);
             fill(img, capsule({c.x + 6, c.y + 19}, {c.x - 40, c.y + 110}, 7), palette::ink);
         }},
        {"phase3_car.png",
         Circle,
         {-152, -184},
         48,
         nullptr,
         {},
         [=](Image& img, Point c) {
             Shape body = roundRect(c.x - 255, c.y - 40, 510, 200, 50);
             Shape cabin = roundRect(c.x - 150, c.y - 190, 300, 180, 60);
             fill(img, cabin, hex(0x4dabf7));
             fill(img, roundRect(c.x - 120, c.y - 160, 110, 110, 20), hex(0xd0ebff));
             fill(img, roundRect(c.x + 10, c.y - 160, 110, 110, 20), hex(0xd0ebff));
             // Filled after the cabin so that it hides the cabin's lower edge, which reaches 30
             // pixels into it.
             fill(img, body, Paint::linear({0, c.y - 40}, hex(0x74c0fc), {0, c.y + 160}, hex(0x1c7ed6)));
             fill(img, circle({c.x + 235, c.y + 20}, 18), hex(0xffec99));
             // Mirrors the missing wheel: 121.6 is 152 / 1.25, and 48 is the part's size, so this
             // wheel must move with the entry's offset. It reaches 184 + 48 = 232 below the
             // centre, close to the 235 that half of kPictureH allows.
             wheel(img, {c.x + 121.6f, c.y + 184}, 48);
         }},
        {"phase3_plane.png",
         Oval,
         {-12, 0},
         50,
         "phase8_plane_eyeblink.png",
         {{110, -4}, 30, 15, planeBlue},
         [=](Image& img, Point c) {
             fill(img, polygon({{c.x - 60, c.y}, {c.x + 40, c.y}, {c.x - 40, c.y - 200}, {c.x - 100, c.y - 200}}),
                  hex(0x1971c2));
             fill(img, polygon({{c.x - 60, c.y}, {c.x + 40, c.y}, {c.x - 40, c.y + 200}, {c.x - 100, c.y + 200}}),
                  hex(0x1864ab));
             fill(img,
                  polygon(
                      {{c.x - 250, c.y - 10}, {c.x - 200, c.y - 10}, {c.x - 260, c.y - 140}, {c.x - 290, c.y - 140}}),
                  hex(0x1971c2));
             // Comes after both wings and the tail, whose inner ends it covers.
             Shape body = ellipse(c, 270, 80);
             fill(img, body,
                  Paint::linear({0, c.y - 80}, lighter(planeBlue, 0.3f), {0, c.y + 80}, darker(planeBlue, 0.15f)));
             fill(img, capsule({c.x + 120, c.y + 40}, {c.x + 170, c.y + 40}, 6), hex(0xe8590c));
         }},
        {"phase3_drum.png",
         Circle,
         {-89, -34},
         50,
         nullptr,
         {},
         [=](Image& img, Point c) {
             fill(img, capsule({c.x - 160, c.y - 220}, {c.x + 40, c.y - 110}, 9), hex(0x8d5524));
             fill(img, capsule({c.x + 160, c.y - 220}, {c.x - 40, c.y - 110}, 9), hex(0x8d5524));
             Shape body = roundRect(c.x - 210, c.y - 110, 420, 300, 30);
             fill(img, body, Paint::linear({c.x - 210, 0}, hex(0xe03131), {c.x + 210, 0}, hex(0xa51111)));
             for (int i = 0; i < 6; ++i) {
                 float x = c.x - 180 + i * 72;
                 fill(img, capsule({x, c.y - 90}, {x + 36, c.y + 170}, 4), hex(0xffd43b));
             }
             // The skin goes over the body's top edge and the lower ends of the sticks, so the
             // sticks seem to rest on the far side.
             fill(img, ellipse({c.x, c.y - 110}, 210, 45), hex(0xf8f9fa));
             stroke(img, ellipse({c.x, c.y - 110}, 210, 45), 8, hex(0xadb5bd));
             fill(img, roundRect(c.x - 215, c.y + 170, 430, 24, 10), hex(0xadb5bd));
         }},
        {"phase3_truck.png",
         Oval,
         {-142, 68},
         48,
         nullptr,
         {},
         [=](Image& img, Point c) {
             Shape box = roundRect(c.x - 30, c.y - 190, 300, 300, 16);
             fill(img, box, Paint::linear({0, c.y - 190}, hex(0xffe066), {0, c.y + 110}, hex(0xfab005)));
             Shape cab = roundRect(c.x - 270, c.y - 130, 250, 240, 40);
             fill(img, cab, Paint::linear({0, c.y - 130}, hex(0xff8787), {0, c.y + 110}, hex(0xe03131)));
             fill(img, roundRect(c.x - 280, c.y + 70, 560, 50, 20), hex(0x495057));
             wheel(img, {c.x - 170, c.y + 150}, 60);
             wheel(img, {c.x + 170, c.y + 150}, 60);
         }},
        {"phase3_fish.png",
         Triangle,
         {247, -33},
         46,
         "Phase8_fish_eyeblink.png",
         {{126, 4}, 24, 16, fishOrange},
         [=](Image& img, Point c) {
             fill(img, polygon({{c.x - 170, c.y}, {c.x - 275, c.y - 110}, {c.x - 275, c.y + 110}}),
                  darker(fishOrange, 0.15f));
             // Covers the root of the tail, which starts 170 left of the centre while the body
             // reaches 220.
             Shape body = ellipse({c.x + 10, c.y}, 230, 150);
             fill(img, body,
                  Paint::linear({0, c.y - 150}, lighter(fishOrange, 0.25f), {0, c.y + 150}, darker(fishOrange, 0.1f)));
             for (int i = 0; i < 3; ++i) stroke(img, ring({c.x - 60 + i * 60.0f, c.y}, 90, 1), 4, hex(0xffffff, 0.45f));
             fill(img, polygon({{c.x - 40, c.y - 140}, {c.x + 60, c.y - 140}, {c.x - 10, c.y - 215}}),
                  darker(fishOrange, 0.15f));
         }},
        {"phase3_train.png",
         Square,
         {63, 0},
         44,
         "phase8_train_eyeblink.png",
         {{-122, -51}, 28, 15, hex(0xe9ecef)},
         [=](Image& img, Point c) {
             Shape cab = roundRect(c.x - 10, c.y - 170, 240, 300, 20);
             fill(img, roundRect(c.x - 30, c.y - 200, 280, 40, 14), hex(0xc92a2a));
             fill(img, cab,
                  Paint::linear({0, c.y - 170}, lighter(trainGreen, 0.2f), {0, c.y + 130}, darker(trainGreen, 0.15f)));
             Shape boiler = roundRect(c.x - 230, c.y - 90, 240, 200, 30);
             fill(img, boiler, Paint::linear({0, c.y - 90}, lighter(trainGreen, 0.3f), {0, c.y + 110}, trainGreen));
             fill(img, roundRect(c.x - 170, c.y - 190, 50, 110, 10), hex(0x343a40));
             // The same colour as the entry's skin, and directly behind the eyes, so closed lids
             // blend into the face.
             fill(img, circle({c.x - 122, c.y - 30}, 78), hex(0xe9ecef));
             fill(img, ellipse({c.x - 122, c.y + 5}, 30, 14), hex(0xe64980));
             fill(img, roundRect(c.x - 250, c.y + 100, 500, 40, 14), hex(0x495057));
             for (float x : {-170.0f, -40.0f, 90.0f, 200.0f}) wheel(img, {c.x + x, c.y + 160}, 55);
         }},
        {"phase3_heart.png",
         Heart,
         {0, 0},
         40,
         "phase8_heart_eyeblink.png",
         {{-5.6f, -46}, 48, 18, heartPink},
         [=](Image& img, Point c) {
             Shape h = heart({c.x, c.y - 5}, 440);
             shadow(img, h, 0, 8, 10, palette::shade);
             fill(img, h,
                  Paint::radial({c.x - 80, c.y - 110}, 300, lighter(heartPink, 0.3f), darker(heartPink, 0.15f)));
             fill(img, ellipse({c.x - 110, c.y + 30}, 30, 18), hex(0xff8fab));
             fill(img, ellipse({c.x + 110, c.y + 30}, 30, 18), hex(0xff8fab));
         }},
        {"phase3_bus.png",
         Rectangle,
         {158, 0},
         42,
         nullptr,
         {},
         [=](Image& img, Point c) {
             Shape body = roundRect(c.x - 270, c.y - 160, 540, 300, 40);
             fill(img, body, Paint::linear({0, c.y - 160}, hex(0xffd43b), {0, c.y + 140}, hex(0xf59f00)));
             // Two windows 100 wide; the missing Rectangle of size 42 is 100.8 wide and completes
             // the row on the right.
             for (float x : {-200.0f, -70.0f}) fill(img, roundRect(c.x + x, c.y - 35, 100, 70, 10), hex(0xd0ebff));
             fill(img, roundRect(c.x - 262, c.y + 60, 524, 20, 6), hex(0xe8590c));
             wheel(img, {c.x - 160, c.y + 160}, 58);
             wheel(img, {c.x + 160, c.y + 160}, 58);
         }},
        {"phase3_flower.png",
         Circle,
         {0, 64},
         62,
         "phase8_flower_eyeblink.png",
         {{-1.6f, -74}, 24, 12, shapeColour(Circle)},
         [=](Image& img, Point c) {
             Point head{c.x, c.y - 64};
             fill(img, capsule({c.x, c.y - 20}, {c.x, c.y + 230}, 12), hex(0x2f9e44));
             fill(img, ellipse({c.x + 70, c.y + 150}, 70, 26), hex(0x40c057));
             fill(img, ellipse({c.x - 70, c.y + 110}, 70, 26), hex(0x40c057));
             // Eight petals, 45 degrees apart. They reach inwards to 105 - 58 = 47 from the head's
             // centre, so the missing circle of radius 62 overlaps them and leaves no gap.
             for (int k = 0; k < 8; ++k) {
                 float a = k * 0.7854f;
                 fill(img, ellipse({head.x + 105 * std::cos(a), head.y + 105 * std::sin(a)}, 58, 58), flowerYellow);
                 stroke(img, circle({head.x + 105 * std::cos(a), head.y + 105 * std::sin(a)}, 58), 3,
                        darker(flowerYellow, 0.3f));
             }
         }},
        {"phase3_bee.png",
         Circle,
         {113, -7},
         62,
         "phase8_bee_eyeblink.png",
         {{98.4f, -46}, 22, 12, shapeColour(Circle)},
         [=](Image& img, Point c) {
             fill(img, ellipse({c.x - 80, c.y - 150}, 80, 60), hex(0xe7f5ff, 0.85f));
             fill(img, ellipse({c.x + 10, c.y - 160}, 70, 55), hex(0xe7f5ff, 0.85f));
             // The body covers the lower parts of the wings. The head is the missing Circle, which
             // pictureOf adds afterwards at the right end.
             Shape body = ellipse({c.x - 80, c.y + 20}, 180, 120);
             fill(img, body, beeYellow);
             // The stripes are taller than the body and clipped to it, so their ends follow its
             // curve.
             for (float x : {-150.0f, -70.0f, 10.0f})
                 fill(img, roundRect(c.x + x, c.y - 110, 36, 260, 10).intersected(body), palette::ink);
             fill(img, polygon({{c.x - 260, c.y + 20}, {c.x - 300, c.y}, {c.x - 300, c.y + 40}}), palette::ink);
             fill(img, capsule({c.x + 90, c.y - 60}, {c.x + 60, c.y - 160}, 4), palette::ink);
             fill(img, capsule({c.x + 110, c.y - 60}, {c.x + 140, c.y - 160}, 4), palette::ink);
         }},
        {"phase3_box.png",
         Square,
         {-6, -59},
         48,
         nullptr,
         {},
         [=](Image& img, Point c) {
             Shape box = roundRect(c.x - 210, c.y - 110, 420, 330, 20);
             fill(img, box, Paint::linear({0, c.y - 110}, hex(0xda77f2), {0, c.y + 220}, hex(0x9c36b5)));
             fill(img, roundRect(c.x - 230, c.y - 150, 460, 70, 16), hex(0xbe4bdb));
             fill(img, roundRect(c.x - 120, c.y - 150, 30, 370, 6), hex(0xffd43b));
             // The two loops overlap between -120 and -90, exactly the width of the ribbon below
             // them.
             fill(img, ellipse({c.x - 150, c.y - 190}, 60, 35), hex(0xffd43b));
             fill(img, ellipse({c.x - 60, c.y - 190}, 60, 35), hex(0xffd43b));
         }},
    };
}

}  // namespace

void addFindTheShape(Catalogue& c) {
    // Static because the callbacks below hold references to its entries and may run after this
    // function returns.
    static const std::vector<Round> all = rounds();
    for (size_t i = 0; i < all.size(); ++i) {
        const Round& r = all[i];
        c.picture(r.picture, [&r] { return pictureOf(r); });
        c.picture("phase3_shape" + std::to_string(i + 1) + ".png", [&r] { return outlineOf(r); });
        // Entries without a face register no eyelid picture.
        if (r.eyelidFile) c.picture(r.eyelidFile, [&r] { return eyelids(r.eyes); });
    }
    // Lists the ShapeKind values, 4 left out; a new kind needs adding here as well as in shapeOf.
    for (int kind : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11})
        c.picture("phase3_button_shape" + std::to_string(kind) + ".png", [kind] { return shapeButton(kind); });
    c.picture("phase3_button.png", [] { return panel(175, 140, palette::white, hex(0xa5d8ff), 34); });
    c.picture("phase3_hint.png", [] { return roundButton(104, palette::yellow, "💡"); });
    // Wide enough that the eight word buttons of the last stages stand inside
    // its rim.
    c.picture("phase7_popup.png", [] { return panel(900, 540, palette::cream, palette::wood, 44); });
    c.picture("phase8_sun.png", [] { return emojiPicture("☀️", 190, 150, false); });
    c.picture("phase8_cloud.png", [] {
        return foreground(260, 130, [](Image& img) { cloudAt(img, {img.width() / 2.0f, 64}, 0.95f); });
    });
}

}  // namespace assetgen
