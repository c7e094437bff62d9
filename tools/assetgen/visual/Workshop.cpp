// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 7: the twelve tools, their held look, their shadows and drop
// targets, the character panels and their frames, ticks and stars.
#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Silhouette.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

const char* const kTools[] = {"🔨", "🪚", "🪜", "🔧", "🧹", "✂️", "🪛", "🖌️", "📏", "🔦", "🧲", "🪓"};

// Tools 3 and 5 are shown at 0.6 and 0.7, so their pictures are larger.
// The others' homes lie as little as 107 apart (tools 7 and 10): at this
// size no tool lies on another.
int toolSize(int n) { return n == 3 ? 230 : n == 5 ? 200 : 112; }

// A tool on a canvas with room around it for the held glow.
Image tool(int n) {
    int s = toolSize(n);
    return foreground(static_cast<int>((s + 24) * kWideStretch), s + 24, [&](Image& img) {
        Image art = emoji(kTools[n - 1], s - 10);
        draw(img, outlined(art.padded(art.width() + 12, art.height() + 12), 4, palette::white),
             {img.width() / 2.0f, img.height() / 2.0f});
    });
}

Image heldTool(int n) {
    Image plain = tool(n);
    Image glow = blurred(silhouette(plain, hex(0xfff3a0), 0), 7);
    Image out(plain.width(), plain.height());
    drawAt(out, glow, 0, 0);
    drawAt(out, glow, 0, 0);
    drawAt(out, plain, 0, 0);
    return out;
}

// A tool's shadow in its row: the bare picture (no white rim, which would
// round every tool into a blob) in a sharp silhouette, every tool at one
// size that sits inside the row's frame at the row's 0.5 scale, whatever
// size the tool itself is shown at.
Image toolShadow(int n, Colour colour) {
    return foreground(static_cast<int>(132 * kWideStretch), 104, [&](Image& img) {
        Image art = emoji(kTools[n - 1], 98);
        Image canvas(img.width(), img.height());
        draw(canvas, art, {img.width() / 2.0f, img.height() / 2.0f});
        drawAt(img, silhouette(canvas, colour, 0), 0, 0);
    });
}

Image characterPanel() { return panel(170, 160, hex(0xe3f2fd), palette::blue, 26); }

Image frame() {
    // Holds the tool's shadow in the middle, the tick on the left and two stars on the right.
    Image img(200, 120);
    Shape f = roundRect(4, 4, 192, 112, 22);
    shadow(img, f, 0, 3, 4, palette::shade);
    fill(img, f, palette::white);
    fill(img, f.grown(-7), hex(0xfff8e1));
    stroke(img, f.grown(-7), 3, hex(0xffca28));
    return img;
}

}  // namespace

void addWorkshop(Catalogue& c) {
    for (int n = 1; n <= 12; ++n) {
        std::string i = std::to_string(n);
        c.picture("level_9_main_object_" + i + ".png", [n] { return tool(n); });
        c.picture("level_9_main_object_" + i + "wsh.png", [n] { return heldTool(n); });
        c.picture("level_9_main_object_shadow_" + i + ".png", [n] { return toolShadow(n, hex(0x2a2340, 0.88f)); });
        // The drop target is never shown: only its box matters, the shadow's box.
        c.picture("level_9_panel_object_" + i + ".png", [n] { return toolShadow(n, hex(0x4cc96a, 0.5f)); });
    }
    c.picture("level_9_Character-panel.png", characterPanel);
    c.picture("level_9_part.png", frame);
    c.picture("level_9_tikmark.png", [] {
        return foreground(64, 60, [](Image& img) {
            Shape tick = polygon({{8, 30}, {20, 20}, {30, 34}, {48, 6}, {58, 16}, {30, 54}});
            fill(img, tick.grown(3), palette::white);
            fill(img, tick, palette::green);
        });
    });
    c.picture("level_9_star.png", [] {
        return foreground(44, 40, [](Image& img) {
            Shape s = star({img.width() / 2.0f, 21}, 18, 8, 5);
            fill(img, s.grown(2), palette::white);
            fill(img, s, hex(0xffc93c));
        });
    });
    c.picture("level_9_Self.png", [] {
        // Small wall shelves under the tool places, with a gap for the character.
        Image img(840, 500);
        // Image rows and columns just under the tools' home places (the picture's
        // top-left corner lies at design (151, 490)).
        const float rows[] = {350, 232, 90};
        const float cols[] = {132, 370, 606, 775};
        for (float y : rows)
            for (float x : cols) {
                Shape plank = roundRect(x - 85, y, 170, 18, 5);
                shadow(img, plank, 0, 6, 6, palette::shade);
                fill(img, plank, Paint::linear({0, y}, hex(0xc98f52), {0, y + 18}, hex(0x8c5e34)));
                fill(img, polygon({{x - 60, y + 18}, {x - 50, y + 18}, {x - 60, y + 48}}), hex(0x8c5e34));
                fill(img, polygon({{x + 60, y + 18}, {x + 50, y + 18}, {x + 60, y + 48}}), hex(0x8c5e34));
            }
        return img;
    });
}

}  // namespace assetgen
