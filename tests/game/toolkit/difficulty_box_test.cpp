// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty box of the jigsaw and the memory cards, the level-complete
// burst they share, and an idle reminder disarmed while its vocal is heard.
#include <gtest/gtest.h>

#include <optional>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/bridge/Host.h"
#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Completion.h"
#include "game/toolkit/DifficultyBox.h"
#include "game/toolkit/IdleReminder.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
// An activity that opens with the box and counts the touches it hears.
class BoxedActivity : public ActivityLayer {
public:
    static BoxedActivity* create() { return engine::create<BoxedActivity>(); }
    bool init() override {
        if (!initActivity({"BoxedActivity", 150})) return false;
        guard = engine::Sprite::create("Level_popup.png");
        addChild(guard);
        // Shown during init, so the box is up before the activity can hear a touch. The callback
        // captures the layer and may run only while the layer lives.
        box = DifficultyBox::Show(this, guard, [this](DifficultyBox::Choice c) {
            chosen = c;
            ++choices;
        });
        return true;
    }
    bool onTouchesBegan(engine::Touch*, engine::InputEvent*) override {
        // Counts only touches that got past the box.
        ++touches;
        return true;
    }

    engine::Sprite* guard = nullptr;
    DifficultyBox* box = nullptr;
    // Empty until the first choice, so tests check `choices` before reading it.
    std::optional<DifficultyBox::Choice> chosen;
    int choices = 0, touches = 0;
};

struct Boxed {
    HostRecordCleaner cleaner;
    harness::Harness h;
    BoxedActivity* a = nullptr;
    Boxed() {
        startGame(h);
        showScene(h, ActivityScene<BoxedActivity>());
        a = h.layer<BoxedActivity>();
    }
};
}  // namespace

TEST(DifficultyBox, ShowsAtOnceWithItsSoundAndKeepsTouchesFromTheActivity) {
    Boxed s;
    EXPECT_TRUE(s.a->box->isShown());
    EXPECT_EQ(s.h.countEffect("Panel Entry.mp3"), 1u);
    // A point on none of the box's buttons: no choice is made, and the touch still does not reach
    // the activity.
    s.h.tap(Vec2(900, 150));
    EXPECT_EQ(s.a->touches, 0);
    EXPECT_EQ(s.a->choices, 0);
}

TEST(DifficultyBox, EachButtonSetsTheDifficultyAndHidesTheBox) {
    struct Case {
        DifficultyBox::Choice choice;
        int difficulty;
    };
    for (const Case c : {Case{DifficultyBox::Choice::Easy, 0}, Case{DifficultyBox::Choice::Hard, 1},
                         Case{DifficultyBox::Choice::Closed, 0}}) {
        Boxed s;
        // Starts from the opposite difficulty, so the expected value must have been written by the
        // tap. Closing the box writes 0, the same as Easy.
        Difficulty_User = 1 - c.difficulty;
        s.h.clearAudioLog();
        engine::Node* button = c.choice == DifficultyBox::Choice::Easy   ? s.a->box->easyBox()
                               : c.choice == DifficultyBox::Choice::Hard ? s.a->box->hardBox()
                                                                         : s.a->box->closeButton();
        s.h.tap(harness::Harness::centreOf(*button));
        ASSERT_EQ(s.a->choices, 1);
        EXPECT_EQ(*s.a->chosen, c.choice);
        EXPECT_EQ(Difficulty_User, c.difficulty);
        EXPECT_FALSE(s.a->box->isShown());
        EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
        // The log was cleared after the box came up, so this one play belongs to its leaving.
        EXPECT_EQ(s.h.countEffect("Panel Entry.mp3"), 1u);
        // The activity now hears the screen, and the box no more taps: not
        // even one where its moved-away button now stands.
        s.h.tap(Vec2(900, 150));
        EXPECT_EQ(s.a->touches, 1);
        // Outlasts the five-second guard, so the tap below is ignored because the box is hidden
        // and not because a choice was just made.
        s.h.advance(5.1);
        s.h.tap(harness::Harness::centreOf(*button));
        EXPECT_EQ(s.a->choices, 1);
    }
}

TEST(DifficultyBox, AChoiceWithinTheFiveSecondGuardIsIgnored) {
    Boxed s;
    s.h.tap(harness::Harness::centreOf(*s.a->box->hardBox()));
    s.h.advance(4.9);
    // Calls the handler directly, as the hidden box no longer hears taps. At 4.9 s after the first
    // choice the guard drops the call and leaves the difficulty at 1; at 5.1 s the same call goes
    // through.
    s.a->box->Navigation1(s.a->box->easyBox());
    EXPECT_EQ(s.a->choices, 1);
    EXPECT_EQ(Difficulty_User, 1);
    s.h.advance(0.2);
    s.a->box->Navigation1(s.a->box->easyBox());
    EXPECT_EQ(s.a->choices, 2);
    EXPECT_EQ(Difficulty_User, 0);
}

TEST(LevelCompletedBurst, SoundBurstAtTheCentreAndThePulse) {
    Boxed s;
    s.h.clearAudioLog();
    LevelCompletedBurst(s.a, s.a->panel());
    // No time has passed since the call, so sound, burst and the button's action all start at
    // once.
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    auto bursts = s.h.findByFile("LevelCompleted.plist");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getPosition(), Vec2(512, 384));
    EXPECT_EQ(bursts[0]->getLocalZOrder(), 50);
    EXPECT_NE(s.a->panel()->HomeButton->getActionByTag(5556), nullptr);
}

TEST(IdleReminder, DisarmedItLetsTheVocalSpeakingFinish) {
    Boxed s;
    IdleReminder idle(s.a);
    int reminders = 0;
    idle.arm(20, [&] {
        ++reminders;
        idle.play("where are you.mp3");
    });
    s.h.advance(20.1);
    ASSERT_EQ(reminders, 1);
    // Ends the reminders but, unlike stop(), leaves the vocal alone. The 40 s that follow would
    // have held two more reminders.
    idle.disarm();
    EXPECT_FALSE(idle.isArmed());
    s.h.advance(40);
    EXPECT_EQ(reminders, 1);
    ASSERT_EQ(s.h.countEffect("where are you.mp3"), 1u);
    for (const auto& effect : s.h.effects())
        if (effect.file == "where are you.mp3") {
            // A negative stop time means the vocal was not cut off.
            EXPECT_LT(effect.stop, 0.0);
        }
}
