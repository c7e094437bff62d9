// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "tests/game/MenuHelpers.h"

namespace {
struct OnLevels {
    harness::Harness h;
    LevelScreen* levels = nullptr;
    explicit OnLevels(int page = 1) {
        startOnMainScreen(h);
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
    struct Step {
        int page, previousOpacity, nextOpacity;
    };
    for (Step step : {Step{2, 255, 255}, Step{3, 255, 150}, Step{3, 255, 150}}) {
        tapNode(s.h, s.levels->nextButton());
        EXPECT_EQ(PrenextCount, step.page);
        EXPECT_EQ(s.levels->previousButton()->getOpacity(), step.previousOpacity);
        EXPECT_EQ(s.levels->nextButton()->getOpacity(), step.nextOpacity);
        s.h.advance(1.05);  // the listener rests for 1.0 s after a page turn
    }
    for (int page : {2, 1, 1}) {
        tapNode(s.h, s.levels->previousButton());
        EXPECT_EQ(PrenextCount, page);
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
    s.h.advance(0.7);  // the listener is on, the background still busy
    tapNode(s.h, s.levels->tile(1));
    EXPECT_EQ(WhichPhaseSelect, 0);
    s.h.advance(0.25);
    s.h.clearAudioLog();
    tapNode(s.h, s.levels->tile(1));
    EXPECT_EQ(WhichPhaseSelect, 1);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);
    tapNode(s.h, s.levels->tile(2));  // listeners are off after a choice
    EXPECT_EQ(WhichPhaseSelect, 1);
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
    h.back();
    h.advance(1.1);
    ASSERT_NE(h.layer<LevelScreen>(), nullptr);
    h.back();
    h.advance(1.1);
    EXPECT_NE(h.layer<MainScreen>(), nullptr);
}
