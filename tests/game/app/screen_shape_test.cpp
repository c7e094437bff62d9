// SPDX-License-Identifier: GPL-3.0-or-later
// The picture keeps its shape on a screen of another shape: on a wide
// 1920 x 1080 screen the game's circle (activity 6's) is drawn round, and
// only with the stretch fit does it become the oval the stretch makes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screenshot.h"
#include "tests/game/ActivityHarness.h"

using engine::Director;
using engine::ViewFit;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The drawn circle's width and height in pixels, along the row and the
// column through its picture's middle: between the middles of its outline
// (the darkest point on either side), found to a fraction of a pixel, so
// that neither soft edges nor the shadow under it count.
struct Extent {
    double width = 0, height = 0;
};

double lightAt(const SDL_Surface* frame, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
    return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
}

// The darkest point of light[from, to), refined by the parabola through it
// and its neighbours.
double darkest(const std::vector<double>& light, size_t from, size_t to) {
    size_t best = from;
    for (size_t i = from; i < to; ++i) {
        if (light[i] < light[best]) best = i;
    }
    if (best == 0 || best + 1 >= light.size()) return double(best);
    const double a = light[best - 1], b = light[best], c = light[best + 1];
    const double curve = a - 2 * b + c;
    return curve > 0 ? double(best) + (a - c) / (2 * curve) : double(best);
}

// The distance between the outline's middles along one line of `count`
// pixels from (x0, y0), (dx, dy) apart.
double span(const SDL_Surface* frame, int x0, int y0, int dx, int dy, int count) {
    std::vector<double> light;
    for (int i = 0; i < count; ++i) light.push_back(lightAt(frame, x0 + i * dx, y0 + i * dy));
    const size_t half = light.size() / 2;
    return darkest(light, half, light.size()) - darkest(light, 0, half);
}

Extent measure(const SDL_Surface* frame, const engine::Rect& box) {
    const int midX = int(box.midX()), midY = int(box.midY());
    return {span(frame, int(box.minX()) + 1, midY, 1, 0, int(box.size.width) - 2),
            span(frame, midX, int(box.minY()) + 1, 0, 1, int(box.size.height) - 2)};
}

TEST(ScreenShape, OnAWideScreenTheCircleIsRoundAndOnlyTheStretchMakesItAnOval) {
    struct Case {
        ViewFit fit;
        double ratio;  // width over height of the drawn circle
        double within;
    };
    const Case cases[] = {{ViewFit::Whole, 1.0, 0}, {ViewFit::Stretch, 4.0 / 3.0, 0.03}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit == ViewFit::Whole ? "whole" : "stretch");
        // The four shapes on the stage are random: the seed that deals the
        // circle.
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            InActivity s(6, seed);
            Director::getInstance()->setFrameSize(engine::Size(kWidth, kHeight));
            Director::getInstance()->setViewFit(c.fit);
            s.h.advance(3);
            const auto circles = s.h.findByFile("phase7_obj1.png");
            if (circles.empty()) continue;
            const engine::Rect design = windowBox(*circles.front());
            const engine::View view = Director::getInstance()->getView();
            const engine::Vec2 a = view.toScreen(engine::Vec2(design.minX(), design.maxY()));
            const engine::Vec2 b = view.toScreen(engine::Vec2(design.maxX(), design.minY()));
            engine::DrawList list;
            Director::getInstance()->render(list);
            SDL_Surface* frame = engine::renderToSurface(list, kWidth, kHeight);
            ASSERT_NE(frame, nullptr);
            const Extent drawn = measure(frame, engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y));
            SDL_FreeSurface(frame);
            ASSERT_GT(drawn.height, 100) << "no circle drawn where its picture is";
            ASSERT_GT(drawn.width, 100) << "no circle drawn where its picture is";
            if (c.within == 0) {
                EXPECT_LE(std::abs(drawn.width - drawn.height), 1.0) << drawn.width << " x " << drawn.height;
            } else {
                EXPECT_NEAR(double(drawn.width) / drawn.height, c.ratio, c.within)
                    << drawn.width << " x " << drawn.height;
            }
            break;
        }
    }
}

}  // namespace
