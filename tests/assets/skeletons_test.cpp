// SPDX-License-Identifier: GPL-3.0-or-later
// The generated skeletons, read back the way the game reads them: every one
// the manifest names loads through the engine's skeleton reader without a
// warning and has the animation, slot and skin names the scenes play on it
// (tests/assets/skeleton_requirements.txt); its atlas regions lie on its page
// pictures; its animations move; and the pictures sit where the scenes need
// them: the boy's parts under the arrows of the body-part activity, the
// animals' muzzles in the bread's drop zone, the letter pictures on their
// shadows, the sixty objects on one origin.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

#include <nlohmann/json.hpp>

#include <SDL.h>

#include "assets/layout/PictureSeating.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/platform/LogCapture.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Png.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

const fs::path kAssets = TOBBOLO_TEST_ASSETS;
const fs::path kSources = fs::path(TOBBOLO_SOURCE_DIR) / "assets";

// A file that cannot be opened gives an empty string. pngSize turns that into no size, and load()
// passes it on to the readers as empty text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Width and height from a PNG's header; nothing when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const fs::path& path) {
    // 24 bytes reach just past the two sizes: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    std::string head = readFile(path).substr(0, 24);
    if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return std::nullopt;
    // PNG stores numbers with the high byte first: 0, 0, 4, 0 is 1024. Without the casts a byte of
    // 128 or more could become negative and spoil the bits above it.
    auto be32 = [&](int at) {
        return int(static_cast<unsigned char>(head[at])) << 24 | int(static_cast<unsigned char>(head[at + 1])) << 16 |
               int(static_cast<unsigned char>(head[at + 2])) << 8 | int(static_cast<unsigned char>(head[at + 3]));
    };
    return std::pair{be32(16), be32(20)};
}

struct Requirement {
    std::string file;
    std::vector<std::string> animations, slots, skins;
};

// "file | animations: a b | slots: 1 2 | skins: Default", comments with '#'.
std::vector<Requirement> requirements() {
    std::vector<Requirement> out;
    std::istringstream lines(readFile(fs::path(TOBBOLO_SOURCE_DIR) / "tests/assets/skeleton_requirements.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        // Cuts the line at each " | ". The last field has no bar after it and ends the loop;
        // otherwise the search goes on three characters further, past the separator.
        for (size_t at = 0;;) {
            size_t bar = line.find(" | ", at);
            fields.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos) break;
            at = bar + 3;
        }
        Requirement r{fields[0], {}, {}, {}};
        for (size_t i = 1; i < fields.size(); ++i) {
            std::istringstream words(fields[i]);
            std::string kind, name;
            words >> kind;
            // A label other than the first two is taken as skins, so names under a misspelt label
            // are later looked up as skins. Names are read word by word and therefore cannot
            // contain spaces.
            auto& list = kind == "animations:" ? r.animations : kind == "slots:" ? r.slots : r.skins;
            while (words >> name) list.push_back(name);
        }
        out.push_back(std::move(r));
    }
    return out;
}

// An unreadable manifest gives an empty list. The first test below fails on that, while a plain
// loop over the list would pass without checking anything.
std::vector<std::string> manifestSkeletons() {
    auto manifest = assetgen::Manifest::load(kSources / "manifest");
    return manifest ? manifest->section("skeletons") : std::vector<std::string>{};
}

struct Loaded {
    std::shared_ptr<engine::Atlas> atlas;
    std::shared_ptr<engine::SkeletonData> data;
    std::vector<std::string> warnings;
};

// "boyf" -> the data of boyf.json with boyf.atlas, and what the reader said.
Loaded load(const std::string& base) {
    // The capture has to exist before the atlas is parsed, so that what both readers log is
    // collected. The lines are copied into the result because the capture ends with this function.
    LogCapture log;
    Loaded l;
    l.atlas = engine::Atlas::parse(readFile(kAssets / (base + ".atlas")), base + ".atlas");
    l.data = engine::readSkeletonJson(readFile(kAssets / (base + ".json")), base + ".json", l.atlas, 1);
    l.warnings = log.lines;
    return l;
}

std::string baseOf(const std::string& file) { return fs::path(file).stem().string(); }

struct Box {
    // Starts inside out, so the first point added sets all four sides. A box that got no point
    // keeps x0 greater than x1, which is how the code below recognises an empty one.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// A skeleton in its setup pose, for measuring where its pictures lie.
struct Posed {
    // Declared before the skeleton because the constructor uses the loaded data to build it, and
    // because members are destroyed in reverse order, the skeleton first.
    Loaded loaded;
    std::unique_ptr<engine::Skeleton> skeleton;

    explicit Posed(const std::string& base) : loaded(load(base)) {
        // Leaves the skeleton null when the data did not load, so tests check it before they
        // measure.
        if (!loaded.data) return;
        skeleton = std::make_unique<engine::Skeleton>(loaded.data);
        skeleton->setToSetupPose();
        // Attachment vertices are computed from the bones' world transforms, so these must be
        // brought up to date after the pose is set.
        skeleton->updateWorldTransform();
    }
    // The box of a slot's attachment `name` (default: the setup one), shown or not.
    Box box(const std::string& slotName, const std::string& name = {}) const {
        // Returned still empty when the skeleton, the slot or the attachment is missing; a caller
        // that needs a real box has to check for that.
        Box b;
        const engine::Slot* slot = skeleton ? skeleton->findSlot(slotName) : nullptr;
        if (!slot) return b;
        std::string attachment = name.empty() ? slot->data().attachment.value_or("") : name;
        // Only the default skin is searched. With no name given, a slot that has no setup
        // attachment searches for the empty name.
        const engine::Attachment* a = loaded.data->defaultSkin->find(slot->data().index, attachment);
        if (!a) return b;
        std::vector<Vec2> vertices;
        a->computeWorldVertices(*skeleton, *slot, vertices);
        for (Vec2 v : vertices) b.add(v);
        return b;
    }
    // Joins the setup boxes of the slots. Unlike box(), it needs a loaded skeleton.
    Box all() const {
        Box b;
        for (const auto& slot : skeleton->slots()) {
            Box s = box(slot->data().name);
            // Two opposite corners are enough to take in a whole box. An empty one is skipped,
            // since its corners at plus and minus 1e9 would swallow the others.
            if (s.x0 <= s.x1) b.add({s.x0, s.y0}), b.add({s.x1, s.y1});
        }
        return b;
    }
};

// Checked in both directions: a skeleton added to the manifest needs a row in the table and an
// atlas, and a row must not outlive its skeleton. The later tests loop over the table, so a
// skeleton without a row would escape them.
TEST(Skeletons, TheRequirementTableCoversTheManifest) {
    std::vector<std::string> files = manifestSkeletons();
    ASSERT_FALSE(files.empty());
    std::vector<std::string> required;
    for (const Requirement& r : requirements()) required.push_back(r.file);
    for (const std::string& file : files) {
        if (file.ends_with(".json")) {
            EXPECT_NE(std::find(required.begin(), required.end(), file), required.end()) << file;
            EXPECT_NE(std::find(files.begin(), files.end(), baseOf(file) + ".atlas"), files.end()) << file;
        }
    }
    for (const std::string& file : required) {
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file << " is not in the manifest";
    }
}

TEST(Skeletons, EveryOneLoadsWithTheNamesTheGamePlays) {
    for (const Requirement& r : requirements()) {
        SCOPED_TRACE(r.file);
        std::string base = baseOf(r.file);
        Loaded l = load(base);
        ASSERT_TRUE(l.data);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
        // The file is parsed a second time as plain JSON to look at its format: the version text
        // and skins written as an array.
        auto json = nlohmann::json::parse(readFile(kAssets / r.file));
        EXPECT_TRUE(json["skeleton"]["spine"].get<std::string>().starts_with("4.1."));
        EXPECT_TRUE(json["skins"].is_array());
        for (const std::string& name : r.animations) {
            const engine::Animation* a = l.data->findAnimation(name);
            ASSERT_TRUE(a) << "animation " << name;
            // Bounds in seconds, both included. The mascot test below sets a tighter one for its
            // pair.
            EXPECT_GE(a->duration, 0.5f) << name;
            EXPECT_LE(a->duration, 3.0f) << name;
        }
        for (const std::string& name : r.slots) EXPECT_TRUE(l.data->findSlot(name)) << "slot " << name;
        for (const std::string& name : r.skins) EXPECT_TRUE(l.data->findSkin(name)) << "skin " << name;
    }
}

TEST(Skeletons, EveryAtlasRegionLiesOnItsPagePicture) {
    for (const std::string& file : manifestSkeletons()) {
        if (!file.ends_with(".atlas")) continue;
        SCOPED_TRACE(file);
        Loaded l = load(baseOf(file));
        ASSERT_TRUE(l.atlas);
        ASSERT_FALSE(l.atlas->pages().empty());
        // Filled in page order, because a region refers to its page by index.
        std::vector<std::pair<int, int>> sizes;
        for (const engine::AtlasPage& page : l.atlas->pages()) {
            auto size = pngSize(kAssets / page.name);
            ASSERT_TRUE(size) << page.name << " is missing or not a PNG";
            // Region positions are in pixels of the page, so a size in the atlas that differs from
            // the real picture would shift what gets drawn.
            EXPECT_EQ(*size, std::pair(page.width, page.height)) << page.name;
            sizes.push_back(*size);
        }
        for (const engine::AtlasRegion& r : l.atlas->regions()) {
            auto [w, h] = sizes[r.page];
            // A region may touch the edge: on a page 512 wide, x 500 with width 12 fits and width
            // 13 does not.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= w &&
                        r.y + r.height <= h)
                << r.name;
        }
        // Every attachment of every skin finds its picture in the atlas.
        auto json = nlohmann::json::parse(readFile(kAssets / (baseOf(file) + ".json")));
        for (const auto& skin : json["skins"]) {
            for (const auto& [slot, attachments] : skin["attachments"].items()) {
                for (const auto& [name, attachment] : attachments.items()) {
                    // An attachment without a path of its own uses its name as the region's name.
                    std::string path = attachment.value("path", name);
                    EXPECT_TRUE(l.atlas->findRegion(path)) << slot << "/" << path;
                }
            }
        }
    }
}

// Bone positions and shown attachments, to tell one pose from another.
std::vector<float> poseOf(const engine::Skeleton& s) {
    // Six numbers for each bone, then one for each slot. Two poses of one skeleton thus have the
    // same length and can be compared index by index.
    std::vector<float> pose;
    for (const auto& b : s.bones()) pose.insert(pose.end(), {b->worldX, b->worldY, b->a, b->b, b->c, b->d});
    // Showing or hiding a picture changes this by 1, well over the 0.01 that counts as movement.
    // Swapping one picture for another is not noticed.
    for (const auto& slot : s.slots()) pose.push_back(slot->getAttachment() ? 1.0f : 0.0f);
    return pose;
}

TEST(Skeletons, EveryAnimationMovesAndBlinksCloseTheEyes) {
    for (const Requirement& r : requirements()) {
        SCOPED_TRACE(r.file);
        Posed p(baseOf(r.file));
        ASSERT_TRUE(p.skeleton);
        engine::Skeleton& s = *p.skeleton;
        // Taken before an animation touches the skeleton; each sample below is compared with this
        // pose.
        std::vector<float> setup = poseOf(s);
        bool hasLids = std::any_of(s.slots().begin(), s.slots().end(),
                                   [](const auto& slot) { return slot->data().name.starts_with("eyelid"); });
        for (const engine::Animation& a : p.loaded.data->animations) {
            bool moved = false, closed = false;
            // Samples 19 moments from 5% to 95% of the length. The two ends are left out because
            // an animation made to loop may be back at its starting pose there.
            for (int step = 1; step < 20; ++step) {
                // One skeleton serves all the samples and animations, so it is reset each time;
                // otherwise movement left by an earlier one could be credited to this one.
                s.resetForAnimation();
                a.apply(s, 0, a.duration * step / 20, false, nullptr);
                s.updateWorldTransform();
                std::vector<float> pose = poseOf(s);
                for (size_t i = 0; i < pose.size(); ++i) moved = moved || std::abs(pose[i] - setup[i]) > 0.01f;
                for (const auto& slot : s.slots()) {
                    // It is enough for one eyelid slot to show a picture at one of the sampled
                    // moments, so a blink must last long enough to be caught by steps of 5%.
                    closed = closed || (slot->data().name.starts_with("eyelid") && slot->getAttachment());
                }
            }
            EXPECT_TRUE(moved) << a.name << " leaves the setup pose as it is";
            // A blink is recognised by _EB or _Eb anywhere in the name. Skeletons without eyelid
            // slots are excused from closing their eyes, but still have to move.
            bool blink = a.name.find("_EB") != std::string::npos || a.name.find("_Eb") != std::string::npos;
            if (hasLids && blink) {
                EXPECT_TRUE(closed) << a.name << " never closes the eyes";
            }
        }
    }
}

TEST(Skeletons, MascotExpressionsQueuedEverySecondLastUnderASecond) {
    // The mascot pair queues one random expression each second; longer ones
    // would pile up behind each other.
    for (const char* base : {"boyf", "girlf1"}) {
        Loaded l = load(base);
        ASSERT_TRUE(l.data) << base;
        for (const char* name : {"idle", "idle_EB", "Think", "Dance"}) {
            const engine::Animation* a = l.data->findAnimation(name);
            ASSERT_TRUE(a) << base << " " << name;
            // Strictly less than a second, where the general test allows up to three.
            EXPECT_LT(a->duration, 1.0f) << base << " " << name;
        }
    }
}

TEST(Skeletons, AlphabetCharactersHaveWhatTheWordListAsks) {
    engine::Value words = engine::parsePlist(readFile(kSources / "AniamationSource.plist"), "AniamationSource.plist");
    ASSERT_TRUE(words.isDict());
    std::vector<std::string> files = manifestSkeletons();
    for (int w = 1; w <= 26; ++w) {
        const engine::Value& word = words["word_" + std::to_string(w)];
        std::string name = word.getString("Name");
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(files.begin(), files.end(), name + ".json"), files.end());
        EXPECT_NE(std::find(files.begin(), files.end(), name + ".atlas"), files.end());
        Loaded l = load(name);
        ASSERT_TRUE(l.data);
        std::vector<std::string> needed = {"Idle"};
        for (int k = 1; k <= word.getInt("TapCount"); ++k) needed.push_back("Tap_" + std::to_string(k));
        if (word.getInt("Idle_Animation") != 0)
            needed.insert(needed.end(), {"Idle_Left", "Idle_Right", "Idle_Down", "Idle_Up"});
        for (const std::string& a : needed) EXPECT_TRUE(l.data->findAnimation(a)) << a;
    }
}

TEST(Skeletons, TheSixtyObjectsShareOneOriginAboveTheirSeat) {
    Posed p("Object");
    ASSERT_TRUE(p.skeleton);
    // Picture 1 is the measure for the others: the same left and bottom edges and the same size
    // mean the same place, so one can be swapped for another without a jump.
    Box first = p.box("1");
    for (int n = 1; n <= 60; ++n) {
        Box b = p.box(std::to_string(n));
        EXPECT_FLOAT_EQ(b.x0, first.x0) << n;
        EXPECT_FLOAT_EQ(b.y0, first.y0) << n;
        EXPECT_FLOAT_EQ(b.width(), first.width()) << n;
        EXPECT_FLOAT_EQ(b.height(), first.height()) << n;
    }
    // The holder's box is one picture's box, centred where the seating table
    // says (at holder scale 0.8); the holes are drawn around that point.
    Box all = p.all();
    // The box around all the slots is as wide as one picture, so nothing sticks out to the side.
    EXPECT_FLOAT_EQ(all.width(), first.width());
    EXPECT_NEAR(first.centre().x, 0, 0.5);
    EXPECT_NEAR(first.centre().y * PictureSeating::DrawnScale, PictureSeating::PictureCentreAbove, 0.5);
}

TEST(Skeletons, LetterPicturesCoverTheirShadowsWhenPlaced) {
    // A placed picture stands 120 below its shadow's centre at scale 0.45.
    for (int n = 1; n <= 26; ++n) {
        SCOPED_TRACE(n);
        Posed p("p12_Obj" + std::to_string(n));
        ASSERT_TRUE(p.skeleton);
        // Measured in skeleton units with the origin at the skeleton's root, where one unit should
        // match one pixel of the shadow picture.
        Box b = p.box("body");
        auto shadow = pngSize(kAssets / ("p1_aphabets_shadow_" + std::to_string(n) + ".png"));
        ASSERT_TRUE(shadow);
        EXPECT_NEAR(b.width(), shadow->first, 1);
        EXPECT_NEAR(b.height(), shadow->second, 1);
        EXPECT_NEAR(b.centre().x, 0, 0.5);
        // At scale 0.45 a rise of 120 means that the centre lies about 266.7 units above the
        // skeleton's origin.
        EXPECT_NEAR(b.centre().y * 0.45f, 120, 0.5);
    }
}

TEST(Skeletons, LetterPicturesHaveTheOutlineOfTheirShadows) {
    // Whatever the pictures gain (painted eyes, lids), their outline stays
    // the shadow's, so matching by shape works.
    for (int n = 1; n <= 26; ++n) {
        std::string base = "p12_Obj" + std::to_string(n);
        SCOPED_TRACE(base);
        Loaded l = load(base);
        ASSERT_TRUE(l.atlas);
        const engine::AtlasRegion* region = l.atlas->findRegion("body");
        ASSERT_TRUE(region);
        // The picture is only one region of its page, so the page is loaded whole and read at the
        // region's offset below.
        auto page = assetgen::loadPng(kAssets / l.atlas->pages()[region->page].name);
        auto shadow = assetgen::loadPng(kAssets / ("p1_aphabets_shadow_" + std::to_string(n) + ".png"));
        ASSERT_TRUE(page && shadow);
        // Equal sizes are required before the pixels are compared, since the loops use one x and y
        // for both pictures.
        ASSERT_EQ(shadow->width(), region->width);
        ASSERT_EQ(shadow->height(), region->height);
        // The shadow is softened at its edge, so only clear differences
        // count: solid picture where the shadow is clear, or the reverse.
        int inside = 0, differ = 0;
        for (int y = 0; y < region->height; ++y) {
            for (int x = 0; x < region->width; ++x) {
                float picture = page->at(region->x + x, region->y + y).a, dark = shadow->at(x, y).a;
                inside += picture > 0.5f;
                // With a picture alpha of 0.6, a shadow alpha of 0.05 counts as a difference and
                // one of 0.3 does not. The second half catches the reverse: a dark shadow with no
                // picture over it.
                differ += (picture > 0.5f && dark < 0.1f) || (dark > 0.9f && picture < 0.1f);
            }
        }
        // Also keeps the division below from dividing by zero.
        ASSERT_GT(inside, 0);
        // Of 50000 solid pixels, fewer than 100 may differ.
        EXPECT_LT(double(differ) / inside, 0.002) << differ << " of " << inside << " pixels differ";
    }
}

TEST(Skeletons, TheBodyPartBoyHasEachPartWhereItsArrowPoints) {
    // Arrows as the scene places them in its layer (centre, turn clockwise,
    // pointing left when mirrored); the tip is the right end of the picture.
    auto arrow = pngSize(kAssets / "ArrowLine.png");
    ASSERT_TRUE(arrow);
    // From the centre of the arrow to its tip, less 2 pixels: a picture 100 wide reaches 48.
    float reach = arrow->first / 2.0f - 2;
    struct Part {
        const char* name;
        Vec2 centre;
        float turn;
        bool mirrored;
        const char* slot;
    };
    const Part parts[] = {
        {"head", {407, 654}, 30, false, "head"}, {"body", {441, 439}, 0, false, "body"},
        {"leg", {437, 304}, 0, false, "legL"},   {"hand", {647, 433}, 0, true, "armR"},
        {"eye", {595, 582}, 0, true, "eyelidR"}, {"ear", {416, 563}, 0, false, "head"},
    };
    Posed p("boys");
    ASSERT_TRUE(p.skeleton);
    // The boy stands at (523, 222) of the layer at scale 0.47.
    auto toBoy = [](Vec2 layer) { return Vec2{(layer.x - 523) / 0.47f, (layer.y - 222) / 0.47f}; };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        float a = part.turn * 3.14159265f / 180;
        // The y axis points up, so a clockwise turn lowers the tip: 30 degrees gives about (0.87,
        // -0.5). A mirrored arrow ignores its turn, which is 0 in each mirrored row.
        Vec2 dir = part.mirrored ? Vec2{-1, 0} : Vec2{std::cos(a), -std::sin(a)};
        // The eyelid is named outright so that it is measured even if its slot shows nothing in
        // the setup pose; an empty name means the setup picture.
        Box target = p.box(part.slot, part.slot == std::string("eyelidR") ? "eyelidR" : "");
        // An empty box has x0 greater than x1, so a missing slot or picture stops the test here
        // and is not reported as an arrow that misses.
        ASSERT_LT(target.x0, target.x1);
        if (part.name == std::string("ear")) {
            // The ear is the outer fifth of the head, between eyes and chin.
            Box eye = p.box("eyelidL", "eyelidL");
            target.x1 = target.x0 + target.width() / 5;
            target.y1 = eye.y1;
            // The order matters: the top has already come down to the eyes, so this is a fifth of
            // the height from chin to eyes. For a head from 0 to 100 with eyes at 60, the ear
            // spans 12 to 60.
            target.y0 = target.y0 + target.height() / 5;
        }
        // The arrow points at the part: its line meets the part within a
        // few arrow-heads past the tip.
        bool hits = false;
        // Tries 31 points, 2 layer units apart, and stops at the first that lies in the part. On
        // the skeleton each step is about 4.3 units, so a much thinner part could be stepped over.
        for (float k = 0; k <= 60 && !hits; k += 2) {
            Vec2 tip{part.centre.x + dir.x * (reach + k), part.centre.y + dir.y * (reach + k)};
            hits = target.contains(toBoy(tip));
        }
        EXPECT_TRUE(hits);
    }
}

TEST(Skeletons, FedAnimalsHaveTheirMuzzleInTheBreadsDropZone) {
    struct Animal {
        const char* base;
        Vec2 stand, mouth, eat;
        float scale;
        float muzzleSide;  // where across the head the muzzle is: 0 left .. 1 right
    };
    // Where the feeding scene stands each animal, its mouth target (where the
    // bread is dropped) and its eating point (where the bread goes as it is
    // eaten). The zebra's head looks left.
    const Animal animals[] = {
        {"fox", {739, 60}, {733, 518}, {747, 418}, 1.15f, 0.5f},
        {"zebra", {819, 60}, {662, 540}, {663, 436}, 1.5f, 0.15f},
        {"bear", {739, 69}, {755, 530}, {737, 434}, 0.6f, 0.5f},
    };
    for (const Animal& a : animals) {
        SCOPED_TRACE(a.base);
        Posed p(a.base);
        ASSERT_TRUE(p.skeleton);
        // Layer units to the skeleton's: the widened root stretches across.
        auto local = [&](Vec2 at) { return Vec2{(at.x - a.stand.x) / a.scale, (at.y - a.stand.y) / a.scale}; };
        Box head = p.box("head");
        Vec2 mouth = local(a.mouth), eat = local(a.eat);
        EXPECT_TRUE(head.contains(mouth)) << "mouth target at " << mouth.x << "," << mouth.y << " head " << head.x0
                                          << ".." << head.x1 << " x " << head.y0 << ".." << head.y1;
        // The bread is eaten at the muzzle: the lower part of the face, on
        // the side the muzzle is.
        EXPECT_TRUE(head.contains(eat)) << "eating point at " << eat.x << "," << eat.y;
        EXPECT_LT(eat.y, head.y0 + head.height() * 0.42f);
        EXPECT_NEAR(eat.x, head.x0 + head.width() * a.muzzleSide, head.width() * 0.2f);
    }
}

// The pixels of a skeleton drawn alone on magenta at `time` of `animation`
// (none: the setup pose), fitted into a 320 x 240 frame by its setup box: true
// where the figure is.
std::vector<bool> drawnAlone(const std::string& base, const std::string& animation, float time, engine::Rect& fit) {
    using namespace engine;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 255, 255)));
    auto* node = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas");
    scene->addChild(node);
    director->runWithScene(scene);
    director->step(0);
    if (fit.size.width <= 0) fit = node->getBoundingBox();
    if (!animation.empty()) {
        node->setAnimation(0, animation, false);
        director->step(time);
    }
    float scale = 0.7f * 768 / std::max({fit.size.width, fit.size.height, 1.0f});
    node->setScale(scale);
    node->setPosition(512 - fit.midX() * scale, 384 - fit.midY() * scale);
    DrawList list;
    director->render(list);
    SDL_Surface* surface = renderToSurface(list, 320, 240);
    std::vector<bool> mask;
    if (surface) {
        for (int y = 0; y < surface->h; ++y) {
            auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                int r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
                mask.push_back(std::abs(r - 255) + g + std::abs(b - 255) > 120);
            }
        }
        SDL_FreeSurface(surface);
    }
    director->reset();
    return mask;
}

// Sizes of the 4-connected pieces of a 320-wide mask, largest first.
std::vector<int> pieces(std::vector<bool> mask) {
    std::vector<int> sizes;
    const int w = 320, h = int(mask.size()) / w;
    for (int start = 0; start < int(mask.size()); ++start) {
        if (!mask[size_t(start)]) continue;
        int size = 0;
        std::vector<int> todo{start};
        mask[size_t(start)] = false;
        while (!todo.empty()) {
            int at = todo.back();
            todo.pop_back();
            ++size;
            int x = at % w, y = at / w;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy, n = ny * w + nx;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || !mask[size_t(n)]) continue;
                mask[size_t(n)] = false;
                todo.push_back(n);
            }
        }
        sizes.push_back(size);
    }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// The drawn characters (a head on a body) are of one piece in every pose the
// game plays: at the start, the middle and the end of each animation, the
// figure drawn alone is one shape. A head floating over its neck, a tail
// off its rump or an arm off its shoulder would be a second one.
TEST(Skeletons, DrawnCharactersAreOfOnePieceInEveryPose) {
    engine::FileUtils::addSearchPathFront(kAssets.string());
    int checked = 0;
    for (const Requirement& r : requirements()) {
        const std::string base = baseOf(r.file);
        Posed p(base);
        ASSERT_TRUE(p.skeleton) << base;
        if (!p.skeleton->findSlot("head") || !p.skeleton->findSlot("body")) continue;
        ++checked;
        engine::Rect fit;
        std::vector<std::pair<std::string, float>> poses{{"", 0}};
        for (const engine::Animation& a : p.loaded.data->animations)
            for (float f : {0.0f, 0.5f, 1.0f}) poses.emplace_back(a.name, std::max(0.0f, a.duration * f - 1 / 60.0f));
        for (const auto& [animation, time] : poses) {
            std::vector<int> sizes = pieces(drawnAlone(base, animation, time, fit));
            ASSERT_FALSE(sizes.empty()) << base << " draws nothing";
            int second = sizes.size() > 1 ? sizes[1] : 0;
            EXPECT_LT(second, 25) << base << " " << (animation.empty() ? "setup pose" : animation) << " at " << time
                                  << ": a second piece of " << second << " pixels beside " << sizes[0];
        }
    }
    EXPECT_GE(checked, 30);
}

TEST(Skeletons, InstrumentShadowsMoveLikeTheirInstruments) {
    for (int n : {5, 11, 16}) {
        std::string base = "P3_Animation_" + std::to_string(n);
        SCOPED_TRACE(base);
        Posed instrument(base), shadow("S_" + base);
        ASSERT_TRUE(instrument.skeleton && shadow.skeleton);
        const auto &a = *instrument.loaded.data, &b = *shadow.loaded.data;
        // The counts are fatal checks because the loops below index both skeletons with the same
        // i.
        ASSERT_EQ(a.bones.size(), b.bones.size());
        ASSERT_EQ(a.slots.size(), b.slots.size());
        for (size_t i = 0; i < a.slots.size(); ++i) EXPECT_EQ(a.slots[i].name, b.slots[i].name);
        ASSERT_EQ(a.animations.size(), b.animations.size());
        for (size_t i = 0; i < a.animations.size(); ++i) {
            EXPECT_EQ(a.animations[i].name, b.animations[i].name);
            // With different lengths the shadow would drift away from its instrument while both
            // are playing.
            EXPECT_FLOAT_EQ(a.animations[i].duration, b.animations[i].duration);
        }
        Box ia = instrument.all(), sa = shadow.all();
        // Only the left and top edges are compared, to within half a unit.
        EXPECT_NEAR(ia.x0, sa.x0, 0.5);
        EXPECT_NEAR(ia.y1, sa.y1, 0.5);
    }
}

#ifdef TOBBOLO_SKELETON_GENERATOR
TEST(Skeletons, ASecondRunWritesNothing) {
    // The process id keeps two test runs on one machine out of each other's folder.
    fs::path out = fs::temp_directory_path() / ("skeletons-rerun-" + std::to_string(::getpid()));
    auto run = [&] {
        // The command passes through a shell, so the paths stand in single quotes to survive
        // spaces. Standard error is joined to the output, so a failed run shows its messages.
        std::string command = std::string("'") + TOBBOLO_SKELETON_GENERATOR + "' --manifest '" +
                              (kSources / "manifest").string() + "' --source '" + kSources.string() + "' --out '" +
                              out.string() + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // The output has been read to its end by now, so the child is not blocked on a full pipe
        // while pclose waits for it. The -1 for a pipe that did not open fails the exit check
        // below.
        int status = pipe ? pclose(pipe) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        return output;
    };
    std::string first = run();
    // The leading space matters: without it "10 files written" would also match. The first run
    // must have written something, or the comparison with the second would prove nothing.
    EXPECT_EQ(first.find(" 0 files written"), std::string::npos) << first;
    auto stamp = fs::last_write_time(out / "boyf.json");
    std::string second = run();
    EXPECT_NE(second.find(" 0 files written"), std::string::npos) << second;
    // The summary line is the generator's own word; the unchanged time stamp confirms it on a real
    // file.
    EXPECT_EQ(fs::last_write_time(out / "boyf.json"), stamp);
    fs::remove_all(out);
}
#endif

}  // namespace
