// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the particle description reader as a .plist file,
// then runs and draws the resulting system for a second of frames.
#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    folder.write("fuzz.plist", data, size);
    engine::clearParticleDescriptionCache();
    engine::ParticleSystem* system = engine::ParticleSystem::create("fuzz.plist");
    engine::DrawList list;
    for (int frame = 0; frame < 60; ++frame) {
        system->update(1.f / 60);
        list.clear();
        system->draw({list, engine::AffineTransform::identity(), 255, engine::Color3B::White});
    }
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::instance().removeAll();
    folder.clear();
    return 0;
}
