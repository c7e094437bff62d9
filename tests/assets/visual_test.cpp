// SPDX-License-Identifier: GPL-3.0-or-later
// The generated pictures, particle descriptions and fonts: everything the
// manifest lists decodes; every shadow and hole has its picture's shape;
// the missing-shape outlines have their right button's shape; the word
// tiles spell the word table; particle descriptions parse and find their
// textures; a second run of the generator writes nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/layout/PictureSeating.h"
#include "tools/assetgen/common/Image.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/common/Png.h"

namespace {

namespace fs = std::filesystem;
using assetgen::Image;

// Both roots come from build macros. Generated pictures, fonts and particle files are read from
// kAssets, while the manifest and the word table are read from kSources, so the tests compare
// output with its source.
const fs::path kAssets = TOBBOLO_TEST_ASSETS;
const fs::path kSources = fs::path(TOBBOLO_SOURCE_DIR) / "assets";

// GoogleTest builds a new fixture for each test, so the manifest is loaded afresh each time and no
// test can lean on what another one left behind.
class GeneratedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies may
        // take a loaded manifest for granted.
        if (!fs::is_directory(kAssets)) GTEST_SKIP() << "no generated asset folder at " << kAssets;
        auto m = assetgen::Manifest::load(kSources / "manifest");
        ASSERT_TRUE(m);
        manifest = *m;
        // Flag 0 starts no video or audio subsystem; decoding into surfaces needs no window.
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }

    // A picture that does not decode is recorded as a failure without ending the test. The caller
    // gets an empty Image and carries on, so one run can report several bad files.
    Image load(const std::string& name) {
        auto image = assetgen::loadPng(kAssets / name);
        EXPECT_TRUE(image) << name << " does not decode";
        return image.value_or(Image());
    }

    assetgen::Manifest manifest = assetgen::Manifest::parse("");
};

// How well two pictures share one outline: the overlap of their opaque
// parts over their union (1 = the same shape), after fitting b, aspect kept,
// into a's size. A pixel is part of a shape when its alpha passes `opaque`.
double shapeAgreement(const Image& a, const Image& b, float opaque = 0.5f) {
    if (a.empty() || b.empty()) return 0;
    Image bb = b.width() == a.width() && b.height() == a.height()
                   ? b
                   : assetgen::fittedInto(b, a.width(), a.height()).padded(a.width(), a.height());
    long both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            bool pa = a.at(x, y).a > opaque, pb = bb.at(x, y).a > opaque;
            both += pa && pb;
            either += pa || pb;
        }
    return either ? double(both) / double(either) : 0;
}

// Mean brightness of a picture's visible pixels (0 black .. 1 white).
double brightness(const Image& image) {
    double sum = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            assetgen::Colour c = image.colour(x, y);
            // Weighted by opacity, so clear surroundings do not pull the mean. An opaque white
            // pixel and a half-opaque black one give 1 / 1.5 = 0.67.
            sum += (c.r + c.g + c.b) / 3 * c.a;
            weight += c.a;
        }
    // With nothing visible there is no mean to take. The answer 1 avoids dividing by zero and
    // makes a blank picture fail the "is dark" checks.
    return weight ? sum / weight : 1;
}

TEST_F(GeneratedPictures, EveryListedPictureDecodes) {
    // Names are gathered and not reported one at a time, so a broken folder gives one message with
    // the count and the first culprit.
    std::vector<std::string> bad;
    int count = 0;
    for (const char* section : {"images", "particles", "fonts"})
        for (const auto& name : manifest.section(section)) {
            // The sections also list files that are not pictures, such as the particle .plist
            // files.
            if (!name.ends_with(".png") && !name.ends_with(".jpg")) continue;
            ++count;
            SDL_Surface* s = IMG_Load((kAssets / name).c_str());
            if (!s || s->w <= 0 || s->h <= 0) bad.push_back(name);
            // IMG_Load hands the surface to the caller, so it is freed here, including one
            // rejected for its size.
            if (s) SDL_FreeSurface(s);
        }
    // Guards against a passing test that looked at next to nothing because the manifest came out
    // short.
    EXPECT_GT(count, 800);
    EXPECT_TRUE(bad.empty()) << bad.size() << " pictures do not decode, the first: " << (bad.empty() ? "" : bad[0]);
}

TEST_F(GeneratedPictures, FullScreenBackgroundsCoverTheDesignSize) {
    for (std::string name : {"MS_bg.png", "LS_Bg.png", "Background.jpg", "Splash.png", "P3_Ipad_Back_8.png",
                             "Phase_2_Bg_20.png", "ALL_ANIMALS_bg.png"}) {
        Image img = load(name);
        EXPECT_EQ(img.width(), 1024) << name;
        EXPECT_EQ(img.height(), 768) << name;
        EXPECT_GT(img.at(512, 384).a, 0.99f) << name << " is not opaque";
    }
    // Drawn without widening in a layer squeezed to 0.8: as wide as the
    // squeezed layer's view, 1024 / 0.8.
    Image workshop = load("level_9_BG.png");
    EXPECT_EQ(workshop.width(), 1280);
    EXPECT_EQ(workshop.height(), 768);
    // The middle 1024 of the 1280 columns run from 128 to 1151, so x 20 lies in the extra margin
    // that a picture of the plain design width would lack.
    EXPECT_GT(workshop.at(20, 384).a, 0.99f) << "the workshop's margin is not opaque";
    Image touch = load("Touch-72.png");
    EXPECT_EQ(touch.width(), 72);
    EXPECT_EQ(touch.height(), 72);
}

// The animal names' tiles carry the default white letter: the tile is
// deep enough under it for a child to read the letter.
TEST_F(GeneratedPictures, TheSpellingTileIsDarkUnderItsWhiteLetter) {
    EXPECT_LT(brightness(load("ALL_ANIMALS_Button.png")), 0.6);
}

// A child who cannot read picks easy or hard by the picture: on each box it
// is large (a quarter of the box's width at least), and a clear stretch of
// the box's own colour lies between it and the word. Columns are read
// across the middle band, inside the box's rim; a column is plain where
// every pixel has the colour the box has at that height by its right end.
TEST_F(GeneratedPictures, TheEasyAndHardBoxesShowALargePictureWellApartFromTheWord) {
    for (const char* name : {"Difficulty_Box_S.png", "Difficulty_Box_H.png"}) {
        SCOPED_TRACE(name);
        const Image box = load(name);
        ASSERT_FALSE(box.empty());
        const int w = box.width(), h = box.height(), rim = w / 20, apart = w / 12;
        auto plain = [&](int x) {
            for (int y = h * 3 / 10; y < h * 6 / 10; ++y) {
                const assetgen::Colour c = box.colour(x, y), own = box.colour(w - rim - 4, y);
                if (std::abs(c.r - own.r) + std::abs(c.g - own.g) + std::abs(c.b - own.b) > 0.15f) return false;
            }
            return true;
        };
        int picture = rim;
        while (picture < w && plain(picture)) ++picture;
        // The first plain stretch `apart` wide after the picture begins.
        int gap = picture, run = 0;
        for (int x = picture; x < w - rim && run < apart; ++x) {
            run = plain(x) ? run + 1 : 0;
            gap = x - run + 1;
        }
        ASSERT_GE(run, apart) << "no clear stretch between the picture and the word";
        EXPECT_GE(gap - picture, w / 4) << "a picture " << gap - picture << " of " << w << " pixels across";
        int word = gap + run;
        while (word < w - rim && plain(word)) ++word;
        EXPECT_LT(word, w - rim) << "no word after the picture";
    }
}

// The instrument letters are pure blue and fly out to the screen's edges,
// onto the stage curtains: every curtain is light enough to read them on.
TEST_F(GeneratedPictures, InstrumentStageCurtainsSetOffBlueLetters) {
    for (int n = 1; n <= 20; ++n) {
        const std::string name = "Phase_2_Bg_" + std::to_string(n) + ".png";
        const Image stage = load(name);
        // One sample 40 pixels in from either side, where the curtains hang; the middle of the
        // stage is not judged.
        for (int x : {40, stage.width() - 40}) {
            const assetgen::Colour c = stage.colour(x, 300);
            // These are the Rec. 709 luminance weights, in which blue counts least: pure blue
            // scores 0.07. A plain average would rate it 0.33 and hide the contrast being tested.
            // A mid grey of 0.5 passes, pure red at 0.21 does not.
            EXPECT_GT(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b, 0.45) << name << " at x " << x;
        }
    }
}

// Shadows and the pictures they belong to, both files of the manifest.
TEST_F(GeneratedPictures, ShadowsHaveTheShapeOfTheirPictures) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& name : manifest.section("images"))
        if (name.rfind("Alphabet_Word_shadow_", 0) == 0) pairs.emplace_back("Alphabet_Word_" + name.substr(21), name);
    ASSERT_GT(pairs.size(), 140u);
    for (const auto& [pictureName, shadowName] : pairs) {
        Image picture = load(pictureName), shadow = load(shadowName);
        EXPECT_EQ(picture.width(), shadow.width()) << shadowName;
        EXPECT_EQ(picture.height(), shadow.height()) << shadowName;
        EXPECT_GT(shapeAgreement(picture, shadow), 0.9) << shadowName << " is not the shape of " << pictureName;
        EXPECT_LT(brightness(shadow), 0.35) << shadowName << " is not dark";
    }
}

// A food's shadow on the bread is the food's picture without its white rim:
// its outline, and wholly covered by the food placed on it.
TEST_F(GeneratedPictures, FoodShadowsAreTheirFoodsOutlineInsideItsRim) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Image food = load("p7_small_food" + std::to_string(n) + ".png");
        Image shadow = load("p7_shadow" + std::to_string(n) + ".png");
        ASSERT_EQ(food.width(), shadow.width());
        ASSERT_EQ(food.height(), shadow.height());
        EXPECT_GT(shapeAgreement(food, shadow), 0.65);
        long inShadow = 0, covered = 0;
        for (int y = 0; y < food.height(); ++y)
            for (int x = 0; x < food.width(); ++x) {
                if (shadow.at(x, y).a <= 0.1f) continue;
                ++inShadow;
                covered += food.at(x, y).a > 0.9f;
            }
        EXPECT_GT(covered, inShadow * 98 / 100);
        EXPECT_LT(brightness(shadow), 0.35);
    }
}

// A jigsaw piece's place shows the piece's outline faintly and its picture
// dark: the outline is the piece's, and the dark part is the picture's, not
// the whole piece.
TEST_F(GeneratedPictures, JigsawPlacesShowTheirPiecesPictureInsideTheOutline) {
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        Image piece = load("Jigsaw_Puzzal_2_Obj_" + std::to_string(n) + ".png");
        Image place = load("Jigsaw_Puzzal_2_Obj_Shedow" + std::to_string(n) + ".png");
        ASSERT_EQ(piece.width(), place.width());
        ASSERT_EQ(piece.height(), place.height());
        EXPECT_GT(shapeAgreement(piece, place, 0.1f), 0.9);
        long dark = 0, outline = 0;
        for (int y = 0; y < place.height(); ++y)
            for (int x = 0; x < place.width(); ++x) {
                dark += place.at(x, y).a > 0.6f;
                outline += place.at(x, y).a > 0.1f;
            }
        EXPECT_GT(dark, outline / 8);
        EXPECT_LT(dark, outline * 3 / 4);
        EXPECT_LT(brightness(place), 0.35);
    }
}

// Every tool's shadow is the tool's own outline at one size for all twelve
// (the ladder and the broom are shown larger than the rest, their shadows
// are not), and its drop target has the shadow's box.
TEST_F(GeneratedPictures, ToolShadowsShareOneSizeAndHaveTheirToolsOutline) {
    const Image first = load("level_9_main_object_shadow_1.png");
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const std::string i = std::to_string(n);
        Image tool = load("level_9_main_object_" + i + ".png"),
              shadow = load("level_9_main_object_shadow_" + i + ".png");
        Image target = load("level_9_panel_object_" + i + ".png");
        EXPECT_EQ(shadow.width(), first.width());
        EXPECT_EQ(shadow.height(), first.height());
        EXPECT_EQ(target.width(), shadow.width());
        EXPECT_EQ(target.height(), shadow.height());
        const assetgen::Rect box = shadow.opaqueBounds(0.5f);
        EXPECT_GT(std::max(box.w, box.h), first.height() * 0.7);
        // The tool's picture wears a white rim; without it the outlines agree.
        EXPECT_GT(shapeAgreement(tool.trimmed(), shadow.trimmed()), 0.6);
        EXPECT_LT(brightness(shadow), 0.35);
    }
}

// Different pictures must not share a shadow, or matching by shape fails.
TEST_F(GeneratedPictures, ShadowsOfOneActivityDifferFromEachOther) {
    for (auto [prefix, first, last] : {std::tuple{"level_9_main_object_shadow_", 1, 12}, std::tuple{"p7_shadow", 1, 6},
                                       std::tuple{"Jigsaw_Puzzal_2_Obj_Shedow", 0, 11}}) {
        std::vector<Image> shadows;
        for (int n = first; n <= last; ++n) shadows.push_back(load(prefix + std::to_string(n) + ".png"));
        // Compares each pair once, 66 pairs for a series of 12. The limit is the 0.9 a shadow must
        // exceed against its own picture in the test above.
        for (size_t i = 0; i < shadows.size(); ++i)
            for (size_t j = i + 1; j < shadows.size(); ++j)
                EXPECT_LT(shapeAgreement(shadows[i], shadows[j]), 0.9) << prefix << first + i << " and " << first + j;
    }
}

TEST_F(GeneratedPictures, HolesAndPictureShadowsHaveTheShapeOfTheSharedPictures) {
    // A placed picture is drawn at its hole plus the seating offset, both at
    // 0.8 scale: the silhouette must lie there, not at the hole's centre.
    for (int n = 1; n <= assetgen::kObjectCount; ++n) {
        const Image picture = assetgen::objectPicture(n);
        const Image hole = load("hole" + std::to_string(n) + ".png");
        const PictureSeating::Offset seat = PictureSeating::pictureInHole(n);
        const assetgen::Rect seated{
            (hole.width() - picture.width()) / 2 + int(std::lround(seat.x / PictureSeating::DrawnScale)),
            (hole.height() - picture.height()) / 2 + int(std::lround(-seat.y / PictureSeating::DrawnScale)),
            picture.width(), picture.height()};
        EXPECT_GT(shapeAgreement(picture, hole.cropped(seated)), 0.9) << "hole" << n;
    }
    for (int n = 1; n <= assetgen::kLetterPictureCount; ++n) {
        Image shadow = load("p1_aphabets_shadow_" + std::to_string(n) + ".png");
        EXPECT_GT(shapeAgreement(assetgen::letterPicture(n), shadow), 0.9) << "p1_aphabets_shadow_" << n;
    }
}

// The atlas region shown by slot n of Object.json, read the way a skeleton
// reader would: the slot's setup attachment, its path, the atlas bounds.
std::optional<Image> objectSlotPicture(const nlohmann::json& skeleton,
                                       const std::map<std::string, std::pair<std::string, assetgen::Rect>>& regions,
                                       const std::map<std::string, Image>& pages, int n) {
    std::string slot = std::to_string(n), attachment;
    for (const auto& s : skeleton.value("slots", nlohmann::json::array()))
        if (s.value("name", "") == slot) attachment = s.value("attachment", "");
    const nlohmann::json& skins = skeleton["skins"];
    nlohmann::json attachments;
    if (skins.is_array()) {
        for (const auto& skin : skins)
            if (skin.value("name", "") == "default") attachments = skin["attachments"];
    } else if (skins.is_object() && skins.contains("default")) {
        attachments = skins["default"];
    }
    if (!attachments.contains(slot) || !attachments[slot].contains(attachment)) return std::nullopt;
    const nlohmann::json& a = attachments[slot][attachment];
    std::string region = a.value("path", a.value("name", attachment));
    auto it = regions.find(region);
    if (it == regions.end()) return std::nullopt;
    return pages.at(it->second.first).cropped(it->second.second);
}

TEST_F(GeneratedPictures, HoleNHasTheShapeOfPictureNOfTheObjectSkeleton) {
    if (!fs::exists(kAssets / "Object.json") || !fs::exists(kAssets / "Object.atlas"))
        GTEST_SKIP() << "the skeleton generator has not made Object.json yet";
    std::ifstream json(kAssets / "Object.json");
    // The false turns off exceptions: malformed JSON comes back as a discarded value, which the
    // next line reports as an ordinary test failure.
    nlohmann::json skeleton = nlohmann::json::parse(json, nullptr, false);
    ASSERT_FALSE(skeleton.is_discarded());
    // A simple reading of the atlas: page names, then regions with bounds (or xy + size).
    std::map<std::string, std::pair<std::string, assetgen::Rect>> regions;
    std::map<std::string, Image> pages;
    std::ifstream atlas(kAssets / "Object.atlas");
    std::string line, page, region;
    // A line without a colon is a page name at the start or after a blank line, and a region name
    // otherwise. This flag tells the two apart, so blank lines must be handled before names.
    bool expectPage = true;
    while (std::getline(atlas, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) {
            expectPage = true;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                page = line;
                region.clear();
                pages[page] = load(page);
                expectPage = false;
            } else {
                region = line;
            }
            continue;
        }
        std::string key = line.substr(line.find_first_not_of(" \t"), colon - line.find_first_not_of(" \t"));
        // Values that the line does not supply stay 0, so lines with two numbers or with words
        // pass through the same sscanf.
        int v[4] = {0, 0, 0, 0};
        std::sscanf(line.c_str() + colon + 1, " %d , %d , %d , %d", &v[0], &v[1], &v[2], &v[3]);
        // Entries before a page's first region describe the page itself. Without this its "size"
        // would be stored as that of a region.
        if (region.empty()) continue;
        auto& r = regions[region];
        r.first = page;
        if (key == "bounds") r.second = {v[0], v[1], v[2], v[3]};
        if (key == "xy") r.second.x = v[0], r.second.y = v[1];
        if (key == "size") r.second.w = v[0], r.second.h = v[1];
    }
    for (int n = 1; n <= assetgen::kObjectCount; ++n) {
        auto picture = objectSlotPicture(skeleton, regions, pages, n);
        ASSERT_TRUE(picture) << "slot " << n << " of Object.json shows no atlas region";
        Image hole = load("hole" + std::to_string(n) + ".png");
        // Trimming removes the differing margins, so this compares outlines alone; the test above
        // already checks where the picture sits in its hole.
        EXPECT_GT(shapeAgreement(hole.trimmed(), picture->trimmed()), 0.85) << "hole" << n << " and slot " << n;
    }
}

// Round r's outline "phase3_shape<r+1>.png" and the button that answers it.
TEST_F(GeneratedPictures, MissingShapeOutlinesHaveTheShapeOfTheRightButton) {
    const int correctButton[12] = {1, 1, 9, 1, 9, 11, 7, 2, 8, 1, 1, 7};
    for (int r = 0; r < 12; ++r) {
        Image outline = load("phase3_shape" + std::to_string(r + 1) + ".png").trimmed();
        double best = 0;
        int bestButton = 0;
        for (int b : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) {
            double agreement =
                shapeAgreement(outline, load("phase3_button_shape" + std::to_string(b) + ".png").trimmed());
            if (agreement > best) best = agreement, bestButton = b;
        }
        EXPECT_EQ(bestButton, correctButton[r]) << "round " << r << "'s outline looks most like button " << bestButton;
    }
}

std::map<int, std::string> wordTable() {
    std::map<int, std::string> words;
    pugi::xml_document doc;
    // An unreadable file gives an empty table, which the caller's check for 26 words turns into a
    // failure.
    if (!doc.load_file((kSources / "AniamationSource.plist").c_str())) return words;
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key; key = key.next_sibling("key")) {
        // The word number follows a five-character prefix in the key, so the pointer skips those
        // five before atoi reads the digits.
        int w = std::atoi(key.text().as_string() + 5);
        // In a plist dictionary the value is the sibling right after its key. Under "Ascii" the
        // values are character codes, appended in file order: 65 adds an 'A'.
        for (pugi::xml_node k = key.next_sibling().child("key"); k; k = k.next_sibling("key"))
            if (std::string(k.text().as_string()) == "Ascii")
                for (pugi::xml_node i = k.next_sibling().child("key"); i; i = i.next_sibling("key"))
                    words[w].push_back(static_cast<char>(i.next_sibling().text().as_int()));
    }
    return words;
}

TEST_F(GeneratedPictures, WordTilesFollowTheWordTable) {
    const int letterCounts[26] = {5, 4, 3, 6, 8, 4, 4, 12, 8, 6, 4, 4, 5, 4, 6, 3, 5, 7, 5, 6, 8, 6, 5, 5, 5, 5};
    auto words = wordTable();
    ASSERT_EQ(words.size(), 26u);
    for (int w = 1; w <= 26; ++w) {
        EXPECT_EQ(words[w].size(), size_t(letterCounts[w - 1])) << "word " << w;
        for (int i = 1; i <= letterCounts[w - 1]; ++i) {
            std::string n = std::to_string(w) + "_" + std::to_string(i);
            EXPECT_TRUE(manifest.contains("Alphabet_Word_" + n + ".png")) << n;
            EXPECT_TRUE(manifest.contains("Alphabet_Word_shadow_" + n + ".png")) << n;
        }
        EXPECT_FALSE(manifest.contains("Alphabet_Word_" + std::to_string(w) + "_" +
                                       std::to_string(letterCounts[w - 1] + 1) + ".png"));
    }
    // The same letter twice gives the same tile shape; different letters differ.
    Image p1 = load("Alphabet_Word_1_2.png"), p2 = load("Alphabet_Word_1_3.png"), l = load("Alphabet_Word_1_4.png");
    EXPECT_GT(shapeAgreement(p1, p2), 0.95) << "the two P of APPLE";
    EXPECT_LT(shapeAgreement(p1, l), 0.8) << "P and L of APPLE";
}

TEST_F(GeneratedPictures, ParticleDescriptionsParseAndFindTheirTextures) {
    int count = 0;
    for (const auto& name : manifest.section("particles")) {
        if (!name.ends_with(".plist")) continue;
        ++count;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / name).c_str())) << name;
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << name;
        std::map<std::string, std::string> values;
        // Steps over key and value together. Past the end pugixml yields null nodes, whose
        // siblings are null too, so the walk ends even after a key without a value.
        for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling().next_sibling()) {
            ASSERT_STREQ(key.name(), "key") << name << ": keys and values do not alternate";
            values[key.text().as_string()] = key.next_sibling().text().as_string();
        }
        for (const char* required : {"maxParticles", "duration", "emitterType", "particleLifespan", "startParticleSize",
                                     "startColorAlpha", "blendFuncSource", "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(values.count(required)) << name << " has no " << required;
        EXPECT_GT(std::stod(values["maxParticles"]), 0) << name;
        EXPECT_GT(std::stod(values["particleLifespan"]), 0) << name;
        const std::string& texture = values["textureFileName"];
        EXPECT_TRUE(manifest.contains(texture)) << name << " names " << texture;
        EXPECT_FALSE(load(texture).empty()) << name << " names " << texture;
    }
    EXPECT_GE(count, 33);
}

TEST_F(GeneratedPictures, BitmapFontCoversPrintableAsciiOnItsPage) {
    std::ifstream in(kAssets / "font.fnt");
    ASSERT_TRUE(in);
    std::string line, pageFile;
    int scaleW = 0, scaleH = 0, chars = 0;
    std::vector<bool> seen(128, false);
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        std::map<std::string, std::string> kv;
        for (std::string word; words >> word;)
            if (auto eq = word.find('='); eq != std::string::npos) kv[word.substr(0, eq)] = word.substr(eq + 1);
        if (tag == "common") scaleW = std::stoi(kv["scaleW"]), scaleH = std::stoi(kv["scaleH"]);
        if (tag == "page") pageFile = kv["file"].substr(1, kv["file"].size() - 2);
        if (tag == "char") {
            ++chars;
            int id = std::stoi(kv["id"]), x = std::stoi(kv["x"]), y = std::stoi(kv["y"]);
            int w = std::stoi(kv["width"]), h = std::stoi(kv["height"]);
            EXPECT_LE(x + w, scaleW) << "char " << id;
            EXPECT_LE(y + h, scaleH) << "char " << id;
            if (id >= 0 && id < 128) seen[id] = true;
        }
    }
    for (int c = 32; c < 127; ++c) EXPECT_TRUE(seen[c]) << "no glyph for '" << char(c) << "'";
    EXPECT_EQ(chars, 95);
    Image page = load(pageFile);
    EXPECT_EQ(page.width(), scaleW);
    EXPECT_EQ(page.height(), scaleH);
}

#ifdef TOBBOLO_VISUAL_GENERATOR
TEST_F(GeneratedPictures, ASecondRunWritesNothing) {
    fs::path probe = kAssets / "hole1.png";
    auto before = fs::last_write_time(probe);
    std::string command = std::string("\"") + TOBBOLO_VISUAL_GENERATOR + "\" --manifest \"" +
                          (kSources / "manifest").string() + "\" --source \"" + kSources.string() + "\" --out \"" +
                          kAssets.string() + "\"";
    std::unique_ptr<FILE, int (*)(FILE*)> run(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(run);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, run.get())) output += buffer;
    EXPECT_NE(output.find(" 0 written"), std::string::npos) << output;
    EXPECT_EQ(fs::last_write_time(probe), before);
}
#endif

}  // namespace

// The lion behind the memory wall is shown at its picture's size: its
// outline is sharp there (a glyph blown up to it fades over many pixels).
TEST_F(GeneratedPictures, TheMemoryWallsLionHasASharpOutline) {
    const Image lion = load("MatchMission_character.png");
    ASSERT_FALSE(lion.empty());
    for (int y : {lion.height() * 250 / 520, lion.height() * 300 / 520}) {
        SCOPED_TRACE(y);
        int faint = -1, solid = -1;
        for (int x = 0; x < lion.width() && solid < 0; ++x) {
            if (faint < 0 && lion.at(x, y).a > 0.05f) faint = x;
            if (lion.at(x, y).a > 0.95f) solid = x;
        }
        ASSERT_GE(faint, 0);
        ASSERT_GE(solid, 0);
        EXPECT_LE(solid - faint, 4);
    }
}
