// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons, menus and overlays shared by the menus and the activities.
#include <algorithm>
#include <cmath>

#include "activity_table_records.h"
#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Text.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// An icon with a red "off" slash across it.
Image crossedOut(const std::string& glyph) {
    Image icon = emoji(glyph, 160);
    Image out(200, 200);
    // An icon of 160 centred on a canvas of 200 leaves a margin for the ends of the slash.
    draw(out, icon, {100, 100});
    Shape slash = capsule({30, 30}, {170, 170}, 13);
    // The white copy goes underneath and shows as a rim, which keeps the red apart from an icon of
    // a similar colour.
    fill(out, slash.grown(6), palette::white);
    fill(out, slash, hex(0xe63946));
    return out;
}

// Works in two passes: the first draws the letters and adds up their widths, the second places
// them, since neither the scale nor the starting point is known before the total is.
Image title() {
    return foreground(640, 220, [](Image& img) {
        const char* letters = "Tobbolo";
        const std::vector<Colour>& colours = palette::set8();
        std::vector<Image> glyphs;
        float total = 0;
        for (int i = 0; letters[i]; ++i) {
            glyphs.push_back(text(std::string(1, letters[i]), Face::ComicBold, 150, colours[i % 8], 9, palette::white));
            // Each letter advances by only 86% of its picture's width, so neighbours close up over
            // their margins. The second pass must use the same factor, or the word would no longer
            // be centred.
            total += glyphs.back().width() * 0.86f;
        }
        // Shrinks a word that is too wide but never enlarges one: a total of 800 on a width of 640
        // gives 610 / 800, about 0.76.
        float scale = std::min(1.0f, (img.width() - 30) / total);
        float x = (img.width() - total * scale) / 2;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            float w = glyphs[i].width() * 0.86f * scale;
            // Even letters sit 8 higher and lean one way, odd ones sit 8 lower and lean the other.
            Point c{x + w / 2, img.height() / 2.0f + (i % 2 ? 8.0f : -8.0f)};
            // The shadow is drawn just before its own letter, so it can fall on the previous
            // letter but not on this one.
            dropShadow(img, glyphs[i], c, scale, 4, 8, 6, hex(0x3b1f5c, 0.45f));
            draw(img, glyphs[i], c, scale, i % 2 ? 6.0f : -6.0f);
            x += w;
        }
    });
}

Image glitter() {
    Image img(kScreenW, kScreenH);
    // The seed is fixed so that the scatter stays the same from run to run. Adding or reordering a
    // draw from rng changes every spark after it.
    Rng rng(77);
    for (int i = 0; i < 46; ++i) {
        // The sparks keep to the upper 55% of the screen.
        Point c{rng.range(40, kScreenW - 40.0f), rng.range(30, kScreenH * 0.55f)};
        float r = rng.range(5, 13);
        Colour col = lighter(palette::set8()[rng.below(8)], 0.5f);
        // The glow reaches zero alpha exactly at the circle's radius, so no edge shows around it.
        fill(img, circle(c, r * 1.8f), Paint::radial(c, r * 1.8f, withAlpha(col, 0.45f), withAlpha(col, 0)));
        fill(img, star(c, r, r * 0.3f, 4, 45 * (i % 2)), hex(0xffffff, 0.95f));
    }
    return img;
}

// The picker's tile of one activity: its glyph and its number on a card.
Image levelTile(int n, const std::string& glyph) {
    // n starts at 1, so the first tile takes the first colour and tile 9 takes it again.
    Colour base = palette::set8()[(n - 1) % 8];
    return foreground(250, 290, [&](Image& img) {
        float w = img.width(), h = img.height();
        Shape card = roundRect(10, 8, w - 20, h - 22, 30);
        shadow(img, card, 0, 7, 8, palette::shade);
        fill(img, card, palette::white);
        Shape face = card.grown(-9);
        fill(img, face, Paint::linear({0, 0}, lighter(base, 0.45f), {0, h}, base));
        fill(img, circle({w / 2, h * 0.43f}, w * 0.36f), hex(0xffffff, 0.55f));
        emojiAt(img, glyph, {w / 2, h * 0.43f}, static_cast<int>(w * 0.56f));
        // At a height of 290 the badge is centred at y 240 with a radius of 29. With its rim it
        // overlaps the pale disc, which ends near 215, so it must be painted after it.
        Shape badge = circle({w / 2, h * 0.83f}, h * 0.1f);
        fill(img, badge.grown(4), palette::white);
        fill(img, badge, darker(base, 0.25f));
        Image number = text(std::to_string(n), Face::SansBold, static_cast<int>(h * 0.13f), palette::white);
        draw(img, number, {w / 2, h * 0.83f});
    });
}

// The easy and hard boxes: a child who cannot read picks by the picture, so
// it is large, on a plate of its own, well apart from the word.
Image difficultyBox(const std::string& word, Colour colour, const std::string& glyph) {
    return foreground(440, 140, [&](Image& img) {
        float w = img.width(), h = img.height();
        Shape box = roundRect(6, 6, w - 12, h - 16, 34);
        shadow(img, box, 0, 6, 6, palette::shade);
        fill(img, box, palette::white);
        fill(img, box.grown(-6), Paint::linear({0, 0}, lighter(colour, 0.35f), {0, h}, darker(colour, 0.1f)));
        // On a box of 440 by 140 the plate is centred at 76, 65 with a radius of about 55. The
        // text area below is derived from these two values, so moving or resizing the plate moves
        // the word too.
        const Point plate{h * 0.5f + 6, h / 2 - 5};
        const float radius = h * 0.39f;
        fill(img, circle(plate, radius), palette::white);
        stroke(img, circle(plate, radius), 3, darker(colour, 0.3f));
        emojiAt(img, glyph, plate, static_cast<int>(radius * 1.5f));
        Image t = text(word, Face::SansBold, static_cast<int>(h * 0.3f), palette::white, 3, darker(colour, 0.45f));
        // The word in the middle of what the plate leaves, smaller where a
        // language's word is long.
        const float left = plate.x + radius, right = w - 12, room = right - left - 24;
        // With that plate, left is about 131 and room about 273: a word 400 wide is drawn at 0.68
        // of its size, one of 200 at full size.
        draw(img, t, {(left + right) / 2 + 4, h / 2 - 5}, std::min(1.0f, room / float(t.width())));
    });
}

// The heading gets the board's width less 120: on a board 720 wide, a line of 900 shrinks to two
// thirds, while a shorter line than 600 keeps its size.
Image levelPopup(const std::string& line) {
    Image board = panel(720, 560, palette::cream, palette::wood, 40);
    Image heading = label(line, 50, palette::ink, palette::white, 4);
    const float room = board.width() - 120.0f;
    draw(board, heading, {board.width() / 2.0f, 70}, std::min(1.0f, room / float(heading.width())));
    return board;
}

// The gradient's radius is the half width, so the shadow fades out towards its left and right ends
// but is still dark at the top and bottom; the blur softens those. The ellipse fills only 0.8 by
// 0.6 of the canvas, which leaves the blur some room.
Image groundShadow(int w, int h) {
    Image img(w, h);
    fill(img, ellipse({w / 2.0f, h / 2.0f}, w * 0.4f, h * 0.3f),
         Paint::radial({w / 2.0f, h / 2.0f}, w * 0.4f, hex(0x1d1830, 0.45f), hex(0x1d1830, 0.0f)));
    return blurred(img, 4);
}

}  // namespace

// Ties each file name to the function that draws it. Pictures with words go through wordedPicture,
// whose function is given the Sources to look the word up in.
void addMenus(Catalogue& c) {
    c.picture("Title.png", title);
    c.picture("Mainglitter.png", glitter);
    c.picture("MS_Playbutton.png", [] {
        Image icon(200, 200);
        // The corners average to 98, 100, so the triangle looks centred on the canvas of 200
        // although its box lies to the right.
        Shape play = polygon({{62, 35}, {170, 100}, {62, 165}}).grown(10);
        fill(icon, play, palette::white);
        return roundButton(190, palette::green, icon);
    });
    c.picture("Setting_soundon.png", [] { return roundButton(96, palette::blue, "🎵"); });
    c.picture("Setting_soundof.png", [] { return roundButton(96, hex(0x8d99ae), crossedOut("🎵")); });
    c.picture("Setting_vocal-on.png", [] { return roundButton(96, palette::purple, "🗣️"); });
    c.picture("Setting_vocal-off.png", [] { return roundButton(96, hex(0x8d99ae), crossedOut("🗣️")); });
    c.picture("Setting_Home.png", [] { return roundButton(104, palette::orange, "🏠"); });
    c.picture("level.png", [] { return roundButton(100, palette::orange, "🏠"); });
    c.picture("Setting_prev.png", [] { return arrowButton(110, palette::teal); });
    // Mirrored from the same arrow as Setting_prev, so the pair stays symmetrical as long as size
    // and colour agree.
    c.picture("Setting_Next.png", [] { return mirrored(arrowButton(110, palette::teal)); });
    c.picture("pre.png", [] { return arrowButton(112, palette::pink); });
    c.picture("Setting_close.png", [] { return roundButton(92, hex(0xe63946), "✖️"); });
    c.picture("hint.png", [] { return roundButton(104, palette::yellow, "💡"); });
    c.picture("Common_Indication_Hand.png", [] { return emojiPicture("👆", 150, 130); });
    c.picture("Indication_Hand.png", [] { return emojiPicture("👆", 150, 130); });
    c.picture("Shadow.png", [] { return groundShadow(240, 70); });
    c.picture("Phas33_charShdw.png", [] { return groundShadow(320, 80); });
    c.picture("shop_Black_BG.png", [] {
        Image img(1400, 800);
        img.fill(hex(0x120c24, 0.6f));
        return img;
    });
    // The English text is what the word is looked up by, so changing it here also changes the
    // lookup.
    c.wordedPicture("Level_popup.png", [](const Sources& s) { return levelPopup(s.word("picture", "Choose a game")); });
    c.wordedPicture("Difficulty_Box_S.png",
                    [](const Sources& s) { return difficultyBox(s.word("picture", "EASY"), palette::green, "🐢"); });
    c.wordedPicture("Difficulty_Box_H.png",
                    [](const Sources& s) { return difficultyBox(s.word("picture", "HARD"), palette::orange, "🐇"); });
    // The tiles follow the activity records: file name, number and glyph all come from there, and
    // a new record gets its tile without a change here. Each lambda holds its own copy of the
    // record, so it does not depend on the loop's reference.
    for (const ActivityRecord& activity : AllActivityRecords())
        c.picture(activity.tile, [activity] { return levelTile(activity.number, activity.tileGlyph); });
}

}  // namespace assetgen
