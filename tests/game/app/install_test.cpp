// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game: `cmake --install` into a temporary prefix, the tree
// moved elsewhere, the binary run from there through the title screen to the
// picker; the desktop entry and metainfo pass the desktop's validators; the
// .deb lists everything.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/game/app/PlayerProcess.h"

namespace fs = std::filesystem;

namespace {

int shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool onPath(const std::string& program) { return shell("command -v " + program + " > /dev/null 2>&1") == 0; }

// Share of pixels brighter than near-black.
double litShare(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return 0;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return 0;
    size_t lit = 0;
    const auto* pixels = static_cast<const uint8_t*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const uint8_t* p = pixels + y * picture->pitch + x * 4;
            if (p[0] + p[1] + p[2] > 60) ++lit;
        }
    const double share = double(lit) / (double(picture->w) * picture->h);
    SDL_FreeSurface(picture);
    return share;
}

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
          "share/man/man6/tobbolo.6", "share/tobbolo/screenshots/picker.png"})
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

TEST_F(Installed, TheDebListsTheGameAndItsDesktopFiles) {
    if (!onPath("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-dev missing";
    const std::string log = (work / "cpack.log").string();
    ASSERT_EQ(shell("cpack -G DEB -B '" + work.string() + "' --config '" TOBBOLO_BUILD_DIR "/CPackConfig.cmake' > '" +
                    log + "' 2>&1"),
              0)
        << readAll(log);
    const std::string deb = (work / ("tobbolo_" TOBBOLO_VERSION "_amd64.deb")).string();
    ASSERT_TRUE(fs::exists(deb)) << readAll(log);
    ASSERT_EQ(shell("dpkg -c '" + deb + "' > '" + (work / "list.txt").string() + "'"), 0);
    const std::string list = readAll(work / "list.txt");
    for (const char* file :
         {"./usr/bin/tobbolo", "./usr/share/tobbolo/manifest", "./usr/share/tobbolo/Splash.png",
          "./usr/share/applications/tobbolo.desktop", "./usr/share/icons/hicolor/256x256/apps/tobbolo.png",
          "./usr/share/metainfo/org.tobbolo.tobbolo.metainfo.xml", "./usr/share/man/man6/tobbolo.6"})
        EXPECT_NE(list.find(file), std::string::npos) << file;
    // Dependencies are the runtime libraries, never their -dev packages.
    ASSERT_EQ(shell("dpkg -f '" + deb + "' Depends > '" + (work / "depends.txt").string() + "'"), 0);
    const std::string depends = readAll(work / "depends.txt");
    EXPECT_NE(depends.find("libsdl2-2.0-0"), std::string::npos) << depends;
    // Loaded when the sound card opens, so the binary does not name it.
    EXPECT_NE(depends.find("libsdl2-mixer-2.0-0 (>= 2."), std::string::npos) << depends;
    EXPECT_EQ(depends.find("-dev"), std::string::npos) << depends;
}

}  // namespace
