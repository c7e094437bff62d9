// SPDX-License-Identifier: GPL-3.0-or-later
// A large PNG goes into the window renderer's copy straight from the file's
// bytes, a band of rows at a time, spread over as many calls as the
// deadline asks, and never decoded whole beside that copy.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr frame() {
    return {SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
}

// The picture drawn full-window by a renderer of its own over `target`.
void drawOnto(SDL_Surface* target, const std::string& file, Texture* picture, bool window) {
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    {
        SdlRenderer renderer(software);
        renderer.setDropsDecodedPixels(window);
        if (window) {
            while (!renderer.prepareUntil(picture, SDL_GetPerformanceCounter())) {
            }
        }
        Sprite* sprite = Sprite::create(file);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setScale(1024.0f / float(picture->width()), 768.0f / float(picture->height()));
        DrawList list;
        sprite->visit(list, AffineTransform::identity(), 255, false);
        renderer.draw(list);
        SDL_RenderPresent(software);
    }
    SDL_DestroyRenderer(software);
}

class BandedCopyTest : public rendertest::RenderTest {
protected:
    // 1100 x 1000 with every pixel telling its place, half transparent in
    // stripes: over the size from which copies go in bands.
    std::string writeLargePicture(const char* name) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 1100, 1000, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
        for (int y = 0; y < picture->h; ++y) {
            auto* row = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch;
            for (int x = 0; x < picture->w; ++x) {
                uint8_t* p = row + x * 4;
                p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x + y), p[3] = uint8_t(128 + x % 128);
            }
        }
        const std::string path = (dir / name).string();
        EXPECT_EQ(IMG_SavePNG(picture.get(), path.c_str()), 0) << IMG_GetError();
        return path;
    }
    TempFolder dir;
};

TEST_F(BandedCopyTest, ALargePictureGoesInBandsOverSeveralCallsAndLooksAsDecodedWhole) {
    const std::string file = writeLargePicture("large.png");
    Texture* picture = TextureCache::instance().get(file);
    ASSERT_FALSE(picture->isPlaceholder());
    ASSERT_GE(size_t(picture->width()) * picture->height() * 4, SdlRenderer::BandedFromBytes);

    SurfacePtr target = frame();
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
    {
        SdlRenderer renderer(software);
        renderer.setDropsDecodedPixels(true);
        ASSERT_TRUE(renderer.copiesInBands(picture));
        int calls = 0;
        // A deadline already past: one band a call.
        while (!renderer.prepareUntil(picture, SDL_GetPerformanceCounter())) {
            ++calls;
            EXPECT_TRUE(picture->needsDecoding()) << "never decoded whole beside the copy";
            EXPECT_FALSE(renderer.hasCopyOf(picture)) << "not drawable before it is whole";
        }
        EXPECT_GE(calls, 10);
        EXPECT_TRUE(renderer.hasCopyOf(picture));
        EXPECT_TRUE(picture->needsDecoding());
    }
    SDL_DestroyRenderer(software);

    // The same picture through the decoder, drawn the same way.
    SurfacePtr banded = frame(), whole = frame();
    drawOnto(banded.get(), file, picture, true);
    drawOnto(whole.get(), file, picture, false);
    EXPECT_EQ(std::memcmp(banded->pixels, whole->pixels, size_t(whole->pitch) * whole->h), 0);
}

// Damage three quarters into the image data: the first bands are read, then
// the reader finds it.
TEST_F(BandedCopyTest, ALargePictureDamagedMidwayBecomesThePlaceholderLoggedOnce) {
    const std::string path = writeLargePicture("whole.png");
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    bytes[bytes.size() * 3 / 4] ^= 0xff;
    dir.write("damaged.png", bytes);
    LogCapture log;
    Texture* picture = TextureCache::instance().get((dir / "damaged.png").string());
    ASSERT_FALSE(picture->isPlaceholder()) << "its header is whole";
    SurfacePtr target = frame();
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
    {
        SdlRenderer renderer(software);
        renderer.setDropsDecodedPixels(true);
        int calls = 0;
        while (!renderer.prepareUntil(picture, SDL_GetPerformanceCounter()) && ++calls < 1000) {
        }
        EXPECT_GE(calls, 5) << "bands were read before the damage";
        EXPECT_TRUE(renderer.hasCopyOf(picture));
        EXPECT_TRUE(picture->isPlaceholder());
        EXPECT_EQ(renderer.textureCount(), 1u);
    }
    SDL_DestroyRenderer(software);
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("damaged.png: cannot decode"), std::string::npos) << log.lines[0];
}

}  // namespace
