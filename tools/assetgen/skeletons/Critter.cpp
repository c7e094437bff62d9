// SPDX-License-Identifier: GPL-3.0-or-later
// Animals seen from the side: an emoji face on a drawn body. Sizes are in
// hundredths of the height (u); x grows towards the front, so one drawing
// serves both facings.
#include <cmath>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/skeletons/Builders.h"
#include "tools/assetgen/skeletons/Parts.h"

namespace skeletons {

using assetgen::Colour;
using assetgen::Image;
using assetgen::Paint;

namespace {

constexpr float kLegTop = 30;

// A leg hanging from its hip; `far` legs are drawn darker, behind the body.
void drawLeg(Rig& rig, const CritterLook& look, const std::string& name, bool far, float u, float ppu) {
    Canvas c(-6 * u, -33 * u, 6 * u, 6 * u, ppu);
    Colour leg = far ? assetgen::darker(look.legs, 0.18f) : look.legs;
    Colour foot = far ? assetgen::darker(look.feet, 0.18f) : look.feet;
    if (look.bird) {
        c.inked(c.capsule(0, 2 * u, 0, -24 * u, 1.4f * u), leg, ink(leg), 2);
        for (float dx : {-4.5f, 0.0f, 4.5f})
            c.inked(c.capsule(0, -25 * u, dx * u, -28.5f * u, 1.1f * u), foot, ink(foot), 2);
    } else {
        c.inked(c.capsule(0, 4 * u, 0, -26 * u, 4.3f * u), leg, ink(leg));
        c.inked(c.box(-4.6f * u, -30.5f * u, 4.6f * u, -25 * u, 2 * u), foot, ink(foot));
    }
    rig.skeleton.addSlot(name, name);
    c.attach(rig.skeleton, name, name, 0, 0);
}

void drawBody(Rig& rig, const CritterLook& look, float u, float ppu) {
    float rx = look.bird ? 19 : 27, ry = look.bird ? 17 : 14.5f, cy = look.bird ? 15 : 9;
    Canvas c(-rx * u - 8 * u, -12 * u, rx * u + 8 * u, cy * u + ry * u + 8 * u, ppu);
    auto body = c.ellipse(0, cy * u, rx * u, ry * u);
    using Coat = CritterLook::Coat;
    if (look.coat == Coat::Fluffy) {
        auto puff = body;
        for (int i = 0; i < 14; ++i) {
            float a = i * 6.2832f / 14;
            puff = puff.united(c.circle(std::cos(a) * rx * u * 0.92f, cy * u + std::sin(a) * ry * u * 0.9f, 5.5f * u));
        }
        body = puff;
    }
    c.inked(body,
            Paint::linear(c.p(0, (cy + ry) * u), assetgen::lighter(look.body, 0.15f), c.p(0, (cy - ry) * u),
                          assetgen::darker(look.body, 0.08f)),
            ink(look.body));
    c.fill(c.ellipse(2 * u, (cy - ry * 0.45f) * u, rx * 0.62f * u, ry * 0.42f * u), look.belly);
    // Markings stay inside the body: each is clipped to it.
    if (look.coat == Coat::Stripes) {
        for (int i = -4; i <= 4; ++i) {
            float x = i * 6.2f * u;
            c.fill(c.polygon({{x - 1.6f * u, (cy + ry + 2) * u},
                              {x + 2.2f * u, (cy + ry + 2) * u},
                              {x + 0.6f * u, (cy - 2) * u},
                              {x - 1.4f * u, (cy - 2) * u}})
                       .intersected(body),
                   look.marks);
        }
    } else if (look.coat == Coat::Patches) {
        c.fill(c.ellipse(-12 * u, (cy + 5) * u, 8 * u, 6 * u).intersected(body), look.marks);
        c.fill(c.ellipse(9 * u, (cy + 8) * u, 6 * u, 4.5f * u).intersected(body), look.marks);
    } else if (look.coat == Coat::Spots) {
        for (int i = 0; i < 9; ++i) {
            float x = (-20 + (i * 37 % 41)) * u, y = (cy - 6 + (i * 23 % 15)) * u;
            c.fill(c.ring(x, y, 2.2f * u, 1 * u).intersected(body), look.marks);
        }
    }
    if (look.bird) {  // the wing sits on the body, on a bone of its own
        Canvas w(-14 * u, -9 * u, 12 * u, 9 * u, ppu);
        auto wing = w.ellipse(-1 * u, 0, 11 * u, 6.5f * u);
        w.inked(wing, assetgen::darker(look.body, 0.06f), ink(look.body));
        for (float y : {-2.0f, 1.5f}) w.fill(w.capsule(-9 * u, y * u, 4 * u, (y + 0.8f) * u, 0.6f * u), ink(look.body));
        rig.skeleton.addSlot("body", "body");
        c.attach(rig.skeleton, "body", "body", 0, 0);
        rig.skeleton.addSlot("wingL", "wingL");
        w.attach(rig.skeleton, "wingL", "wingL", 0, 0);
        return;
    }
    rig.skeleton.addSlot("body", "body");
    c.attach(rig.skeleton, "body", "body", 0, 0);
}

void drawTail(Rig& rig, const CritterLook& look, float u, float ppu) {
    Canvas c(-20 * u, -6 * u, 6 * u, 20 * u, ppu);
    if (look.bird) {
        for (int i = 0; i < 3; ++i) {
            float a = (110 + i * 22) * 3.14159f / 180;
            c.inked(c.ellipse(std::cos(a) * 9 * u, std::sin(a) * 9 * u, 4 * u, 7.5f * u), look.tail, ink(look.tail));
        }
    } else {
        c.inked(c.capsule(0, 0, -10 * u, 8 * u, 1.8f * u).united(c.capsule(-10 * u, 8 * u, -13 * u, 14 * u, 1.8f * u)),
                look.tail, ink(look.tail));
        c.inked(c.ellipse(-13.5f * u, 15 * u, 3 * u, 3.6f * u), look.tail, ink(look.tail));
    }
    rig.skeleton.addSlot("tail", "tail");
    c.attach(rig.skeleton, "tail", "tail", 0, 0);
}

}  // namespace

Rig buildCritter(const CritterLook& look, float height, float ppu) {
    Rig rig;
    rig.height = height;
    float u = height / 100;
    float f = look.facing < 0 ? -1.0f : 1.0f;
    Skeleton& s = rig.skeleton;
    // Drawn facing +x; a left-facing animal is the same drawing mirrored by
    // the base bone, so every motion is written once.
    s.addBone("root", "").scaleX = assetgen::kWideStretch;
    s.addBone("base", "root").scaleX = f;
    s.addBone("body", "base", 0, kLegTop * u);
    float bodyR = look.bird ? 19 : 27;
    s.addBone("tail", "body", -bodyR * 0.95f * u, (look.bird ? 19 : 14) * u);
    s.addBone("head", "body", (look.bird ? 12 : 19) * u, (look.bird ? 26 : 16) * u);
    if (look.bird) {
        s.addBone("legL", "body", -3 * u, 2 * u);
        s.addBone("legR", "body", 4 * u, 2 * u);
        s.addBone("wingL", "body", -3 * u, 17 * u);
    } else {
        s.addBone("legBL", "body", -17 * u, 0);
        s.addBone("legFL", "body", 16 * u, 0);
        s.addBone("legBR", "body", -13 * u, 0);
        s.addBone("legFR", "body", 20 * u, 0);
    }

    drawTail(rig, look, u, ppu);
    if (look.bird) {
        drawLeg(rig, look, "legR", true, u, ppu);
    } else {
        drawLeg(rig, look, "legBR", true, u, ppu);
        drawLeg(rig, look, "legFR", true, u, ppu);
    }
    drawBody(rig, look, u, ppu);
    if (look.bird) {
        drawLeg(rig, look, "legL", false, u, ppu);
    } else {
        drawLeg(rig, look, "legBL", false, u, ppu);
        drawLeg(rig, look, "legFL", false, u, ppu);
    }

    float headH = (look.bird ? 40 : 46) * look.headSize * u;
    Head head = look.head;
    // The glyph is drawn facing +x like the body; the base bone turns both.
    Image face = emojiPicture(head, headH, ppu);
    float upp = headH / face.height();
    float cx = 6 * u, cy = headH * 0.42f;
    if (look.longEars) {
        Canvas ears(-2 * u, cy, 22 * u, cy + headH * 0.9f, ppu);
        for (float dx : {4.0f, 12.0f}) {
            ears.inked(ears.ellipse(dx * u, cy + headH * 0.5f, 3.4f * u, headH * 0.3f), look.body, ink(look.body));
            ears.fill(ears.ellipse(dx * u, cy + headH * 0.5f, 1.7f * u, headH * 0.22f), assetgen::hex(0x5b4a44));
        }
        s.addSlot("ears", "head");
        ears.attach(s, "ears", "ears", 0, 0);
    }
    s.addSlot("head", "head");
    s.addRegion("head", "head", face, cx, cy, upp);
    addEyelids(rig, "head", face, findEyes(face, head.eyeArea, head.eyes), upp, cx, cy);
    return rig;
}

}  // namespace skeletons
