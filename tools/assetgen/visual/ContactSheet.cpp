// SPDX-License-Identifier: GPL-3.0-or-later
// contact-sheet: one PNG of labelled thumbnails per asset family, so anyone
// can look at every generated picture at once.
//   assetgen_contact_sheet --manifest assets/manifest --assets build/assets --out build/contact-sheets
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Text.h"
#include "tools/assetgen/common/Workers.h"

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// Collects the generated pictures and writes one sheet of labelled thumbnails per family. main()
// gathers names from the manifest and the asset folder, and parallel jobs load each picture,
// choose its family and shrink it. The results are then grouped on the main thread, and sheet()
// lays out each group as a grid. The jobs share two result vectors but write only to their own
// index, so grouping must wait until they have finished.
constexpr int kCellW = 170, kCellH = 150, kThumbW = 160, kThumbH = 118, kColumns = 10;

// Families by name prefix; the first match wins. Full-screen pictures form
// their own family whatever their name.
const std::pair<const char*, const char*> kFamilies[] = {
    {"hole", "01-objects-into-shadows"},
    {"bubble1", "01-objects-into-shadows"},
    {"Ph17_", "02-dishes"},
    {"Matching_", "03-04-vehicles-clothes"},
    {"Pants_", "03-04-vehicles-clothes"},
    {"TShirt_", "03-04-vehicles-clothes"},
    {"Second_Panle", "03-04-vehicles-clothes"},
    {"Fist_Panle", "03-04-vehicles-clothes"},
    {"phase3_", "05-find-the-shape"},
    {"phase8_", "05-find-the-shape"},
    {"Phase8_", "05-find-the-shape"},
    {"phase7_", "06-words-to-shapes"},
    {"level_9_", "07-tools"},
    {"p7_", "08-feeding"},
    {"bread", "08-feeding"},
    {"plate", "08-feeding"},
    {"Decoration", "08-feeding"},
    {"fullBlocker", "08-feeding"},
    {"FindObj_", "09-boxes"},
    {"ArrowLine", "10-body-parts"},
    {"Button.png", "10-body-parts"},
    {"Phas33", "10-body-parts"},
    {"Jigsaw_", "11-jigsaw"},
    {"Touch-72", "11-jigsaw"},
    {"MatchMission_", "12-memory-wall"},
    {"Alphabet_Word_", "13-alphabet-words"},
    {"PAto", "13-alphabet-words"},
    {"Green_Point", "13-alphabet-words"},
    {"background_25", "13-alphabet-words"},
    {"Hippo_water", "13-alphabet-words"},
    {"water_ani_", "13-alphabet-words"},
    {"ALL_ANIMALS_", "14-animal-names"},
    {"Home-button", "14-animal-names"},
    {"Sound-button", "14-animal-names"},
    {"MusicNote", "15-instruments"},
    {"p1_aphabets", "16-picture-shadows"},
    {"panel.png", "16-picture-shadows"},
    {"part_pannel", "16-picture-shadows"},
};

// The tests run from strongest to weakest: section, then size, then name. A 1024 x 768
// "Ph17_i-pad.png" from the images section therefore lands with the backgrounds, although its
// prefix belongs to the dishes.
std::string familyOf(const std::string& name, const Image& image, const std::string& section) {
    if (section == "particles") return "particles";
    if (section == "fonts") return "fonts";
    if (section.empty()) return "skeleton-pages";
    if (image.width() >= 1000 && image.height() >= 700) return "00-backgrounds";
    if (name.find("Ballon") != std::string::npos) return "01-objects-into-shadows";
    for (auto [prefix, family] : kFamilies)
        if (name.rfind(prefix, 0) == 0) return family;
    return "00-menus-and-buttons";
}

Image checker(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Adding the column and row of the 10-pixel square and testing for odd alternates the
            // greys: x 0 to 9 in the top row is light, x 10 to 19 darker.
            float v = ((x / 10 + y / 10) % 2) ? 0.86f : 0.95f;
            img.at(x, y) = {v, v, v, 1};
        }
    return img;
}

// width and height hold the size of the loaded picture, which can no longer be read from the
// shrunken thumb.
struct Entry {
    std::string name;
    Image thumb;
    int width = 0, height = 0;
    std::string meaning;  // what a hole or shadow must show, to check it by eye
};

std::string meaningOf(const std::string& name) {
    int n = 0;
    // sscanf counts converted numbers, so 1 means the prefix matched and a number followed;
    // "hole12.png" gives 12.
    if (std::sscanf(name.c_str(), "hole%d.png", &n) == 1) return assetgen::objectName(n);
    if (std::sscanf(name.c_str(), "p1_aphabets_shadow_%d.png", &n) == 1) return assetgen::letterPictureName(n);
    return {};
}

Image sheet(const std::string& family, const std::vector<Entry>& entries) {
    // Rounds up so that a part-filled last row gets its space: 23 entries need 3 rows and a height
    // of 40 + 450.
    int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    Image img(kColumns * kCellW, 40 + rows * kCellH);
    img.fill(hex(0xffffff));
    draw(img, text(family + "  (" + std::to_string(entries.size()) + ")", Face::SansBold, 22, hex(0x222222)),
         {kColumns * kCellW / 2.0f, 20});
    Image back = checker(kThumbW, kThumbH);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entry 23 goes to column 3 of row 2, at x 510 and y 340; the 40 leaves room for the
        // title.
        int cx = static_cast<int>(i % kColumns) * kCellW, cy = 40 + static_cast<int>(i / kColumns) * kCellH;
        drawAt(img, back, cx + 5, cy);
        const Entry& e = entries[i];
        drawAt(img, e.thumb, cx + 5 + (kThumbW - e.thumb.width()) / 2, cy + (kThumbH - e.thumb.height()) / 2);
        // The limit counts bytes, not characters.
        std::string caption = e.name.size() > 26 ? e.name.substr(0, 25) + "…" : e.name;
        Image t = text(caption, Face::Sans, 11, hex(0x222222));
        // The two text lines start 121 and 135 pixels down the cell, in the 32 pixels left under
        // the thumbnail.
        drawAt(img, t, cx + (kCellW - t.width()) / 2, cy + kThumbH + 3);
        std::string details = std::to_string(e.width) + "x" + std::to_string(e.height);
        if (!e.meaning.empty()) details += "  " + e.meaning;
        Image size = text(details, Face::Sans, 10, hex(0x777777));
        drawAt(img, size, cx + (kCellW - size.width()) / 2, cy + kThumbH + 17);
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path manifestPath, assets, out;
    // Options are read in pairs, so a last one without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view o = argv[i];
        (o == "--manifest" ? manifestPath : o == "--assets" ? assets : o == "--out" ? out : manifestPath) = argv[i + 1];
    }
    if (manifestPath.empty() || assets.empty() || out.empty()) {
        std::fprintf(stderr, "usage: %s --manifest FILE --assets DIR --out DIR\n", argv[0]);
        return 2;
    }
    auto manifest = Manifest::load(manifestPath);
    if (!manifest) return 1;
    // Zero starts no SDL subsystem; no window or sound is needed here.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    // Every picture the manifest lists, plus pictures in the folder it does not
    // list (the skeletons' atlas pages).
    std::vector<std::pair<std::string, std::string>> files;  // name, section
    // Holds every listed name, pictures or not, so that the folder scan adds only what the
    // manifest leaves out. Those extras get an empty section, which familyOf() takes for skeleton
    // pages.
    std::set<std::string> listed;
    for (const char* section : {"images", "particles", "fonts", "skeletons"})
        for (const auto& n : manifest->section(section)) {
            listed.insert(n);
            if (n.ends_with(".png") || n.ends_with(".jpg")) files.emplace_back(n, section);
        }
    // With an error code, a folder that cannot be opened gives an empty scan instead of an
    // exception, and each listed picture is then reported by its job.
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(assets, ec))
        if (f.path().extension() == ".png" && !listed.count(f.path().filename().string()))
            files.emplace_back(f.path().filename().string(), "");

    // Sized before the jobs start, so each one can fill its own slot without a lock and nothing is
    // moved in memory meanwhile.
    std::vector<Entry> entries(files.size());
    std::vector<std::string> families(files.size());
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < files.size(); ++i)
        jobs.push_back([&, i] {
            auto image = loadPng(assets / files[i].first);
            if (!image) {
                warn("%s: missing or unreadable", files[i].first.c_str());
                // A red bar on a thumbnail-sized image stands in, so the gap is visible on the
                // sheet and the run goes on.
                image = Image(kThumbW, kThumbH);
                fill(*image, capsule({20, 20}, {140, 98}, 6), hex(0xe03131));
            }
            // The family depends on the loaded size, so a missing full-screen picture is sorted by
            // its name instead.
            families[i] = familyOf(files[i].first, *image, files[i].second);
            entries[i] = {files[i].first, fittedInto(*image, kThumbW, kThumbH), image->width(), image->height(),
                          meaningOf(files[i].first)};
        });
    runParallel(jobs);

    std::map<std::string, std::vector<Entry>> byFamily;
    // Going by index keeps manifest order within a family, however the jobs were timed; the
    // entries are moved out and must not be used after this.
    for (size_t i = 0; i < files.size(); ++i) byFamily[families[i]].push_back(std::move(entries[i]));
    for (const auto& [family, list] : byFamily) savePng(sheet(family, list), out / (family + ".png"));
    std::printf("contact sheets: %zu families, %zu pictures, in %s\n", byFamily.size(), files.size(), out.c_str());
    IMG_Quit();
    SDL_Quit();
    return anyWarnings() ? 1 : 0;
}
