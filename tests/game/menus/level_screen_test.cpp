// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/shell/AppShell.h"
#include "game/toolkit/ActivityRegistry.h"
#include "tests/game/MenuHelpers.h"

namespace {
struct OnLevels {
    harness::Harness h;
    LevelScreen* levels = nullptr;
    explicit OnLevels(int page = 1) {
        startOnMainScreen(h);
        // The page is set before the picker is created, so that the screen opens on it.
        PrenextCount = page;
        playToLevelScreen(h);
        levels = h.layer<LevelScreen>();
    }
    // Busy for 1.5 s from creation (the fade took 0.6 of them).
    void waitUntilReady() { h.advance(0.95); }
};
}  // namespace

TEST(LevelScreen, EnteringResetsTheActivityProgress) {
    harness::Harness h;
    startOnMainScreen(h);
    // Each global gets a value other than its reset value, or a reset that never ran would go
    // unnoticed. phase3_find_shape_level goes back to 0, the other counters to 1.
    fnd_obj_level = 4;
    animal = 7;
    p3_alphabets = 9;
    phase3_find_shape_level = 2;
    firstLoad = isFirst = p3_alphabets_Vocl = true;
    showScene(h, LevelScreen::createScene());
    EXPECT_EQ(fnd_obj_level, 1);
    EXPECT_EQ(animal, 1);
    EXPECT_EQ(p3_alphabets, 1);
    EXPECT_EQ(phase3_find_shape_level, 0);
    EXPECT_FALSE(firstLoad || isFirst || p3_alphabets_Vocl);
    EXPECT_EQ(engine::Audio::instance().music().file, "level screen.mp3");
}

TEST(LevelScreen, PageButtonsKeepThePageInRange) {
    OnLevels s;
    s.waitUntilReady();
    EXPECT_EQ(s.levels->previousButton()->getOpacity(), 150);
    tapNode(s.h, s.levels->previousButton());
    EXPECT_EQ(PrenextCount, 1);
    // Forward to the last page and once more: the last page stays, its
    // next button faded.
    const int pages = LevelScreen::pageCount();
    for (int step = 2; step <= pages + 1; ++step) {
        tapNode(s.h, s.levels->nextButton());
        EXPECT_EQ(PrenextCount, std::min(step, pages));
        EXPECT_EQ(s.levels->previousButton()->getOpacity(), 255);
        EXPECT_EQ(s.levels->nextButton()->getOpacity(), step >= pages ? 150 : 255);
        s.h.advance(1.05);  // the listener rests for 1.0 s after a page turn
    }
    for (int page = pages - 1; page >= 0; --page) {
        tapNode(s.h, s.levels->previousButton());
        EXPECT_EQ(PrenextCount, std::max(page, 1));
        s.h.advance(1.05);
    }
}

TEST(LevelScreen, OnlyTheCurrentPageUnfolds) {
    OnLevels s(2);
    s.h.advance(0.5);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        if (n >= 7 && n <= 12)
            EXPECT_GT(s.levels->tile(n)->getScaleX(), 0.9f);  // unfolded, pulsing
        else
            EXPECT_EQ(s.levels->tile(n)->getScaleX(), 0.0f);
    }
}

TEST(LevelScreen, TileTapsWaitForTheBackgroundAndSetTheActivity) {
    OnLevels s;
    // The fade's 0.6 s and this 0.7 s make 1.3 s since creation, short of the 1.5 s. The 0.25 s
    // further on brings it to 1.55 s, and the same tap counts.
    s.h.advance(0.7);  // the listener is on, the background still busy
    tapNode(s.h, s.levels->tile(1));
    EXPECT_EQ(WhichPhaseSelect, 0);
    s.h.advance(0.25);
    // Clears the log so that the single sound counted below can only come from the second tap.
    s.h.clearAudioLog();
    tapNode(s.h, s.levels->tile(1));
    EXPECT_EQ(WhichPhaseSelect, 1);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);
    tapNode(s.h, s.levels->tile(2));  // listeners are off after a choice
    EXPECT_EQ(WhichPhaseSelect, 1);
}

// The game's tests carry an example seventeenth activity (a folder and a
// record under tests/game/activities/example_activity): the picker takes it
// in with no other edit.
TEST(LevelScreen, ASeventeenthActivityGetsATileBesideTheLastOnesThatOpensIt) {
    ASSERT_NE(FindActivity(17), nullptr);
    EXPECT_EQ(LevelScreen::pageCount(), 3);  // six to a page: 13 to 17 on the third
    OnLevels s(3);
    s.waitUntilReady();
    ASSERT_NE(s.levels->tile(17), nullptr);
    EXPECT_GT(s.levels->tile(17)->getScaleX(), 0.9f);
    EXPECT_GT(s.levels->tile(16)->getScaleX(), 0.9f);
    EXPECT_EQ(s.levels->tile(12)->getScaleX(), 0.0f);
    EXPECT_FALSE(s.levels->tile(17)->getBoundingBox().intersectsRect(s.levels->tile(16)->getBoundingBox()));
    tapNode(s.h, s.levels->tile(17));
    EXPECT_EQ(WhichPhaseSelect, 17);
    s.h.advance(2);
    EXPECT_EQ(s.h.sceneName(), "ExampleActivity");
}

TEST(LevelScreen, ASeventeenthActivityOpensWithItsNumberOnTheCommandLine) {
    harness::Harness h;
    auto app = std::make_unique<AppShell>();
    std::string error;
    ASSERT_TRUE(app->applyOption("--activity", "17", error)) << error;
    EXPECT_FALSE(AppShell().applyOption("--activity", "18", error));
    EXPECT_EQ(error, "no activity '18' (there are: " + ActivityNumbers() + ")");
    EXPECT_NE(error.find("16, 17)"), std::string::npos);
    ASSERT_TRUE(h.start(std::move(app)));
    h.advance(2);
    EXPECT_EQ(h.sceneName(), "ExampleActivity");
    EXPECT_EQ(WhichPhaseSelect, 17);
}

TEST(LevelScreen, ATapOnATileCentreIsNotTakenByTheFoldedTilesBelowIt) {
    // Tiles 4 and 10 lie folded under tile 16; their zero-width boxes still
    // hold the points of their centre line.
    OnLevels s(3);
    s.waitUntilReady();
    tapNode(s.h, s.levels->tile(16));
    EXPECT_EQ(WhichPhaseSelect, 16);
}

TEST(LevelScreen, HomeButtonRoundFadesToTheMainScreen) {
    OnLevels s;
    s.waitUntilReady();
    tapNode(s.h, s.levels->homeButton());
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    s.h.advance(1.05);
    // While a transition runs it is the current scene itself, so the cast tells that the fade has
    // begun. The next 0.65 s outlast it.
    EXPECT_NE(dynamic_cast<engine::TransitionRoundFade*>(s.h.scene()), nullptr);
    s.h.advance(0.65);
    EXPECT_NE(s.h.layer<MainScreen>(), nullptr);
    EXPECT_EQ(PrenextCount, 1);
}

TEST(LevelScreen, BackKeyReturnsToTheMainScreenAfterOneSecond) {
    harness::Harness h;
    startOnMainScreen(h);
    h.advance(4.05);
    tapNode(h, h.layer<MainScreen>()->playButton());
    h.advance(0.5 + 0.6 + 0.2);  // into the level screen's first second
    // Too early, so this press is dropped and not kept for later: 1.1 s on, the picker is still
    // there. Only the second press leads back.
    h.back();
    h.advance(1.1);
    ASSERT_NE(h.layer<LevelScreen>(), nullptr);
    h.back();
    h.advance(1.1);
    EXPECT_NE(h.layer<MainScreen>(), nullptr);
}
