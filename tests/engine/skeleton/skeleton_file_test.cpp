// SPDX-License-Identifier: GPL-3.0-or-later
// Reading skeleton and atlas files: every layout we accept, and the bad
// files we refuse (with one log line naming the file) or read around.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/skeleton/SkeletonBench.h"

using namespace engine;

namespace {
// Loads skeleton JSON and atlas files, by way of scene nodes or straight through the readers, and
// checks the poses, bounds, draw commands and log text that result. A bench supplies the scene and
// clock: a node is added, an animation set, and time advanced before bones are read. Where log
// text matters, the capture is created before the load it watches. The angle helper folds degrees
// into 0 up to 360, so -170 and 190 both become 190 and can be compared as one direction.
float wrapDegrees(float degrees) { return degrees - 360 * std::floor(degrees / 360); }
}  // namespace

TEST(SkeletonFile, OldAndNewLayoutsPoseAlike) {
    SkeletonBench b;
    // The same animation written for 3.6 (skins object, normalized curve
    // arrays), 3.8 (curve number plus c2..c4) and 4.0 (absolute curves per
    // channel, raw rotation keys).
    std::vector<SkeletonAnimation*> nodes;
    // All three nodes live in one bench, so a single advance moves them in step.
    for (const char* file : {"skeleton/layout37.json", "skeleton/layout38.json", "skeleton/layout4.json"}) {
        nodes.push_back(b.add(file, "skeleton/hero.atlas"));
        // Must stop here on failure, because the next line dereferences the animation it looks up.
        ASSERT_TRUE(nodes.back()->isLoaded()) << file;
        EXPECT_EQ(nodes.back()->findAnimation("Move")->duration, 1.0f);
        nodes.back()->setAnimation(0, "Move", false);
    }
    double now = 0;
    for (double at : {0.2, 0.5, 0.8, 1.0}) {
        // The clock takes a step, not a target time, so the samples become steps of 0.2, 0.3, 0.3
        // and 0.2.
        b.h.advance(at - now);
        now = at;
        // The first node is the yardstick. Its bone and colour are read after the advance, so all
        // nodes are compared at the same moment.
        const Bone& first = *nodes[0]->findBone("arm");
        const Color4F firstColor = nodes[0]->findSlot("s")->getColor();
        for (SkeletonAnimation* node : nodes) {
            SCOPED_TRACE(node->getJsonFile() + " at " + std::to_string(at));
            const Bone& arm = *node->findBone("arm");
            // 170 to -170 the short way, through 180.
            EXPECT_NEAR(wrapDegrees(arm.rotation), wrapDegrees(first.rotation), 1e-3);
            EXPECT_NEAR(arm.x, first.x, 1e-4);
            EXPECT_NEAR(arm.y, first.y, 1e-4);
            const Color4F color = node->findSlot("s")->getColor();
            EXPECT_NEAR(color.r, firstColor.r, 1e-4);
            EXPECT_NEAR(color.a, firstColor.a, 1e-4);
        }
        // Exact comparison of doubles is fine here: the value is copied from the list above
        // without arithmetic.
        if (at == 0.5) {
            // Symmetric curves reach the middle value halfway.
            EXPECT_NEAR(wrapDegrees(first.rotation), 180, 1e-2);
            EXPECT_NEAR(first.x, 5, 1e-3);
            EXPECT_NEAR(first.y, 10, 1e-3);
            EXPECT_NEAR(firstColor.g, 0.5, 1e-3);
        } else if (at == 0.2) {
            EXPECT_LT(first.x, 2.0f);  // an ease-in, behind the linear 2.0
        }
    }
}

TEST(SkeletonFile, BothAtlasSyntaxesDescribeTheSameRegions) {
    SkeletonBench b;
    std::shared_ptr<Atlas> current = Atlas::load("skeleton/hero.atlas");
    std::shared_ptr<Atlas> old = Atlas::load("skeleton/hero-old.atlas");  // BOM, CRLF, tabs, xy/size/orig
    // Both pointers are dereferenced from here on, so a failed load has to end the test.
    ASSERT_TRUE(current && old);
    ASSERT_EQ(old->pages().size(), 1u);
    EXPECT_EQ(old->pages()[0].width, 64);
    // Equal counts make the shared index valid in both lists. The loop also expects both files to
    // give their regions in the same order.
    ASSERT_EQ(current->regions().size(), old->regions().size());
    for (size_t i = 0; i < current->regions().size(); ++i) {
        const AtlasRegion &a = current->regions()[i], &o = old->regions()[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, o.name);
        // Tying the fields compares all six in one check; the trace names the region when one
        // differs.
        EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height, a.degrees, a.index),
                  std::tie(o.x, o.y, o.width, o.height, o.degrees, o.index));
        EXPECT_EQ(std::tie(a.offsetX, a.offsetY, a.originalWidth, a.originalHeight),
                  std::tie(o.offsetX, o.offsetY, o.originalWidth, o.originalHeight));
    }
    const AtlasRegion* body = current->findRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->originalWidth, 20);
    EXPECT_EQ(current->findRegion("hat-blue")->degrees, 90);
    // Lookup is case-sensitive: "body" exists, "Body" does not.
    EXPECT_EQ(current->findRegion("Body"), nullptr);
}

TEST(SkeletonFile, BadFilesGiveAnEmptyNodeAndOneLineNamingTheFile) {
    // Paths are relative to the skeleton folder. The reason is a fragment that the log line must
    // contain, not the whole line.
    const struct {
        const char* json;
        const char* atlas;
        const char* reason;
    } cases[] = {
        {"bad/truncated.json", "hero.atlas", "parse error at line 23"},
        {"bad/no-bone-name.json", "hero.atlas", "bone 1 has no name"},
        {"bad/unknown-parent.json", "hero.atlas", "parent 'root' is not defined before it"},
        {"bad/version5.json", "hero.atlas", "unknown version 5.0.1"},
        {"bad/out-of-order.json", "hero.atlas", "keys out of time order"},
        {"bad/negative-time.json", "hero.atlas", "negative time"},
        {"bad/bad-curve.json", "hero.atlas", "curve has 4 numbers, expected 8"},
        {"bad/wrong-type.json", "hero.atlas", "'x' is not a number"},
        {"bad/bad-weight.json", "hero.atlas", "bone index 9 out of range"},
        {"bad/bad-triangle.json", "hero.atlas", "triangle index 3 out of range"},
        {"bad/draw-order-collision.json", "hero.atlas", "moves out of range or onto another"},
        {"missing.json", "hero.atlas", "cannot read"},
        {"hero.json", "bad/region-before-page.atlas", "region data before any region name"},
        {"hero.json", "bad/no-bounds.atlas", "region 'body' has no bounds"},
        {"hero.json", "bad/outside.atlas", "lies outside its page"},
        {"hero.json", "bad/bad-number.atlas", "'ten' is not a whole number"},
        {"hero.json", "bad/negative-size.atlas", "empty or negative size"},
        {"hero.json", "bad/escape.atlas", "outside the atlas's folder"},
        {"hero.json", "bad/absolute.atlas", "page image '/etc/passwd' is outside the atlas's folder"},
        {"hero.json", "missing.atlas", "cannot read"},
    };
    for (const auto& c : cases) {
        const std::string json = std::string("skeleton/") + c.json, atlas = std::string("skeleton/") + c.atlas;
        SCOPED_TRACE(json + " + " + atlas);
        // A new bench per case keeps earlier nodes out of the draw list checked at the end.
        SkeletonBench b;
        // Declared after the bench and before the load, so the single line counted below belongs
        // to this pair of files.
        LogCapture log;
        SkeletonAnimation* node = b.add(json, atlas);
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->isLoaded());
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        const std::string& line = log.lines[0];
        // Finds which of the two files the line should blame: the JSON if its name appears,
        // otherwise the atlas. With hero.json and bad/outside.atlas, a line without "hero.json"
        // must name the atlas.
        const std::string& named = line.find(c.json) != std::string::npos ? json : atlas;
        EXPECT_NE(line.find("skeleton: " + named + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;

        // A node that failed to load must still take ordinary calls: lookups give null, time
        // passes, and nothing is drawn.
        node->setPosition(300, 400);
        EXPECT_EQ(node->setAnimation(0, "Wave", true), nullptr);
        EXPECT_EQ(node->findSlot("arm"), nullptr);
        b.h.advance(0.1);
        // The box is empty but still sits at the node's position, not at the origin.
        EXPECT_EQ(node->getBoundingBox(), Rect(300, 400, 0, 0));
        EXPECT_TRUE(b.render().commands().empty());
    }
}

// repeated.atlas lists "tile" ten times and "button" twice, the second time
// elsewhere and with a split, as real packers write them.
TEST(SkeletonFile, ARegionListedAgainKeepsItsFirstEntryAndTheRestLoads) {
    SkeletonBench b;
    LogCapture log;
    std::shared_ptr<Atlas> atlas = Atlas::load("skeleton/repeated.atlas");
    ASSERT_TRUE(atlas);
    // Repeats collapse to one region per name: ten "tile" and two "button" entries leave two, and
    // "arm" makes three.
    ASSERT_EQ(atlas->regions().size(), 3u);
    const AtlasRegion* button = atlas->findRegion("button");
    ASSERT_NE(button, nullptr);
    // 10 is the x of the first "button" entry; the later one lies elsewhere.
    EXPECT_EQ(button->x, 10);
    EXPECT_NE(atlas->findRegion("arm"), nullptr);
    // The whole log is compared, so an extra line or another order fails. Counts leave out the
    // kept entry: ten listings of "tile" are reported as 9 more.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "skeleton: skeleton/repeated.atlas: region 'button' is listed 1 more time with the same "
                             "index; the first is kept",
                             "skeleton: skeleton/repeated.atlas: region 'tile' is listed 9 more times with the same "
                             "index; the first is kept"}));
}

TEST(SkeletonFile, MissingPageImageDrawsPlaceholdersAndKeepsTheSkeleton) {
    SkeletonBench b;
    LogCapture log;
    SkeletonAnimation* hero = b.add("skeleton/hero.json", "skeleton/bad/missing-page.atlas");
    ASSERT_TRUE(hero->isLoaded());
    EXPECT_NE(log.all().find("skeleton: skeleton/bad/missing-page.atlas: page image 'nowhere.png' is missing"),
              std::string::npos)
        << log.all();
    // The bounds come out in full although the image is missing, so layout does not depend on its
    // pixels.
    expectRect(hero->getBoundingBox(), Rect(-9, 11, 34, 38));
    DrawList list = b.render();
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].texture->isPlaceholder());
    // UVs still address the page size the atlas gives.
    EXPECT_NEAR(list.vertices()[list.commands()[1].firstVertex].uv.x, 20 / 64.0, 1e-6);
}

TEST(SkeletonFile, UnknownNamesInAnimationsAreSkippedButStillTimeTheAnimation) {
    LogCapture log;
    const char* text = R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root" } ],
        "skins": [ { "name": "default", "attachments": { "ghost": { "a": { "width": 1, "height": 1 } } } } ],
        "animations": { "Run": {
            "bones": { "tail": { "rotate": [ { "time": 2, "value": 5 } ] } },
            "slots": { "s": { "attachment": [ { "time": 0.5, "name": "nothing" } ] } },
            "ik": { "leg": [ { "time": 2.5 } ] }
        } }
    })";
    std::shared_ptr<SkeletonData> data = readSkeletonJson(text, "inline.json", nullptr, 1);
    ASSERT_NE(data, nullptr) << log.all();
    ASSERT_NE(data->findAnimation("Run"), nullptr);
    // The bone and the attachment named by the keys do not exist, and no IK constraint is defined,
    // so no timeline survives.
    EXPECT_TRUE(data->findAnimation("Run")->timelines.empty());
    // Skipped keys still count towards the length: the latest of 2, 0.5 and 2.5 wins. 2.5 is exact
    // in binary, so equality holds.
    EXPECT_EQ(data->findAnimation("Run")->duration, 2.5f);
    const std::string all = log.all();
    EXPECT_NE(all.find("no slot 'ghost'"), std::string::npos) << all;
    EXPECT_NE(all.find("no bone 'tail'"), std::string::npos) << all;
    EXPECT_NE(all.find("no attachment 'nothing'"), std::string::npos) << all;
}

TEST(SkeletonFile, SkeletonScaleScalesPositionsButNotAngles) {
    SkeletonBench b;
    // Created directly to pass the scale of 2, so the node has to be added to the scene by hand.
    auto* big = SkeletonAnimation::createWithJsonFile("skeleton/hero.json", "skeleton/hero.atlas", 2);
    b.scene->addChild(big);
    // Twice the box (-9, 11, 34, 38) that the same skeleton gives unscaled in the placeholder
    // test.
    expectRect(big->getBoundingBox(), Rect(-18, 22, 68, 76));
    big->setAnimation(0, "Walk", false);
    // Runs on a second track, so both animations shape the pose read below.
    big->setAnimation(1, "Wave", false);
    b.h.advance(1.1);
    EXPECT_NEAR(big->findBone("body")->worldX, 20, 1e-3);
    EXPECT_NEAR(big->findBone("arm")->worldRotationX(), 90, 1e-3);
}

// Inputs the fuzz targets (or review with them) found to break a reader.
// Each must be read or refused with a line naming it, never crash.
TEST(SkeletonFile, FuzzRegressionInputsAreReadOrRefusedCleanly) {
    const std::filesystem::path folder = std::filesystem::path(TOBBOLO_TEST_FIXTURES) / "skeleton/regress";
    size_t checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        // The name is built relative to the search path, the form in which the log is expected to
        // repeat it.
        const std::string name = "skeleton/regress/" + file.path().filename().string();
        // The extension decides which half of the pair is under test; the hero file fills the
        // other half.
        const bool isAtlas = file.path().extension() == ".atlas";
        SCOPED_TRACE(name);
        SkeletonBench b;
        LogCapture log;
        SkeletonAnimation* node = isAtlas ? b.add("skeleton/hero.json", name) : b.add(name, "skeleton/hero.atlas");
        // Called without asking whether the load worked, since a refused file must leave a node
        // that survives this too.
        node->setAnimation(0, "Wave", true);
        b.h.advance(0.5);
        b.render();
        if (!node->isLoaded()) {
            EXPECT_NE(log.all().find("skeleton: " + name + ": "), std::string::npos) << log.all();
        }
        ++checked;
    }
    // Without this, an empty folder would pass with nothing tested.
    EXPECT_GT(checked, 0u);
}

TEST(SkeletonFile, RegionPositionsFarOffThePageAreRefused) {
    LogCapture log;
    // 2147483647 is the largest 32-bit int, so x plus the width of 10 would not fit in one.
    EXPECT_EQ(Atlas::parse("p.png\nsize: 64,64\nr\nbounds: 2147483647, 0, 10, 10\n", "far.atlas"), nullptr);
    EXPECT_NE(log.all().find("has sizes beyond any page"), std::string::npos) << log.all();
}
