// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the bitmap-font reader as a .fnt file, then lays
// out and draws a wrapped label with it.
#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/text/BMFont.h"
#include "engine/text/Label.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    folder.write("fuzz.fnt", data, size);
    engine::clearBMFontCache();
    float width = size ? float(data[0] % 64) : 0;
    engine::Label* label = engine::Label::createWithBMFont("fuzz.fnt", "AB ab 09\nwrap \xc3\xa9t\xc3\xa9 \xff!",
                                                           engine::TextHAlignment::Center, width);
    engine::DrawList list;
    label->draw({list, engine::AffineTransform::identity(), 255, engine::Color3B::White});
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::instance().removeAll();
    folder.clear();
    return 0;
}
