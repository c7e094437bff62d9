// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/platform/TempFolder.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public testing::Test {
protected:
    // The search paths are shared by the whole process, so they are rebuilt after each test. The
    // locals of the test body are gone by then, so a ScopedEnv has already restored the variable
    // that the rebuild reads.
    void TearDown() override { FileUtils::resetSearchPaths(); }
    TempFolder dir;
};

}  // namespace

TEST_F(FileUtilsTest, SearchesAddedFoldersThenTheEnvironmentThenTheBuiltInFolders) {
    dir.write("env/both.png", "env");
    dir.write("env/env-only.png", "env");
    dir.write("front/both.png", "front");
    dir.write("newer/both.png", "newer");
    ScopedEnv env("TOBBOLO_ASSETS", (dir / "env").c_str());
    // The variable is read when the paths are reset, so it has to be set before this call.
    FileUtils::resetSearchPaths();
    const std::vector<std::string> defaults = FileUtils::searchPaths();
    // The folder from the environment comes first, followed by two built-in ones.
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0], (dir / "env").string());

    FileUtils::addSearchPathFront((dir / "front").string());
    EXPECT_EQ(FileUtils::readFile("both.png"), "front");
    EXPECT_EQ(FileUtils::readFile("env-only.png"), "env");
    // Each added folder goes ahead of those added earlier, so "newer" now hides "front". The list
    // grows to 3 + 2 = 5.
    FileUtils::addSearchPathFront((dir / "newer").string());
    EXPECT_EQ(FileUtils::readFile("both.png"), "newer");
    EXPECT_EQ(FileUtils::searchPaths().size(), 5u);
    EXPECT_EQ(FileUtils::searchPaths().back(), defaults.back());

    FileUtils::resetSearchPaths();
    EXPECT_EQ(FileUtils::searchPaths(), defaults);
    // This hides the value set above until the end of the test. Locals are destroyed in reverse
    // order, so the inner object puts back the outer value before the outer one restores the
    // original.
    ScopedEnv cleared("TOBBOLO_ASSETS", nullptr);
    FileUtils::resetSearchPaths();
    // Without the variable its entry is left out, and only the built-in folders remain.
    EXPECT_EQ(FileUtils::searchPaths(), std::vector<std::string>(defaults.begin() + 1, defaults.end()));
}

TEST_F(FileUtilsTest, NamesAreLookedUpLiterally) {
    const char* names[] = {"AW IT'S INTERESTING .mp3", "phase3_a aa not that 1 .mp3", "a,b;c.png", "sub/$(echo x).png",
                           "*.png"};
    // Each file contains its own name, so reading it back shows that exactly this file was opened.
    for (const char* name : names) dir.write(std::string("assets/") + name, name);
    FileUtils::addSearchPathFront((dir / "assets").string());
    for (const char* name : names) {
        EXPECT_EQ(FileUtils::fullPath(name), (dir / "assets" / name).string());
        EXPECT_EQ(FileUtils::readFile(name), name);
    }
    EXPECT_FALSE(FileUtils::exists("AW IT'S INTERESTING.mp3"));  // no trimming or matching
    EXPECT_FALSE(FileUtils::exists("aw it's interesting .mp3"));
    EXPECT_FALSE(FileUtils::exists("sub"));  // folders are not files
    EXPECT_FALSE(FileUtils::exists(""));
    EXPECT_EQ(FileUtils::readFile("missing.png"), std::nullopt);
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    dir.write("elsewhere/x.plist", "abs");
    // No search folder is added here, so the file can be found only through its full path.
    EXPECT_EQ(FileUtils::fullPath((dir / "elsewhere/x.plist").string()), (dir / "elsewhere/x.plist").string());
    EXPECT_EQ(FileUtils::readFile((dir / "elsewhere/x.plist").string()), "abs");
    EXPECT_FALSE(FileUtils::exists((dir / "elsewhere/none.plist").string()));
}

TEST_F(FileUtilsTest, RelativeNamesThatClimbOutAreRefusedAndLoggedOnce) {
    // This file really exists one level above the search folder, so a refusal cannot be mistaken
    // for a missing file.
    dir.write("secret.txt", "secret");
    dir.write("assets/sub/inner.txt", "inner");
    dir.write("assets/..dots.png", "dots");
    FileUtils::addSearchPathFront((dir / "assets").string());
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(FileUtils::exists("../secret.txt"));
        // One step down into an existing folder and two up ends above the search folder, although
        // the name does not begin with "..".
        EXPECT_EQ(FileUtils::readFile("sub/../../secret.txt"), std::nullopt);
    }
    // Six refused calls leave two lines, one for each name.
    EXPECT_EQ(log.lines.size(), 2u) << log.all();
    EXPECT_NE(log.all().find("file: ../secret.txt: "), std::string::npos) << log.all();
    // Dots inside a name are no climb.
    EXPECT_EQ(FileUtils::readFile("..dots.png"), "dots");
    EXPECT_EQ(FileUtils::readFile("sub/./inner.txt"), "inner");
}

// A relative --assets or $TOBBOLO_ASSETS lost every asset: the path found in
// it was looked up again inside each folder.
TEST_F(FileUtilsTest, RelativeFoldersAreResolvedOnceAgainstTheWorkingFolder) {
    dir.write("given/a.png", "given");
    dir.write("env/b.png", "env");
    const std::filesystem::path before = std::filesystem::current_path();
    // Relative folders are resolved when the paths are reset or added, so the working folder has
    // to change before both calls.
    std::filesystem::current_path(dir.path());
    ScopedEnv env("TOBBOLO_ASSETS", "./env");
    FileUtils::resetSearchPaths();
    FileUtils::addSearchPathFront("given");
    std::filesystem::current_path(before);  // later changes of folder change nothing
    for (const char* name : {"a.png", "b.png"}) {
        const std::string path = FileUtils::fullPath(name);
        EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
        // A path that was found must lead to the same file when it is passed in again.
        EXPECT_EQ(FileUtils::readFile(path), FileUtils::readFile(name)) << name;
        // Two failed reads would also compare equal above, so this makes sure that there is
        // content.
        EXPECT_TRUE(FileUtils::readFile(path)) << name;
    }
    // The folders are compared as places on disk, because the stored spelling may differ from the
    // one built here.
    EXPECT_TRUE(std::filesystem::equivalent(FileUtils::searchPaths()[0], dir / "given"));
    EXPECT_TRUE(std::filesystem::equivalent(FileUtils::searchPaths()[1], dir / "env"));
}
