// SPDX-License-Identifier: GPL-3.0-or-later
// Frames of small test scenes, rendered headless, checked pixel by pixel at
// a tolerance: orientation, draw order, opacity, skew, transitions, the
// design area shown whole with its border or stretched, and the PNG file
// itself.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "engine/app/ScreenshotWriter.h"
#include "engine/director/Transition.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::colourDistance;
using rendertest::describe;
using rendertest::frame;
using Submission = SdlRenderer::Submission;

namespace {

// Builds scenes through show(), renders the running scene with frame() and compares sampled
// colours with those worked out by hand. Samples are taken at design points with y up, or at
// pixels with y down where the output has a border. The same draw list can be submitted as copies,
// as upright copies only or as geometry, and several tests repeat their checks across these to
// show that the picture does not depend on the choice. Transition tests step the harness by exact
// amounts, as their expected colours hold for one moment only. The last tests write PNG files and
// read them back.
constexpr Color4B Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, Yellow{255, 255, 0, 255};

// quadrants.png is 40 x 40: red top-left, green top-right, blue bottom-left,
// yellow bottom-right.
struct OrientationCase {
    const char* name;
    // Runs on a sprite already scaled by 2 and placed at 300, 300. The mirroring cases therefore
    // set -2, which flips the sprite and keeps its size.
    std::function<void(Sprite*)> set;
    // The colours expected on screen after the change, not the places they have in the image.
    Color4B topLeft, topRight, bottomLeft, bottomRight;
    // How the sprite is drawn when the submission allows it: an upright sprite as a plain copy, a
    // turned or mirrored one as a rotated copy.
    enum Path { Copy, RotatedCopy } path;
};

class Render : public rendertest::RenderTest {};

TEST_F(Render, SpritesShowTheirImageMirroredAndTurnedAsTheirNodeSays) {
    const OrientationCase cases[] = {
        {"upright", [](Sprite*) {}, Red, Green, Blue, Yellow, OrientationCase::Copy},
        {"scale x -1", [](Sprite* s) { s->setScaleX(-2); }, Green, Red, Yellow, Blue, OrientationCase::RotatedCopy},
        {"scale y -1", [](Sprite* s) { s->setScaleY(-2); }, Blue, Yellow, Red, Green, OrientationCase::RotatedCopy},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, Green, Red, Yellow, Blue, OrientationCase::RotatedCopy},
        {"flipped y", [](Sprite* s) { s->setFlippedY(true); }, Blue, Yellow, Red, Green, OrientationCase::RotatedCopy},
        // Positive angles turn clockwise on screen.
        {"rotation 90", [](Sprite* s) { s->setRotation(90); }, Blue, Red, Yellow, Green, OrientationCase::RotatedCopy},
        {"rotation -90", [](Sprite* s) { s->setRotation(-90); }, Green, Yellow, Red, Blue,
         OrientationCase::RotatedCopy},
        {"rotation 180", [](Sprite* s) { s->setRotation(180); }, Yellow, Blue, Green, Red,
         OrientationCase::RotatedCopy},
        {"mirrored, then rotation 90",
         [](Sprite* s) {
             // The mirror puts green and red on top, yellow and blue below. The clockwise quarter
             // turn then brings the lower left corner to the upper left, which gives yellow and
             // green on top, blue and red below.
             s->setScaleX(-2);
             s->setRotation(90);
         },
         Yellow, Green, Blue, Red, OrientationCase::RotatedCopy},
    };
    for (const OrientationCase& c : cases) {
        for (Submission submission : {Submission::Copies, Submission::UprightCopies, Submission::Geometry}) {
            SCOPED_TRACE(std::string(c.name) + ", submission " + std::to_string(int(submission)));
            Scene* scene = show();
            Sprite* sprite = Sprite::create("quadrants.png");
            sprite->setScale(2);  // 80 x 80 on screen
            sprite->setPosition(300, 300);
            c.set(sprite);
            scene->addChild(sprite);

            rendertest::Picture picture = frame(submission);
            // The sprite spans 260 to 340 both ways, so a point 20 from its centre on each axis is
            // the middle of a quadrant, as far as can be from edges where colours may blend.
            const std::pair<Vec2, Color4B> expected[] = {{{280, 320}, c.topLeft},
                                                         {{320, 320}, c.topRight},
                                                         {{280, 280}, c.bottomLeft},
                                                         {{320, 280}, c.bottomRight}};
            for (auto [point, colour] : expected) {
                Color4B actual = picture.at(point.x, point.y);
                EXPECT_LE(colourDistance(actual, colour), 8)
                    << "at " << point.x << "," << point.y << ": " << describe(actual) << " not " << describe(colour);
            }
            EXPECT_EQ(picture.at(300, 360).r, 0) << "the sprite spills outside its 80 x 80 box";
            // Exactly one of the three counters must be 1. An upright sprite is copied unless
            // geometry is asked for. A turned one is a rotated copy only under Copies, so rotation
            // 90 under UprightCopies counts as 0 copies, 0 rotated copies and 1 geometry call.
            const bool copy = c.path == OrientationCase::Copy && submission != Submission::Geometry;
            const bool rotated = c.path == OrientationCase::RotatedCopy && submission == Submission::Copies;
            EXPECT_EQ(picture.stats.copies, copy ? 1u : 0u);
            EXPECT_EQ(picture.stats.rotatedCopies, rotated ? 1u : 0u);
            EXPECT_EQ(picture.stats.geometryCalls, copy || rotated ? 0u : 1u);
            scene->removeAllChildren();
        }
    }
}

TEST_F(Render, ChildWithNegativeZIsDrawnUnderItsParentAndPositiveZOver) {
    Scene* scene = show();
    Sprite* parent = Sprite::create("white.png");  // 16 x 16, scaled to 96 x 96
    parent->setScale(6);
    // On screen the parent spans 464 to 560 across and 336 to 432 up.
    parent->setPosition(512, 384);
    parent->setColor(Color3B::Red);
    scene->addChild(parent);
    // Both children are as large as the parent and half off it: blue to the
    // left, under; green to the right, over.
    Sprite* under = Sprite::create("white.png");
    under->setColor(Color3B::Blue);
    // A child's position is in its parent's unscaled units from the lower left corner, so 0, 8 is
    // the middle of the left edge. Scaled by 6, this child spans 416 to 512 across.
    under->setPosition(0, 8);
    parent->addChild(under, -1);
    Sprite* over = Sprite::create("white.png");
    over->setColor(Color3B::Green);
    // The middle of the parent's right edge, so this child spans 512 to 608 across.
    over->setPosition(16, 8);
    parent->addChild(over, 1);

    rendertest::Picture picture = frame();
    // The four points read, from left to right, the under child alone, the under child with the
    // parent, the parent with the over child, and the over child alone. The pure blue and green
    // also show that the parent's red does not tint its children.
    EXPECT_LE(colourDistance(picture.at(440, 384), Blue), 8) << "the under child outside the parent";
    EXPECT_LE(colourDistance(picture.at(490, 384), Red), 8) << "the parent over its negative-z child";
    EXPECT_LE(colourDistance(picture.at(534, 384), Green), 8) << "the positive-z child over the parent";
    EXPECT_LE(colourDistance(picture.at(584, 384), Green), 8);
}

TEST_F(Render, Opacity128HalvesTheColourOverBlack) {
    for (Submission submission : {Submission::Copies, Submission::Geometry}) {
        Scene* scene = show();
        Sprite* sprite = Sprite::create("white.png");
        sprite->setScale(10);
        sprite->setPosition(512, 384);
        sprite->setOpacity(128);
        scene->addChild(sprite);
        Color4B centre = frame(submission).at(512, 384);
        // White at opacity 128 over black is 255 * 128 / 255 = 128. The tolerance of 2 leaves room
        // for rounding in the blend.
        EXPECT_LE(colourDistance(centre, {128, 128, 128, 255}), 2) << describe(centre);
    }
}

TEST_F(Render, RotatedChildOfASqueezedLayerIsDrawnSkewed) {
    Scene* scene = show();
    Layer* layer = Layer::create();
    layer->setScaleX(0.8f);  // about the window centre, as most activity layers
    scene->addChild(layer);
    Sprite* square = Sprite::create("white.png");
    // The image is 16 x 16, so this makes the square 100 x 100.
    square->setScale(100.0f / 16);
    square->setRotation(45);
    square->setPosition(512, 384);
    layer->addChild(square);

    rendertest::Picture picture = frame();
    // The turned 100 x 100 square reaches 70.7 up and down but only
    // 0.8 * 70.7 = 56.6 sideways: a rhombus, not a turned rectangle.
    const std::pair<Vec2, bool> inside[] = {
        {{512 + 50, 384}, true},  {{512 + 62, 384}, false},     {{512, 384 + 65}, true},
        {{512, 384 + 76}, false}, {{512 - 30, 384 - 30}, true}, {{512 + 36, 384 + 36}, false},
    };
    // A point is inside when its distance across divided by 56.6 plus its distance up divided by
    // 70.7 is below 1. For 30, 30 that is 0.53 + 0.42 = 0.95, inside; for 36, 36 it is 0.64 + 0.51
    // = 1.15, outside.
    for (auto [point, filled] : inside) {
        EXPECT_EQ(picture.at(point.x, point.y).r > 128, filled) << "at " << point.x << "," << point.y;
    }
    // An SDL rotated copy can turn a rectangle but not skew it, so this sprite has to go as
    // geometry even though the submission is Copies.
    EXPECT_EQ(picture.stats.rotatedCopies, 0u);
    EXPECT_EQ(picture.stats.geometryCalls, 1u);
}

TEST_F(Render, TransitionsPassThroughBlack) {
    struct Case {
        const char* name;
        std::function<Scene*(Scene*)> make;
        // At a quarter of the way: the centre and a corner.
        int quarterCentre, quarterCorner;
    };
    // A fade goes to black over its first half, so a quarter of the way leaves half of white, 128,
    // everywhere. The round fade closes a circle instead: the centre keeps its full white while
    // the corner is already black.
    const Case cases[] = {
        {"fade", [](Scene* in) { return TransitionFade::create(2.0, in); }, 128, 128},
        {"round fade", [](Scene* in) { return TransitionRoundFade::create(2.0, in); }, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* old = show();
        // Both scenes are plain white, so darkness in a sample can come only from the transition.
        old->addChild(LayerColor::create({255, 255, 255, 255}));
        Scene* next = Scene::create();
        next->addChild(LayerColor::create({255, 255, 255, 255}));
        Director::getInstance()->replaceScene(c.make(next));
        h.frame();  // the transition starts, and runs its first frame

        // The step above counts as 1/60 s, so 29 more make 0.5 s, a quarter of the 2 s.
        h.advance(29.0 / 60);
        rendertest::Picture quarter = frame();
        EXPECT_NEAR(quarter.at(512, 384).r, c.quarterCentre, 12);
        EXPECT_NEAR(quarter.at(5, 5).r, c.quarterCorner, 12);

        // Now 1.0 s have passed: the halfway point, where neither scene may show through.
        h.advance(0.5);
        rendertest::Picture midpoint = frame();
        for (Vec2 point : {Vec2(512, 384), Vec2(5, 5), Vec2(1018, 762)}) {
            EXPECT_LE(midpoint.at(point.x, point.y).r, 6) << "at " << point.x << "," << point.y;
        }

        // This brings the total to 2.1 s, just past the end, so the transition has given way to
        // the new scene.
        h.advance(1.1);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
        EXPECT_EQ(frame().at(512, 384).r, 255);
    }
}

TEST_F(Render, RoundFadeIsBlackExactlyOutsideItsCircle) {
    Scene* old = show();
    old->addChild(LayerColor::create({255, 255, 255, 255}));
    Director::getInstance()->replaceScene(TransitionRoundFade::create(2.0, Scene::create()));
    h.frame();
    h.advance(29.0 / 60);
    // A quarter of the way: the circle's radius is half the centre-to-corner
    // distance, 320.5. Points on every side, straight out and diagonal.
    const rendertest::Picture quarter = frame();
    // Each direction has a point about 10 to 20 units to one side of the circle's edge. On the
    // diagonals, 220 across and up is 311 from the centre, inside, and 240 is 339, outside.
    const struct {
        Vec2 offset;
        bool white;
    } cases[] = {
        {{300, 0}, true},    {{340, 0}, false},    {{0, -300}, true},   {{0, 340}, false},
        {{-220, 220}, true}, {{-240, 240}, false}, {{220, -220}, true}, {{300, -300}, false},
    };
    for (const auto& c : cases) {
        const Vec2 point = Vec2(512, 384) + c.offset;
        EXPECT_EQ(quarter.at(point.x, point.y).r > 128, c.white) << "at " << point.x << "," << point.y;
    }
}

TEST_F(Render, WithTheStretchFitTheDesignSpaceFillsAnyOutputExactly) {
    Director::getInstance()->setViewFit(ViewFit::Stretch);
    Scene* scene = show();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(256, 192);
    scene->addChild(sprite);
    // The first two sizes keep the 4:3 shape. The other two do not, so the width and the height
    // are scaled by different factors.
    for (auto [width, height] : {std::pair{1024, 768}, {512, 384}, {2048, 768}, {800, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        rendertest::Picture picture = frame(Submission::Copies, width, height);
        // Picture::at maps design points with the same exact-fit rule.
        EXPECT_LE(colourDistance(picture.at(246, 202), Red), 8);
        // Both samples lie 10 units from the sprite's centre on each axis, the middle of a 20 x 20
        // quadrant.
        EXPECT_LE(colourDistance(picture.at(266, 182), Yellow), 8);
        for (Vec2 corner : {Vec2(0, 0), Vec2(1023, 0), Vec2(0, 767), Vec2(1023, 767)}) {
            // No tolerance here: a seam of black along an edge would show at once. A y of 0 maps
            // to one row past the picture, which the sampling clamps to the last row.
            EXPECT_LE(colourDistance(picture.at(corner.x, corner.y), Blue), 0) << corner.x << "," << corner.y;
        }
    }
}

TEST_F(Render, ShownWholeTheDesignAreaKeepsItsShapeInsideABorderOfTheScenesOwnColours) {
    Scene* scene = show();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(256, 192);
    scene->addChild(sprite);
    // Wholly beyond the left and the top edge: drawn neither on the game
    // nor on the border.
    for (Vec2 at : {Vec2(-40, 384), Vec2(512, 808)}) {
        Sprite* beyond = Sprite::create("white.png");
        // Scaled to 64 x 64, the sprite at x -40 spans -72 to -8 and the one at y 808 spans 776 to
        // 840. Both end 8 units short of the design area.
        beyond->setScale(4);
        beyond->setPosition(at);
        scene->addChild(beyond);
    }
    struct Case {
        int width, height;
        Rect area;  // where the design area must lie, in pixels
    };
    // The scale is the smaller of width / 1024 and height / 768, and what is left over is split
    // evenly. For 1920 x 1080 that is 1.40625, which gives a width of 1440 and 240 pixels on each
    // side. For 768 x 1024 it is 0.75, a height of 576 with 224 pixels above and below.
    const Case cases[] = {
        {1920, 1080, {240, 0, 1440, 1080}}, {768, 1024, {0, 224, 768, 576}}, {1280, 720, {160, 0, 960, 720}},
        {1366, 768, {171, 0, 1024, 768}},   {1024, 768, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Worked out here only to turn design points into pixels. The frame below is drawn with
        // the Director's own fit, which this test leaves unset and expects to be Whole.
        const View view = View::fit(Size(1024, 768), Size(float(c.width), float(c.height)), ViewFit::Whole);
        EXPECT_EQ(view.area, c.area);
        rendertest::Picture picture = frame(Submission::Copies, c.width, c.height);
        // The quadrants keep their square: 40 design units are as many
        // pixels across as down.
        const float scale = c.area.size.width / 1024;
        const Vec2 red = view.toScreen(Vec2(246, 202)), yellow = view.toScreen(Vec2(266, 182));
        // The two scales may differ by one pixel of height spread over the 768 design units.
        EXPECT_NEAR(c.area.size.height / 768, scale, 1.0f / 768);
        EXPECT_LE(colourDistance(picture.pixel(int(red.x), int(red.y)), Red), 8);
        EXPECT_LE(colourDistance(picture.pixel(int(yellow.x), int(yellow.y)), Yellow), 8);
        // The middle of the last design unit at the lower right, so that the sample falls inside
        // the area and not on the border beside it.
        const Vec2 corner = view.toScreen(Vec2(1023.5f, 0.5f));
        EXPECT_LE(colourDistance(picture.pixel(int(corner.x), int(corner.y)), Blue), 0);
        if (!view.hasBorder()) continue;
        // Beside the area: the scene's blue, quieter, never black, and no
        // white from the sprite that pokes out of the design space.
        const Vec2 outside =
            c.area.minX() > 0 ? Vec2(c.area.minX() / 2, c.area.midY()) : Vec2(c.area.midX(), c.area.minY() / 2);
        // Two pixels beyond the area, where a white sprite poking out would show first, while the
        // point above is halfway to the window's edge. For 1920 x 1080 the two are at 238, 540 and
        // 120, 540. Outputs with a border above and below use the same distances upwards.
        const Vec2 edge =
            c.area.minX() > 0 ? Vec2(c.area.minX() - 2, c.area.midY()) : Vec2(c.area.midX(), c.area.minY() - 2);
        for (Vec2 at : {outside, edge}) {
            const Color4B border = picture.pixel(int(at.x), int(at.y));
            // The scene's blue is 255, so the border must be dimmer than the game yet clearly lit.
            // White would raise red along with blue, and the gap of 40 between them rules that
            // out.
            EXPECT_GT(border.b, 120) << describe(border) << " at " << at.x << "," << at.y;
            EXPECT_LT(border.b, 250) << describe(border) << " at " << at.x << "," << at.y;
            EXPECT_GT(border.b, border.r + 40) << describe(border) << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(Render, AdditiveSpritesBrightenWhatIsUnder) {
    Scene* scene = show();
    scene->addChild(LayerColor::create({100, 100, 100, 255}));
    Sprite* glow = Sprite::create("white.png");
    glow->setScale(10);
    glow->setPosition(512, 384);
    glow->setColor({100, 100, 100});
    glow->setBlendFunc(BlendFunc::additive());
    scene->addChild(glow);
    for (Submission submission : {Submission::Copies, Submission::Geometry}) {
        rendertest::Picture picture = frame(submission);
        // The white image tinted to 100 adds to the 100 beneath it and makes 200. Ordinary
        // blending would leave 100, the same as the background sampled next.
        EXPECT_LE(colourDistance(picture.at(512, 384), {200, 200, 200, 255}), 3) << describe(picture.at(512, 384));
        EXPECT_LE(colourDistance(picture.at(100, 100), {100, 100, 100, 255}), 0);
    }
}

TEST_F(Render, LabelIsReadableTextInsideItsBox) {
    Scene* scene = show();
    Label* label = Label::createWithSystemFont("Tobbolo", "Arial Rounded MT Bold", 64);
    label->setPosition(512, 384);
    scene->addChild(label);
    // Without a font there would be no ink to measure, so the test stops here.
    ASSERT_TRUE(label->hasFont());
    const Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 150);

    rendertest::Picture picture = frame();
    // Ink covers part of the box, in separate letters, and nothing outside.
    long inked = 0, area = 0;
    int letters = 0;
    bool inLetter = false;
    for (float x = box.minX(); x < box.maxX(); ++x) {
        bool column = false;
        // Counts the samples along with y, so that area ends as the number of points visited in
        // the box.
        for (float y = box.minY(); y < box.maxY(); ++y, ++area) {
            const bool ink = picture.at(x, y).r > 128;
            inked += ink;
            column = column || ink;
        }
        // Adds one where an inked column follows a blank one. Columns of blank, ink, ink, blank,
        // ink count as two letters.
        letters += column && !inLetter;
        inLetter = column;
    }
    // The two bounds rule out a nearly empty box and one filled solid, as missing glyphs or a
    // drawn background would give.
    EXPECT_GT(inked, area / 12);
    EXPECT_LT(inked, area / 2);
    // The word has seven letters. Asking for five leaves room for neighbours that touch and count
    // as one.
    EXPECT_GE(letters, 5) << "'Tobbolo' should show as separate letters";
    for (Vec2 outside : {Vec2(box.minX() - 4, box.midY()), Vec2(box.maxX() + 4, box.midY()),
                         Vec2(box.midX(), box.maxY() + 4), Vec2(box.midX(), box.minY() - 4)}) {
        EXPECT_EQ(picture.at(outside.x, outside.y).r, 0) << outside.x << "," << outside.y;
    }
}

TEST_F(Render, ScreenshotIsADesignSizePngOfTheFrame) {
    Scene* scene = show();
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(20, 20);  // the bottom-left corner of the window
    scene->addChild(sprite);
    DrawList list;
    Director::getInstance()->render(list);

    const std::filesystem::path file = h.settingsFolder() / "shot.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(saveScreenshot(list, file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 1024);
    EXPECT_EQ(loaded->h, 768);
    // The loaded PNG may have another pixel layout. RGBA32 fixes the byte order as red, green,
    // blue, alpha, which the indexes below count on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows run downwards, so row 757 of 768 is about 10 from the bottom. With column 10 that is
    // the middle of the blue quadrant, which covers 0 to 20 both ways. A picture saved upside down
    // would have black here.
    const auto* bottomLeft = static_cast<const uint8_t*>(rgba->pixels) + 757 * rgba->pitch + 10 * 4;
    EXPECT_EQ(bottomLeft[2], 255) << "blue quadrant at the bottom-left";
    EXPECT_EQ(bottomLeft[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(Render, ScreenshotToAnUnwritablePathFailsWithALogLine) {
    show();
    DrawList list;
    Director::getInstance()->render(list);
    LogCapture log;
    // The folder is not created first, and saveScreenshot is expected to fail rather than make it.
    EXPECT_FALSE(saveScreenshot(list, (h.settingsFolder() / "no such folder" / "shot.png").string()));
    EXPECT_NE(log.all().find("screenshot:"), std::string::npos) << log.all();
}

TEST_F(Render, AWindowsScreenshotIsDrawnByItsOwnRendererAtDesignSizeAndWrittenAside) {
    Scene* scene = show();
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    DrawList list;
    Director::getInstance()->render(list);
    // A small window already showing something: the screenshot leaves it be.
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
    SDL_SetRenderDrawColor(sdl, 0, 255, 0, 255);
    SDL_RenderClear(sdl);
    SDL_Surface* shot = nullptr;
    {
        SdlRenderer renderer(sdl);
        renderer.setDropsDecodedPixels(true);
        // The surface has pixels of its own: it is still read after this renderer and the window
        // are gone.
        shot = renderThrough(renderer, list);
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    const auto* bottomLeft = static_cast<const uint8_t*>(shot->pixels) + 757 * shot->pitch + 10 * 4;
    EXPECT_EQ(bottomLeft[2], 255) << "blue quadrant at the bottom-left";
    // The centre of the 64 x 48 window. Index 1 is the green it was cleared to.
    const auto* windowPixel = static_cast<const uint8_t*>(window->pixels) + 24 * window->pitch + 32 * 4;
    EXPECT_EQ(windowPixel[1], 255) << "the window's own picture is untouched";
    // The software renderer draws into the window surface, so it has to go before the surface
    // does.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(window);

    const std::filesystem::path file = h.settingsFolder() / "window.png";
    std::filesystem::create_directories(file.parent_path());
    LogCapture log;
    {
        ScreenshotWriter writer;
        writer.write(shot, file.string());
        writer.write(SDL_DuplicateSurface(shot), (h.settingsFolder() / "no such folder" / "shot.png").string());
        // One failed write is enough for false, even though the other succeeded.
        EXPECT_FALSE(writer.collect(true)) << "one of the two could not be written";
    }
    // The picture with a valid path must have been written in full despite the failure of the
    // other.
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 1024);
    SDL_FreeSurface(loaded);
    EXPECT_NE(log.all().find("no such folder/shot.png: cannot write"), std::string::npos) << log.all();
}

}  // namespace
