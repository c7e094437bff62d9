// SPDX-License-Identifier: GPL-3.0-or-later
// The player as a user starts it: --version, --help, bad options, --mute,
// and the clear failures when there is no asset folder or no display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/platform/TempFolder.h"
#include "tests/game/app/PlayerProcess.h"

namespace fs = std::filesystem;

namespace {

// Counts newline characters, not pieces of text, so a message without its final newline counts as
// 0. The checks for exactly 1 below therefore also demand that the message ends its line.
size_t lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

TEST(PlayerCommandLine, VersionAndHelpInLongAndShortForm) {
    for (const char* option : {"--version", "-V"}) {
        PlayerRun run = runPlayer("version", option);
        EXPECT_EQ(run.status, 0);
        // Whole-text equality, because the log joins stdout and stderr: a stray warning on either
        // stream fails the test just as a wrong version does.
        EXPECT_EQ(run.log, std::string("tobbolo ") + TOBBOLO_VERSION + "\n") << option;
    }
    for (const char* option : {"--help", "-h"}) {
        PlayerRun run = runPlayer("help", option);
        EXPECT_EQ(run.status, 0);
        for (const char* named : {"--kiosk", "--mute", "--assets DIR", "-f, --fullscreen", "TOBBOLO_ASSETS",
                                  "TOBBOLO_PRIVACY_URL", "F11", "Ctrl+Shift+Q", "share/tobbolo", "settings.json"})
            EXPECT_NE(run.log.find(named), std::string::npos) << option << " does not name " << named;
    }
}

// A parent reads the first screen: their options come before the heading
// for developers, and no line is wider than a terminal.
TEST(PlayerCommandLine, HelpOpensWithAParentsOptionsWithinEightyColumns) {
    PlayerRun run = runPlayer("help", "--help");
    ASSERT_EQ(run.status, 0);
    std::istringstream text(run.log);
    for (std::string line; std::getline(text, line);) EXPECT_LE(line.size(), 80u) << line;
    const size_t developers = run.log.find("\nFor developers:\n");
    ASSERT_NE(developers, std::string::npos) << run.log;
    for (const char* parents : {"--fullscreen", "--kiosk", "--mute", "Ctrl+Shift+Q", "settings.json"})
        EXPECT_LT(run.log.find(parents), developers) << parents;
    for (const char* developer : {"--headless", "--script FILE", "--activity N", "TOBBOLO_LOG"})
        EXPECT_GT(run.log.find(developer), developers) << developer;
}

// The man page is written at build time from the tables --help prints:
// the same options, with the same values, in the same order.
TEST(PlayerCommandLine, TheManPageListsTheOptionsOfHelp) {
    PlayerRun run = runPlayer("help", "--help");
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> help, manual;
    std::istringstream text(run.log);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        help.push_back(line.substr(2, line.find("  ", 2) - 2));
    }
    std::ifstream page(TOBBOLO_BUILD_DIR "/packaging/tobbolo.6");
    ASSERT_TRUE(page) << "no man page in the build";
    bool tagLine = false;
    for (std::string line; std::getline(page, line);) {
        if (tagLine && line.rfind("\\fB\\-", 0) == 0) {
            std::string plain;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line.compare(i, 2, "\\-") == 0) {
                    plain += '-';
                    ++i;
                } else if (line.compare(i, 3, "\\fB") == 0 || line.compare(i, 3, "\\fR") == 0 ||
                           line.compare(i, 3, "\\fI") == 0) {
                    i += 2;
                } else {
                    plain += line[i];
                }
            }
            manual.push_back(plain);
        }
        tagLine = line == ".TP";
    }
    EXPECT_GT(help.size(), 10u);
    EXPECT_EQ(manual, help);
}

TEST(PlayerCommandLine, HelpOrVersionThatCannotBeWrittenFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const fs::path error = fs::temp_directory_path() / ("tobbolo-full-" + std::to_string(getpid()));
    for (const char* option : {"--help", "--version"}) {
        const std::string command =
            std::string("'") + TOBBOLO_PLAYER + "' " + option + " > /dev/full 2> '" + error.string() + "'";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << option << ": " << raw;
        std::ifstream in(error);
        std::string said((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(said.find("tobbolo: cannot write the"), std::string::npos) << said;
        EXPECT_EQ(lines(said), 1u) << said;
    }
    fs::remove(error);
}

TEST(PlayerCommandLine, AnUnknownLogLevelIsNamedInOneWarning) {
    PlayerRun run =
        runPlayer("loglevel", "--headless --settings settings --script play.txt", "at 1 quit\n", "TOBBOLO_LOG=chatty");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(lines(run.log), 1u) << run.log;
    EXPECT_NE(run.log.find("[warn] log: TOBBOLO_LOG=\"chatty\""), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("logging at info"), std::string::npos) << run.log;
    run = runPlayer("loglevel", "--headless --settings settings --script play.txt", "at 1 quit\n", "TOBBOLO_LOG=warn");
    EXPECT_EQ(run.log.find("TOBBOLO_LOG"), std::string::npos) << run.log;
}

TEST(PlayerCommandLine, ABadOptionIsOneLineAndStatusTwo) {
    for (const char* arguments :
         {"--frobnicate", "-x", "--fps=yes", "--seed", "--renderer=vulkan", "--screenshot-at 1e12 late.png"}) {
        PlayerRun run = runPlayer("bad", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(lines(run.log), 1u) << arguments << ": " << run.log;
        EXPECT_NE(run.log.find("try tobbolo --help"), std::string::npos) << run.log;
    }
}

TEST(PlayerCommandLine, ValuesAfterAnEqualsSignWork) {
    PlayerRun run = runPlayer("equals", "--headless --seed=7 --settings=settings --script=play.txt",
                              "at 1 dump state.json\nat 1.5 quit\n");
    ASSERT_EQ(run.status, 0) << run.log;
    // A json value that was never filled is null, so an object here proves that state.json was
    // written. That needs the `=` form of --script to have been read and the run to have reached 1
    // s.
    EXPECT_TRUE(run.dump.is_object());
}

// A relative asset folder lost every asset: the path found in it was looked
// up again inside each folder.
TEST(PlayerCommandLine, ARelativeAssetFolderFindsEveryAsset) {
    const std::string link = std::string("ln -s '") + TOBBOLO_TEST_ASSETS + "' given &&";
    for (const auto& [arguments, environment] :
         {std::pair("--assets given", link), std::pair("", link + " TOBBOLO_ASSETS=given")}) {
        SCOPED_TRACE(environment);
        PlayerRun run =
            runPlayer("relative", std::string("--headless --settings settings --script play.txt ") + arguments,
                      "at 5.5 dump state.json\nat 6 quit\n", environment);
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.dump["scene"], "MainScreen");
        for (const char* trouble : {"missing", "placeholder", "not found", "cannot"})
            EXPECT_EQ(run.log.find(trouble), std::string::npos) << run.log;
    }
}

TEST(PlayerCommandLine, MuteStartsWithBothButtonsOff) {
    PlayerRun run = runPlayer("mute", "--headless --mute --settings settings --script play.txt",
                              "at 5.5 dump state.json\nat 6 quit\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.dump["scene"], "MainScreen");
    EXPECT_EQ(run.dump["globals"]["music"], 0);
    EXPECT_EQ(run.dump["globals"]["effects"], 0);
    EXPECT_EQ(run.dump["audio"]["musicVolume"], 0.0);
    EXPECT_EQ(run.dump["audio"]["effectsVolume"], 0.0);
    // The node tree is flattened to text so that the two "off" pictures are found at whatever
    // depth their buttons sit.
    const std::string nodes = run.dump["nodes"].dump();
    EXPECT_NE(nodes.find("Setting_soundof.png"), std::string::npos);
    EXPECT_NE(nodes.find("Setting_vocal-off.png"), std::string::npos);
}

TEST(PlayerCommandLine, KioskPutsThePrivacyLinkBehindTheGate) {
    // The label at (61, 221) lands at (151, 245) after the squeeze.
    PlayerRun run = runPlayer("kiosk", "--headless --kiosk --settings settings --script play.txt",
                              "at 5.5 tap 151 245\nat 6 dump state.json\nat 6.5 quit\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.dump["kiosk"], true);
    // Two signs are needed: the gate is in the node tree, and the line a headless run logs in
    // place of opening a link is absent. The tap thus reached the label but went no further.
    EXPECT_NE(run.dump["nodes"].dump().find("\"ParentalGate\""), std::string::npos);
    EXPECT_EQ(run.log.find("url: headless run, not opening"), std::string::npos) << run.log;
}

// A copy of the player in a folder of its own, far from any asset folder.
class LonePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name holds only the process id, which the system can use again. Leftovers
        // must go first, since copy_file in this form fails when its target exists.
        fs::remove_all(folder);
        fs::create_directories(folder / "bin");
        fs::copy_file(TOBBOLO_PLAYER, program);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Declared before `program`, which is built from it; members are initialised in the order of
    // declaration.
    const fs::path folder = fs::temp_directory_path() / ("tobbolo-lone-" + std::to_string(getpid()));
    const fs::path program = folder / "bin" / "tobbolo";
};

TEST_F(LonePlayer, NoAssetFolderIsOneErrorNamingWhereItLooked) {
    // A folder with a manifest but none of its files is no asset folder either.
    fs::create_directories(folder / "hollow");
    std::ofstream(folder / "hollow" / "manifest") << "# images\nSplash.png\nTitle.png\n";
    // A damaged one: its bytes come out escaped, and a name leaving the folder is no file of it.
    fs::create_directories(folder / "damaged");
    std::ofstream(folder / "damaged" / "manifest") << "\x1b[2J\x01\xfe.png\n/etc/hostname\n";
    const std::pair<std::string, std::string> cases[] = {
        {"env -u TOBBOLO_ASSETS", (folder / "share" / "tobbolo").string()},
        {"TOBBOLO_ASSETS='" + (folder / "hollow").string() + "'", "lacks 2 of the 2 files"},
        {"TOBBOLO_ASSETS='" + (folder / "damaged").string() + "'", "lists (\"\\x1b[2J\\x01\\xfe.png\" first)"},
    };
    for (const auto& [environment, named] : cases) {
        PlayerRun run = runPlayer("lone", "--headless --settings settings", "", environment, program.string());
        EXPECT_EQ(run.status, 1) << environment;
        EXPECT_EQ(lines(run.log), 1u) << run.log;
        EXPECT_NE(run.log.find(named), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find('\x1b'), std::string::npos) << run.log;
    }
}

// Without a sound card the sound library's own lines go to the debug log;
// the player says once that it plays silently.
TEST(PlayerWindow, NoSoundCardIsOneLineNotTheSoundLibrarysChatter) {
    PlayerRun run = runPlayer("nocard", "--settings settings --script play.txt", "at 3 quit\n",
                              "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=tobbolo-no-such-card");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("ALSA lib"), std::string::npos) << run.log;
    size_t audioLines = 0;
    std::istringstream text(run.log);
    for (std::string line; std::getline(text, line);) audioLines += line.find("audio:") != std::string::npos;
    EXPECT_EQ(audioLines, 1u) << run.log;
    EXPECT_NE(run.log.find("playing silently"), std::string::npos) << run.log;
}

TEST(PlayerWindow, NoDisplayIsOneErrorNotAnInvisibleWindow) {
    // Unsetting WAYLAND_DISPLAY alone is not enough, because a Wayland client then tries a default
    // socket in XDG_RUNTIME_DIR. Pointing that at a folder that does not exist closes this way
    // too.
    PlayerRun run = runPlayer("nodisplay", "--settings settings", "",
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.log.find("tobbolo: no display"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("--headless"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("window: "), std::string::npos) << "a window opened anyway: " << run.log;
}

// A window on a screen that does not move draws it once and then nothing:
// the still splash is one frame, however many steps it stays up.
TEST(PlayerWindow, AStillScreenIsDrawnOnce) {
    TempFolder folder;
    const std::string frames = (folder / "frames.csv").string();
    PlayerRun run =
        runPlayer("still", "--renderer software --settings settings --script play.txt --frame-times " + frames,
                  "at 2 quit\n", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.log;
    std::ifstream in(frames);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "frame,time_ms,interval_ms,cpu_ms,scene,steps");
    std::vector<std::pair<std::string, int>> shown;  // scene, steps before the frame
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 6u) << line;
        shown.emplace_back(fields[4], std::stoi(fields[5]));
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "SplashScreen");
    EXPECT_NE(shown[1].first, "SplashScreen") << "the splash was drawn again while nothing on it moved";
    EXPECT_GE(shown[1].second, 30) << "the steps the splash stayed up";
}

// The title left alone is drawn every other step, and a touch has every
// step drawn again at once: the frames shown count the steps before them.
TEST(PlayerWindow, AScreenAtRestIsDrawnEveryOtherStepUntilATouch) {
    TempFolder folder;
    const std::string frames = (folder / "frames.csv").string();
    // The title is up within seconds and at rest 8 s later; the tap is on its
    // meadow.
    PlayerRun run =
        runPlayer("halved", "--renderer software --settings settings --script play.txt --frame-times " + frames,
                  "at 15 tap 900 420\nat 16.5 quit\n", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.log;
    std::ifstream in(frames);
    std::string line;
    std::getline(in, line);
    int steps = 0, atRest = 0, singleAfterTouch = 0;
    while (std::getline(in, line)) {
        const int before = std::stoi(line.substr(line.rfind(',') + 1));
        steps += before;
        const double seconds = steps / 60.0;
        if (seconds > 13 && seconds < 14.9) {
            ++atRest;
            EXPECT_GE(before, 2) << "a frame at rest after one step, at " << seconds << " s";
        } else if (seconds > 15.05 && before == 1) {
            ++singleAfterTouch;
        }
    }
    // How many frames a real window gets through depends on the machine's
    // load; what matters is that there are some, and of which kind.
    EXPECT_GE(atRest, 5) << "the breathing characters are drawn at rest";
    EXPECT_GE(singleAfterTouch, 5) << "every step drawn again after the touch";
}

#ifdef TOBBOLO_DESTROY_WINDOW
// Another program destroying the window ended the game with an X error and
// status 1; it is a close: the stores flushed, status 0.
TEST(PlayerWindow, AWindowDestroyedFromOutsideIsAClose) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    // The window is destroyed a moment after it appears.
    const std::string script =
        "\"$PLAYER\" --settings settings --renderer \"$RENDERER\" &\n"
        "player=$!\n"
        "tries=0\n"
        "until \"$DESTROY\" --find Tobbolo; do tries=$((tries + 1)); [ $tries -gt 300 ] && break; sleep 0.1; done\n"
        "sleep 2\n"
        "\"$DESTROY\" Tobbolo\n"
        "wait $player\n"
        "echo \"status $?\"\n";
    for (const std::string renderer : {"software", "opengl"}) {
        SCOPED_TRACE(renderer);
        // Mesa's software OpenGL, unloaded before the exit, leaves blocks the
        // leak checker of a sanitized build cannot place.
        const std::string leaks = renderer == "opengl" ? " ASAN_OPTIONS=detect_leaks=0" : "";
        PlayerRun run = runPlayer("destroyed", "-a -s '-screen 0 1024x768x24' sh play.txt", script,
                                  std::string("PLAYER='") + TOBBOLO_PLAYER + "' DESTROY='" + TOBBOLO_DESTROY_WINDOW +
                                      "' RENDERER=" + renderer + leaks,
                                  "xvfb-run");
        EXPECT_NE(run.log.find("status 0"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("destroyed from outside"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("X Error"), std::string::npos) << run.log;
    }
}
#endif

}  // namespace
