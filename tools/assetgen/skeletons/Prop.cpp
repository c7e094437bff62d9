// SPDX-License-Identifier: GPL-3.0-or-later
// Single pictures that move as a whole, optionally with eyes that blink,
// wings that flap or a beater that swings.
#include <cmath>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/skeletons/Builders.h"
#include "tools/assetgen/skeletons/Parts.h"

namespace skeletons {

using assetgen::Image;

Rig buildProp(PropLook look) {
    Rig rig;
    Skeleton& s = rig.skeleton;
    float upp = look.unitsPerPixel;
    float w = look.picture.width() * upp, h = look.picture.height() * upp;
    rig.height = h;
    s.addBone("root", "").scaleX = look.widen ? assetgen::kWideStretch : 1;
    // The base stands at the picture's bottom edge, so squashes keep it on
    // the ground.
    float baseY = look.hasCentre ? look.centreY - h / 2 : 0;
    s.addBone("base", "root", 0, baseY);
    s.addBone("body", "base");
    std::vector<Eye> eyes;
    if (look.paintEyes) {
        eyes = paintEyes(look.picture, look.eyeX, look.eyeY, look.eyeSize);
    } else if (look.eyeArea.x1 > look.eyeArea.x0) {
        eyes = findEyes(look.picture, look.eyeArea, look.eyes);
    }
    // Wings flap from their roots behind and in front of the picture's middle.
    auto addWing = [&](const std::string& name, assetgen::Colour colour) {
        Canvas c(-w * 0.3f, -h * 0.12f, w * 0.02f, h * 0.12f, 1 / upp);
        c.inked(c.ellipse(-w * 0.14f, 0, w * 0.14f, h * 0.09f), colour, ink(look.wingColour));
        s.addSlot(name, name);
        c.attach(s, name, name, 0, 0);
    };
    if (look.wings) {
        s.addBone("wingL", "body", -w * 0.02f, h * 0.58f);
        s.addBone("wingR", "body", w * 0.06f, h * 0.6f);
        addWing("wingR", assetgen::darker(look.wingColour, 0.15f));
    }
    s.addSlot("body", "body");
    s.addRegion("body", "body", look.picture, 0, h / 2, upp);
    if (look.wings) addWing("wingL", look.wingColour);
    if (!look.tool.empty()) {
        float tx = (look.toolX - 0.5f) * w, ty = (1 - look.toolY) * h;
        s.addBone("tool", "body", tx, ty);
        s.addSlot("tool", "tool");
        // The tool hangs from its pivot at the top of its picture.
        s.addRegion("tool", "tool", look.tool, 0, -look.tool.height() * upp / 2, upp);
    }
    addEyelids(rig, "body", look.picture, eyes, upp, 0, h / 2);
    return rig;
}

}  // namespace skeletons
