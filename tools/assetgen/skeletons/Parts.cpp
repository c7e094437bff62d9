// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Parts.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/skeletons/Builders.h"

namespace skeletons {

// Puts hidden lid pictures over a rig's eyes and renders a head's glyph as a picture. Eye
// positions arrive in pixels from the picture's top left corner and leave as bone units around
// (cx, cy). A head without a glyph, or one whose probe comes back empty, yields an empty image.
void addEyelids(Rig& rig, const std::string& bone, const assetgen::Image& picture, const std::vector<Eye>& eyes,
                float unitsPerPixel, float cx, float cy) {
    for (size_t i = 0; i < eyes.size(); ++i) {
        std::string name = eyes.size() == 1 ? "eyelid" : i == 0 ? "eyelidL" : "eyelidR";
        rig.skeleton.addSlot(name, bone);
        float x = cx + (eyes[i].x - picture.width() / 2.0f) * unitsPerPixel;
        // Pixel y runs down and bone y runs up: with a picture 200 px high at 0.5 units a pixel,
        // an eye at y 60 lands 20 above cy.
        float y = cy + (picture.height() / 2.0f - eyes[i].y) * unitsPerPixel;
        rig.skeleton.addRegion(name, name, eyelid(picture, eyes[i]), x, y, unitsPerPixel);
        // Must follow addRegion, which makes the lid the setup attachment of the still empty slot.
        rig.skeleton.slot(name)->attachment.clear();  // open until a blink
        rig.eyelids.push_back(name);
    }
}

assetgen::Image emojiPicture(const Head& head, float height, float ppu) {
    if (!head.glyph) return {};
    assetgen::Image probe = assetgen::emoji(head.glyph, 100);
    if (probe.empty()) return {};
    // The font has one 109 px strike; past twice that a bigger texture only
    // holds a blurrier copy.
    float px = std::min(height * ppu, 240.0f);
    // Turns the wanted height into the longer side: a 100 x 50 probe with px 120 gives 240.
    int longer = static_cast<int>(std::lround(px * std::max(probe.width(), probe.height()) / probe.height()));
    assetgen::Image picture = assetgen::emoji(head.glyph, std::max(longer, 8));
    if (head.mirror) picture = assetgen::mirrored(picture);
    if (head.grey) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                assetgen::Pixel& p = picture.at(x, y);
                float l = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
                // A warm grey keeps a donkey from looking like a statue.
                p = {l * 0.95f, l * 0.92f, l * 0.9f, p.a};
            }
        }
    }
    return picture;
}

}  // namespace skeletons
