// SPDX-License-Identifier: GPL-3.0-or-later
// Upright characters. Proportions are in hundredths of the height (u), fitted
// so that the boy of the body-part activity has his head, eyes, ears, body,
// hands and legs where that scene's arrows point: a large emoji head (22 %),
// a narrow trunk, arms hanging a little outwards.
#include <cmath>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/skeletons/Builders.h"
#include "tools/assetgen/skeletons/Parts.h"

namespace skeletons {

using assetgen::Colour;
using assetgen::Image;
using assetgen::Paint;

namespace {

// Heights are measured from the ground, whereas the drawing functions work relative to their bone;
// hence the subtractions of kHip and kNeck in buildFigure. kTrunk is half the trunk's width.
constexpr float kHip = 35, kNeck = 71, kHeadCentre = 83.2f, kHeadHeight = 21.9f, kTrunk = 5.3f;
constexpr float kLegX = 3.2f, kLegLength = 29, kShoulderX = 5, kShoulderY = 67.6f, kArmLength = 21;
constexpr float kArmSpread = 24.8f;  // degrees outwards from hanging straight down

// The shading every part shares with the head pictures: lit from the upper
// left, a shade darker to the lower right, under one outline colour.
Paint shaded(const Canvas& c, Colour colour, float x0, float y0, float x1, float y1) {
    return Paint::linear(c.p(x0, y1), assetgen::lighter(colour, 0.22f), c.p(x1, y0), assetgen::darker(colour, 0.14f));
}

void drawLeg(Rig& rig, const FigureLook& look, const char* side, float dir, float u, float ppu) {
    Canvas c(-8 * u, -37 * u, 8 * u, 4 * u, ppu);
    using O = FigureLook::Outfit;
    Colour skin = look.skin, bottom = look.outfit == O::Fur ? look.top : look.bottom;
    if (look.outfit == O::Fur) {
        // A furry leg: a thick thigh narrowing to the ankle, a broad paw.
        c.inked(limb(c, 0, 1 * u, 4.2f * u, 0, -kLegLength * u, 3 * u),
                shaded(c, bottom, -4 * u, -30 * u, 4 * u, 2 * u), ink(bottom));
        Colour paw = look.shoes;
        c.inked(c.ellipse(dir * 1.2f * u, -32 * u, 4.6f * u, 2.9f * u), shaded(c, paw, -4 * u, -35 * u, 4 * u, -29 * u),
                ink(paw));
    } else {
        if (look.outfit == O::Trousers) {
            c.inked(limb(c, 0, 1 * u, 3.5f * u, 0, -kLegLength * u, 3 * u),
                    shaded(c, bottom, -3 * u, -30 * u, 3 * u, 2 * u), ink(bottom));
        } else {
            c.inked(limb(c, 0, -6 * u, 2.7f * u, 0, -kLegLength * u, 2.4f * u),
                    shaded(c, skin, -3 * u, -30 * u, 3 * u, -6 * u), ink(skin));
            if (look.outfit == O::Shorts)
                c.inked(limb(c, 0, 1 * u, 3.8f * u, 0, -11 * u, 3.5f * u),
                        shaded(c, bottom, -4 * u, -12 * u, 4 * u, 2 * u), ink(bottom));
        }
        Colour shoe = look.shoes;
        c.inked(c.ellipse(dir * 1.2f * u, -32.5f * u, 4.2f * u, 2.6f * u),
                Paint::linear(c.p(0, -30 * u), assetgen::lighter(shoe, 0.25f), c.p(0, -35 * u), shoe), ink(shoe));
    }
    rig.skeleton.addSlot(side, side);
    c.attach(rig.skeleton, side, side, 0, 0);
}

void drawBody(Rig& rig, const FigureLook& look, float u, float ppu) {
    Canvas c(-16 * u, -13 * u, 16 * u, 42 * u, ppu);
    Colour top = look.top;
    Paint shade = shaded(c, top, -9 * u, -8 * u, 9 * u, 38 * u);
    using O = FigureLook::Outfit;
    if (look.outfit == O::Dress) {
        // A bodice with shoulders, flaring into a skirt.
        auto dress = c.polygon({{-11 * u, -9 * u},
                                {11 * u, -9 * u},
                                {6 * u, 14 * u},
                                {7.2f * u, 32 * u},
                                {-7.2f * u, 32 * u},
                                {-6 * u, 14 * u}})
                         .united(c.ellipse(0, 32.5f * u, 7.4f * u, 4.2f * u))
                         .united(c.ellipse(0, -8.5f * u, 11 * u, 2.4f * u));
        c.inked(dress, shade, ink(top));
        c.fill(c.box(-10.4f * u, -7.8f * u, 10.4f * u, -5.8f * u, 0.9f * u), assetgen::lighter(top, 0.45f));
        c.fill(c.box(-5.6f * u, 12.5f * u, 5.6f * u, 14.6f * u, 0.9f * u), assetgen::darker(top, 0.2f));
    } else if (look.outfit == O::Fur) {
        // A round chest over a rounder tummy: one pear-shaped body.
        auto fur = c.ellipse(0, 22 * u, 8.2f * u, 15.5f * u).united(c.ellipse(0, 9 * u, 9.6f * u, 11 * u));
        c.inked(fur,
                Paint::radial(c.p(-3 * u, 24 * u), c.len(20 * u), assetgen::lighter(top, 0.2f),
                              assetgen::darker(top, 0.12f)),
                ink(top));
        c.fill(c.ellipse(0.6f * u, 13 * u, 5.6f * u, 12.5f * u), shaded(c, look.bottom, -5 * u, 1 * u, 6 * u, 25 * u));
        if (look.marks.a > 0) {
            for (float y : {4.0f, 11.0f, 18.0f, 25.0f, 32.0f}) {
                for (float side : {-1.0f, 1.0f}) {
                    c.fill(c.capsule(side * 10 * u, y * u, side * 4.5f * u, (y + 2.5f) * u, 1.3f * u).intersected(fur),
                           look.marks);
                }
            }
        }
    } else {
        // A shirt with shoulders and a waist, and its collar under the chin.
        auto shirt = c.polygon({{-6.4f * u, -1.5f * u}, {6.4f * u, -1.5f * u}, {7.6f * u, 33 * u}, {-7.6f * u, 33 * u}})
                         .united(c.capsule(-5.6f * u, 33.5f * u, 5.6f * u, 33.5f * u, 3 * u));
        c.inked(shirt, shade, ink(top));
        Colour belt = look.belt.a > 0 ? look.belt : look.bottom;
        c.fill(c.box(-6.5f * u, -1.5f * u, 6.5f * u, 2.5f * u, 1.5f * u).intersected(shirt), belt);
        c.fill(c.polygon({{-3 * u, 37 * u}, {3 * u, 37 * u}, {0, 32.5f * u}}), assetgen::darker(top, 0.18f));
    }
    if (look.outfit != O::Fur) c.inked(c.ellipse(0, 36 * u, 3 * u, 2.6f * u), look.skin, ink(look.skin));  // neck
    if (look.emblem) c.picture(assetgen::emoji(look.emblem, static_cast<int>(c.len(7 * u))), 0, 18 * u, 6 * u);
    rig.skeleton.addSlot("body", "body");
    c.attach(rig.skeleton, "body", "body", 0, 0);
}

void drawArm(Rig& rig, const FigureLook& look, const char* side, float u, float ppu) {
    Canvas c(-6 * u, -26 * u, 6 * u, 5 * u, ppu);
    Colour skin = look.skin, sleeve = look.top;
    if (look.outfit == FigureLook::Outfit::Fur) {
        // A furry arm ending in a paw of the paws' colour.
        c.inked(limb(c, 0, 1 * u, 3.4f * u, 0, -18 * u, 2.5f * u), shaded(c, sleeve, -3 * u, -18 * u, 3 * u, 1 * u),
                ink(sleeve));
        c.inked(c.circle(0, -kArmLength * u, 3.3f * u), shaded(c, look.shoes, -3 * u, -24 * u, 3 * u, -18 * u),
                ink(look.shoes));
    } else {
        c.inked(limb(c, 0, -8 * u, 2.4f * u, 0, -18 * u, 2.1f * u), shaded(c, skin, -2 * u, -19 * u, 2 * u, -8 * u),
                ink(skin));
        c.inked(c.circle(0, -kArmLength * u, 3 * u), shaded(c, skin, -3 * u, -24 * u, 3 * u, -18 * u), ink(skin));
        c.inked(limb(c, 0, 1 * u, 3.3f * u, 0, -9 * u, 2.9f * u), shaded(c, sleeve, -3 * u, -10 * u, 3 * u, 1 * u),
                ink(sleeve));
    }
    rig.skeleton.addSlot(side, side);
    c.attach(rig.skeleton, side, side, 0, 0);
}

void drawTail(Rig& rig, const FigureLook& look, float u, float ppu) {
    Canvas c(-3 * u, -6 * u, 24 * u, 26 * u, ppu);
    Colour fur = look.top;
    using T = FigureLook::Tail;
    switch (look.tail) {
        case T::Brush: {  // a fox's: full, curving up, a white tip
            auto brush = c.ellipse(9 * u, 7 * u, 9.5f * u, 4.8f * u)
                             .united(c.ellipse(15 * u, 14 * u, 5.6f * u, 7.5f * u))
                             .united(c.capsule(1 * u, 0, 8 * u, 5 * u, 2.6f * u));
            c.inked(brush, shaded(c, fur, 0, 0, 20 * u, 22 * u), ink(fur));
            c.fill(c.ellipse(16.4f * u, 18 * u, 4.6f * u, 4.4f * u).intersected(brush), assetgen::hex(0xfdf6ee));
            break;
        }
        case T::Stub:  // a bear's: a round tuft at the back
            c.inked(c.circle(3.6f * u, 2 * u, 4.2f * u), shaded(c, fur, 0, -2 * u, 7 * u, 6 * u), ink(fur));
            c.fill(c.circle(3 * u, 2.8f * u, 2 * u), assetgen::lighter(fur, 0.25f));
            break;
        case T::Curl: {  // a monkey's: long and thin, curled at the end
            auto curl = c.capsule(1 * u, 0, 10 * u, 6 * u, 1.5f * u)
                            .united(c.capsule(10 * u, 6 * u, 14 * u, 15 * u, 1.5f * u))
                            .united(c.ring(10.5f * u, 17 * u, 3.6f * u, 1.5f * u));
            c.inked(curl, fur, ink(fur));
            break;
        }
        case T::Tuft:  // a zebra's or a donkey's: a thin tail with a dark tuft
            c.inked(c.capsule(1 * u, 0, 9 * u, 9 * u, 1.2f * u), fur, ink(fur));
            c.inked(c.ellipse(10.5f * u, 12 * u, 2.6f * u, 4.4f * u), look.marks.a > 0 ? look.marks : look.shoes,
                    ink(look.shoes));
            break;
        case T::Wag:  // a dog's: short, raised, a lighter tip
            c.inked(limb(c, 1 * u, 0, 2.2f * u, 8 * u, 9 * u, 1.7f * u), fur, ink(fur));
            c.fill(c.circle(8 * u, 9 * u, 1.6f * u), look.bottom);
            break;
        case T::None:
            return;
    }
    rig.skeleton.addSlot("tail", "tail");
    c.attach(rig.skeleton, "tail", "tail", 0, 0);
}

// The head picture with the outline every drawn part has, so head and body
// read as one figure.
Image inkedHead(const Image& head, Colour line) {
    if (head.empty()) return head;
    int rim = 3;
    return assetgen::outlined(head.padded(head.width() + 2 * rim + 2, head.height() + 2 * rim + 2),
                              static_cast<float>(rim), line);
}

}  // namespace

float figureHeadCentre(const FigureLook& look) {
    // A larger head grows upwards from the chin and, by two fifths of what
    // it gains, down into the collar or the fur, so no pose opens a gap
    // under the chin.
    float gain = kHeadHeight * (look.headScale - 1);
    return kHeadCentre + gain / 2 - gain * 0.4f;
}

float figureHeadHeight(const FigureLook& look) { return kHeadHeight * look.headScale; }

Rig buildFigure(const FigureLook& look, float height, float ppu) {
    Rig rig;
    rig.height = height;
    float u = height / 100;
    Skeleton& s = rig.skeleton;
    s.addBone("root", "").scaleX = assetgen::kWideStretch;
    s.addBone("base", "root");
    s.addBone("hip", "base", 0, kHip * u);
    s.addBone("body", "hip");
    s.addBone("head", "body", 0, (kNeck - kHip) * u);
    s.addBone("armL", "body", -kShoulderX * u, (kShoulderY - kHip) * u).rotation = -kArmSpread;
    s.addBone("armR", "body", kShoulderX * u, (kShoulderY - kHip) * u).rotation = kArmSpread;
    s.addBone("legL", "hip", -kLegX * u, 0);
    s.addBone("legR", "hip", kLegX * u, 0);
    if (look.tail != FigureLook::Tail::None) s.addBone("tail", "body", 5 * u, 4 * u);
    if (look.prop) s.addBone("prop", "base", 0, 30 * u);

    drawTail(rig, look, u, ppu);
    drawLeg(rig, look, "legL", -1, u, ppu);
    drawLeg(rig, look, "legR", 1, u, ppu);
    drawBody(rig, look, u, ppu);
    if (look.prop) {
        Image prop = emojiPicture(Head{look.prop}, 26 * u, ppu);
        s.addSlot("prop", "prop");
        s.addRegion("prop", "prop", prop, 0, 0, 26 * u / prop.height());
        s.slot("prop")->attachment.clear();
        rig.prop = "prop";
    }
    drawArm(rig, look, "armL", u, ppu);
    drawArm(rig, look, "armR", u, ppu);

    float headH = kHeadHeight * look.headScale * u;
    Image bare = emojiPicture(look.head, headH, ppu);
    float upp = headH / std::max(1, bare.height());
    Colour line = ink(look.outfit == FigureLook::Outfit::Fur ? look.top : look.skin);
    Image head = inkedHead(bare, line);
    float cx = look.headShift * u, cy = (figureHeadCentre(look) - kNeck) * u;
    if (look.longEars) {
        Canvas ears(-12 * u, cy, 12 * u, cy + 30 * u, ppu);
        Colour fur = look.top;
        for (float side : {-1.0f, 1.0f}) {
            auto ear = ears.ellipse(side * 6 * u, cy + 17 * u, 3.6f * u, 11 * u);
            ears.inked(ear, shaded(ears, fur, side * 6 * u - 3 * u, cy + 6 * u, side * 6 * u + 3 * u, cy + 28 * u),
                       ink(fur));
            ears.fill(ears.ellipse(side * 6 * u, cy + 17 * u, 1.8f * u, 8 * u), assetgen::hex(0xf4b6c2));
        }
        s.addSlot("ears", "head");
        ears.attach(s, "ears", "ears", 0, 0);
    }
    s.addSlot("head", "head");
    s.addRegion("head", "head", head, cx, cy, upp);
    addEyelids(rig, "head", head, findEyes(head, look.head.eyeArea, look.head.eyes), upp, cx, cy);
    return rig;
}

}  // namespace skeletons
