// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 16: the shadows of the 26 animated pictures, the top bar and the
// title plate.
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/common/Silhouette.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

// Registers a darkened silhouette per letter picture, plus a bar and a plate. The silhouettes and
// the bar skip foreground() and are made at their own size, while the plate goes through panel()
// and so gets the horizontal stretch.
void addPictureShadows(Catalogue& c) {
    for (int n = 1; n <= kLetterPictureCount; ++n)
        c.picture("p1_aphabets_shadow_" + std::to_string(n) + ".png",
                  [n] { return featuredSilhouette(letterPicture(n), hex(0x2a2340, 0.9f)); });
    c.picture("panel.png", [] {
        Image img(kScreenW, 116);
        fill(img, roundRect(-5, -5, kScreenW + 10.0f, 116, 0),
             Paint::linear({0, 0}, hex(0x7048e8), {0, 116}, hex(0x5f3dc4)));
        // Discs centred at y 108 with radius 14 run past the 116 rows, so the image edge cuts
        // them.
        for (float x = 0; x < kScreenW; x += 48) fill(img, circle({x + 24, 108}, 14), hex(0x5f3dc4));
        return img;
    });
    c.picture("part_pannel.png", [] { return panel(840, 88, hex(0xfff4dc), palette::yellow, 40); });
}

}  // namespace assetgen
