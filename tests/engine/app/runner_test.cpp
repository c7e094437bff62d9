// SPDX-License-Identifier: GPL-3.0-or-later
// The player's command line and its headless run: bad options are refused
// with status 2, a headless run with --screenshot-at writes the frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/Kiosk.h"
#include "engine/app/Runner.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Runs the player's command line in two layers. The PlayerOptions tests pass argument lists
// through the helper below to parsePlayerOptions and compare the filled options or the error text.
// The HeadlessRun tests go through runApplication with a small application, then look at the exit
// status, the written pictures and the state left in the Director and in kiosk mode. Exit status 0
// stands for a finished run, 1 for a screenshot that could not be written and 2 for input refused
// before the start. Files are put in the harness's settings folder, which has to exist before a
// script or picture is written there.
PlayerOptions parse(std::vector<const char*> args, std::string* error = nullptr, const AppCommandLine& program = {}) {
    args.insert(args.begin(), "tobbolo");
    PlayerOptions options;
    std::string message;
    const bool ok = parsePlayerOptions(int(args.size()), args.data(), options, message, program);
    if (error) *error = ok ? "" : message;
    return options;
}

TEST(PlayerOptions, EveryOptionIsRead) {
    std::string error;
    // The seed is 2^64 - 1, the largest value the 64-bit field holds, so a parser going through a
    // signed or floating type would show up here. The options stand in mixed order, and
    // --screenshot-at takes two arguments each time it is given.
    PlayerOptions o =
        parse({"--headless", "--script",        "run.txt", "--seed",       "18446744073709551615", "--settings",
               "s",          "--assets",        "a",       "--fullscreen", "--renderer",           "software",
               "--fps",      "--screenshot-at", "2.5",     "one.png",      "--screenshot-at",      "0",
               "two.png",    "--stretch",       "--size",  "1920x1080"},
              &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.stretch);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.fps);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.settingsDir, "s");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.renderer, PlayerOptions::Renderer::Software);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].time, 2.5);
    EXPECT_EQ(o.screenshots[1].file, "two.png");
    // Parsed without --headless, since the two together are refused: headless runs have no window
    // whose frames could be timed.
    EXPECT_EQ(parse({"--frame-times", "frames.csv"}).frameTimes, "frames.csv");
    EXPECT_EQ(parse({"--renderer", "opengl"}).renderer, PlayerOptions::Renderer::OpenGL);
    EXPECT_EQ(parse({}).renderer, PlayerOptions::Renderer::Automatic);
}

TEST(PlayerOptions, ShortFormsAndValuesAfterAnEqualsSign) {
    std::string error;
    // "--assets=a=b" is split at its first equals sign, so the value keeps the second one.
    // "--screenshot-at=1.5" takes its time from the same argument and its file from the next.
    PlayerOptions o = parse({"-f", "-V", "-h", "--kiosk", "--seed=9", "--renderer=software", "--assets=a=b",
                             "--screenshot-at=1.5", "shot.png"},
                            &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.fullscreen && o.version && o.help && o.kiosk);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.renderer, PlayerOptions::Renderer::Software);
    EXPECT_EQ(o.assetsDir, "a=b");
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].file, "shot.png");
}

TEST(PlayerOptions, TheProgramsOwnOptionsArePassedOnInOrder) {
    AppCommandLine program;
    program.options = {{"--mute", "", "quiet"}, {"--activity", "N", "open activity N"}};
    std::string error;
    PlayerOptions o = parse({"--activity", "3", "--mute", "--activity=12"}, &error, program);
    EXPECT_EQ(error, "");
    using Given = std::pair<std::string, std::string>;
    // Both ways of writing a value end up in the same form, an option without a value is paired
    // with an empty string, and the repeated --activity is kept as a second entry instead of
    // replacing the first.
    EXPECT_EQ(o.appOptions, (std::vector<Given>{{"--activity", "3"}, {"--mute", ""}, {"--activity", "12"}}));
    // The program's own options follow the same value rules as the built-in ones: a placeholder
    // such as "N" means a value is required, an empty one means none is accepted.
    parse({"--activity"}, &error, program);
    EXPECT_EQ(error, "--activity needs a value");
    parse({"--mute=1"}, &error, program);
    EXPECT_EQ(error, "--mute takes no value");
    const std::string usage = playerUsage(program);
    EXPECT_NE(usage.find("--activity N"), std::string::npos) << usage;
    EXPECT_NE(usage.find("open activity N"), std::string::npos) << usage;
}

TEST(PlayerOptions, BadOptionsAreNamedInTheError) {
    // Each expected text is a part of the message, not all of it. The seed of twenty nines is
    // above 2^64 - 1 and must be refused, not wrapped. "nan" needs its own case because it reads
    // as a floating point number but is no time.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        {{"--renderer", "vulkan"}, "--renderer must be software or opengl, not 'vulkan'"},
        {{"--screenshot-at", "soon", "a.png"}, "--screenshot-at needs a time"},
        {{"--screenshot-at", "-1", "a.png"}, "--screenshot-at needs a time"},
        {{"--screenshot-at", "nan", "a.png"}, "--screenshot-at needs a time"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs a time and a file"},
        {{"--assets", ""}, "--assets needs a path"},
        {{"--headless", "--frame-times", "f.csv"}, "--frame-times times a window's frames"},
        {{"--frame-times="}, "--frame-times needs a path"},
        {{"-q"}, "unknown option '-q'"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--seed="}, "--seed needs a whole number"},
        {{"--settings="}, "--settings needs a path"},
        {{"--size"}, "--size needs a size, as 1920x1080"},
        {{"--size", "1920"}, "--size needs a width and height in pixels"},
        {{"--size", "1920x"}, "--size needs a width and height in pixels"},
        {{"--size", "0x768"}, "--size needs a width and height in pixels"},
        {{"--size", "1024x768x2"}, "--size needs a width and height in pixels"},
        {{"--size", "99999x768"}, "--size needs a width and height in pixels"},
        {{"--stretch=no"}, "--stretch takes no value"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        parse(args, &error);
        // A command line that is wrongly accepted fails here too: parse then gives an empty error,
        // in which the expected text cannot be found.
        EXPECT_NE(error.find(expected), std::string::npos) << "for " << args[0] << ": got '" << error << "'";
    }
}

// Shows quadrants.png in the bottom-left corner; its one option, --corner,
// takes only "left".
class CornerApp : public Application {
public:
    AppCommandLine commandLine() const override { return {{{"--corner", "SIDE", "where the picture goes"}}, {}}; }
    // The option's name is ignored because there is just one. Returning false with the error
    // filled in is how an application refuses a value that the parser itself let through.
    bool applyOption(const std::string&, const std::string& value, std::string& error) override {
        if (value == "left") return true;
        error = "no corner '" + value + "'";
        return false;
    }
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create("quadrants.png");
        sprite->setPosition(20, 20);
        scene->addChild(sprite);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class HeadlessRun : public rendertest::RenderTest {
protected:
    int run(std::vector<std::string> args) {
        // The name goes in before the pointers are taken, as inserting moves the strings and would
        // leave earlier pointers dangling. The strings live in args until runApplication returns.
        args.insert(args.begin(), "tobbolo");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        return runApplication(app, int(argv.size()), argv.data());
    }
    // Creates the settings folder itself but no folder within the name, so a name such as
    // "missing-folder/shot.png" still points to a place that does not exist.
    std::string path(const std::string& name) {
        std::filesystem::create_directories(h.settingsFolder());
        return (h.settingsFolder() / name).string();
    }
    CornerApp app;
};

TEST_F(HeadlessRun, ScreenshotAtATimeWritesThatFrame) {
    const std::string shot = path("at-half.png");
    ASSERT_EQ(run({"--headless", "--screenshot-at", "0.5", shot}), 0);
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1024);
    Uint8 r, g, b;
    // Row 757, column 10: 10 units up from the bottom of a 768-row picture is 768 - 1 - 10 = 757.
    // The pitch is in bytes, so it is divided by 4 to step in 32-bit pixels. The point lies in the
    // picture's blue quadrant.
    SDL_GetRGB(static_cast<const Uint32*>(picture->pixels)[757 * picture->pitch / 4 + 10], picture->format, &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
    SDL_FreeSurface(picture);
}

TEST_F(HeadlessRun, ScriptAndCommandLineScreenshotsBothRun) {
    const std::string script = path("run.txt");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the run reads it. The quit at 1 comes after both screenshot times, 0.2 and 0.1.
    std::ofstream(script) << "at 0.2 screenshot " << path("from-script.png") << "\nat 1 quit\n";
    EXPECT_EQ(run({"--headless", "--script", script, "--screenshot-at", "0.1", path("from-option.png")}), 0);
    EXPECT_TRUE(std::filesystem::exists(path("from-script.png")));
    EXPECT_TRUE(std::filesystem::exists(path("from-option.png")));
}

TEST_F(HeadlessRun, BadInputEndsWithStatusTwoBeforeStarting) {
    const std::string script = path("bad.txt");
    // The first line is valid and the second is not, which shows that the whole script is checked
    // before any of it is played.
    std::ofstream(script) << "at 1 tap 10 10\nat two tap 1 1\n";
    EXPECT_EQ(run({"--headless", "--script", script}), 2);
    EXPECT_EQ(run({"--headless", "--script", path("missing.txt")}), 2);
    EXPECT_EQ(run({"--headless", "--assets", path("no-such-folder")}), 2);
    EXPECT_EQ(run({"--frobnicate"}), 2);
    // The parser accepts this one; it is CornerApp::applyOption that refuses it, and the status is
    // the same.
    EXPECT_EQ(run({"--headless", "--corner=right"}), 2);
    // CornerApp sets a running scene when it launches, so a null scene shows that no launch left
    // one behind.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr) << "the app started anyway";
}

TEST_F(HeadlessRun, KioskModeComesFromTheOptionOrTheSettingsStore) {
    const std::string folder = path("kiosk-settings");
    EXPECT_EQ(run({"--headless", "--settings", folder}), 0);
    EXPECT_FALSE(kioskMode());
    EXPECT_EQ(run({"--headless", "--kiosk", "--settings", folder}), 0);
    EXPECT_TRUE(kioskMode());
    Settings store{std::filesystem::path(folder)};
    store.setBool("kiosk", true);
    // The next run reads the settings from the folder, so the value has to be on disk first.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(run({"--headless", "--settings", folder}), 0);
    EXPECT_TRUE(kioskMode()) << "a parent set it once in the store";
    // Kiosk mode is global and outlasts the run, so it is switched off for the tests that follow.
    setKioskMode(false);
}

TEST_F(HeadlessRun, WithASizeTheScreenshotIsThatScreenShownWholeOrStretched) {
    struct Case {
        std::vector<std::string> fit;
        int blueX;  // a pixel in the blue quadrant's column, 10 units from the left
    };
    // The blue quadrant's middle, 10 design units in from the left and the
    // bottom: on the whole 1440 x 1080 area from x = 240, or the stretched
    // 1920 x 1080 screen.
    const Case cases[] = {{{}, 240 + 14}, {{"--stretch"}, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit.empty() ? "whole" : "stretch");
        const std::string shot = path("sized.png");
        std::vector<std::string> args = {"--headless", "--size", "1920x1080", "--screenshot-at", "0.5", shot};
        args.insert(args.end(), c.fit.begin(), c.fit.end());
        ASSERT_EQ(run(args), 0);
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_NE(loaded, nullptr);
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform, so
        // byte 0 below is red and byte 2 is blue whatever format the file was loaded in.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(picture->w, 1920);
        EXPECT_EQ(picture->h, 1080);
        // Both fits scale the height by 1080 / 768 = 1.40625, so 10 units up is about 14 pixels
        // and the row is 1080 - 14 = 1066. Across, 10 units are 14 pixels when shown whole and 10
        // x 1920 / 1024 = 18.75, so 19, when stretched.
        const auto* blue = static_cast<const Uint8*>(picture->pixels) + 1066 * picture->pitch + c.blueX * 4;
        EXPECT_EQ(blue[2], 255);
        EXPECT_EQ(blue[0], 0);
        SDL_FreeSurface(picture);
        EXPECT_EQ(Director::getInstance()->getViewFit(), ViewFit::Whole) << "the run's end brings the default back";
    }
}

TEST_F(HeadlessRun, FailedScreenshotMakesTheRunFail) {
    // The options are valid, so this is not status 2: the run starts and fails when it writes the
    // picture.
    EXPECT_EQ(run({"--headless", "--screenshot-at", "0", path("missing-folder/shot.png")}), 1);
}

}  // namespace
