// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing only the parts of a frame that changed gives the very pixels
// drawing the whole frame gives: in every scene, frame after frame, at rest
// and under a finger, on a window whose size scales every picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameChanges.h"
#include "engine/render/SdlRenderer.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/AmbientRest.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using namespace engine;

namespace {

// An output that keeps its last frame, as the window's surface does, in the
// format of a 24-bit X11 window.
struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 900, 675, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderer> renderer = std::make_unique<SdlRenderer>(sdl);

    ~Output() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void drawWhole(const DrawList& list) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        renderer->draw(list);
        SDL_RenderFlush(sdl);
    }
};

// Both outputs and the comparison between frames, carried from scene to
// scene as the window carries them.
struct Comparison {
    Output whole, parts;
    FrameChanges changes;
    int framesInParts = 0;
    int framesLeftOut = 0;
    int stepsUndrawn = 0;

    // Runs `frames` frames, leaving out those the director's halved drawing
    // leaves out, as the window does; false (with the failure reported) at
    // the first drawn frame whose two pictures differ.
    bool play(harness::Harness& h, int frames, const std::string& where) {
        DrawList list;
        std::vector<Rect> boxes;
        for (int frame = 0; frame < frames; ++frame) {
            h.frame();
            if (!Director::getInstance()->drawsFrameAfter(++stepsUndrawn)) {
                ++framesLeftOut;
                continue;
            }
            stepsUndrawn = 0;
            list.clear();
            Director::getInstance()->render(list);
            whole.drawWhole(list);
            const FrameChanges::Outcome outcome = changes.compare(list, boxes);
            if (outcome == FrameChanges::Outcome::Parts && parts.renderer->drawParts(list, boxes)) {
                SDL_RenderFlush(parts.sdl);
                ++framesInParts;
            } else if (outcome != FrameChanges::Outcome::Same) {
                parts.drawWhole(list);
            }
            if (!samePixels(where, frame)) return false;
        }
        return true;
    }

    bool samePixels(const std::string& where, int frame) const {
        const SDL_Surface* a = whole.surface;
        const SDL_Surface* b = parts.surface;
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = static_cast<const uint32_t*>(a->pixels) + y * a->pitch / 4;
            const auto* rowB = static_cast<const uint32_t*>(b->pixels) + y * b->pitch / 4;
            for (int x = 0; x < a->w; ++x) {
                if (rowA[x] != rowB[x]) {
                    ADD_FAILURE() << where << ", frame " << frame << ": pixel (" << x << ", " << y << ") is "
                                  << std::hex << rowB[x] << " drawn in parts, " << rowA[x] << " drawn whole";
                    return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

TEST(PartialRedraw, TheTitleAndThePickerFromTheFirstFrame) {
    harness::Harness h;
    startGame(h);
    Comparison c;
    ASSERT_TRUE(c.play(h, 6 * 60, "the splash and the title"));
    h.tap({557, 201});  // the play button
    ASSERT_TRUE(c.play(h, 4 * 60, "the picker"));
    EXPECT_GT(c.framesInParts, 100) << "most frames change only in parts";
}

TEST(PartialRedraw, EveryActivityAtRestAndUnderAFinger) {
    int framesInParts = 0, frames = 0;
    for (const ActivityEntry& entry : RegisteredActivities()) {
        InActivity a(entry.number);
        Comparison c;
        const std::string name = std::string(entry.reportedName) + " (activity " + std::to_string(entry.number) + ")";
        ASSERT_TRUE(c.play(a.h, 90, name + " at rest"));
        a.h.touchDown({300, 300});
        for (int step = 1; step <= 20; ++step) {
            a.h.touchMove({300 + 20.0f * step, 300 + 10.0f * step});
            ASSERT_TRUE(c.play(a.h, 1, name + " under a finger"));
        }
        a.h.touchUp({700, 500});
        a.h.tap({512, 384});
        ASSERT_TRUE(c.play(a.h, 60, name + " after a tap"));
        framesInParts += c.framesInParts;
        frames += 170;
    }
    EXPECT_GT(framesInParts, frames / 2) << "most frames change only in parts";
}

// Left alone, a screen is drawn every other step: each frame drawn then
// holds what two steps changed, and is still the very picture a whole
// redraw gives. The touch that ends the rest has its frame drawn at once.
TEST(PartialRedraw, AtRestEveryOtherFrameIsDrawnAndEachEqualsAWholeRedraw) {
    for (int number : {2, 7, 10, 14}) {
        InActivity a(number);
        const std::string name = "activity " + std::to_string(number);
        Comparison c;
        ASSERT_TRUE(c.play(a.h, int(AmbientRest::IdleSeconds * 60) + 120, name + " coming to rest"));
        ASSERT_TRUE(Director::getInstance()->isDrawingHalved()) << name;
        const int leftOut = c.framesLeftOut, inParts = c.framesInParts;
        ASSERT_TRUE(c.play(a.h, 120, name + " at rest"));
        EXPECT_EQ(c.framesLeftOut - leftOut, 60) << name << ": every other frame of two seconds";
        EXPECT_GT(c.framesInParts - inParts, 50) << name << ": what still moves is drawn in parts";

        a.h.touchDown({512, 20});
        ASSERT_TRUE(c.play(a.h, 1, name + " at the first touch"));
        EXPECT_EQ(c.stepsUndrawn, 0) << name << ": the touch's frame was left out";
        a.h.touchUp({512, 20});
        ASSERT_TRUE(c.play(a.h, 30, name + " after the touch"));
        EXPECT_EQ(c.framesLeftOut - leftOut, 60) << name << ": frames left out after the touch";
    }
}
