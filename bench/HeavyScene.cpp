// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/HeavyScene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"

namespace bench {

namespace {

// Generates every asset of the scene at run time, then builds the scene from them. The
// HeavySceneFiles constructor writes the images, two particle descriptions, the skeleton and its
// atlas into one folder and registers that folder as a search path. createHeavyScene then loads
// them by bare file name, so a HeavySceneFiles has to be alive when it is called. Bones and
// ParticlesEach go into the generated files; the other counts drive the loops that place the
// nodes.
constexpr int Sprites = 100, Emitters = 10, ParticlesEach = 30, Skeletons = 4, Bones = 30, Labels = 20;

// A white disc whose alpha falls off towards the rim, tinted by `rgb`.
SDL_Surface* softDisc(int size, SDL_Color rgb) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const float centre = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // 0 in the middle, about 1 at the middle of a side and about 1.41 in the corners.
            const float r = std::hypot(float(x) - centre, float(y) - centre) / centre;
            // The corners lie beyond the rim, where 1 - r * r turns negative, so the clamp keeps
            // the cast to a byte in range. Halfway out, r = 0.5 gives 0.75 * 255, an alpha of 191.
            const auto alpha = uint8_t(std::clamp(1.0f - r * r, 0.0f, 1.0f) * 255);
            // The pitch is in bytes and pixels points at 32-bit values, so a row is pitch / 4
            // entries long, padding included.
            pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, rgb.r, rgb.g, rgb.b, alpha);
        }
    }
    return surface;
}

SDL_Surface* background() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            // Red runs from 80 to 175 down the image and green from 140 to 203 across it, so
            // neither overflows its byte.
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, uint8_t(80 + y / 8), uint8_t(140 + x / 16), 220, 255);
        }
    }
    return surface;
}

// Takes ownership of the surface: it is freed here and the caller must not use it again.
void save(SDL_Surface* surface, const std::filesystem::path& file) {
    IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
}

std::string particleDescription(bool additive) {
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    auto number = [&plist](const char* key, double value) {
        plist += "<key>" + std::string(key) + "</key><real>" + std::to_string(value) + "</real>\n";
    };
    number("maxParticles", ParticlesEach);
    number("duration", -1);
    number("emitterType", 0);
    number("emissionRate", ParticlesEach);  // one second of life: 30 alive
    number("particleLifespan", 1);
    number("angle", 90);
    number("angleVariance", 180);
    number("speed", 80);
    number("speedVariance", 20);
    number("startParticleSize", 24);
    number("finishParticleSize", 8);
    number("rotationStart", 0);
    number("rotationEnd", 360);
    number("startColorRed", 1);
    number("startColorGreen", 0.8);
    number("startColorBlue", 0.3);
    number("startColorAlpha", 1);
    number("finishColorAlpha", 0);
    number("blendFuncSource", 770);
    number("blendFuncDestination", additive ? 1 : 771);
    // Has to match the name under which the constructor saves the spark image.
    plist += "<key>textureFileName</key><string>bench_spark.png</string>\n</dict></plist>\n";
    return plist;
}

// A curl of 30 bones, one region per bone plus a mesh on the root, and a
// looping wave that turns every bone.
nlohmann::json skeleton() {
    using nlohmann::json;
    // The root has no parent, so it is listed here and the loop adds only bones 1 and up; slots
    // and the wave still cover all 30.
    json bones = json::array({{{"name", "b0"}}});
    json slots = json::array({{{"name", "mesh"}, {"bone", "b0"}, {"attachment", "mesh"}}});
    json attachments = json::object();
    // Uses the same atlas region as the bones' own attachments. Its two triangles share the edge
    // between corners 1 and 2.
    attachments["mesh"]["mesh"] = {{"type", "mesh"},
                                   {"path", "part"},
                                   {"uvs", {0, 0, 1, 0, 0, 1, 1, 1}},
                                   {"triangles", {0, 1, 2, 2, 1, 3}},
                                   {"vertices", {-30, -15, 30, -15, -30, 15, 30, 15}},
                                   {"hull", 4},
                                   {"width", 40},
                                   {"height", 20}};
    json wave = json::object();
    for (int i = 0; i < Bones; ++i) {
        const std::string bone = "b" + std::to_string(i), slot = "s" + std::to_string(i);
        if (i > 0) {
            // Each bone hangs from the one before and turns 11 degrees further, so the last stands
            // at 29 * 11 = 319 degrees to the root, almost a full circle.
            bones.push_back(
                {{"name", bone}, {"parent", "b" + std::to_string(i - 1)}, {"length", 16}, {"x", 16}, {"rotation", 11}});
        }
        slots.push_back({{"name", slot}, {"bone", bone}, {"attachment", "part"}});
        attachments[slot]["part"] = {{"width", 40}, {"height", 20}};
        // Starts and ends at 0, so the loop has no jump. The turns add up along the chain: at 0.5
        // s the last bone has gained 30 * 8 = 240 degrees.
        wave[bone]["rotate"] =
            json::array({{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 8}}, {{"time", 1.0}, {"value", 0}}});
    }
    return {{"skeleton", {{"spine", "4.1.00"}}},
            {"bones", bones},
            {"slots", slots},
            {"skins", json::array({{{"name", "default"}, {"attachments", attachments}}})},
            {"animations", {{"wave", {{"bones", wave}}}}}};
}

}  // namespace

HeavySceneFiles::HeavySceneFiles()
    : folder_(std::filesystem::temp_directory_path() / ("tobbolo-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    save(softDisc(32, {255, 255, 255, 255}), folder_ / "bench_spark.png");
    save(softDisc(64, {255, 120, 200, 255}), folder_ / "bench_disc.png");
    save(softDisc(64, {90, 200, 120, 255}), folder_ / "bench_part.png");
    // Each stream is a temporary, so the file is flushed and closed at the end of its statement.
    std::ofstream(folder_ / "bench_normal.plist") << particleDescription(false);
    std::ofstream(folder_ / "bench_additive.plist") << particleDescription(true);
    std::ofstream(folder_ / "bench_skeleton.json") << skeleton().dump();
    // The region sits in the middle of the 64 by 64 image (12 + 40 + 12 and 22 + 20 + 22), and its
    // size matches the attachments in skeleton().
    std::ofstream(folder_ / "bench_skeleton.atlas") << "bench_part.png\nsize: 64,64\nfilter: Linear,Linear\n"
                                                       "part\n  bounds: 12,22,40,20\n";
    engine::FileUtils::addSearchPathFront(folder_.string());
}

HeavySceneFiles::~HeavySceneFiles() {
    std::error_code ignored;
    // The overload with an error code reports a failure there instead of throwing, which a
    // destructor must not do.
    std::filesystem::remove_all(folder_, ignored);
}

engine::Scene* createHeavyScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    Sprite* back = Sprite::create();
    back->setTexture(Texture::createWithSurface("bench background", background()));
    back->setAnchorPoint({0.5f, 0.5f});
    back->setPosition(512, 384);
    scene->addChild(back);

    for (int i = 0; i < Sprites; ++i) {
        Sprite* sprite = Sprite::create("bench_disc.png");
        // A grid of ten by ten: sprite 37 is in column 7, row 3, at (760, 270).
        sprite->setPosition(float(60 + (i % 10) * 100), float(60 + (i / 10) * 70));
        // 37 and 360 share no factor, so all 100 sprites start at different angles.
        sprite->setRotation(float(i * 37 % 360));
        sprite->setScaleX(1.4f);  // not round, so turning shows
        // A full turn takes 2 to 4 seconds depending on the column.
        sprite->runAction(RepeatForever::create(RotateBy::create(2.0 + (i % 5) * 0.5, 360)));
        scene->addChild(sprite);
    }
    for (int i = 0; i < Emitters; ++i) {
        // The two blend modes alternate, so neighbouring emitters in the child order differ in
        // blending.
        ParticleSystem* emitter = ParticleSystem::create(i % 2 ? "bench_additive.plist" : "bench_normal.plist");
        emitter->setPosition(float(100 + i * 90), 400);
        scene->addChild(emitter);
    }
    for (int i = 0; i < Skeletons; ++i) {
        SkeletonAnimation* figure =
            SkeletonAnimation::createWithJsonFile("bench_skeleton.json", "bench_skeleton.atlas");
        figure->setPosition(float(150 + i * 240), 560);
        figure->setAnimation(0, "wave", true);
        scene->addChild(figure);
    }
    for (int i = 0; i < Labels; ++i) {
        Label* label = Label::createWithSystemFont("Label " + std::to_string(i + 1), "DejaVu Sans", 28);
        label->setPosition(float(100 + (i % 5) * 200), float(700 - (i / 5) * 40));
        scene->addChild(label);
    }
    return scene;
}

}  // namespace bench
