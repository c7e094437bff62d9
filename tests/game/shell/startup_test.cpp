// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/Host.h"
#include "game/menus/MainScreen.h"
#include "game/shell/SplashScreen.h"
#include "tests/game/GameHarness.h"

using engine::Settings;

// Starts the whole game in the harness and checks what a start leaves in the settings, the
// globals, the audio volumes and the host's record, then checks the screen classification by
// itself. A test that needs stored values writes them before startGame(), or writes and flushes
// them before relaunch() brings up a fresh AppShell. The settings, the Director and globals such
// as music and LanguageID are shared by the whole process, so the order of writing and starting
// matters.
TEST(StartUp, FirstLaunchSeedsTheStarterStickerAndSkipsTheFlagLoop) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    Settings& store = Settings::instance();
    EXPECT_TRUE(store.getBool("isFirstTime"));
    // The fallback of -1 tells a stored 0 from a missing key, which would read as -1.
    EXPECT_EQ(store.getInt("TotalStickerCNT", -1), 0);
    EXPECT_EQ(store.getInt("stickerNo1"), 1);
    EXPECT_EQ(store.getInt("PositionX1"), 324);
    EXPECT_EQ(store.getInt("PositionY1"), 155);
    EXPECT_EQ(store.getInt("TagNo1"), 1);
    // Flag keys are this prefix followed by a stored name. None is stored yet, so a bare prefix
    // would mean that the loop had run on a missing name.
    EXPECT_FALSE(store.has("SpineDataFlag_"));
    EXPECT_EQ(store.getInt("SpineResetData"), 1000);
    EXPECT_EQ(LanguageID, 13);
}

TEST(StartUp, SecondLaunchLoadsTheStickerCountAndRunsTheFlagLoopOnce) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    Settings::instance().setInt("TotalStickerCNT", 4);
    // Names lie under number keys counted from 1000. The first start left the bound at 1000, so
    // this one is visited and 1001 is not.
    Settings::instance().setString("1000", "Cat1");
    Settings::instance().setString("1001", "dog");
    Settings::instance().flush();
    ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
    Settings& store = Settings::instance();
    EXPECT_EQ(TotalStickerCNT, 4);
    EXPECT_TRUE(store.has("SpineDataFlag_Cat1"));
    // With true as the fallback, false can only come from a stored value.
    EXPECT_FALSE(store.getBool("SpineDataFlag_Cat1", true));
    EXPECT_FALSE(store.has("SpineDataFlag_dog"));  // the bound is 1000: one round only
    EXPECT_EQ(store.getInt("SpineResetData"), 1000);
    // The starter sticker is not seeded again.
    EXPECT_EQ(store.getInt("TotalStickerCNT"), 4);
}

TEST(StartUp, AHugeStoredFlagBoundReachesOnlyTheStoredNames) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    // A loop that trusted this bound would go on for some two billion rounds. It has to end at the
    // first number without a name: 1000 and 1001 are flagged, 1002 is missing, and 1003 is never
    // reached.
    Settings::instance().setInt("SpineResetData", INT_MAX);
    Settings::instance().setString("1000", "Cat1");
    Settings::instance().setString("1001", "dog");
    Settings::instance().setString("1003", "past the gap");
    Settings::instance().flush();
    ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
    Settings& store = Settings::instance();
    EXPECT_TRUE(store.has("SpineDataFlag_Cat1"));
    EXPECT_TRUE(store.has("SpineDataFlag_dog"));
    EXPECT_FALSE(store.has("SpineDataFlag_"));
    EXPECT_FALSE(store.has("SpineDataFlag_past the gap"));
    // The start puts the bound back to 1000, so the huge value doesn't last into the next one.
    EXPECT_EQ(store.getInt("SpineResetData"), 1000);
    // What the loop set reached the file.
    EXPECT_EQ(engine::Settings(h.settingsFolder()).getBool("SpineDataFlag_dog", true), false);
}

TEST(StartUp, StoredLanguageOverridesTheDefault) {
    harness::Harness h;
    // Stored before the start, which is when the language is chosen. Without these two values
    // LanguageID would be 13, as on a first launch.
    Settings::instance().setBool("IsLocalAppLanguage", true);
    Settings::instance().setInt("MyMultiLanguageID", 3);
    ASSERT_TRUE(startGame(h));
    EXPECT_EQ(LanguageID, 3);
}

TEST(StartUp, EveryScreenRunsTheWideLayout) {
    // Start-up gives the wide layout even where ScreenFit::classify() alone doesn't: for 1024 x
    // 768 the table below expects isIphone5 false and I5_Width 0, yet here they must be true and
    // 120.
    for (engine::Size frame : {engine::Size(1920, 1080), engine::Size(1024, 768), engine::Size(320, 568)}) {
        harness::Harness h;
        engine::Director::getInstance()->setFrameSize(frame);
        ASSERT_TRUE(startGame(h));
        EXPECT_EQ(I5_Width, 120);
        EXPECT_TRUE(isIphone5);
        EXPECT_FLOAT_EQ(GlobalSizeX, frame.width);
        EXPECT_FLOAT_EQ(POSX(), 1.0f);
        EXPECT_FLOAT_EQ(POSY(), 1.0f);
        // The Director outlives the harness, so the usual size is put back for the tests that
        // follow.
        engine::Director::getInstance()->setFrameSize({1024, 768});
    }
}

TEST(StartUp, SplashHandsOverToTheMainScreenAfterOneSecond) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    ASSERT_NE(h.layer<SplashScreen>(), nullptr);
    auto labels = h.findAll<engine::Label>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "Loading...");
    EXPECT_EQ(labels[0]->getOpacity(), 0);
    // 59 frames here and one more below make 60, which is 1.0 s at 60 frames a second.
    h.advance(59.0 / 60);
    h.frame();  // the hand-over is asked for at 1.0 s ...
    EXPECT_NE(h.layer<SplashScreen>(), nullptr);
    h.frame();  // ... and shows on the next frame
    EXPECT_NE(h.layer<MainScreen>(), nullptr);
}

TEST(StartUp, TrackerGetsTheConfiguredIdentifier) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    bool found = false;
    // The size is checked before args[0] is read, so a call without arguments does no harm. The
    // identifier itself isn't compared; it only has to be non-empty.
    for (const HostCall& call : Host::instance().calls())
        found |= call.call == "setTrackerWithTrackingId" && call.args.size() == 1 && !call.args[0].empty();
    EXPECT_TRUE(found);
}

TEST(Lifecycle, BackgroundSilencesAndForegroundRestoresWhatTheSwitchesAllow) {
    struct Case {
        int music, effects;
        float musicVolume, effectsVolume;
    };
    for (Case c : {Case{1, 1, 1, 1}, Case{0, 1, 0, 1}, Case{1, 0, 1, 0}}) {
        harness::Harness h;
        ASSERT_TRUE(startGame(h));
        engine::Audio& audio = engine::Audio::instance();
        h.app()->applicationDidEnterBackground();
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(audio.getEffectsVolume(), 0);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), 0);
        // The switches are set while the game is in the background. Coming back must therefore
        // work out the volumes from them, not bring back those from before: with music 0 and
        // effects 1, only the effects return to 1.
        music = c.music;
        effects = c.effects;
        h.app()->applicationWillEnterForeground();
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.musicVolume);
        EXPECT_EQ(audio.getEffectsVolume(), c.effectsVolume);
    }
}

TEST(ScreenFit, ClassificationTable) {
    struct Row {
        float x, y;
        bool five, six;
        engine::Size reference;
    };
    // Sizes are matched exactly, not by shape: 1334 x 750 is in both classes, while 1334.5 x 750
    // is in neither and gets the 1024 x 768 reference. An upright screen gets its reference
    // upright too, as 750 x 1334 gets 320 x 480.
    const Row rows[] = {
        {1920, 1080, false, false, {1024, 768}}, {1024, 768, false, false, {1024, 768}},
        {768, 1024, false, false, {768, 1024}},  {568, 320, true, false, {480, 320}},
        {1136, 640, true, false, {480, 320}},    {320, 568, true, false, {320, 480}},
        {1334, 750, true, true, {480, 320}},     {2208, 1242, true, true, {480, 320}},
        {750, 1334, true, true, {320, 480}},     {1334.5f, 750, false, false, {1024, 768}},
    };
    for (const Row& row : rows) {
        ScreenFit::Class c = ScreenFit::classify(row.x, row.y);
        SCOPED_TRACE(std::to_string(row.x) + " x " + std::to_string(row.y));
        EXPECT_EQ(c.isIphone5, row.five);
        EXPECT_EQ(c.isIphone6, row.six);
        EXPECT_EQ(c.I5_Width, row.five ? 120 : 0);
        EXPECT_EQ(c.My_ScreenSize, row.reference);
    }
}

TEST(ScreenFit, OffsetsAreSubtractedAfterTheFactor) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    // With a factor of 1 DesignPosition gives (142, 700), and taking off the width offset of 120
    // leaves 22. If DesignPosition took the offset off as well, x would be -98.
    engine::Vec2 p = DesignPosition(142, 700) - engine::Vec2(float(I5_Width), float(I5_Height));
    EXPECT_EQ(p, engine::Vec2(22, 700));
}
