// SPDX-License-Identifier: GPL-3.0-or-later
// A fullscreen window on an X display with no window manager (Xvfb, started
// here at 1920 x 1080) covers the display: the X server's own geometry of
// the window is read, not what SDL believes it to be. Skipped where Xvfb or
// the X11 library is missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/WindowEvents.h"
#include "engine/director/Director.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/harness/Harness.h"

#ifdef TOBBOLO_TEST_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

using namespace engine;

namespace {

#ifdef TOBBOLO_TEST_X11

// An X server of its own, on a display number it chooses itself.
class Xvfb {
public:
    // Each test program takes a display number of its own (from its process
    // id), so servers started at once never meet on one; a number in use
    // ends the server, and the next is tried.
    explicit Xvfb(const char* screen) {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt)
            start(screen, ":" + std::to_string(200 + (getpid() * 7 + attempt) % 4000));
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    void start(const char* screen, const std::string& name) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const std::string fd = std::to_string(ready[1]);
            close(ready[0]);
            // No reset when the last client leaves: SDL opens the display,
            // closes it and opens it again, and a server resetting between
            // the two refuses the second.
            execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                  "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        char number[16] = {};
        const ssize_t got = pid_ > 0 ? read(ready[0], number, sizeof number - 1) : 0;
        close(ready[0]);
        if (got > 0) {
            display_ = ":" + std::to_string(std::atoi(number));
        } else if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    std::string display_;
};

class NoApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the X server says of the window, read once SDL's requests have
// reached it: until it shows `width` x `height`, or for at most 5 s (a
// loaded machine's server takes its time), whatever it shows then.
Geometry serverGeometry(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Geometry shown;
    for (int i = 0; i < 500; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
        if (i % 10 != 9) continue;
        XSync(info.info.x11.display, False);
        XWindowAttributes attributes;
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
        Window child;
        XTranslateCoordinates(info.info.x11.display, info.info.x11.window, attributes.root, 0, 0, &shown.x, &shown.y,
                              &child);
        shown.width = attributes.width;
        shown.height = attributes.height;
        if (shown.width == width && shown.height == height) break;
    }
    return shown;
}

class FullscreenWithoutAWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (server.display().empty()) GTEST_SKIP() << "no Xvfb";
        display.emplace("DISPLAY", server.display().c_str());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        if (!server.display().empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    harness::Harness h;
    Xvfb server{"1920x1080x24"};
    std::optional<ScopedEnv> display;
    ScopedEnv driver{"SDL_VIDEODRIVER", "x11"};
    NoApp app;
    SDL_Window* window = nullptr;
};

TEST_F(FullscreenWithoutAWindowManager, TheWindowIsTheDisplaysSizeAndF11BringsTheWindowBack) {
    window = openGameWindow(true, std::nullopt);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    WindowEvents events(app, window, false);
    Geometry shown = serverGeometry(window, 1920, 1080);
    events.updateFrameSize();  // as the window's size event, once it came
    EXPECT_EQ(shown.width, 1920);
    EXPECT_EQ(shown.height, 1080);
    EXPECT_EQ(shown.x, 0);
    EXPECT_EQ(shown.y, 0);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(1920, 1080));

    auto pressF11 = [&] {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = SDLK_F11;
        events.handle(press);
    };
    pressF11();
    shown = serverGeometry(window, 1376, 1032);
    // The first window of a 1920 x 1080 display, with room for a title bar.
    EXPECT_EQ(shown.width, 1376);
    EXPECT_EQ(shown.height, 1032);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(1376, 1032));
    pressF11();
    shown = serverGeometry(window, 1920, 1080);
    EXPECT_EQ(shown.width, 1920);
    EXPECT_EQ(shown.height, 1080);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(1920, 1080));
}

// The kiosk's window, kept on top, is as large: nothing of the game's right
// and bottom edges is cut off.
TEST_F(FullscreenWithoutAWindowManager, TheKiosksWindowIsTheDisplaysSize) {
    window = openGameWindow(true, std::nullopt, SDL_WINDOW_ALWAYS_ON_TOP);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    WindowEvents events(app, window, true);
    const Geometry shown = serverGeometry(window, 1920, 1080);
    events.updateFrameSize();  // as the window's size event, once it came
    EXPECT_EQ(shown.width, 1920);
    EXPECT_EQ(shown.height, 1080);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(1920, 1080));
}

#else

TEST(FullscreenWithoutAWindowManager, NeedsTheX11Library) { GTEST_SKIP() << "built without the X11 library"; }

#endif

}  // namespace
