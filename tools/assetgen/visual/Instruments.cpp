// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 15: the drifting music notes (the stages are backgrounds).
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
}

}  // namespace assetgen
