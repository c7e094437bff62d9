// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL renderer's own promises: copies and triangles draw the same
// picture, triangles batch by texture and blend, SDL textures follow the
// engine textures' lifetime, and bad meshes are refused without a crash.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::frame;
using Submission = SdlRenderer::Submission;

namespace {

// Drives the renderer two ways: a scene of sprites captured with frame(), or a hand-built DrawList
// passed to the renderer. The Submission value picks how quads are sent to SDL, as copies or as
// triangles. The tests then check the draw counters for the path taken and, where the picture
// matters, its pixels. The lifetime test builds its own SdlRenderer over a software target
// instead, because it has to watch textureCount() while the renderer is still alive.
class SdlRendererTest : public rendertest::RenderTest {};

TEST_F(SdlRendererTest, CopiesAndTrianglesDrawTheSamePicture) {
    Scene* scene = show();
    Layer* squeezed = Layer::create();
    // Scaling x alone outside a turned sprite shears it: the 33 degree sprite below ends up with
    // corners that are no longer square. A turned copy can't draw that shape, so this sprite has
    // to go out as triangles even under Submission::Copies.
    squeezed->setScaleX(0.8f);
    scene->addChild(squeezed);
    // Every kind of quad: upright, scaled, turned, mirrored, faded, tinted,
    // and one skewed by the squeezed layer.
    const struct {
        Node* parent;
        float x, y, scaleX, scaleY, rotation;
        uint8_t opacity;
    } sprites[] = {
        {scene, 100, 600, 1, 1, 0, 255},     {scene, 300, 600, 2.5f, 1.5f, 0, 255}, {scene, 500, 600, 2, 2, 30, 255},
        {scene, 700, 600, -2, 2, 200, 255},  {scene, 900, 600, 1, -3, -75, 160},    {scene, 200, 250, 3, 3, 0, 90},
        {squeezed, 600, 250, 3, 2, 33, 255},
    };
    for (const auto& s : sprites) {
        Sprite* sprite = Sprite::create("quadrants.png");
        sprite->setPosition(s.x, s.y);
        sprite->setScale(s.scaleX, s.scaleY);
        sprite->setRotation(s.rotation);
        sprite->setOpacity(s.opacity);
        sprite->setColor({255, 220, 180});
        s.parent->addChild(sprite);
    }
    rendertest::Picture copies = frame(Submission::Copies);
    // Seven sprites: the six directly under the scene are copies, upright or turned, and the
    // seventh is the skewed one.
    EXPECT_EQ(copies.stats.copies + copies.stats.rotatedCopies, 6u);
    EXPECT_EQ(copies.stats.geometryCalls, 1u) << "the skewed one";

    // Edges may differ by a pixel of filtering and rounding; the bodies
    // must not. A body pixel is one whose neighbours two pixels away have its
    // colour in the copies' picture.
    SDL_Surface* a = copies.surface.get();
    // Dividing the pitch by 4 turns bytes into whole pixels, so this holds for 32-bit surfaces.
    // Coordinates aren't checked here; the loops below stay two pixels inside the edges so that
    // the neighbour lookups remain in range.
    auto pixel = [](SDL_Surface* s, int x, int y) {
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    };
    for (Submission other : {Submission::UprightCopies, Submission::Geometry}) {
        rendertest::Picture picture = frame(other);
        // One texture and one blend: triangles batch until a copy comes
        // between them (the upright sprites, with upright copies).
        const bool all = other == Submission::Geometry;
        // With upright copies, sprites 1, 2 and 6 are copied and the other four make 8 triangles.
        // Sprites 3, 4 and 5 share one call, the copy of sprite 6 ends that batch, and sprite 7
        // needs a second call. With geometry throughout, 7 quads give 14 triangles in one call.
        EXPECT_EQ(picture.stats.geometryCalls, all ? 1u : 2u);
        EXPECT_EQ(picture.stats.triangles, all ? 14u : 8u);
        SDL_Surface* b = picture.surface.get();
        long body = 0, differing = 0;
        for (int y = 2; y < a->h - 2; ++y) {
            for (int x = 2; x < a->w - 2; ++x) {
                const uint32_t here = pixel(a, x, y);
                // Pixel (0, 0) stands for the background, which is skipped so that empty space
                // can't water down the share of differing pixels.
                if (here == pixel(a, 0, 0) || here != pixel(a, x - 2, y) || here != pixel(a, x + 2, y) ||
                    here != pixel(a, x, y - 2) || here != pixel(a, x, y + 2)) {
                    continue;
                }
                ++body;
                const auto* p = reinterpret_cast<const uint8_t*>(&here);
                const uint32_t there = pixel(b, x, y);
                const auto* q = reinterpret_cast<const uint8_t*>(&there);
                // The bytes widen to int before the subtraction, so a negative difference doesn't
                // wrap. The first three bytes of the pixel are compared, and one of them being off
                // by more than 24 counts the pixel as differing.
                if (std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) > 24) {
                    ++differing;
                }
            }
        }
        // Guards the next check: with few or no body pixels found, a low count of differences
        // would prove nothing.
        EXPECT_GT(body, 7 * 1000);
        EXPECT_LT(differing, body / 100) << differing << " of " << body << " body pixels differ";
    }
}

TEST_F(SdlRendererTest, QuarterTurnedAtlasRegionIsDrawnAsATurnedCopy) {
    // Texture coordinates that show quadrants.png a quarter turn clockwise
    // on an upright quad, as a packer's turned region does.
    const Color4B white{255, 255, 255, 255};
    // Position, texture coordinate, colour. Here v changes along x and u along y, which is what
    // makes the turn. A point at (280, 320) lies a quarter across and three quarters up, giving u
    // = 0.25 and v = 0.75: the lower left quadrant of the picture, expected blue.
    const DrawVertex corners[4] = {{{260, 260}, {1, 1}, white},
                                   {{340, 260}, {1, 0}, white},
                                   {{260, 340}, {0, 1}, white},
                                   {{340, 340}, {0, 0}, white}};
    DrawList list;
    list.addQuad(TextureCache::instance().get("quadrants.png"), BlendFunc::normal(), corners);
    rendertest::Picture picture = rendertest::draw(list, Submission::Copies);
    EXPECT_EQ(picture.stats.rotatedCopies, 1u);
    // Each point is the middle of one drawn quadrant, 20 units from its seams and edges, so
    // filtering there can't mix colours.
    const std::pair<Vec2, Color4B> expected[] = {{{280, 320}, {0, 0, 255, 255}},
                                                 {{320, 320}, {255, 0, 0, 255}},
                                                 {{280, 280}, {255, 255, 0, 255}},
                                                 {{320, 280}, {0, 255, 0, 255}}};
    for (auto [point, colour] : expected) {
        EXPECT_LE(rendertest::colourDistance(picture.at(point.x, point.y), colour), 8)
            << point.x << "," << point.y << ": " << rendertest::describe(picture.at(point.x, point.y));
    }
}

TEST_F(SdlRendererTest, TrianglesBatchOnlyWhileTextureAndBlendStayTheSame) {
    Scene* scene = show();
    const struct {
        const char* file;
        BlendFunc blend;
    } order[] = {
        {"white.png", BlendFunc::normal()},       {"white.png", BlendFunc::normal()},
        {"white.png", BlendFunc::additive()},     {"quadrants.png", BlendFunc::additive()},
        {"quadrants.png", BlendFunc::additive()}, {"white.png", BlendFunc::normal()},
    };
    float x = 100;
    for (const auto& entry : order) {
        Sprite* sprite = Sprite::create(entry.file);
        sprite->setBlendFunc(entry.blend);
        sprite->setPosition(x += 120, 400);
        sprite->setRotation(10);
        scene->addChild(sprite);
    }
    rendertest::Picture picture = frame(Submission::Geometry);
    // The runs are two, one, two and one sprites long. The last sprite has the texture and blend
    // of the first two but can't join them, since that would change the drawing order. Six quads
    // still make 12 triangles.
    EXPECT_EQ(picture.stats.geometryCalls, 4u);
    EXPECT_EQ(picture.stats.triangles, 12u);
}

TEST_F(SdlRendererTest, SdlCopyOfATextureGoesWhenTheTextureDoes) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 255, 0, 255));
    RefPtr<Texture> texture(Texture::createWithSurface("made in code", pixels));
    DrawList list;
    // The vertex colours are left at their default: this test looks at textureCount(), not at the
    // picture.
    const DrawVertex corners[4] = {
        {{0, 0}, {0, 1}, {}}, {{8, 0}, {1, 1}, {}}, {{0, 8}, {0, 0}, {}}, {{8, 8}, {1, 0}, {}}};
    list.addQuad(texture.get(), BlendFunc::normal(), corners);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    {
        // The inner scope ends the SdlRenderer before SDL_DestroyRenderer. SDL textures belong to
        // the SDL renderer that made them, so it has to outlive the object that manages them. The
        // target surface goes last because the software renderer draws into it.
        SdlRenderer renderer(software);
        renderer.draw(list);
        renderer.draw(list);
        EXPECT_EQ(renderer.textureCount(), 1u) << "made once, reused";
        // The list, the RefPtr and the autorelease pool are all let go before counting, so that
        // none of them can keep the texture alive. There is no draw in between: the count has to
        // fall through the texture's own end, not through tidying in a later frame.
        list.clear();
        texture = RefPtr<Texture>();
        AutoreleasePool::current().drain();
        EXPECT_EQ(renderer.textureCount(), 0u);
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(target);
}

TEST_F(SdlRendererTest, MeshWithAStrayIndexIsSkippedAndTheRestDrawn) {
    DrawList list;
    const Color4B white{255, 255, 255, 255};
    const DrawVertex triangle[3] = {{{10, 10}, {}, white}, {{100, 10}, {}, white}, {{10, 100}, {}, white}};
    // Three vertices allow indices 0 to 2, so 7 points past the array.
    const uint16_t bad[3] = {0, 1, 7};
    list.addMesh(nullptr, BlendFunc::normal(), triangle, 3, bad, 3);
    const DrawVertex square[4] = {
        {{500, 500}, {}, white}, {{540, 500}, {}, white}, {{500, 540}, {}, white}, {{540, 540}, {}, white}};
    list.addQuad(nullptr, BlendFunc::normal(), square);

    LogCapture log;
    for (Submission submission : {Submission::Copies, Submission::Geometry}) {
        rendertest::Picture picture = rendertest::draw(list, submission);
        // Point (20, 20) is inside the triangle the mesh would cover if its last index were 2, and
        // (520, 520) is the middle of the square. Together they show that the mesh is dropped
        // alone, without taking the rest of the list with it.
        EXPECT_EQ(picture.at(20, 20).r, 0) << "the bad mesh drew";
        EXPECT_EQ(picture.at(520, 520).r, 255) << "the quad after it did not";
    }
    EXPECT_NE(log.all().find("render: a mesh names vertex 7 of 3"), std::string::npos) << log.all();
}

}  // namespace
