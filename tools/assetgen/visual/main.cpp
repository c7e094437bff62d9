// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_visual: every picture, particle description, property list and
// font of the manifest's visual sections, written into the asset folder.
//
// Each run makes every file in memory (in parallel) and writes only those
// whose bytes changed, so unchanged assets keep their timestamps.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/common/Args.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Output.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Workers.h"
#include "tools/assetgen/visual/Catalogue.h"

using namespace assetgen;

namespace {

// The manifest sections this generator owns.
const char* const kSections[] = {"images", "particles", "property lists", "fonts"};

Catalogue everything() {
    Catalogue c;
    addMenus(c);
    addCorner(c);
    addBackgrounds(c);
    addObjectsIntoShadows(c);
    addPairs(c);
    addFindTheShape(c);
    addWordsToShapes(c);
    addWorkshop(c);
    addFeeding(c);
    addMemory(c);
    addBodyParts(c);
    addJigsaw(c);
    addLetters(c);
    addInstruments(c);
    addPictureShadows(c);
    addParticles(c);
    addFonts(c);
    addPropertyLists(c);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArgs(argc, argv);
    if (!args) return 2;
    auto manifest = Manifest::load(args->manifest);
    if (!manifest) return 1;
    if (SDL_Init(0) != 0 || !(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG)) {
        warn("SDL_image cannot start: %s", SDL_GetError());
        return 1;
    }
    Catalogue catalogue = everything();
    Sources sources{args->source};

    std::vector<std::string> names;
    for (const char* section : kSections)
        for (const auto& name : manifest->section(section)) names.push_back(name);
    std::atomic<int> missing{0};
    std::vector<std::function<void()>> jobs;
    for (const auto& name : names)
        jobs.push_back([&, name] {
            if (!catalogue.has(name)) {
                warn("%s: no recipe for this manifest name", name.c_str());
                ++missing;
                return;
            }
            std::string bytes = catalogue.make(name, sources);
            if (bytes.empty()) {
                ++missing;
                return;
            }
            writeIfChanged(args->out / name, bytes);
        });
    runParallel(jobs);

    WriteStats stats = writeStats();
    std::printf("assetgen_visual: %zu files, %d written, %d unchanged\n", names.size(), stats.written, stats.unchanged);
    IMG_Quit();
    SDL_Quit();
    return missing || stats.failed || anyWarnings() ? 1 : 0;
}
