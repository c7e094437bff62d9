// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen scenes: 1024 x 768 picture-book backgrounds, drawn at the
// design size (the scenes widen backgrounds themselves).
#include <cmath>

#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Text.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Paints full-screen scenes in code and registers each under its file name. Two shared bases,
// outdoor() and room(), take a small settings struct, paint from back to front and return an
// image, on which a scene then sets its own objects; scenes that fit neither base start from an
// empty canvas. Order matters throughout, because later shapes cover earlier ones.
// addBackgrounds() only hands functions to the Catalogue, so nothing is drawn until a recipe is
// called. Each random layout comes from a local Rng with a fixed seed, so scenes do not affect
// each other.
constexpr float W = kScreenW, H = kScreenH;

// The defaults give a sunny day, and a scene sets only what differs. horizon is a y in pixels from
// the top, so a larger value means more sky; the hills, grass and flowers are all placed relative
// to it.
struct Outdoor {
    Colour skyTop = hex(0x7cc8ff), skyBottom = hex(0xd8f1ff);
    Colour farHills = hex(0x9ad67a), nearHills = hex(0x6cc04a), grass = hex(0x5cb338);
    float horizon = 470;
    bool sun = true, rainbow = false;
    int clouds = 4, flowers = 40;
    std::uint32_t seed = 1;
};

Image outdoor(const Outdoor& o) {
    Image img(kScreenW, kScreenH);
    skyGradient(img, o.skyTop, o.skyBottom, o.horizon);
    Rng rng(o.seed);
    // The arc is anchored 40 pixels below the horizon, and the hills painted later go over its
    // lower part.
    if (o.rainbow) rainbowAt(img, {W * 0.55f, o.horizon + 40}, 430, 26);
    // Sun and clouds draw from the same rng, so switching the sun off also moves the clouds of
    // that seed.
    if (o.sun) sunAt(img, {W * rng.range(0.12f, 0.88f), rng.range(80, 140)}, 52);
    // Each cloud gets an equal slice of the width and strays up to 60 pixels from its middle: four
    // clouds start from x 128, 384, 640 and 896. The lower limit is horizon - 200, so the horizon
    // must stay below y 270 for the height range to hold.
    for (int i = 0; i < o.clouds; ++i)
        cloudAt(img, {W * (i + 0.5f) / o.clouds + rng.range(-60, 60), rng.range(70, o.horizon - 200)},
                rng.range(0.6f, 1.0f));
    // Each layer starts lower than the one before and covers its foot: for horizon 470 the bands
    // are given 480, 560 and 580, and the flowers 610 to 758. The different seed offsets keep the
    // outlines from repeating each other.
    hillsAt(img, o.horizon + 10, 150, o.farHills, o.seed + 3);
    hillsAt(img, o.horizon + 90, 120, o.nearHills, o.seed + 5);
    grassBand(img, o.horizon + 110, o.grass, o.seed + 7);
    flowersIn(img, o.horizon + 140, H - 10, o.flowers, o.seed + 11);
    return img;
}

// floorTop is the y where wallpaper, skirting board and floor meet, so moving it moves all three
// together.
struct Room {
    Colour wall = hex(0xffe7c2), pattern = hex(0xffb6a1), floor = hex(0xd19a61);
    float floorTop = 560;
    bool window = true;
    std::uint32_t seed = 1;
};

Image room(const Room& r) {
    Image img(kScreenW, kScreenH);
    wallpaper(img, r.floorTop, r.wall, r.pattern, r.seed);
    if (r.window) windowAt(img, {W * 0.68f, 90, W * 0.9f, 300}, hex(0x8fd3ff));
    woodFloor(img, r.floorTop, r.floor);
    // A skirting board where the wall meets the floor.
    fill(img, roundRect(-5, r.floorTop - 22, W + 10, 22, 0), palette::white);
    return img;
}

// base is the middle of the trunk's foot, and every distance is multiplied by s, so the tree grows
// from where it stands. The crown's top is 465 * s above base: at y 640 and scale 1 it reaches y
// 175.
void tree(Image& img, Point base, float s) {
    fill(img,
         polygon({{base.x - 26 * s, base.y},
                  {base.x - 14 * s, base.y - 230 * s},
                  {base.x + 14 * s, base.y - 230 * s},
                  {base.x + 26 * s, base.y}}),
         Paint::linear({base.x - 26 * s, 0}, hex(0x8a5a33), {base.x + 26 * s, 0}, hex(0x6b4226)));
    // A branch sticking out where a monkey can sit.
    fill(img, capsule({base.x, base.y - 130 * s}, {base.x + 95 * s, base.y - 165 * s}, 11 * s), hex(0x7a4c2a));
    fill(img, capsule({base.x, base.y - 130 * s}, {base.x - 95 * s, base.y - 165 * s}, 11 * s), hex(0x7a4c2a));
    Colour leaves = hex(0x3fa34d);
    // The four circles become one shape so that a single shadow and a single gradient run over the
    // whole crown, with no seams where they overlap.
    Shape crown = circle({base.x, base.y - 300 * s}, 105 * s)
                      .united(circle({base.x - 85 * s, base.y - 250 * s}, 75 * s))
                      .united(circle({base.x + 85 * s, base.y - 250 * s}, 75 * s))
                      .united(circle({base.x, base.y - 395 * s}, 70 * s));
    shadow(img, crown, 6, 10, 12, palette::shade);
    fill(img, crown,
         Paint::radial({base.x - 40 * s, base.y - 360 * s}, 230 * s, lighter(leaves, 0.3f), darker(leaves, 0.2f)));
    // Seeding from the x position gives trees at different places different fruit while each tree
    // stays the same on every run. base.x must not be negative, since converting a negative float
    // to an unsigned type is undefined.
    Rng rng(static_cast<std::uint32_t>(base.x));
    for (int i = 0; i < 7; ++i)
        fill(img, circle({base.x + rng.range(-110, 110) * s, base.y - rng.range(220, 380) * s}, 9 * s), hex(0xef476f));
}

Image mainScreen() {
    Outdoor o;
    o.seed = 3;
    o.rainbow = true;
    o.horizon = 420;
    Image img = outdoor(o);
    // With horizon 420 the grass band is placed at 530, so both trunks at 640 and 650 stand on it.
    tree(img, {212, 640}, 1.0f);
    tree(img, {849, 650}, 1.0f);
    return img;
}

Image splash() {
    Outdoor o;
    o.seed = 9;
    o.rainbow = true;
    Image img = outdoor(o);
    Image name = text("Tobbolo", Face::ComicBold, 170, palette::orange, 10, palette::white);
    // The shadow uses the same image and centre as the name and has to come first, or it would
    // darken the letters.
    dropShadow(img, name, {W / 2, 300}, 1, 5, 10, 8, hex(0x3b1f5c, 0.45f));
    draw(img, name, {W / 2, 300});
    const char* friends[] = {"🐻", "🐰", "🦊", "🐸", "🐥"};
    // The friends stand at about x 184, 348, 512, 676 and 840, with every second one 30 pixels
    // lower.
    for (int i = 0; i < 5; ++i) emojiAt(img, friends[i], {W * (0.18f + 0.16f * i), 600.0f + (i % 2) * 30}, 120);
    return img;
}

Image levelScreen() {
    Outdoor o;
    o.seed = 21;
    o.rainbow = true;
    // A low horizon leaves the upper part to the sky; the flowers then get only the strip from y
    // 700 to 758.
    o.horizon = 560;
    o.flowers = 30;
    return outdoor(o);
}

Image playroom() {
    Room r;
    r.wall = hex(0xdff3ff);
    r.pattern = hex(0x9ad1f5);
    r.floorTop = 600;
    r.seed = 4;
    Image img = room(r);
    // A rug where the pictures wait.
    Shape rug = ellipse({W / 2, 680}, 330, 60);
    fill(img, rug, hex(0xffb4a2));
    // A negative growth shrinks the shape, so the pale line runs 14 pixels inside the rug's edge.
    stroke(img, rug.grown(-14), 6, hex(0xffffff, 0.8f));
    emojiAt(img, "🪁", {110, 150}, 110, -12);
    emojiAt(img, "🧸", {110, 540}, 90);
    emojiAt(img, "🚂", {930, 560}, 90);
    return img;
}

Image kitchen() {
    Image img(kScreenW, kScreenH);
    // Blue tiles on the wall.
    fill(img, roundRect(0, 0, W, H, 0), hex(0xeaf6ff));
    // Tiles of 60 in steps of 64 leave 4 pixels between neighbours, and 16 columns by 12 rows fill
    // 1024 x 768 exactly.
    for (float y = 0; y < H; y += 64)
        for (float x = 0; x < W; x += 64) stroke(img, roundRect(x + 2, y + 2, 60, 60, 6), 2, hex(0xb9dcf5));
    // The checked tablecloth under the dishes.
    Shape cloth = roundRect(150, 110, 724, 590, 40);
    shadow(img, cloth, 0, 10, 14, palette::shade);
    fill(img, cloth, palette::white);
    // The squares start at the cloth's corner and are coloured where column plus row is even, so
    // (0, 0) is red and (1, 0) stays white. The cloth is not a whole number of squares wide or
    // high; the intersection trims the last column and row and follows the rounded corners.
    for (float y = 110; y < 700; y += 49)
        for (float x = 150; x < 874; x += 49)
            if ((static_cast<int>((x - 150) / 49) + static_cast<int>((y - 110) / 49)) % 2 == 0)
                fill(img, roundRect(x, y, 49, 49, 0).intersected(cloth), hex(0xff8a8a, 0.75f));
    // The rim comes after the squares so that it covers their cut edges.
    stroke(img, cloth, 8, hex(0xe05555));
    return img;
}

Image town() {
    Outdoor o;
    o.seed = 31;
    o.horizon = 420;
    o.flowers = 0;
    // The layers are painted here rather than by outdoor(), because houses and a road take the
    // place of the hills.
    Image img(kScreenW, kScreenH);
    skyGradient(img, o.skyTop, o.skyBottom, 420);
    sunAt(img, {880, 100}, 48);
    cloudAt(img, {200, 110}, 0.9f);
    cloudAt(img, {560, 80}, 0.7f);
    Rng rng(5);
    // Houses are 110 wide in steps of 120. The first starts at -20 and the last at 940, so the row
    // runs off both sides of the picture.
    for (float x = -20; x < W; x += 120) {
        float h = rng.range(140, 260);
        Colour c = lighter(palette::set8()[rng.below(8)], 0.35f);
        // The wall goes down to y 460, 20 pixels below the ground line, so the green band painted
        // later hides its rounded lower corners.
        Shape b = roundRect(x, 440 - h, 110, h + 20, 10);
        fill(img, b, c);
        // The first row of windows sits 20 pixels under the roof line, and the width allows three
        // per row. For h = 200 the rows start at 260, 304, 348 and 392; the foot of a low row may
        // pass 440, where the green band covers it.
        for (float wy = 460 - h; wy < 420; wy += 44)
            for (float wx = x + 16; wx < x + 100; wx += 34) fill(img, roundRect(wx, wy, 20, 26, 4), hex(0xfff3b0));
    }
    fill(img, roundRect(-5, 440, W + 10, H - 440, 0), hex(0x7bc96f));
    fill(img, roundRect(-5, 520, W + 10, 170, 0), hex(0x5b5f6b));
    // The dashes lie along the middle of the road, which spans y 520 to 690; the grass below takes
    // over exactly at 690.
    for (float x = 10; x < W; x += 110) fill(img, roundRect(x, 598, 60, 12, 6), hex(0xffffff));
    grassBand(img, 690, hex(0x5cb338), 8);
    return img;
}

Image bedroom() {
    Room r;
    r.wall = hex(0xfde2f3);
    r.pattern = hex(0xf7a8d8);
    r.floorTop = 590;
    r.seed = 12;
    Image img = room(r);
    // A string of little flags across the top.
    for (int i = 0; i < 14; ++i) {
        // Flags are 56 wide in steps of 72, which leaves gaps of 16 and ends the last one at 1012.
        // The sine moves them up to 18 pixels above or below y 40.
        float x = 20 + i * 72.0f, y = 40 + 18 * std::sin(i * 0.45f);
        fill(img, polygon({{x, y}, {x + 56, y + 4}, {x + 28, y + 52}}), palette::set8()[i % 8]);
    }
    fill(img, capsule({0, 40}, {W, 48}, 2), hex(0x8d6e63));
    return img;
}

Image workshop() {
    // The activity draws this background without widening it, so it is
    // itself wider than the screen by the squeezed layer's margins: the
    // middle 1024 columns are the room, the sides carry on the planks.
    constexpr float Margin = 128;
    Image img(kScreenW + 2 * static_cast<int>(Margin), kScreenH);
    // Wooden planks on the wall.
    for (float x = 0; x < W + 2 * Margin; x += 86) {
        Colour c = (static_cast<int>(x / 86) % 2) ? hex(0xe0b483) : hex(0xd6a674);
        fill(img, roundRect(x, 0, 84, H, 0), Paint::linear({x, 0}, lighter(c, 0.08f), {x + 84, 0}, darker(c, 0.06f)));
        for (float y = 60; y < H; y += 240) fill(img, circle({x + 42, y}, 5), darker(c, 0.35f));
    }
    // A pegboard behind the tools.
    Shape board = roundRect(Margin + 170, 70, 800, 470, 18);
    fill(img, board, hex(0xc4a27c));
    // Here x is in room coordinates and Margin is added when drawing, as for the board. The first
    // hole is 25 pixels in from the board's left and top edges.
    for (float y = 95; y < 530; y += 32)
        for (float x = 195; x < 960; x += 32) fill(img, circle({Margin + x, y}, 3.5f), hex(0x8c6a48));
    stroke(img, board, 10, hex(0x8c5e34));
    // The floor comes after the planks, which run the full height, and covers their lower ends and
    // nails.
    woodFloor(img, 620, hex(0xa8733f));
    return img;
}

Image diningRoom() {
    Room r;
    r.wall = hex(0xfff1c9);
    r.pattern = hex(0xffc870);
    r.floorTop = 520;
    r.seed = 17;
    // The default window is switched off because this scene sets a larger one nearer the middle.
    r.window = false;
    Image img = room(r);
    windowAt(img, {380, 120, 660, 360}, hex(0x8fd3ff));
    return img;
}

Image evening() {
    Outdoor o;
    o.skyTop = hex(0x5b4fc4);
    o.skyBottom = hex(0xf7b2d9);
    o.sun = false;
    o.clouds = 2;
    o.seed = 41;
    o.horizon = 560;
    o.farHills = hex(0x6b8f71);
    o.nearHills = hex(0x4f7f5a);
    o.grass = hex(0x4a8f46);
    Image img = outdoor(o);
    // The stars have their own Rng, so changing the scene's seed moves the clouds and hills but
    // not the stars.
    Rng rng(3);
    for (int i = 0; i < 60; ++i) {
        Point c{rng.range(0, W), rng.range(0, 420)};
        fill(img, star(c, rng.range(3, 7), 1.5f, 4), hex(0xffffff, rng.range(0.5f, 1)));
    }
    fill(img, circle({860, 110}, 46), hex(0xfff6d5));
    // The second disc, shifted right and up and painted in the top sky colour, cuts the moon to a
    // crescent. This works only high up, where the gradient is still close to skyTop.
    fill(img, circle({880, 96}, 40), o.skyTop);
    return img;
}

Image park() {
    Outdoor o;
    o.seed = 51;
    o.horizon = 430;
    Image img = outdoor(o);
    tree(img, {110, 560}, 0.8f);
    tree(img, {930, 560}, 0.8f);
    return img;
}

Image frameBorder(Colour colour, float thickness) {
    Image img(kScreenW, kScreenH);
    Shape outer = roundRect(0, 0, W, H, 0);
    // Taking the hole out of the full rectangle leaves the middle unpainted, so whatever lies
    // beneath the frame shows there. For thickness 34 the opening is 956 x 700. The thickness must
    // stay under half the height.
    Shape hole = roundRect(thickness, thickness, W - 2 * thickness, H - 2 * thickness, 40);
    fill(img, outer.minus(hole), Paint::linear({0, 0}, lighter(colour, 0.2f), {0, H}, darker(colour, 0.2f)));
    stroke(img, hole, 6, palette::white);
    for (float x = thickness; x < W - thickness; x += 60) {
        fill(img, circle({x, thickness / 2}, thickness * 0.18f), hex(0xffffff, 0.7f));
        fill(img, circle({x, H - thickness / 2}, thickness * 0.18f), hex(0xffffff, 0.7f));
    }
    return img;
}

Image farm() {
    Outdoor o;
    o.seed = 61;
    o.horizon = 450;
    Image img = outdoor(o);
    // A red barn on the left and a fence across the field.
    Shape barn = roundRect(40, 300, 210, 200, 6);
    // The roof is painted before the wall, which covers its lowest 10 pixels; the roof still
    // overhangs by 10 on either side.
    fill(img, polygon({{30, 310}, {145, 220}, {260, 310}}), hex(0x8c2f2f));
    fill(img, barn, hex(0xd64545));
    fill(img, roundRect(105, 380, 80, 120, 4), hex(0xffffff));
    stroke(img, capsule({110, 385}, {180, 495}, 1), 6, hex(0xd64545));
    stroke(img, capsule({180, 385}, {110, 495}, 1), 6, hex(0xd64545));
    // The posts and rails follow the barn, so the fence passes in front of it.
    for (float x = 0; x < W; x += 70) fill(img, roundRect(x, 470, 16, 90, 4), hex(0xf5e6c8));
    fill(img, roundRect(-5, 490, W + 10, 14, 4), hex(0xf5e6c8));
    fill(img, roundRect(-5, 525, W + 10, 14, 4), hex(0xf5e6c8));
    return img;
}

Image stage(int n) {
    // A small music stage; every instrument page gets its own colours. The
    // curtains are light and warm: the pure blue letters fly out onto them.
    static const Colour curtains[] = {hex(0xffd43b), hex(0xffa94d), hex(0xf783ac), hex(0x8ce99a), hex(0xffc078)};
    // Five curtains and eight back colours repeat together only after 40 stages, so pages 1 to 20
    // all get different pairs. Page 1 takes curtain 1 and back colour 4. n must not be negative,
    // as it is used as an index.
    Colour curtain = curtains[n % 5], back = lighter(palette::set8()[(n + 3) % 8], 0.55f);
    Image img(kScreenW, kScreenH);
    skyGradient(img, back, lighter(back, 0.4f), H);
    Rng rng(100 + n);
    for (int i = 0; i < 18; ++i) {
        Point c{rng.range(0, W), rng.range(0, 500)};
        fill(img, circle(c, rng.range(18, 46)), hex(0xffffff, 0.18f));
    }
    // Spotlights.
    fill(img, polygon({{W * 0.3f, 0}, {W * 0.38f, 0}, {W * 0.62f, H * 0.8f}, {W * 0.2f, H * 0.8f}}),
         hex(0xffffff, 0.16f));
    fill(img, polygon({{W * 0.62f, 0}, {W * 0.7f, 0}, {W * 0.8f, H * 0.8f}, {W * 0.38f, H * 0.8f}}),
         hex(0xffffff, 0.16f));
    // The light beams reach down to about y 614, so the floor has to follow them to cut them off
    // cleanly at 560.
    woodFloor(img, 560, hex(0xb9834f));
    for (int side = 0; side < 2; ++side) {
        float x0 = side ? W - 150 : 0;
        // The drape starts above the picture, and the band painted later down to y 65 hides what
        // is left of its rounded top corners.
        Shape drape = roundRect(x0, -20, 150, H * 0.85f, 60);
        fill(img, drape, Paint::linear({x0, 0}, darker(curtain, 0.25f), {x0 + 150, 0}, lighter(curtain, 0.1f)));
        for (float x = x0 + 25; x < x0 + 150; x += 38)
            fill(img, roundRect(x, 0, 8, H * 0.8f, 4), darker(curtain, 0.3f));
    }
    fill(img, roundRect(-5, -5, W + 10, 70, 0), darker(curtain, 0.2f));
    // The circles are centred on the band's lower edge, so only their lower halves show, as a
    // scalloped hem reaching y 95.
    for (float x = 0; x < W; x += 64) fill(img, circle({x + 32, 65}, 30), darker(curtain, 0.2f));
    return img;
}

// The alphabet pages: a scene that suits each word's character.
Image alphabetPage(int w) {
    enum Kind { Meadow, Sky, Water, Jungle, Desert, Town };
    // One entry for each of the 26 pages, in page order.
    static const Kind kinds[] = {Meadow, Sky,    Meadow, Meadow, Jungle, Water,  Meadow, Water, Meadow,
                                 Jungle, Jungle, Desert, Town,   Sky,    Meadow, Meadow, Town,  Meadow,
                                 Desert, Meadow, Town,   Town,   Water,  Desert, Water,  Desert};
    // Pages count from 1, so w must be 1 to 26; page 5 reads entry 4, Jungle.
    Kind kind = kinds[w - 1];
    Outdoor o;
    o.seed = 200 + w;
    o.horizon = 420;
    // The switch only changes settings, because outdoor() paints everything in one go; water and
    // plants are added to the finished image afterwards.
    switch (kind) {
        case Meadow:
            break;
        case Sky:
            o.horizon = 560;
            o.clouds = 6;
            o.rainbow = true;
            break;
        case Jungle:
            o.farHills = hex(0x3f9b52);
            o.nearHills = hex(0x2f8a45);
            o.grass = hex(0x3a9a3d);
            break;
        case Desert:
            o.skyTop = hex(0x6ec6ff);
            o.farHills = hex(0xf2cf8a);
            o.nearHills = hex(0xe8b96b);
            o.grass = hex(0xd9a95a);
            o.flowers = 0;
            break;
        case Town:
            o.skyTop = hex(0x9cc9ff);
            o.farHills = hex(0xb7e28f);
            break;
        case Water:
            break;
    }
    Image img = outdoor(o);
    // The water is laid over the finished meadow from 10 pixels below its horizon of 420.
    if (kind == Water) waterBand(img, 430, hex(0x3aa7e0), o.seed);
    if (kind == Jungle)
        for (int i = 0; i < 5; ++i) emojiAt(img, i % 2 ? "🌴" : "🌿", {80.0f + i * 215, 470.0f + (i % 2) * 20}, 190);
    if (kind == Desert) emojiAt(img, "🌵", {120, 520}, 150);
    if (kind == Town)
        for (int i = 0; i < 3; ++i) emojiAt(img, "🏡", {160.0f + i * 350, 470}, 150);
    return img;
}

// A soft light overlay of sun rays.
Image glitterFront() {
    Image img(kScreenW, kScreenH);
    for (int i = 0; i < 9; ++i) {
        float a = -0.9f + i * 0.22f;
        Point tip{W * 0.15f, -40};
        Point p1{tip.x + std::cos(a) * 1400, tip.y + std::sin(a + 1.57f) * 1400};
        Point p2{tip.x + std::cos(a + 0.08f) * 1400, tip.y + std::sin(a + 1.65f) * 1400};
        fill(img, polygon({tip, p1, p2}), hex(0xfff7c2, 0.12f));
    }
    return img;
}

void outdoorVariant(Catalogue& c, const std::string& name, std::uint32_t seed, float horizon, bool rainbow) {
    // The settings are captured by copy because the recipe runs after this function has returned.
    c.picture(name, [=] {
        Outdoor o;
        o.seed = seed;
        o.horizon = horizon;
        o.rainbow = rainbow;
        return outdoor(o);
    });
}

}  // namespace

// These names are the keys Catalogue::make() looks up, so their spelling must stay exactly as it
// is; the ending also picks the format, and only ".jpg" gives a JPEG.
void addBackgrounds(Catalogue& c) {
    c.picture("Splash.png", splash);
    c.picture("MS_bg.png", mainScreen);
    c.picture("LS_Bg.png", levelScreen);
    c.picture("Background.jpg", playroom);
    c.picture("Ph17_i-pad.png", kitchen);
    c.picture("Matching_BG_ipad.png", town);
    c.picture("Match_Clothes_BGG.png", bedroom);
    outdoorVariant(c, "phase3_ipad.png", 71, 520, false);
    c.picture("phase7_ipad.png", [] {
        Image img(kScreenW, kScreenH);
        skyGradient(img, hex(0xbfe6ff), hex(0xfff6da), H);
        return img;
    });
    c.picture("phase7_bg.png", [] {
        // Decoration around the board: a grass strip below and bunting above.
        Image img(kScreenW, kScreenH);
        // Only the strip and the flags are painted; the middle stays empty for the board.
        grassBand(img, 690, hex(0x5cb338), 44);
        flowersIn(img, 705, 760, 26, 45);
        for (int i = 0; i < 15; ++i) {
            float x = i * 70.0f, y = 18 + 12 * std::sin(i * 0.5f);
            fill(img, polygon({{x, y}, {x + 56, y + 3}, {x + 28, y + 48}}), palette::set8()[i % 8]);
        }
        return img;
    });
    c.picture("level_9_BG.png", workshop);
    c.picture("p7_backgroung.png", diningRoom);
    c.picture("FindObj_I_Pad.png", evening);
    c.picture("view3_Background_ipad.png", park);
    outdoorVariant(c, "Jigsaw_Puzzal_2_Bg.png", 81, 470, true);
    c.picture("Jigsaw_Puzzal_2_Bg_Front.png", glitterFront);
    c.picture("Jigsaw_Puzzal_2_frame.png", [] { return frameBorder(palette::wood, 34); });
    outdoorVariant(c, "MatchMission_back-bg-2.png", 91, 520, false);
    c.picture("ALL_ANIMALS_bg.png", farm);
    c.picture("phase1_i-pad.png", [] {
        Outdoor o;
        o.seed = 101;
        o.horizon = 560;
        o.skyTop = hex(0xa0d8ff);
        return outdoor(o);
    });
    // w is captured by value, since the loop is over by the time a recipe runs.
    for (int w = 1; w <= 26; ++w)
        c.picture("P3_Ipad_Back_" + std::to_string(w) + ".png", [w] { return alphabetPage(w); });
    for (int n = 1; n <= 20; ++n) c.picture("Phase_2_Bg_" + std::to_string(n) + ".png", [n] { return stage(n); });
}

}  // namespace assetgen
