// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian packages as a distribution builds them: dpkg-buildpackage on a
// copy of the tree (scripts/deb.sh), offline, then lintian, which must find
// no error and no warning. The two packages are unpacked into a root folder
// of the test's own, and the game plays from its /usr/games/tobbolo on
// tobbolo-data's assets, the fonts reached through the links to Debian's
// font packages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/app/PlayerProcess.h"

namespace fs = std::filesystem;

namespace {

const fs::path kOut = TOBBOLO_BUILD_DIR "/packaging-test";
const std::string kData = kOut / ("tobbolo-data_" TOBBOLO_VERSION "_all.deb");
std::string kBinary;  // tobbolo_VERSION_ARCH.deb, the machine's architecture

class DebianPackages : public ::testing::Test {
protected:
    // Built once for all the tests here: it takes minutes.
    static void SetUpTestSuite() {
        if (!onPath("dpkg-buildpackage") || !onPath("dh")) {
            missing = "dpkg-dev or debhelper is not installed (make test installs them)";
            return;
        }
        kBinary = (kOut / ("tobbolo_" TOBBOLO_VERSION "_")).string();
        const fs::path arch = kOut.string() + ".arch";
        shell("dpkg --print-architecture > '" + arch.string() + "'");
        kBinary += readAll(arch).substr(0, readAll(arch).find('\n')) + ".deb";
        built = shell("'" TOBBOLO_SOURCE_DIR "/scripts/deb.sh' '" + kOut.string() + "' > '" + (kOut.string() + ".log") +
                      "' 2>&1") == 0;
        log = readAll(kOut.string() + ".log");
    }
    void SetUp() override {
        if (!missing.empty()) GTEST_SKIP() << missing;
        ASSERT_TRUE(built) << log;
    }
    static std::string output(const std::string& command) {
        const fs::path file = kOut / "output.txt";
        EXPECT_EQ(shell(command + " > '" + file.string() + "' 2>&1"), 0) << command << ": " << readAll(file);
        return readAll(file);
    }

    static inline std::string missing, log;
    static inline bool built = false;
};

TEST_F(DebianPackages, BuildOfflineAndLintianFindsNothingToFault) {
    EXPECT_TRUE(fs::exists(kBinary)) << log;
    EXPECT_TRUE(fs::exists(kData)) << log;
    if (!onPath("lintian")) GTEST_SKIP() << "lintian is not installed (make test installs it)";
    // deb.sh fails on any error or warning; this shows lintian ran.
    EXPECT_NE(log.find("deb: lintian found no error and no warning"), std::string::npos) << log;
    EXPECT_EQ(log.find("\nE: "), std::string::npos) << log;
    EXPECT_EQ(log.find("\nW: "), std::string::npos) << log;
}

TEST_F(DebianPackages, SplitAsDebianShipsGames) {
    const std::string game = output("dpkg -c '" + kBinary + "'");
    for (const char* file :
         {"./usr/games/tobbolo", "./usr/share/man/man6/tobbolo.6.gz", "./usr/share/applications/tobbolo.desktop",
          "./usr/share/doc/tobbolo/privacy.html", "./usr/share/doc/tobbolo/copyright",
          "./usr/share/doc/tobbolo/changelog.gz", "./usr/share/icons/hicolor/256x256/apps/tobbolo.png",
          "./usr/share/metainfo/org.tobbolo.tobbolo.metainfo.xml"})
        EXPECT_NE(game.find(file), std::string::npos) << file << " not in\n" << game;
    EXPECT_EQ(game.find("./usr/share/games/"), std::string::npos) << game;
    EXPECT_EQ(output("dpkg-deb -f '" + kBinary + "' Section"), "games\n");

    const std::string data = output("dpkg -c '" + kData + "'");
    EXPECT_NE(data.find("./usr/share/games/tobbolo/manifest"), std::string::npos) << data;
    EXPECT_EQ(output("dpkg-deb -f '" + kData + "' Architecture"), "all\n");
    // The fonts are links into Debian's font packages, which it depends on.
    EXPECT_NE(data.find("./usr/share/games/tobbolo/DejaVuSans-Bold.ttf -> ../../fonts/truetype/dejavu/"),
              std::string::npos)
        << data;
    std::istringstream lines(data);
    for (std::string line; std::getline(lines, line);) {
        const bool font = line.find(".ttf") != std::string::npos || line.find(".otf") != std::string::npos;
        if (font) {
            EXPECT_EQ(line[0], 'l') << "a font copied instead of linked: " << line;
        }
    }
    const std::string dataDepends = output("dpkg-deb -f '" + kData + "' Depends");
    for (const char* font : {"fonts-dejavu-core", "fonts-dejavu-extra", "fonts-comic-neue", "fonts-freefont-ttf"})
        EXPECT_NE(dataDepends.find(font), std::string::npos) << dataDepends;

    const std::string depends = output("dpkg-deb -f '" + kBinary + "' Depends");
    EXPECT_NE(depends.find("tobbolo-data (= " TOBBOLO_VERSION ")"), std::string::npos) << depends;
    EXPECT_NE(depends.find("libsdl2-2.0-0"), std::string::npos) << depends;
    // Loaded when the sound card opens, so the binary does not name it.
    EXPECT_NE(depends.find("libsdl2-mixer-2.0-0 (>= 2."), std::string::npos) << depends;
    EXPECT_EQ(depends.find("-dev"), std::string::npos) << depends;
}

TEST_F(DebianPackages, TheInstalledGamePlaysFromUsrGamesToThePicker) {
    const fs::path root = kOut / ("root-" + std::to_string(getpid()));
    fs::remove_all(root);
    ASSERT_EQ(
        shell("dpkg -x '" + kBinary + "' '" + root.string() + "' && dpkg -x '" + kData + "' '" + root.string() + "'"),
        0);
    // What the font packages put on the system, where the links lead.
    fs::create_directory_symlink("/usr/share/fonts", root / "usr/share/fonts");
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/games/tobbolo/DejaVuSans-Bold.ttf"));
    // No debug information left in the binary.
    EXPECT_EQ(output("readelf -S '" + (root / "usr/games/tobbolo").string() + "'").find(".debug_info"),
              std::string::npos);

    // The privacy link (no address configured) and then the play button.
    const fs::path picker = root / "picker.png";
    PlayerRun run = runPlayer("packaged", "--headless --seed 1 --settings settings --script play.txt",
                              "at 5 tap 151 245\nat 5.5 tap 557 201\nat 8 screenshot " + picker.string() +
                                  "\nat 8 dump state.json\nat 8.5 quit\n",
                              "env -u TOBBOLO_ASSETS -u TOBBOLO_PRIVACY_URL", (root / "usr/games/tobbolo").string());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.dump["scene"], "LevelScreen");
    EXPECT_GT(litShare(picker), 0.5) << "the picker is dark";
    EXPECT_NE(run.log.find("not opening \"file://" + (root / "usr/share/doc/tobbolo/privacy.html").string() + "\""),
              std::string::npos)
        << run.log;
    fs::remove_all(root);
}

}  // namespace
