// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/bridge/Host.h"
#include "game/menus/LevelScreen.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"
#include "tests/game/MenuHelpers.h"

using namespace engine;

namespace {
// A minimal activity: it talks every half second, moves, and counts the
// touches that reach it.
class TestActivity : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        panel = SettingPanel::create();
        // Order 50 puts the panel above the activity, so its button is offered a touch before the
        // activity's own listener.
        addChild(panel, 50);
        schedule([](float) { PlayEffect("chatter.mp3"); }, 0.5f, "chatter");
        // Ten seconds outlast the test, so a count of zero actions after the home tap means the
        // move was stopped, not finished.
        runAction(MoveBy::create(10, Vec2(100, 0)));
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch*, InputEvent*) {
            ++touchesHeard;
            // Claims the touch. Only touches that nothing above has swallowed get this far and are
            // counted.
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        return true;
    }
    SettingPanel* panel = nullptr;
    int touchesHeard = 0;
};

struct InActivity {
    harness::Harness h;
    TestActivity* activity = nullptr;
    explicit InActivity(int number) {
        startOnMainScreen(h);
        // Set before the activity is made, because its init creates the panel, which may then
        // already read the number.
        WhichPhaseSelect = number;
        Scene* scene = Scene::create();
        activity = engine::create<TestActivity>();
        scene->addChild(activity);
        showScene(h, scene);
    }
};
}  // namespace

TEST(SettingPanel, HomeFreezesTheActivityAndFadesToTheLevelScreen) {
    InActivity s(7);
    // The page to come back to: at the end tile 7 stands at full size and tile 1 is shrunk to
    // nothing.
    PrenextCount = 2;
    s.h.advance(1.1);
    ASSERT_GT(s.h.countEffect("chatter.mp3"), 0u);
    // The activity was heard before this point, so a count of zero from here on shows that it fell
    // silent.
    s.h.clearAudioLog();
    tapNode(s.h, s.activity->panel->HomeButton);
    EXPECT_EQ(s.activity->getNumberOfRunningActions(), 0u);
    // The change of scene starts about 0.3 s after the tap: at 0.29 s the activity is still there
    // but silent, at 0.31 s the running scene is the fade itself, and at 0.43 s the level screen
    // is.
    s.h.advance(0.29);
    EXPECT_EQ(s.h.countEffect("chatter.mp3"), 0u);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    s.h.advance(0.02);
    EXPECT_NE(dynamic_cast<TransitionFade*>(s.h.scene()), nullptr);
    const auto& calls = Host::instance().calls();
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [](const HostCall& c) { return c.call == "showInterstitialAd"; }));
    s.h.advance(0.12);
    LevelScreen* levels = s.h.layer<LevelScreen>();
    ASSERT_NE(levels, nullptr);
    // The page the activity was chosen from comes back.
    s.h.advance(0.5);
    EXPECT_FLOAT_EQ(levels->tile(7)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(levels->tile(1)->getScaleX(), 0.0f);
}

TEST(SettingPanel, HiddenHomeButtonLeavesTheTapToTheActivity) {
    InActivity s(1);
    s.activity->panel->HideSetting();
    tapNode(s.h, s.activity->panel->HomeButton);
    s.h.advance(0.5);
    EXPECT_EQ(s.h.layer<TestActivity>(), s.activity);
    // With the button hidden, the tap at its place goes through to the activity.
    EXPECT_EQ(s.activity->touchesHeard, 1);
    s.activity->panel->ShowSetting();
    tapNode(s.h, s.activity->panel->HomeButton);
    // From the home tap on the activity hears nothing, that tap included.
    EXPECT_EQ(s.activity->touchesHeard, 1);
    s.h.advance(0.1);
    // 0.1 s after the home tap the activity is still shown, but must not react.
    s.h.tap(Vec2(512, 384));
    EXPECT_EQ(s.activity->touchesHeard, 1);
    s.h.advance(0.4);
    // Only the address is compared, as the activity may be gone by now.
    EXPECT_NE(s.h.layer<TestActivity>(), s.activity);
}

TEST(SettingPanel, LeavingActivityTwelveSwitchesTheMusicAtOnce) {
    InActivity s(12);
    Audio::instance().playBackgroundMusic("memory.mp3", true);
    tapNode(s.h, s.activity->panel->HomeButton);
    // Read with no advance after the tap, so the music cannot wait for the change of scene.
    EXPECT_EQ(Audio::instance().music().file, "level screen.mp3");
}

TEST(SettingPanel, BackKeyDoesNothing) {
    InActivity s(3);
    s.h.advance(1.1);
    s.h.back();
    // Longer than the way home takes, so a back key that left the activity would show here.
    s.h.advance(1.0);
    EXPECT_EQ(s.h.layer<TestActivity>(), s.activity);
}
