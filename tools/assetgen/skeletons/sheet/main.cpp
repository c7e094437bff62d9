// SPDX-License-Identifier: GPL-3.0-or-later
// skeleton_sheet: a contact sheet of every skeleton the manifest names, read
// back through the engine's own skeleton runtime and drawn by its headless
// renderer. Each skeleton gets a row of frames: the setup pose, then each of
// its animations at the middle of its length (blinks at their closed-eye
// moment), so the animations can be judged at a glance.
//
//   skeleton_sheet --manifest assets/manifest --assets build/assets --out sheet.png
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Text.h"

using namespace engine;

namespace {

constexpr int kCell = 160, kFrames = 8, kLabel = 150;

// One frame of the skeleton, fitted into a cell. The first frame is the setup
// pose; its bounding box fixes the fit so every frame of a row shares a scale.
assetgen::Image frame(const std::string& base, const std::string& animation, float at, Rect& fit) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    auto* node = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas");
    scene->addChild(node);
    director->runWithScene(scene);
    director->step(0);
    if (!animation.empty()) {
        node->setAnimation(0, animation, false);
        director->step(at);
    }
    if (fit.size.width <= 0) fit = node->getBoundingBox();
    float scale = 0.62f * 768 / std::max({fit.size.width, fit.size.height, 1.0f});
    node->setScale(scale);
    node->setPosition(512 - (fit.origin.x + fit.size.width / 2) * scale,
                      384 - (fit.origin.y + fit.size.height / 2) * scale);
    DrawList list;
    director->render(list);
    SDL_Surface* surface = renderToSurface(list);
    director->reset();
    assetgen::Image out(kCell, kCell * 3 / 4);
    if (!surface) return out;
    assetgen::Image shot(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            shot.at(x, y) = {row[4 * x] / 255.0f, row[4 * x + 1] / 255.0f, row[4 * x + 2] / 255.0f, 1};
        }
    }
    SDL_FreeSurface(surface);
    return shot.resized(out.width(), out.height());
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestPath, assets, outPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view option = argv[i];
        if (option == "--manifest")
            manifestPath = argv[i + 1];
        else if (option == "--assets")
            assets = argv[i + 1];
        else if (option == "--out")
            outPath = argv[i + 1];
    }
    if (manifestPath.empty() || assets.empty() || outPath.empty()) {
        std::fprintf(stderr, "usage: %s --manifest FILE --assets DIR --out PNG\n", argv[0]);
        return 2;
    }
    auto manifest = assetgen::Manifest::load(manifestPath);
    if (!manifest) return 1;
    FileUtils::addSearchPathFront(assets);

    std::vector<std::string> bases;
    for (const std::string& file : manifest->section("skeletons")) {
        if (file.size() > 5 && file.ends_with(".json")) bases.push_back(file.substr(0, file.size() - 5));
    }
    int cellH = kCell * 3 / 4;
    assetgen::Image sheet(kLabel + kFrames * kCell, static_cast<int>(bases.size()) * (cellH + 4));
    sheet.fill(assetgen::hex(0xffffff));
    for (size_t row = 0; row < bases.size(); ++row) {
        const std::string& base = bases[row];
        int y = static_cast<int>(row) * (cellH + 4);
        assetgen::drawAt(sheet, assetgen::text(base, assetgen::Face::SansBold, 14, assetgen::hex(0x222222)), 4, y + 4);
        Rect fit;
        assetgen::drawAt(sheet, frame(base, "", 0, fit), kLabel, y);
        // The animations, as the file itself lists them.
        std::vector<std::pair<std::string, float>> animations;
        for (const Animation& a :
             SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas")->getAnimations()) {
            animations.emplace_back(a.name, a.duration);
        }
        for (size_t i = 0; i < animations.size() && i + 1 < kFrames; ++i) {
            const auto& [name, length] = animations[i];
            bool blink = name.find("_E") != std::string::npos;
            float at = blink ? length * 0.55f + 0.05f : length * 0.45f;
            int x = kLabel + static_cast<int>(i + 1) * kCell;
            assetgen::drawAt(sheet, frame(base, name, at, fit), x, y);
            assetgen::drawAt(sheet, assetgen::text(name, assetgen::Face::Sans, 11, assetgen::hex(0xffffff)), x + 3,
                             y + 2);
        }
        Director::getInstance()->reset();  // drains the nodes made for listing
    }
    return assetgen::savePng(sheet, outPath) ? 0 : 1;
}
