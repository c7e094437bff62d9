// A running scene for label tests. The text fixtures (a font alias table, a
// bitmap font) are on the search path, and so is the folder of the system's
// DejaVu Sans, found through fontconfig, which the alias table names.
#pragma once

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFont.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"
#include "tests/harness/Harness.h"

inline std::string systemFontFile(const char* family) {
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string path;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

class LabelTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dejavu = systemFontFile("DejaVu Sans");
        ASSERT_EQ(std::filesystem::path(dejavu).filename(), "DejaVuSans.ttf") << "fonts-dejavu-core is needed";
        engine::FileUtils::addSearchPathFront(std::filesystem::path(dejavu).parent_path().string());
        engine::FileUtils::addSearchPathFront(std::string(TOBBOLO_TEST_FIXTURES) + "/text");
        engine::clearFontResolutions();
        engine::clearBMFontCache();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        engine::clearFontResolutions();
        engine::clearBMFontCache();
    }

    engine::Label* add(engine::Label* label) {
        scene->addChild(label);
        return label;
    }

    // What one frame draws.
    engine::DrawList frame() const {
        engine::DrawList list;
        engine::Director::getInstance()->render(list);
        return list;
    }

    harness::Harness clock;
    engine::Scene* scene = nullptr;
};
