// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game: `cmake --install` into a temporary prefix, the tree
// moved elsewhere, the binary run from there through the title screen to the
// picker; `make uninstall` takes it all away again; the desktop entry and
// metainfo pass the desktop's validators. (The Debian packages have a test
// program of their own, tests/packaging.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/app/PlayerProcess.h"

namespace fs = std::filesystem;

namespace {

class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }
    const fs::path work = fs::temp_directory_path() / ("tobbolo-install-" + std::to_string(getpid()));
    const fs::path prefix = work / "moved";
};

TEST_F(Installed, RunsFromAnyPrefixThroughTheTitleToThePicker) {
    const fs::path first = work / "first";
    ASSERT_EQ(shell("cmake --install '" TOBBOLO_BUILD_DIR "' --prefix '" + first.string() + "' > '" +
                    (work / "install.log").string() + "' 2>&1"),
              0)
        << readAll(work / "install.log");
    // Wherever the tree is put, the binary finds what was installed beside it.
    fs::rename(first, prefix);
    for (const char* file :
         {"bin/tobbolo", "share/tobbolo/manifest", "share/tobbolo/MultiLanguage.plist",
          "share/applications/tobbolo.desktop", "share/metainfo/org.tobbolo.tobbolo.metainfo.xml",
          "share/icons/hicolor/48x48/apps/tobbolo.png", "share/icons/hicolor/scalable/apps/tobbolo.svg",
          "share/man/man6/tobbolo.6", "share/doc/tobbolo/privacy.html", "share/doc/tobbolo/copyright"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // Nothing leads back to the build tree: no path of it in the binary, no
    // asset variable, and the run starts in a folder of its own.
    EXPECT_EQ(readAll(prefix / "bin/tobbolo").find(TOBBOLO_BUILD_DIR "/assets"), std::string::npos);

    PlayerRun run = runPlayer("installed", "--headless --seed 1 --settings settings --script play.txt",
                              "at 5.5 tap 557 201\nat 8 screenshot " + (work / "picker.png").string() +
                                  "\nat 8 dump state.json\nat 8.5 quit\n",
                              "env -u TOBBOLO_ASSETS", (prefix / "bin/tobbolo").string());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.dump["scene"], "LevelScreen");
    EXPECT_GT(litShare(work / "picker.png"), 0.5) << "the picker is dark";
}

TEST(Packaging, DesktopEntryAndMetainfoPassTheirValidators) {
    const std::string source = TOBBOLO_SOURCE_DIR;
    if (!onPath("desktop-file-validate") || !onPath("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (make test installs them)";
    EXPECT_EQ(shell("desktop-file-validate '" + source + "/packaging/tobbolo.desktop'"), 0);
    EXPECT_EQ(shell("appstreamcli validate --no-net --pedantic '" TOBBOLO_BUILD_DIR
                    "/packaging/org.tobbolo.tobbolo.metainfo.xml' > /dev/null"),
              0);
}

TEST_F(Installed, UninstallRemovesWhatInstallPutAndNothingElse) {
    const std::string install = "cmake --install '" TOBBOLO_BUILD_DIR "' --prefix '" + prefix.string() + "'";
    const std::string uninstall = "cmake -DBUILD='" TOBBOLO_BUILD_DIR "' -DPREFIX='" + prefix.string() +
                                  "' -P '" TOBBOLO_SOURCE_DIR "/cmake/Uninstall.cmake'";
    const std::string log = " > '" + (work / "log.txt").string() + "' 2>&1";
    // Another program's files in the same shared folders.
    fs::create_directories(prefix / "share/applications");
    std::ofstream(prefix / "share/applications/other.desktop") << "[Desktop Entry]\n";
    ASSERT_EQ(shell(install + log), 0) << readAll(work / "log.txt");
    ASSERT_TRUE(fs::exists(prefix / "share/tobbolo/manifest"));
    ASSERT_EQ(shell(uninstall + log), 0) << readAll(work / "log.txt");
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix))
        if (!entry.is_directory()) left.push_back(fs::relative(entry.path(), prefix).string());
    EXPECT_EQ(left, std::vector<std::string>{"share/applications/other.desktop"});
    EXPECT_FALSE(fs::exists(prefix / "share/tobbolo"));
    EXPECT_FALSE(fs::exists(prefix / "share/doc/tobbolo"));
}

}  // namespace
