// SPDX-License-Identifier: GPL-3.0-or-later
// The session timer as a child meets it: play goes on to the end of a
// celebration and of a drag, then the rest screen, which nothing a child
// taps leaves; a restart keeps the time used; only a grown-up, through the
// gate, starts a new period or ends the game.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/app/Shutdown.h"
#include "engine/director/Transition.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "game/activities/dish_pairs/DishPairs.h"
#include "game/app/Globals.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/RestScreen.h"
#include "game/menus/SessionTimer.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/Gates.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/menus/GrownUpsHelpers.h"

namespace {

SessionTimer& timer() { return SessionTimer::instance(); }

struct Timed {
    HostRecordCleaner cleaner;
    harness::Harness h;

    // The game started on a parents' file with a one-minute timer, then
    // activity `number` opened from the picker.
    explicit Timed(int number, const char* parents = "timer = 1\n") {
        writeParentsFile(h, parents);
        startGame(h);
        open(number);
    }
    void open(int number) {
        if (number == 0) return;
        showScene(h, OpenActivityFromPicker(number));
        SetAllInput(true);
    }
    bool resting() const { return h.layer<RestScreen>() != nullptr; }
    bool leaving() const { return dynamic_cast<engine::TransitionScene*>(h.scene()) != nullptr; }
    // Frames until the rest screen is up, at most `seconds`; whether it came.
    bool restWithin(double seconds) {
        for (double end = h.time() + seconds; h.time() < end; h.frame())
            if (resting()) return true;
        return resting();
    }
    void relaunch() {
        ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
        h.frame();
    }
};

TEST(SessionTimer, TheRestWaitsForTheCelebrationToPlayOut) {
    Timed t(2);
    auto* plates = t.h.layer<DishPairs>();
    ASSERT_NE(plates, nullptr);
    t.h.advance(6.0);
    // Seven pairs, then the last one tapped a moment before the time is up.
    auto pair = [&] {
        int i = 0;
        while (plates->isMatched(i)) ++i;
        for (int k = i + 1; k < DishPairs::DishCount; ++k) {
            if (plates->dish(k)->getTag() != plates->dish(i)->getTag()) continue;
            tapNode(t.h, plates->dish(i));
            tapNode(t.h, plates->dish(k));
            return;
        }
    };
    for (int n = 0; n < 7; ++n) {
        pair();
        t.h.advance(1.6);
    }
    t.h.advance(timer().secondsLeft() - 0.5);
    pair();
    ASSERT_EQ(plates->pairsFound(), 8);
    t.h.clearAudioLog();
    // The time is up while the burst is still to come: the game stays.
    t.h.advance(1.0);
    EXPECT_TRUE(timer().over());
    EXPECT_EQ(t.h.layer<DishPairs>(), plates);
    while (!t.leaving() && t.h.time() < 100) t.h.frame();
    ASSERT_TRUE(t.leaving());
    EXPECT_EQ(t.h.countEffect("particle.mp3"), 1u) << "the rest came before the celebration's burst";
    EXPECT_TRUE(t.restWithin(2.0));
}

TEST(SessionTimer, NeverInTheMiddleOfADrag) {
    Timed t(1);
    t.h.advance(timer().secondsLeft() - 2);
    // A finger down and moving, not lifted, as in the middle of a drag.
    t.h.touchDown(engine::Vec2(300, 300));
    for (int i = 0; i < 300; ++i) {  // five seconds of dragging past the end
        t.h.frame();
        t.h.touchMove(engine::Vec2(300 + i, 300));
    }
    EXPECT_TRUE(timer().over());
    EXPECT_FALSE(t.leaving() || t.resting());
    t.h.touchUp(engine::Vec2(600, 300));
    EXPECT_TRUE(t.restWithin(3.0));
}

TEST(SessionTimer, TheTimeUsedSurvivesARestartAndAnEndedPeriodStaysEnded) {
    Timed t(0);
    t.h.advance(35);
    // A window closed in order keeps every second; a killed one its last save.
    t.h.app()->applicationWillTerminate();
    t.relaunch();
    EXPECT_NEAR(timer().secondsLeft(), 25, 0.5);
    t.h.advance(12);
    t.relaunch();
    EXPECT_NEAR(timer().secondsLeft(), 15, SessionTimer::kSaveEverySeconds + 0.5);
    EXPECT_TRUE(t.restWithin(timer().secondsLeft() + 2));
    t.relaunch();
    EXPECT_TRUE(t.resting()) << "closing and opening the game is no way past the rest";
}

TEST(SessionTimer, ANewPeriodAfterANightOrANewLength) {
    Timed t(0);
    t.h.advance(30);
    t.h.app()->applicationWillTerminate();
    const int now = int(std::time(nullptr) / 60);
    struct Case {
        int savedMinutesAgo;
        const char* parents;
        double left;
    } cases[] = {{60, "timer = 1\n", 30}, {9 * 60, "timer = 1\n", 60}, {0, "timer = 2\n", 120}};
    for (const Case& c : cases) {
        engine::Settings::instance().setFloat(SessionTimer::kLeftKey, 30);
        engine::Settings::instance().setInt(SessionTimer::kMinutesKey, 1);
        engine::Settings::instance().setInt(SessionTimer::kSavedAtKey, now - c.savedMinutesAgo);
        engine::Settings::instance().flush();
        writeParentsFile(t.h, c.parents);
        t.relaunch();
        EXPECT_NEAR(timer().secondsLeft(), c.left, 0.5) << c.savedMinutesAgo << " " << c.parents;
    }
}

TEST(SessionTimer, TheRestScreenLeadsOnOnlyThroughTheGate) {
    Timed t(0);
    ASSERT_TRUE(t.restWithin(62));
    t.h.advance(1.0);
    EXPECT_TRUE(t.h.scene()->letsDisplaySleep());
    {
        const Frame shot("rest_screen", "rest.png");
        EXPECT_GT(shot.dark(engine::Rect(0, 0, 1024, 768)), 0.3) << "a night sky";
    }
    EXPECT_EQ(engine::Audio::instance().music().file, "level screen.mp3");
    // A child taps, presses and holds everywhere; Back does nothing either.
    for (int y = 40; y < 768; y += 120)
        for (int x = 40; x < 1000; x += 120) t.h.tap(engine::Vec2(float(x), float(y)));
    t.h.back();
    t.h.advance(RestScreen::kTuneFadeSeconds);
    EXPECT_TRUE(t.resting());
    EXPECT_FALSE(engine::Audio::instance().isBackgroundMusicPlaying()) << "the tune fades away";

    GrownUpsCorner* corner = openCorner(t.h);
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(corner->playOnButton(), nullptr);
    { const Frame shot("rest_screen", "rest_corner.png"); }
    tapNode(t.h, corner->quitButton());
    EXPECT_TRUE(engine::stopRequested());
    engine::clearStopRequest();
    tapNode(t.h, corner->playOnButton());
    t.h.advance(1.0);
    EXPECT_NE(t.h.layer<LevelScreen>(), nullptr);
    EXPECT_NEAR(timer().secondsLeft(), 59, 1.0) << "a new period";
}

}  // namespace
