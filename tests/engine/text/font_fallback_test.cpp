// SPDX-License-Identifier: GPL-3.0-or-later
// Without the font alias file, families resolve through fontconfig. In the
// sanitized build this process must still exit cleanly: fontconfig's own
// allocations, which it keeps to the end, are suppressed by the build itself
// (no suppression file is handed to the tests).
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/harness/Harness.h"

TEST(FontFallback, WithoutTheAliasFileAFamilyIsFoundThroughFontconfig) {
    harness::Harness h;
    // Only folders without a fonts.alias.
    engine::FileUtils::resetSearchPaths();
    engine::FileUtils::addSearchPathFront(harness::fixture("render"));
    ASSERT_FALSE(engine::FileUtils::exists(engine::FontAliasFile));
    engine::clearFontResolutions();
    LogCapture log;
    engine::Label* label = engine::Label::createWithSystemFont("Loading...", "DejaVu Sans", 30);
    EXPECT_TRUE(label->hasFont());
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_NE(log.all().find("fonts.alias not found"), std::string::npos) << log.all();
    engine::clearFontResolutions();
}

TEST(FontFallback, AnAliasFileThatNamesNoFontIsSaidOnce) {
    harness::Harness h;
    TempFolder dir;
    dir.write(engine::FontAliasFile, "# nothing here yet\n\n");
    engine::FileUtils::addSearchPathFront(dir.path().string());
    engine::clearFontResolutions();
    LogCapture log;
    engine::Label::createWithSystemFont("Loading...", "DejaVu Sans", 30);
    engine::Label::createWithSystemFont("Loading...", "Other Family", 30);
    size_t said = 0;
    for (const std::string& line : log.lines) said += line.find("fonts.alias names no font") != std::string::npos;
    EXPECT_EQ(said, 1u) << log.all();
    engine::clearFontResolutions();
}
