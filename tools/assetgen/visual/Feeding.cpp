// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 8: the room's curtains and table, the plate, the bread with its
// six shadow places, and the six foods in their three sizes.
#include <cmath>

#include "tools/assetgen/common/Silhouette.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// The order sets the numbering of the output files: food(n) reads entry n - 1, so the item, use,
// small and shadow pictures numbered 1 all show the first entry. The loop in addFeeding runs from
// 1 to 6 and must stay in step with the length of this list.
const char* const kFoods[] = {"🧀", "🍅", "🥒", "🍳", "🥓", "🥬"};

Image curtain() {
    return foreground(190, 768, [](Image& img) {
        float w = img.width(), h = img.height();
        Shape drape = polygon({{0, 0}, {w, 0}, {w * 0.55f, h * 0.45f}, {w * 0.75f, h}, {0, h}});
        fill(img, drape, Paint::linear({0, 0}, hex(0xd6336c), {w, 0}, hex(0xf783ac)));
        for (float x = 18; x < w * 0.8f; x += 30) fill(img, capsule({x, 0}, {x * 0.7f, h}, 3), hex(0xa61e4d, 0.45f));
        fill(img, roundRect(0, h * 0.45f, w * 0.7f, 26, 12), hex(0xfcc419));
    });
}

Image valance() {
    Image img(1300, 230);
    fill(img, roundRect(-5, -5, 1310, 80, 0), Paint::linear({0, 0}, hex(0xd6336c), {0, 80}, hex(0xa61e4d)));
    // Scallops 80 wide at a step of 80 touch without a gap. Their centres lie on the band's lower
    // edge at y = 75, so only the lower halves show as a fringe.
    for (float x = 0; x < 1300; x += 80) fill(img, circle({x + 40, 75}, 40), hex(0xa61e4d));
    fill(img, capsule({0, 120}, {1300, 120}, 2), hex(0x6d4c41));
    // Flags are 58 wide at a step of 72, which leaves gaps of 14. The last starts at 10 + 17 * 72
    // = 1234 and ends at 1292, inside the 1300 canvas.
    for (int i = 0; i < 18; ++i) {
        float x = 10 + i * 72.0f;
        fill(img, polygon({{x, 120}, {x + 58, 120}, {x + 29, 180}}), palette::set8()[i % 8]);
    }
    return img;
}

Image table() {
    Image img(kScreenW, 260);
    fill(img, roundRect(-5, 40, kScreenW + 10.0f, 230, 0),
         Paint::linear({0, 40}, hex(0xc98f52), {0, 260}, hex(0x8c5e34)));
    fill(img, roundRect(-5, 20, kScreenW + 10.0f, 40, 12),
         Paint::linear({0, 20}, hex(0xe0a96d), {0, 60}, hex(0xb77b45)));
    // A tablecloth hanging over the front edge.
    Shape cloth = roundRect(-5, 10, kScreenW + 10.0f, 120, 0);
    fill(img, cloth, palette::white);
    for (float x = 0; x < kScreenW; x += 40)
        for (float y = 10; y < 130; y += 40)
            if ((static_cast<int>(x / 40) + static_cast<int>((y - 10) / 40)) % 2 == 0)
                fill(img, roundRect(x, y, 40, 40, 0).intersected(cloth), hex(0x74c0fc, 0.7f));
    for (float x = 0; x < kScreenW; x += 40) fill(img, circle({x + 20, 130}, 20), palette::white);
    return img;
}

Image plate() {
    return foreground(470, 150, [](Image& img) {
        Point c{img.width() / 2.0f, img.height() / 2.0f};
        Shape outer = ellipse(c, img.width() / 2.0f - 6, img.height() / 2.0f - 8);
        shadow(img, outer, 0, 6, 8, palette::shade);
        fill(img, outer, Paint::linear({0, 0}, palette::white, {0, static_cast<float>(img.height())}, hex(0xdee2e6)));
        stroke(img, outer.grown(-16), 4, hex(0x74c0fc));
    });
}

// The bread is drawn at its design size: the scene places foods at fixed
// points of its own coordinates (origin bottom-left).
Image bread() {
    Image img(380, 230);
    Shape crust = roundRect(6, 20, 368, 204, 46)
                      .united(circle({100, 60}, 80))
                      .united(circle({280, 60}, 80))
                      .intersected(roundRect(0, 0, 380, 230, 0));
    shadow(img, crust, 0, 6, 8, palette::shade);
    fill(img, crust, Paint::linear({0, 0}, hex(0xd9822b), {0, 230}, hex(0xa8561b)));
    Shape crumb = crust.grown(-16);
    fill(img, crumb, Paint::radial({190, 120}, 220, hex(0xfff0c9), hex(0xf5d591)));
    Rng rng(5);
    for (int i = 0; i < 40; ++i)
        fill(img, circle({rng.range(40, 340), rng.range(50, 200)}, rng.range(1.5f, 3)), hex(0xe0b36a));
    return img;
}

Image foodPanel() { return panel(170, 500, hex(0xe7f5ff), palette::blue, 30); }

// n counts from 1; 0 or 7 would read outside kFoods.
Image food(int n, int w, int h) { return emojiPicture(kFoods[n - 1], w, h); }

// A food's place on the bread: the picture without its white rim in a sharp
// silhouette, the size of the small food's picture inside its rim, so each
// food's own outline shows and the food covers it when placed.
Image foodShadow(int n) {
    constexpr int kW = 90, kH = 70, kRim = 3;
    Image bare = emojiPicture(kFoods[n - 1], kW, kH - 4 * kRim, false).padded(kW, kH);
    return featuredSilhouette(bare, hex(0x4a2c17, 0.8f));
}

}  // namespace

void addFeeding(Catalogue& c) {
    c.picture("Decoration_lift.png", curtain);
    c.picture("Decoration.png", [] { return mirrored(curtain()); });
    c.picture("Decoration_top.png", valance);
    c.picture("p7_panel.png", table);
    c.picture("plate 1.png", plate);
    c.picture("bread-1.png", bread);
    c.picture("p7_food_panel.png", foodPanel);
    c.picture("fullBlocker_new.png", [] { return Image(2, 2); });
    for (int n = 1; n <= 6; ++n) {
        std::string i = std::to_string(n);
        // The panel's six places lie 100 apart: 76 high keeps the top and
        // bottom foods inside the panel.
        c.picture("p7_food_item" + i + ".png", [n] { return food(n, 110, 76); });
        c.picture("p7_use_item" + i + ".png", [n] { return food(n, 120, 90); });
        c.picture("p7_small_food" + i + ".png", [n] { return food(n, 90, 70); });
        c.picture("p7_shadow" + i + ".png", [n] { return foodShadow(n); });
    }
}

}  // namespace assetgen
