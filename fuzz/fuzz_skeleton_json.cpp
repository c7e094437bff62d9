// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the skeleton reader as a .json file (with a fixed
// atlas), then plays every animation it has for a few frames on two tracks,
// boxes and draws the skeleton.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "fuzz/FuzzFolder.h"

namespace {
const char atlas[] =
    "page.png\nsize: 64, 64\nbody\nbounds: 0, 0, 18, 38\noffsets: 1, 1, 20, 40\n"
    "arm\nbounds: 20, 0, 20, 4\nhat\nbounds: 40, 10, 16, 8\nrotate: 90\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    static bool atlasWritten = false;
    if (!atlasWritten) {
        folder.write("fuzz.atlas", reinterpret_cast<const uint8_t*>(atlas), std::strlen(atlas));
        atlasWritten = true;
    }
    folder.write("fuzz.json", data, size);
    auto* node = engine::SkeletonAnimation::createWithJsonFile("fuzz.json", "fuzz.atlas", 0.5f);
    int track = 0;
    for (const engine::Animation& animation : node->getAnimations()) {
        node->setAnimation(track % 2, animation.name, track % 3 == 0);
        node->addAnimation(track % 2, animation.name, false, track % 4 == 0 ? -0.1f : 0.2f);
        for (int frame = 0; frame < 4; ++frame) node->update(0.3f);
        if (++track == 8) break;
    }
    node->setSkin("default");
    node->setSlotsToSetupPose();
    node->getBoundingBox();
    engine::DrawList list;
    node->draw({list, engine::AffineTransform::identity(), 255, engine::Color3B::White});
    node->clearTracks();
    engine::AutoreleasePool::current().drain();
    engine::SkeletonAnimation::purgeDataCache();
    engine::TextureCache::instance().removeAll();
    return 0;
}
