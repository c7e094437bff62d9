// SPDX-License-Identifier: GPL-3.0-or-later
// A day of play in scene changes: title, picker, activity 1 with a drag, the
// activity's home button, the picker's home button, over and over, as a
// child's taps go. Resident memory after the last change stays within 2 MiB
// of what it was after the first thousand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/StateDump.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/MenuHelpers.h"

namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

class Day {
public:
    Day() { startOnMainScreen(h); }

    // The running scene's layer once no transition is running, or "".
    std::string layer() const {
        engine::Scene* scene = h.scene();
        if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return "";
        return engine::className(*scene->getChildren().front());
    }
    // Plays on until the scene is `name`, then `settle` seconds more; a
    // scene change counted.
    void reach(const std::string& name, double settle) {
        for (int frames = 0; layer() != name; ++frames) {
            ASSERT_LT(frames, 60 * 20) << "stuck on the way to " << name;
            h.frame();
        }
        ++changes;
        h.advance(settle);
    }
    void cycle() {
        tapNode(h, h.layer<MainScreen>()->playButton());
        reach("LevelScreen", 2.0);
        tapNode(h, h.layer<LevelScreen>()->tile(1));
        reach("view1", 2.0);
        h.drag({512, 297}, {512, 580}, 20);
        h.advance(0.5);
        const auto panels = h.findAll<SettingPanel>();
        ASSERT_FALSE(panels.empty());
        tapNode(h, panels.front()->HomeButton);
        reach("LevelScreen", 2.0);
        tapNode(h, h.layer<LevelScreen>()->homeButton());
        reach("MainScreen", 4.1);  // the title takes touches from here
    }

    harness::Harness h;
    int changes = 0;
};

TEST(DayOfPlay, ResidentMemoryIsFlatOverSceneChanges) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no resident size in the browser build";
#endif
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer holds freed blocks back in its quarantine";
#endif
    // 4,000 by default; TOBBOLO_SCENE_CHANGES=20000 for the full day.
    const char* asked = std::getenv("TOBBOLO_SCENE_CHANGES");
    const int total = asked && std::atoi(asked) > 1000 ? std::atoi(asked) : 4000;
    Day day;
    day.h.advance(4.1);
    while (day.changes < 1000) ASSERT_NO_FATAL_FAILURE(day.cycle());
    const long first = residentKiB();
    while (day.changes < total) ASSERT_NO_FATAL_FAILURE(day.cycle());
    const long last = residentKiB();
    std::printf("memory: %.1f MiB after %d scene changes, %.1f MiB after %d\n", first / 1024.0, 1000, last / 1024.0,
                day.changes);
    EXPECT_LT(last - first, 2 * 1024);
}

}  // namespace
