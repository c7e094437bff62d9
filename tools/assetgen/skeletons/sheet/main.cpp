// SPDX-License-Identifier: GPL-3.0-or-later
// skeleton_sheet: a contact sheet of every skeleton the manifest names, read
// back through the engine's own skeleton runtime and drawn by its headless
// renderer. Each skeleton gets a block of frames: the setup pose, then each
// of its animations at three moments (its start, its middle, where a blink
// has the eyes closed, and its last frame), four animations to a line, so
// every pose the game plays can be judged at a glance, joints and all.
//
//   skeleton_sheet --manifest assets/manifest --assets build/assets --out sheet.png [--only fox,zebra] [--cell 400]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

constexpr int kGroups = 4, kMoments = 3, kLabel = 150;
// The frame size; --cell widens it to look closely at a few skeletons.
int kCell = 160, kCellH = 120, kLineH = 124;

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
    float scale = 0.8f * 768 / std::max({fit.size.width, fit.size.height, 1.0f});
    node->setScale(scale);
    node->setPosition(512 - (fit.origin.x + fit.size.width / 2) * scale,
                      384 - (fit.origin.y + fit.size.height / 2) * scale);
    DrawList list;
    director->render(list);
    SDL_Surface* surface = renderToSurface(list);
    director->reset();
    assetgen::Image out(kCell, kCellH);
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
    std::string manifestPath, assets, outPath, only;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view option = argv[i];
        if (option == "--manifest")
            manifestPath = argv[i + 1];
        else if (option == "--assets")
            assets = argv[i + 1];
        else if (option == "--out")
            outPath = argv[i + 1];
        else if (option == "--only")
            only = "," + std::string(argv[i + 1]) + ",";
        else if (option == "--cell")
            kCell = std::clamp(std::atoi(argv[i + 1]), 40, 1024), kCellH = kCell * 3 / 4, kLineH = kCellH + 4;
    }
    if (manifestPath.empty() || assets.empty() || outPath.empty()) {
        std::fprintf(stderr, "usage: %s --manifest FILE --assets DIR --out PNG [--only NAME,NAME...] [--cell PIXELS]\n",
                     argv[0]);
        return 2;
    }
    auto manifest = assetgen::Manifest::load(manifestPath);
    if (!manifest) return 1;
    FileUtils::addSearchPathFront(assets);

    std::vector<std::string> bases;
    for (const std::string& file : manifest->section("skeletons")) {
        if (file.size() <= 5 || !file.ends_with(".json")) continue;
        std::string base = file.substr(0, file.size() - 5);
        if (only.empty() || only.find("," + base + ",") != std::string::npos) bases.push_back(base);
    }
    // The animations of each skeleton, as the file itself lists them.
    std::vector<std::vector<std::pair<std::string, float>>> animations(bases.size());
    int lines = 0;
    for (size_t row = 0; row < bases.size(); ++row) {
        const std::string& base = bases[row];
        for (const Animation& a :
             SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas")->getAnimations())
            animations[row].emplace_back(a.name, a.duration);
        Director::getInstance()->reset();  // drains the nodes made for listing
        lines += std::max<int>(1, (static_cast<int>(animations[row].size()) + kGroups - 1) / kGroups);
    }
    const int groupW = kMoments * kCell + 8;
    assetgen::Image sheet(kLabel + kCell + 8 + kGroups * groupW, lines * kLineH + 4 * static_cast<int>(bases.size()));
    sheet.fill(assetgen::hex(0xffffff));
    int y = 0;
    for (size_t row = 0; row < bases.size(); ++row) {
        const std::string& base = bases[row];
        assetgen::drawAt(sheet, assetgen::text(base, assetgen::Face::SansBold, 14, assetgen::hex(0x222222)), 4, y + 4);
        Rect fit;
        assetgen::drawAt(sheet, frame(base, "", 0, fit), kLabel, y);
        const auto& list = animations[row];
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& [name, length] = list[i];
            bool blink = name.find("_E") != std::string::npos;
            const float moments[kMoments] = {0, blink ? length * 0.55f + 0.05f : length * 0.5f,
                                             std::max(0.0f, length - 1 / 60.0f)};
            int x = kLabel + kCell + 8 + static_cast<int>(i % kGroups) * groupW;
            int lineY = y + static_cast<int>(i / kGroups) * kLineH;
            for (int m = 0; m < kMoments; ++m)
                assetgen::drawAt(sheet, frame(base, name, moments[m], fit), x + m * kCell, lineY);
            assetgen::drawAt(sheet, assetgen::text(name, assetgen::Face::Sans, 11, assetgen::hex(0xffffff)), x + 3,
                             lineY + 2);
        }
        y += std::max<int>(1, (static_cast<int>(list.size()) + kGroups - 1) / kGroups) * kLineH + 4;
        Director::getInstance()->reset();
    }
    return assetgen::savePng(sheet, outPath) ? 0 : 1;
}
