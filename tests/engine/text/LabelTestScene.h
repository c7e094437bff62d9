// SPDX-License-Identifier: GPL-3.0-or-later
// A running scene for label tests. The text fixtures (a font alias table, a
// bitmap font) are on the search path, and so is the folder of the system's
// DejaVu Sans, found through the system's fonts, which the alias table names.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/System.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFont.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"
#include "tests/harness/Harness.h"

class LabelTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dejavu = engine::platform::systemFontFile("DejaVu Sans");
        // A platform without system fonts (the browser) has the asset folder's copy.
        if (dejavu.empty()) dejavu = std::string(TOBBOLO_TEST_ASSETS) + "/DejaVuSans.ttf";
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
