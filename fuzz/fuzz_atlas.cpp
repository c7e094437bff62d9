// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the atlas reader as an .atlas file, page images
// included, and maps every region's corners to texture coordinates.
#include <cstddef>
#include <cstdint>

#include "engine/render/Texture.h"
#include "engine/skeleton/Atlas.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    folder.write("fuzz.atlas", data, size);
    if (std::shared_ptr<engine::Atlas> atlas = engine::Atlas::load("fuzz.atlas")) {
        for (const engine::AtlasRegion& region : atlas->regions()) {
            region.uv(0, 0);
            region.uvOfImage(1, 1);
        }
    }
    engine::TextureCache::instance().removeAll();
    return 0;
}
