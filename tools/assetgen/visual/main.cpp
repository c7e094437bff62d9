// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_visual: every picture, particle description, property list and
// font of the manifest's visual sections, written into the asset folder.
// With --language CODE (and --po DIR) only the pictures that carry words,
// drawn with that language's words from its .po file, into --out (the
// language's folder, lang/<code>/), where the game looks first.
//
// Each run makes every file in memory (in parallel) and writes only those
// whose bytes changed, so unchanged assets keep their timestamps.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/app/LanguageList.h"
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
    std::optional<Translations> translations;
    if (args->language.empty()) {
        for (const char* section : kSections)
            for (const auto& name : manifest->section(section)) names.push_back(name);
    } else {
        const languages::Language* language = nullptr;
        for (const languages::Language& l : languages::All)
            if (args->language == l.code && l.id != languages::English) language = &l;
        if (!language || args->po.empty()) {
            warn("--language needs the code of a translated language and --po DIR");
            return 2;
        }
        translations = loadTranslations(args->po / (std::string(language->poName) + ".po"));
        if (!translations) return 1;
        sources.translations = &*translations;
        names = catalogue.wordedNames();
    }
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
