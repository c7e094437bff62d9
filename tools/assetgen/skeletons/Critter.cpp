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

// Height of the hips above the ground in u. A furry leg reaches 30.5u below its hip, so the paw
// ends about at ground level; change this and the leg drawings together.
constexpr float kLegTop = 30;

// Lit from the upper front, a shade darker below and behind, as the head
// pictures are.
Paint shaded(const Canvas& c, Colour colour, float x0, float y0, float x1, float y1) {
    return Paint::linear(c.p(x1, y1), assetgen::lighter(colour, 0.2f), c.p(x0, y0), assetgen::darker(colour, 0.14f));
}

// A leg hanging from its hip; `far` legs are drawn darker, behind the body.
// A hopper's hind legs are a big haunch with a long foot, its front legs short.
void drawLeg(Rig& rig, const CritterLook& look, const std::string& name, bool far, float u, float ppu) {
    Canvas c(-9 * u, -33 * u, 13 * u, 8 * u, ppu);
    Colour leg = far ? assetgen::darker(look.legs, 0.18f) : look.legs;
    Colour foot = far ? assetgen::darker(look.feet, 0.18f) : look.feet;
    bool hind = name == "legBL" || name == "legBR";
    if (look.bird) {
        c.inked(c.capsule(0, 2 * u, 0, -24 * u, 1.4f * u), leg, ink(leg), 2);
        for (float dx : {-4.5f, 0.0f, 4.5f})
            c.inked(c.capsule(0, -25 * u, dx * u, -28.5f * u, 1.1f * u), foot, ink(foot), 2);
    } else if (look.hopper && hind) {
        auto haunch = c.ellipse(0.5f * u, -8 * u, 8.5f * u, 11 * u);
        c.inked(haunch.united(limb(c, -1 * u, -14 * u, 4 * u, -2 * u, -26 * u, 3 * u)),
                shaded(c, leg, -8 * u, -28 * u, 8 * u, 3 * u), ink(leg));
        c.inked(c.ellipse(3 * u, -28 * u, 8.5f * u, 2.8f * u), shaded(c, foot, -6 * u, -31 * u, 11 * u, -25 * u),
                ink(foot));
    } else {
        float top = look.hopper ? -1 : 4, reach = look.hopper ? -26 : -25;
        c.inked(limb(c, 0, top * u, look.hopper ? 2.8f * u : 4.8f * u, 0, reach * u, look.hopper ? 2.3f * u : 3.3f * u),
                shaded(c, leg, -4 * u, reach * u, 4 * u, top * u), ink(leg));
        if (look.hooves) {
            // A hoof: a dark block a little wider than the leg, flat below.
            c.inked(
                c.polygon(
                    {{-3.6f * u, -24.5f * u}, {3.6f * u, -24.5f * u}, {4.4f * u, -30.5f * u}, {-4.4f * u, -30.5f * u}}),
                shaded(c, foot, -4 * u, -30 * u, 4 * u, -24 * u), ink(foot));
        } else {
            // A paw: round and a little forward.
            c.inked(c.ellipse(1.2f * u, -27.5f * u, 4.4f * u, 3 * u), shaded(c, foot, -3 * u, -30 * u, 5 * u, -25 * u),
                    ink(foot));
        }
    }
    rig.skeleton.addSlot(name, name);
    c.attach(rig.skeleton, name, name, 0, 0);
}

void drawBody(Rig& rig, const CritterLook& look, float u, float ppu) {
    float rx = look.bird ? 19 : look.hopper ? 20 : 27, ry = look.bird ? 17 : look.hopper ? 16.5f : 14.5f;
    float cy = look.bird ? 15 : look.hopper ? 12 : 9;
    Canvas c(-rx * u - 8 * u, -12 * u, rx * u + 16 * u, cy * u + ry * u + 26 * u, ppu);
    // A chest at the front, a rump behind, a dip of the back between: one
    // body rather than an egg. Birds and hoppers stay round.
    auto body = c.ellipse(0, cy * u, rx * u, ry * u);
    if (!look.bird && !look.hopper) {
        body = c.ellipse(-1 * u, cy * u, rx * 0.96f * u, ry * 0.92f * u)
                   .united(c.ellipse(rx * 0.42f * u, (cy + 1) * u, rx * 0.5f * u, ry * u))
                   .united(c.ellipse(-rx * 0.5f * u, (cy + 0.5f) * u, rx * 0.48f * u, ry * 0.98f * u));
    }
    using Coat = CritterLook::Coat;
    if (look.coat == Coat::Fluffy) {
        auto puff = body;
        for (int i = 0; i < 14; ++i) {
            float a = i * 6.2832f / 14;
            puff = puff.united(c.circle(std::cos(a) * rx * u * 0.92f, cy * u + std::sin(a) * ry * u * 0.9f, 5.5f * u));
        }
        body = puff;
    }
    // The neck rises from the chest to under the head, so head and body are
    // one animal in every tilt of the head.
    if (!look.bird) {
        float fx = rx * 0.62f;
        auto neck = c.polygon({{(fx - 9) * u, (cy + ry * 0.5f) * u},
                               {(fx + 5) * u, (cy + ry * 0.1f) * u},
                               {(fx + 10) * u, (cy + ry + 11) * u},
                               {(fx - 2) * u, (cy + ry + 15) * u}})
                        .united(c.circle((fx + 4) * u, (cy + ry + 12) * u, 6 * u));
        body = body.united(neck);
    }
    c.inked(body,
            Paint::radial(c.p(rx * 0.3f * u, (cy + ry * 0.6f) * u), c.len(rx * 1.3f * u),
                          assetgen::lighter(look.body, 0.18f), assetgen::darker(look.body, 0.1f)),
            ink(look.body));
    c.fill(c.ellipse(2 * u, (cy - ry * 0.45f) * u, rx * 0.62f * u, ry * 0.42f * u).intersected(body), look.belly);
    // Markings stay inside the body: each is clipped to it.
    if (look.coat == Coat::Stripes) {
        for (int i = -4; i <= 5; ++i) {
            float x = i * 6.2f * u;
            c.fill(c.polygon({{x - 1.6f * u, (cy + ry + 14) * u},
                              {x + 2.2f * u, (cy + ry + 14) * u},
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
    Canvas c(-22 * u, -12 * u, 6 * u, 22 * u, ppu);
    Colour tail = look.tail;
    using T = CritterLook::Tail;
    if (look.bird) {
        for (int i = 0; i < 3; ++i) {
            float a = (110 + i * 22) * 3.14159f / 180;
            c.inked(c.ellipse(std::cos(a) * 9 * u, std::sin(a) * 9 * u, 4 * u, 7.5f * u), tail, ink(tail));
        }
    } else {
        switch (look.tailKind) {
            case T::Whip:  // a cat's or a mouse's: long, tapering, curving up
                c.inked(limb(c, 0, 0, 2.4f * u, -9 * u, 6 * u, 1.9f * u)
                            .united(limb(c, -9 * u, 6 * u, 1.9f * u, -12 * u, 15 * u, 1.3f * u)),
                        shaded(c, tail, -13 * u, 0, 0, 15 * u), ink(tail));
                break;
            case T::Tuft:  // a cow's, a donkey's, a lion's: a rope ending in a dark tuft
                c.inked(limb(c, 0, 0, 1.5f * u, -8 * u, -10 * u, 1.1f * u), look.body, ink(look.body));
                c.inked(c.ellipse(-9.5f * u, -13 * u, 2.8f * u, 4.2f * u), tail, ink(tail));
                break;
            case T::Hair:  // a horse's: a long fall of hair
                c.inked(c.polygon({{1 * u, 2 * u}, {-4 * u, 3 * u}, {-12 * u, -9 * u}, {-9 * u, -11 * u}})
                            .united(c.ellipse(-9 * u, -6 * u, 4 * u, 6.5f * u)),
                        shaded(c, tail, -13 * u, -12 * u, 0, 2 * u), ink(tail));
                break;
            case T::Curl:  // a pig's: a little corkscrew
                c.inked(c.ring(-4 * u, 3 * u, 3 * u, 1.2f * u).united(c.capsule(0, 0, -2 * u, 1 * u, 0.6f * u)), tail,
                        ink(tail));
                break;
            case T::Pom:  // a rabbit's: a white puff
                c.inked(c.circle(-1.5f * u, 2 * u, 4.6f * u), shaded(c, tail, -6 * u, -2 * u, 3 * u, 6 * u), ink(tail));
                break;
            case T::Wag:  // a dog's: short and raised
                c.inked(limb(c, 0, 0, 2.4f * u, -6 * u, 9 * u, 1.6f * u), shaded(c, tail, -7 * u, 0, 0, 9 * u),
                        ink(tail));
                break;
        }
    }
    rig.skeleton.addSlot("tail", "tail");
    c.attach(rig.skeleton, "tail", "tail", 0, 0);
}

// The head picture with the outline the drawn parts have.
Image inkedHead(const Image& head, Colour line) {
    if (head.empty()) return head;
    int rim = 3;
    return assetgen::outlined(head.padded(head.width() + 2 * rim + 2, head.height() + 2 * rim + 2),
                              static_cast<float>(rim), line);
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
    float bodyR = look.bird ? 19 : look.hopper ? 20 : 27;
    s.addBone("tail", "body", -bodyR * 0.95f * u, (look.bird ? 19 : 14) * u);
    s.addBone("head", "body", (look.bird ? 12 : 19) * u, (look.bird ? 26 : 16) * u);
    if (look.bird) {
        s.addBone("legL", "body", -3 * u, 2 * u);
        s.addBone("legR", "body", 4 * u, 2 * u);
        s.addBone("wingL", "body", -3 * u, 17 * u);
    } else {
        s.addBone("legBL", "body", -17 * u, 0);
        s.addBone("legFL", "body", (look.hopper ? 10 : 16) * u, 0);
        s.addBone("legBR", "body", -13 * u, 0);
        s.addBone("legFR", "body", (look.hopper ? 14 : 20) * u, 0);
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
    Image bare = emojiPicture(head, headH, ppu);
    float upp = headH / std::max(1, bare.height());
    Image face = inkedHead(bare, ink(look.body));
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
