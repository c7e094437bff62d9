// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering a running scene to pixels for the render tests, through the same
// software renderer screenshots use, and reading colours back at design
// points.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "tests/harness/Harness.h"

namespace rendertest {

struct Picture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    engine::SdlRenderer::Stats stats;

    // The colour at a design point (y up), stretched to the picture's size
    // (a 4:3 picture, or one drawn with the stretch fit).
    engine::Color4B at(float x, float y) const {
        SDL_Surface* s = surface.get();
        return pixel(int(x * float(s->w) / 1024), int((768 - y) * float(s->h) / 768));
    }
    // The colour of a pixel (y down).
    engine::Color4B pixel(int x, int y) const {
        SDL_Surface* s = surface.get();
        x = std::clamp(x, 0, s->w - 1);
        y = std::clamp(y, 0, s->h - 1);
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Draws a list onto a cleared (black) RGBA32 surface with the chosen submission.
inline Picture draw(const engine::DrawList& list, engine::SdlRenderer::Submission submission, int width = 1024,
                    int height = 768) {
    Picture picture;
    picture.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(picture.surface.get());
    SDL_SetRenderDrawColor(software, 0, 0, 0, 255);
    SDL_RenderClear(software);
    {
        engine::SdlRenderer renderer(software);
        renderer.setSubmission(submission);
        renderer.draw(list);
        picture.stats = renderer.stats();
    }
    SDL_DestroyRenderer(software);
    return picture;
}

// The running scene's frame.
inline Picture frame(engine::SdlRenderer::Submission submission = engine::SdlRenderer::Submission::Copies,
                     int width = 1024, int height = 768) {
    engine::DrawList list;
    engine::Director::getInstance()->render(list);
    return draw(list, submission, width, height);
}

inline int colourDistance(engine::Color4B a, engine::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline std::string describe(engine::Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A fresh harness whose search paths also reach the render fixtures.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() { engine::FileUtils::addSearchPathFront(harness::fixture("render")); }

    // Runs a new scene (replacing the last one) and steps once so it is the
    // running scene.
    engine::Scene* show() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        h.frame();
        return scene;
    }

    harness::Harness h;
};

}  // namespace rendertest
