// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Emoji.h"

namespace skeletons {

using namespace assetgen;

namespace {

// Drawing helpers in fractions of the picture: x of the width, y of the height.
struct Pen {
    // The reference lets a Pen be passed by value: each copy still paints into the same picture,
    // which has to outlive it.
    Image& img;
    float w() const { return static_cast<float>(img.width()); }
    float h() const { return static_cast<float>(img.height()); }
    Point p(float fx, float fy) const { return {fx * w(), fy * h()}; }
    // Lengths scale with the height alone, so a circle stays round on a wide or narrow picture.
    // Sizes that should follow the width are written as a fraction of w() instead.
    float s(float f) const { return f * h(); }
    void inked(const Shape& shape, const Paint& paint, Colour line) {
        // The outline is the same shape, grown and filled first, so it shows only as a rim outside
        // the paint. It is 0.8 % of the height, 4 px at 500, and stays at 2 px for pictures under
        // 250 px high. Each later inked part therefore lays its rim over the earlier ones, which
        // is why the order of calls matters in the drawings.
        fill(img, shape.grown(std::max(2.0f, h() * 0.008f)), line);
        fill(img, shape, paint);
    }
};

Colour kBrass = hex(0xf2b632), kSilver = hex(0xd7dde4), kWood = hex(0xa0522d), kDark = hex(0x2b2b2b);

// The gradient runs across the whole picture, not across the shape, so all parts painted with it
// are lit from the same left side. A narrow part shows only the slice of the gradient it lies in.
Paint sheen(const Pen& pen, Colour c) {
    return Paint::linear(pen.p(0, 0), lighter(c, 0.35f), pen.p(1, 0), darker(c, 0.15f));
}

void clarinet(Pen pen) {
    pen.inked(capsule(pen.p(0.5f, 0.04f), pen.p(0.5f, 0.78f), pen.s(0.045f)), sheen(pen, kDark), kDark);
    pen.inked(polygon({pen.p(0.38f, 0.78f), pen.p(0.62f, 0.78f), pen.p(0.82f, 0.97f), pen.p(0.18f, 0.97f)}),
              sheen(pen, kDark), hex(0x111111));
    fill(pen.img, capsule(pen.p(0.5f, 0.0f), pen.p(0.5f, 0.06f), pen.s(0.025f)), hex(0x555555));
    for (float y : {0.2f, 0.3f, 0.42f, 0.52f, 0.62f}) {
        fill(pen.img, circle(pen.p(0.5f, y), pen.s(0.022f)), kSilver);
        fill(pen.img, capsule(pen.p(0.36f, y + 0.03f), pen.p(0.64f, y + 0.03f), pen.s(0.008f)), kSilver);
    }
    // The lower ring, from 0.76 to 0.785, covers the seam at 0.78 where the bell's outline crosses
    // the tube, so it has to be drawn after both.
    for (float y : {0.14f, 0.76f})
        fill(pen.img, roundRect(pen.w() * 0.34f, pen.s(y), pen.w() * 0.32f, pen.s(0.025f), 3), kSilver);
}

void bassDrum(Pen pen) {
    // The legs come first so that the drum covers their upper ends.
    pen.inked(capsule(pen.p(0.3f, 0.8f), pen.p(0.12f, 0.98f), pen.s(0.022f)), kSilver, hex(0x777777));
    pen.inked(capsule(pen.p(0.7f, 0.8f), pen.p(0.88f, 0.98f), pen.s(0.022f)), kSilver, hex(0x777777));
    Point c = pen.p(0.5f, 0.5f);
    pen.inked(circle(c, pen.s(0.44f)), Paint::radial(c, pen.s(0.44f), hex(0xff5c5c), hex(0xb71c1c)), hex(0x6d0f0f));
    fill(pen.img, circle(c, pen.s(0.36f)),
         Paint::radial({c.x - pen.s(0.1f), c.y - pen.s(0.1f)}, pen.s(0.4f), hex(0xffffff), hex(0xe8e4da)));
    fill(pen.img, ring(c, pen.s(0.4f), pen.s(0.02f)), kSilver);
    fill(pen.img, star(c, pen.s(0.16f), pen.s(0.07f), 5), hex(0xf7c948));
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 45 degrees around the rim. Both offsets use the height scale, which keeps
        // the path a true circle. As y points down, i = 2 lands at the bottom, at 0.9 of the
        // height.
        float a = i * 6.2832f / 8;
        fill(pen.img, circle({c.x + std::cos(a) * pen.s(0.4f), c.y + std::sin(a) * pen.s(0.4f)}, pen.s(0.025f)),
             kSilver);
    }
}

void harmonica(Pen pen) {
    Shape body = roundRect(pen.w() * 0.04f, pen.s(0.22f), pen.w() * 0.92f, pen.s(0.56f), pen.s(0.1f));
    // The gradient starts and ends at the body's own top and bottom edges (0.22 + 0.56 = 0.78), so
    // the full range from white to grey is visible.
    pen.inked(body, Paint::linear(pen.p(0, 0.22f), hex(0xffffff), pen.p(0, 0.78f), hex(0x9aa5b1)), hex(0x56606b));
    fill(pen.img, roundRect(pen.w() * 0.06f, pen.s(0.42f), pen.w() * 0.88f, pen.s(0.16f), pen.s(0.03f)), hex(0x2f80ed));
    for (int i = 0; i < 8; ++i) {
        // The first hole starts at 0.12 and the last, i = 7, at 0.82 and ends at 0.875, which
        // keeps the row inside the blue band from 0.06 to 0.94.
        float x = 0.12f + i * 0.1f;
        fill(pen.img, roundRect(pen.w() * x, pen.s(0.45f), pen.w() * 0.055f, pen.s(0.1f), pen.s(0.015f)),
             hex(0x1b2a41));
    }
}

void harp(Pen pen) {
    Colour gold = kBrass;
    // Strings go in before the frame, whose post, soundboard and neck then hide their ends.
    for (int i = 0; i < 9; ++i) {
        float x = 0.24f + i * 0.07f;
        // Both ends follow the slanting frame: the neck falls and the soundboard rises to the
        // right, so the strings get shorter. The first, at x = 0.24, runs from 0.17 to about 0.88;
        // the fifth, at x = 0.52, from 0.24 to about 0.62.
        float top = 0.12f + (x - 0.2f) * 0.25f, bottom = 0.92f - (x - 0.2f) * 0.95f;
        fill(pen.img, capsule(pen.p(x, top + 0.04f), pen.p(x, bottom), pen.s(0.006f)), hex(0xfff4d6));
    }
    pen.inked(capsule(pen.p(0.18f, 0.1f), pen.p(0.18f, 0.95f), pen.s(0.04f)), sheen(pen, gold), darker(gold, 0.5f));
    pen.inked(capsule(pen.p(0.2f, 0.92f), pen.p(0.86f, 0.22f), pen.s(0.05f)), sheen(pen, kWood), darker(kWood, 0.5f));
    // The two pieces are united before inking so that one outline goes around the bent neck, with
    // no line across the joint at x = 0.5.
    Shape neck = capsule(pen.p(0.16f, 0.1f), pen.p(0.5f, 0.16f), pen.s(0.035f))
                     .united(capsule(pen.p(0.5f, 0.16f), pen.p(0.88f, 0.22f), pen.s(0.035f)));
    pen.inked(neck, sheen(pen, gold), darker(gold, 0.5f));
    fill(pen.img, circle(pen.p(0.18f, 0.07f), pen.s(0.05f)), lighter(gold, 0.2f));
}

void mandolin(Pen pen) {
    Colour wood = hex(0xc9782d);
    pen.inked(capsule(pen.p(0.5f, 0.5f), pen.p(0.5f, 0.08f), pen.s(0.04f)), hex(0x6b3e1e), hex(0x3b220f));
    pen.inked(roundRect(pen.w() * 0.38f, 0, pen.w() * 0.24f, pen.s(0.1f), pen.s(0.03f)), hex(0x6b3e1e), hex(0x3b220f));
    // Uniting the oval with the triangle gives a teardrop with a single outline. It is inked after
    // the neck and covers the neck's lower end.
    Shape body = ellipse(pen.p(0.5f, 0.72f), pen.w() * 0.42f, pen.s(0.26f))
                     .united(polygon({pen.p(0.2f, 0.62f), pen.p(0.8f, 0.62f), pen.p(0.5f, 0.38f)}));
    pen.inked(body, Paint::radial(pen.p(0.45f, 0.7f), pen.s(0.35f), lighter(wood, 0.3f), darker(wood, 0.2f)),
              hex(0x5a2e0e));
    fill(pen.img, circle(pen.p(0.5f, 0.62f), pen.s(0.06f)), hex(0x2b1a0c));
    fill(pen.img, roundRect(pen.w() * 0.4f, pen.s(0.82f), pen.w() * 0.2f, pen.s(0.03f), 3), hex(0x3b220f));
    // Drawn last, as the strings pass over the neck, the sound hole and the body, and end on the
    // bridge, which spans 0.82 to 0.85.
    for (float dx : {-0.03f, -0.01f, 0.01f, 0.03f})
        fill(pen.img, capsule(pen.p(0.5f + dx, 0.08f), pen.p(0.5f + dx, 0.83f), pen.s(0.003f)), hex(0xeeeeee));
}

void piano(Pen pen) {
    Colour body = hex(0x5d3a1a);
    pen.inked(roundRect(pen.w() * 0.06f, pen.s(0.04f), pen.w() * 0.88f, pen.s(0.62f), pen.s(0.05f)),
              Paint::linear(pen.p(0, 0), lighter(body, 0.3f), pen.p(0, 0.7f), body), darker(body, 0.5f));
    fill(pen.img, roundRect(pen.w() * 0.3f, pen.s(0.12f), pen.w() * 0.4f, pen.s(0.16f), pen.s(0.02f)), hex(0xfff8e7));
    for (float y : {0.17f, 0.21f}) fill(pen.img, capsule(pen.p(0.34f, y), pen.p(0.66f, y), pen.s(0.005f)), kDark);
    pen.inked(roundRect(pen.w() * 0.02f, pen.s(0.52f), pen.w() * 0.96f, pen.s(0.2f), pen.s(0.02f)), hex(0xffffff),
              darker(body, 0.5f));
    // Thirteen dividers make fourteen white keys, two octaves, between 0.02 and 0.98 of the width.
    for (int i = 1; i < 14; ++i) {
        float x = 0.02f + i * 0.96f / 14;
        fill(pen.img, capsule(pen.p(x, 0.53f), pen.p(x, 0.71f), pen.s(0.003f)), hex(0x999999));
        // Black keys are centred on the dividers. Counting from C, divider 3 of each octave lies
        // between E and F and divider 7 between B and C, where a piano has none; that leaves the
        // groups of two and three.
        if (i % 7 != 3 && i % 7 != 0)
            fill(pen.img, roundRect(pen.w() * (x - 0.018f), pen.s(0.52f), pen.w() * 0.036f, pen.s(0.11f), 2), kDark);
    }
    pen.inked(roundRect(pen.w() * 0.06f, pen.s(0.72f), pen.w() * 0.88f, pen.s(0.12f), pen.s(0.02f)), body,
              darker(body, 0.5f));
    for (float x : {0.1f, 0.84f})
        pen.inked(roundRect(pen.w() * x, pen.s(0.84f), pen.w() * 0.06f, pen.s(0.14f), pen.s(0.02f)), body,
                  darker(body, 0.5f));
}

void tambourine(Pen pen) {
    Point c = pen.p(0.5f, 0.5f);
    pen.inked(circle(c, pen.s(0.42f)), Paint::radial(c, pen.s(0.42f), hex(0xfff1d0), hex(0xe6c98f)), hex(0x7a4a1c));
    fill(pen.img, ring(c, pen.s(0.4f), pen.s(0.07f)), hex(0xd35400));
    fill(pen.img, ring(c, pen.s(0.4f), pen.s(0.02f)), hex(0xf39c12));
    for (int i = 0; i < 6; ++i) {
        // The half radian turns the ring of six by about 29 degrees, so one jingle sits almost
        // exactly at the top and one at the bottom instead of at the far left and right.
        float a = i * 6.2832f / 6 + 0.5f;
        Point j{c.x + std::cos(a) * pen.s(0.4f), c.y + std::sin(a) * pen.s(0.4f)};
        pen.inked(ellipse(j, pen.s(0.06f), pen.s(0.035f)), Paint::radial(j, pen.s(0.06f), hex(0xffffff), kSilver),
                  hex(0x777777));
    }
}

void triangle(Pen pen) {
    Colour steel = hex(0xb8c2cc);
    Point top = pen.p(0.5f, 0.16f), left = pen.p(0.1f, 0.9f), right = pen.p(0.9f, 0.9f);
    float r = pen.s(0.03f);
    // The right side stops short of the apex, by 0.06 across and 0.1 down, which leaves the open
    // corner of a real triangle. The other two corners close because their capsules share an end
    // point.
    Shape tri = capsule(top, left, r)
                    .united(capsule(left, right, r))
                    .united(capsule(right, {top.x + pen.s(0.06f), top.y + pen.s(0.1f)}, r));
    pen.inked(tri, sheen(pen, steel), hex(0x5d6d7e));
    fill(pen.img, ring(pen.p(0.5f, 0.09f), pen.s(0.06f), pen.s(0.015f)), hex(0xe74c3c));
}

void xylophone(Pen pen) {
    // One colour for each bar: the loop below indexes this list directly, so its limit and the
    // list must change together.
    const std::uint32_t colours[] = {0xe63946, 0xf4a261, 0xf6d743, 0x57cc99, 0x3a86ff, 0x8338ec, 0xff70a6};
    for (float y : {0.3f, 0.78f}) {
        pen.inked(roundRect(pen.w() * 0.03f, pen.s(y), pen.w() * 0.94f, pen.s(0.07f), pen.s(0.03f)), hex(0x8d5524),
                  hex(0x4a2c12));
    }
    for (int i = 0; i < 7; ++i) {
        // Bars are centred on 0.56 of the height and shrink by 0.06 each. The first is 0.72 long
        // and runs from 0.2 to 0.92; the seventh is 0.36 long.
        float x = 0.07f + i * 0.125f, bh = 0.72f - i * 0.06f;
        Colour c = hex(colours[i]);
        Shape bar = roundRect(pen.w() * x, pen.s(0.56f - bh / 2), pen.w() * 0.1f, pen.s(bh), pen.s(0.03f));
        // Unlike sheen(), this gradient spans the bar's own width, so every bar goes from light to
        // dark.
        pen.inked(bar, Paint::linear(pen.p(x, 0), lighter(c, 0.3f), pen.p(x + 0.1f, 0), darker(c, 0.15f)),
                  darker(c, 0.5f));
        fill(pen.img, circle(pen.p(x + 0.05f, 0.56f - bh / 2 + 0.05f), pen.s(0.015f)), hex(0xeeeeee));
    }
}

void frenchHorn(Pen pen) {
    Colour brass = kBrass, line = darker(kBrass, 0.5f);
    // The coils sit left of the middle to leave room for the bell at the lower right, which is
    // inked over them.
    Point c = pen.p(0.45f, 0.5f);
    pen.inked(ring(c, pen.s(0.34f), pen.s(0.09f)), sheen(pen, brass), line);
    pen.inked(ring(c, pen.s(0.2f), pen.s(0.06f)), sheen(pen, brass), line);
    pen.inked(polygon({pen.p(0.62f, 0.66f), pen.p(0.72f, 0.56f), pen.p(0.98f, 0.86f), pen.p(0.78f, 0.98f)}),
              sheen(pen, brass), line);
    pen.inked(ellipse(pen.p(0.88f, 0.92f), pen.s(0.13f), pen.s(0.07f)), hex(0x8a5a12), line);
    pen.inked(capsule(pen.p(0.3f, 0.2f), pen.p(0.08f, 0.06f), pen.s(0.02f)), sheen(pen, brass), line);
    for (float dx : {0.0f, 0.07f, 0.14f}) fill(pen.img, circle(pen.p(0.42f + dx, 0.2f), pen.s(0.03f)), kSilver);
}

void bongos(Pen pen) {
    Colour shell = hex(0xc0692b), head = hex(0xf3dfb8);
    // The block joining the drums is drawn first; both shells then cover its ends and leave only
    // the part between them in view.
    pen.inked(roundRect(pen.w() * 0.4f, pen.s(0.42f), pen.w() * 0.2f, pen.s(0.16f), pen.s(0.04f)), hex(0x6b3e1e),
              hex(0x3b220f));
    const float drums[][3] = {{0.27f, 0.25f, 0.62f}, {0.74f, 0.21f, 0.52f}};  // centre x, half width, height
    for (const auto& d : drums) {
        // Heights are measured up from the lower edge with a margin of 0.04. For the first drum
        // top is 1 - 0.62 - 0.04 = 0.34, so its shell starts at 0.40 and ends at 0.97.
        float cx = d[0], half = d[1], top = 1 - d[2] - 0.04f;
        Shape body = polygon({pen.p(cx - half, top + 0.06f), pen.p(cx + half, top + 0.06f),
                              pen.p(cx + half * 0.75f, 0.97f), pen.p(cx - half * 0.75f, 0.97f)});
        pen.inked(body,
                  Paint::linear(pen.p(cx - half, 0), lighter(shell, 0.3f), pen.p(cx + half, 0), darker(shell, 0.2f)),
                  hex(0x5a2e0e));
        for (float y : {0.45f, 0.75f}) {
            // Here y is the fraction of the way down the shell. The hoop's half width shrinks by a
            // quarter of y, the same taper as the shell, so its ends stay on the edges. On the
            // first drum, y = 0.45 gives a height of about 0.66 and a half width of about 0.22.
            float at = top + 0.06f + y * (0.97f - top - 0.06f);
            fill(pen.img,
                 capsule(pen.p(cx - half * (1 - y * 0.25f), at), pen.p(cx + half * (1 - y * 0.25f), at), pen.s(0.012f)),
                 hex(0xf7c948));
        }
        // The skin goes on last to hide the shell's straight top edge and give it a round opening.
        pen.inked(ellipse(pen.p(cx, top + 0.06f), pen.w() * half, pen.s(0.07f)), head, hex(0x8a6a3a));
    }
}

// A stick with a round head, hanging from its top end.
Image beater(int height, Colour stick, Colour head, float headSize) {
    // The width of 0.3 limits the head: headSize is a radius, centred at 0.86 of the height, so
    // anything above 0.14 would be cut off at the bottom. The mallet's 0.12 ends at 0.98.
    Image out(static_cast<int>(height * 0.3f), height);
    Pen pen{out};
    fill(out, capsule(pen.p(0.5f, 0.02f), pen.p(0.5f, 0.85f), height * 0.025f), stick);
    fill(out, circle(pen.p(0.5f, 0.86f), height * headSize), head);
    return out;
}

// An entry has either a glyph or a drawing. Glyph entries leave the drawing empty and the aspect
// 0, so neither may be used for them: calling an empty std::function throws, and the aspect is a
// divisor.
struct Recipe {
    const char* glyph;  // emoji, or nullptr for a drawing
    std::function<void(Pen)> drawing;
    float aspect;  // width / height of a drawing
    float eyeX, eyeY, eyeSize;
    float toolLength = 0, toolX = 0, toolY = 0;  // tool as a fraction of the height
};

// Built on the first call and shared afterwards. Names are matched exactly, and of two entries
// with the same name the map would keep only the first.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"clarinet", {nullptr, clarinet, 0.32f, 0.5f, 0.4f, 0.09f}},
        {"guitar", {"🎸", nullptr, 0, 0.32f, 0.72f, 0.15f}},
        {"snare drum", {"🥁", nullptr, 0, 0.5f, 0.74f, 0.16f}},
        {"keyboard", {"🎹", nullptr, 0, 0.5f, 0.82f, 0.13f}},
        {"djembe", {"🪘", nullptr, 0, 0.5f, 0.5f, 0.13f}},
        {"flute", {"🪈", nullptr, 0, 0.62f, 0.38f, 0.12f}},
        {"drum kick", {nullptr, bassDrum, 1.0f, 0.5f, 0.56f, 0.14f}},
        {"harmonica", {nullptr, harmonica, 2.2f, 0.5f, 0.3f, 0.16f}},
        {"harp", {nullptr, harp, 0.8f, 0.52f, 0.62f, 0.1f}},
        {"mandolin", {nullptr, mandolin, 0.55f, 0.5f, 0.72f, 0.1f}},
        {"maracas", {"🪇", nullptr, 0, 0.3f, 0.3f, 0.13f}},
        {"piano", {nullptr, piano, 1.15f, 0.5f, 0.3f, 0.11f}},
        {"tambourine", {nullptr, tambourine, 1.0f, 0.5f, 0.5f, 0.16f}},
        {"triangle", {nullptr, triangle, 1.0f, 0.5f, 0.9f, 0.07f, 0.6f, 0.75f, 0.3f}},
        {"violin", {"🎻", nullptr, 0, 0.3f, 0.66f, 0.12f}},
        {"xylophone", {nullptr, xylophone, 1.6f, 0.5f, 0.84f, 0.12f, 0.6f, 0.78f, 0.02f}},
        {"french horn", {nullptr, frenchHorn, 1.05f, 0.45f, 0.84f, 0.11f}},
        {"bongo", {nullptr, bongos, 1.5f, 0.27f, 0.68f, 0.1f}},
        {"saxophone", {"🎷", nullptr, 0, 0.35f, 0.72f, 0.13f}},
        {"trumpet", {"🎺", nullptr, 0, 0.3f, 0.7f, 0.12f}},
    };
    return table;
}

}  // namespace

// An unknown name, or a glyph that yields no picture, returns the art with its default values
// before anything is filled in. Otherwise the picture comes first, since the tool is sized from
// it.
InstrumentArt instrumentArt(const std::string& name, int maxWidth, int maxHeight) {
    InstrumentArt art;
    auto it = recipes().find(name);
    if (it == recipes().end()) return art;
    const Recipe& r = it->second;
    if (r.glyph) {
        Image probe = emoji(r.glyph, 100);
        if (probe.empty()) return art;
        // Past about twice the font's 109 px strike a larger copy only blurs.
        float shrink = std::min(1.0f, 260.0f / std::max(maxWidth, maxHeight));
        // Limits of 400 x 520 give a factor of 260 / 520 = 0.5 and a picture fitted into 200 x
        // 260. A glyph picture can thus be much smaller than the limits, so its scale must be
        // taken from its real size.
        int w = static_cast<int>(maxWidth * shrink), h = static_cast<int>(maxHeight * shrink);
        art.picture = fittedInto(emoji(r.glyph, std::max(w, h)), w, h);
    } else {
        // The tighter limit decides. With an aspect of 1.5, 300 x 400 gives a height of 200 from
        // the width, and 600 x 200 gives 200 from the height; both pictures are 300 x 200.
        int h = std::min(maxHeight, static_cast<int>(maxWidth / r.aspect));
        art.picture = Image(static_cast<int>(h * r.aspect), h);
        // The picture must already have its final size, because the drawing takes all its measures
        // from it through the Pen.
        r.drawing(Pen{art.picture});
    }
    art.eyeX = r.eyeX, art.eyeY = r.eyeY, art.eyeSize = r.eyeSize;
    if (r.toolLength > 0) {
        // Measured on the finished picture, not on maxHeight, so the tool keeps its proportion
        // after shrinking or fitting: a picture 300 px high with a length of 0.6 gets a tool of
        // 180 px.
        int h = static_cast<int>(art.picture.height() * r.toolLength);
        // The triangle's beater is a plain steel rod, its head hardly thicker than the stick (0.03
        // against 0.025). Any other entry with a tool length gets the wooden mallet with the red
        // head.
        art.tool = name == "triangle" ? beater(h, hex(0x8d99a6), hex(0x8d99a6), 0.03f)
                                      : beater(h, hex(0x8d5524), hex(0xe63946), 0.12f);
        art.toolX = r.toolX, art.toolY = r.toolY;
    }
    return art;
}

}  // namespace skeletons
