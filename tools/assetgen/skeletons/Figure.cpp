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

constexpr float kHip = 35, kNeck = 71, kHeadCentre = 83.2f, kHeadHeight = 21.9f, kTrunk = 5.3f;
constexpr float kLegX = 3.2f, kLegLength = 29, kShoulderX = 5, kShoulderY = 67.6f, kArmLength = 21;
constexpr float kArmSpread = 24.8f;  // degrees outwards from hanging straight down

void drawLeg(Rig& rig, const FigureLook& look, const char* side, float dir, float u, float ppu) {
    Canvas c(-7 * u, -37 * u, 7 * u, 3 * u, ppu);
    using O = FigureLook::Outfit;
    // Furry legs are the fur's colour, ending in paws of the `shoes` colour.
    Colour skin = look.skin, bottom = look.outfit == O::Fur ? look.top : look.bottom;
    if (look.outfit == O::Trousers || look.outfit == O::Fur) {
        c.inked(c.capsule(0, 0, 0, -kLegLength * u, 2.9f * u), bottom, ink(bottom));
    } else {
        c.inked(c.capsule(0, -6 * u, 0, -kLegLength * u, 2.3f * u), skin, ink(skin));
        if (look.outfit == O::Shorts) c.inked(c.capsule(0, 0, 0, -12 * u, 3.3f * u), bottom, ink(bottom));
    }
    Colour shoe = look.shoes;
    c.inked(c.ellipse(dir * 1 * u, -32.5f * u, 3.7f * u, 2.4f * u),
            Paint::linear(c.p(0, -30 * u), assetgen::lighter(shoe, 0.25f), c.p(0, -35 * u), shoe), ink(shoe));
    rig.skeleton.addSlot(side, side);
    c.attach(rig.skeleton, side, side, 0, 0);
}

void drawBody(Rig& rig, const FigureLook& look, float u, float ppu) {
    Canvas c(-15 * u, -13 * u, 15 * u, 40 * u, ppu);
    Colour top = look.top;
    Paint shade =
        Paint::linear(c.p(-8 * u, 0), assetgen::lighter(top, 0.2f), c.p(8 * u, 0), assetgen::darker(top, 0.1f));
    using O = FigureLook::Outfit;
    if (look.outfit == O::Dress) {
        auto skirt = c.polygon({{-9 * u, -9 * u}, {9 * u, -9 * u}, {4.5f * u, 34 * u}, {-4.5f * u, 34 * u}});
        c.inked(skirt.grown(c.len(1.5f * u)), shade, ink(top));
        c.fill(c.box(-8.6f * u, -7.5f * u, 8.6f * u, -5.5f * u, 0.8f * u), assetgen::lighter(top, 0.45f));
    } else if (look.outfit == O::Fur) {
        auto fur = c.ellipse(0, 17 * u, 6.6f * u, 19 * u);
        c.inked(fur, shade, ink(top));
        c.fill(c.ellipse(0, 14 * u, 4.3f * u, 13 * u), look.bottom);
        if (look.marks.a > 0) {
            for (float y : {5.0f, 12.0f, 19.0f, 26.0f, 33.0f}) {
                for (float side : {-1.0f, 1.0f}) {
                    c.fill(c.capsule(side * 7 * u, y * u, side * 3 * u, (y + 2.5f) * u, 1.1f * u).intersected(fur),
                           look.marks);
                }
            }
        }
    } else {
        c.inked(c.box(-kTrunk * u, -1.5f * u, kTrunk * u, 36 * u, 3.5f * u), shade, ink(top));
        Colour belt = look.belt.a > 0 ? look.belt : look.bottom;
        c.fill(c.box(-kTrunk * u, -1.5f * u, kTrunk * u, 2.5f * u, 1.5f * u), belt);
    }
    if (look.outfit != O::Fur) c.fill(c.ellipse(0, 35.5f * u, 2.4f * u, 2 * u), look.skin);  // neck
    if (look.emblem) c.picture(assetgen::emoji(look.emblem, static_cast<int>(c.len(7 * u))), 0, 18 * u, 6 * u);
    rig.skeleton.addSlot("body", "body");
    c.attach(rig.skeleton, "body", "body", 0, 0);
}

void drawArm(Rig& rig, const FigureLook& look, const char* side, float u, float ppu) {
    Canvas c(-5 * u, -26 * u, 5 * u, 4 * u, ppu);
    Colour skin = look.skin, sleeve = look.top;
    c.inked(c.capsule(0, -8 * u, 0, -18 * u, 2.1f * u), skin, ink(skin));
    c.inked(c.circle(0, -kArmLength * u, 2.9f * u), skin, ink(skin));
    c.inked(c.capsule(0, 0, 0, -9 * u, 2.6f * u), sleeve, ink(sleeve));
    rig.skeleton.addSlot(side, side);
    c.attach(rig.skeleton, side, side, 0, 0);
}

void drawTail(Rig& rig, const FigureLook& look, float u, float ppu) {
    Canvas c(-2 * u, -4 * u, 22 * u, 24 * u, ppu);
    Colour fur = look.top;
    auto tail = c.capsule(2 * u, 0, 12 * u, 8 * u, 2.6f * u).united(c.capsule(12 * u, 8 * u, 16 * u, 19 * u, 3.2f * u));
    c.inked(tail, fur, ink(fur));
    c.fill(c.circle(16 * u, 19 * u, 3.2f * u), look.bottom);
    rig.skeleton.addSlot("tail", "tail");
    c.attach(rig.skeleton, "tail", "tail", 0, 0);
}

}  // namespace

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
    if (look.tail) s.addBone("tail", "body", 5 * u, 4 * u);
    if (look.prop) s.addBone("prop", "base", 0, 30 * u);

    if (look.tail) drawTail(rig, look, u, ppu);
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
    Image head = emojiPicture(look.head, headH, ppu);
    float upp = headH / head.height();
    // A larger head grows upwards from the chin.
    float cx = look.headShift * u, cy = (kHeadCentre - kNeck) * u + (headH - kHeadHeight * u) / 2;
    if (look.longEars) {
        Canvas ears(-12 * u, cy, 12 * u, cy + 30 * u, ppu);
        Colour fur = look.top;
        for (float side : {-1.0f, 1.0f}) {
            auto ear = ears.ellipse(side * 6 * u, cy + 17 * u, 3.6f * u, 11 * u);
            ears.inked(ear, fur, ink(fur));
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
