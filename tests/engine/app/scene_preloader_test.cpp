// SPDX-License-Identifier: GPL-3.0-or-later
// The window's preloader makes the renderer copies of the incoming scene's
// textures before that scene is drawn: during a transition while the old
// scene still shows, and at once when the scene is already on screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/app/ScenePreloader.h"
#include "engine/director/Transition.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

class ScenePreloaderTest : public rendertest::RenderTest {
protected:
    ScenePreloaderTest()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
          software_(SDL_CreateSoftwareRenderer(surface_.get())) {
        renderer_ = std::make_unique<SdlRenderer>(software_);
        preloader_ = std::make_unique<ScenePreloader>(*renderer_);
        show();  // an empty scene to change from
    }
    ~ScenePreloaderTest() override {
        preloader_.reset();
        renderer_.reset();
        SDL_DestroyRenderer(software_);
    }

    // A scene drawing two pictures, one of them twice.
    static Scene* twoPictures() {
        Scene* scene = Scene::create();
        for (const char* file : {"quadrants.png", "white.png", "quadrants.png"}) scene->addChild(Sprite::create(file));
        return scene;
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    SDL_Renderer* software_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<ScenePreloader> preloader_;
};

TEST_F(ScenePreloaderTest, ASceneAlreadyShownHasItsTexturesMadeAtOnce) {
    Director::getInstance()->replaceScene(twoPictures());
    h.frame();
    ASSERT_EQ(renderer_->textureCount(), 0u);
    preloader_->update(0);
    EXPECT_EQ(renderer_->textureCount(), 2u) << "each picture once, before any draw";
}

TEST_F(ScenePreloaderTest, TexturesComeWhileTheTransitionStillShowsTheOldScene) {
    auto* transition = TransitionFade::create(1.0, twoPictures());
    Director::getInstance()->replaceScene(transition);
    h.frame();
    // The worker decodes in its own time; the game clock stands still, so the
    // transition stays in its first half however long this takes.
    for (int tries = 0; tries < 400 && renderer_->textureCount() < 2; ++tries) {
        preloader_->update(1.0);
        if (renderer_->textureCount() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(transition->showsInScene());
    EXPECT_EQ(renderer_->textureCount(), 2u);
}

TEST_F(ScenePreloaderTest, APlainReplaceWaitsForItsTexturesAndForNoMoreThanItsBound) {
    Director* director = Director::getInstance();
    Scene* old = director->getRunningScene();
    director->setSceneChangeGate([this](Scene* next) { return preloader_->mayShow(next); });
    Scene* next = twoPictures();
    director->replaceScene(next);
    preloader_->update(0);  // as the window does after each step: the look, the decoding starts
    for (int tries = 0; tries < 400 && renderer_->textureCount() < 2; ++tries) {
        if (director->getRunningScene() != old) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        preloader_->update(1.0);
    }
    EXPECT_EQ(director->getRunningScene(), old) << "no step ran: the old scene still shows";
    EXPECT_EQ(renderer_->textureCount(), 2u);
    h.frame();
    EXPECT_EQ(director->getRunningScene(), next) << "ready: the next step shows it";

    // A scene whose textures never get ready (fresh ones, their decoding
    // never collected: no more updates) is held for a bounded number of steps.
    TextureCache::instance().removeAll();
    director->replaceScene(twoPictures());
    preloader_->update(0);
    Scene* held = director->getRunningScene();
    int steps = 0;
    while (director->getRunningScene() == held && steps < 100) {
        h.frame();
        ++steps;
    }
    EXPECT_EQ(steps, ScenePreloader::MaxHeldSteps + 1);
    director->setSceneChangeGate(nullptr);
}

TEST_F(ScenePreloaderTest, AWindowsRendererHoldsEachPictureOnceAndAReturnDecodesNothingAgain) {
    renderer_->setDropsDecodedPixels(true);
    Scene* first = twoPictures();
    first->retain();
    Director::getInstance()->replaceScene(first);
    h.frame();
    preloader_->update(0);
    ASSERT_EQ(renderer_->textureCount(), 2u);
    Texture* quadrants = TextureCache::instance().get("quadrants.png");
    EXPECT_TRUE(quadrants->needsDecoding()) << "the renderer's copy is the only one";

    // Away and back: the pictures the renderer holds are not decoded again.
    Director::getInstance()->replaceScene(Scene::create());
    h.frame();
    preloader_->update(0);
    Director::getInstance()->replaceScene(first);
    h.frame();
    preloader_->update(0);
    EXPECT_TRUE(quadrants->needsDecoding());
    EXPECT_EQ(renderer_->textureCount(), 2u);
    DrawList list;
    first->visit(list, AffineTransform::identity(), 255, false);
    renderer_->draw(list);
    EXPECT_EQ(renderer_->textureCount(), 2u);

    // Anyone else asking for the pixels still gets the picture.
    SDL_Surface* pixels = quadrants->surface();
    ASSERT_NE(pixels, nullptr);
    EXPECT_FALSE(quadrants->isPlaceholder());
    EXPECT_EQ(pixels->w, 40);
    first->release();
}

TEST_F(ScenePreloaderTest, APictureTheWorkerCannotDecodeIsLoggedWithTheDecodersReason) {
    // A whole PNG (its header and closing chunk in place) with a flipped
    // byte in its image data: only the decoding itself finds the damage.
    std::ifstream in(harness::fixture("render/quadrants.png"), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    bytes[bytes.find("IDAT") + 6] ^= 0xff;
    TempFolder dir;
    dir.write("damaged.png", bytes);
    SDL_FreeSurface(Texture::decodePixels(bytes));
    const std::string reason = SDL_GetError();
    ASSERT_FALSE(reason.empty());
    SDL_ClearError();  // what this thread says now is no help to the log line

    LogCapture log;
    Scene* scene = Scene::create();
    scene->addChild(Sprite::create((dir / "damaged.png").string()));
    Director::getInstance()->replaceScene(TransitionFade::create(1.0, scene));
    h.frame();
    for (int tries = 0; tries < 400 && renderer_->textureCount() < 1; ++tries) {
        preloader_->update(1.0);
        if (renderer_->textureCount() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(renderer_->textureCount(), 1u) << "the placeholder's copy";
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("damaged.png: cannot decode (" + reason + ")"), std::string::npos) << log.lines[0];
}

}  // namespace
