// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 15: the drifting music notes (the stages are backgrounds) and
// the tile a loose letter stands on.
#include "tools/assetgen/common/Text.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Five music signs: quaver, crotchet, beamed pair, semiquaver pair and a
// sharp (the packaged sans face has no treble clef; it drew an empty box).
Image note(int n) {
    static const char* const glyphs[] = {"♪", "♩", "♫", "♬", "♯"};
    Colour colour = palette::set8()[(n * 3) % 8];
    Image t = text(glyphs[n - 1], Face::Sans, 96, colour, 4, palette::white);
    return widened(t, kWideStretch).padded(static_cast<int>(t.width() * kWideStretch) + 10, t.height() + 10);
}

}  // namespace

void addInstruments(Catalogue& c) {
    for (int n = 1; n <= 5; ++n) c.picture("MusicNote" + std::to_string(n) + ".png", [n] { return note(n); });
    // White with a blue rim under the blue letter: a tile to take, unlike
    // the coloured notes that drift by. The game stretches it to the letter.
    c.picture("Phase2_Letter_Tile.png", [] {
        Image img(100, 120);
        Shape tile = roundRect(5, 4, 90, 108, 22);
        shadow(img, tile, 0, 4, 5, palette::shade);
        fill(img, tile, hex(0x1c3faa));
        fill(img, tile.grown(-5), Paint::linear({0, 0}, palette::white, {0, 120}, hex(0xe7f0ff)));
        return img;
    });
}

}  // namespace assetgen
