// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/bridge/Host.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/game/MenuHelpers.h"

using engine::Director;

namespace {
// Runs the main screen on simulated time and checks which taps it takes, when it takes them, and
// what they do to sounds, volumes, scenes and the host. Each test builds its own OnMain, whose
// constructor starts the game and keeps a plain pointer to the MainScreen layer; that pointer is
// of use only until a test moves on to another scene. Taps sent before waitUntilReady() has run
// its 4.05 s are ignored. Small opacity changes tell whether a node took a tap: the play button
// goes from 255 to 250, a character from 255 to 254.
struct OnMain {
    harness::Harness h;
    MainScreen* main = nullptr;
    OnMain() {
        startOnMainScreen(h);
        main = h.layer<MainScreen>();
    }
    // The moment the screen takes taps: input is back at 4.0 s.
    void waitUntilReady() { h.advance(4.05); }
};
}  // namespace

TEST(MainScreen, TapsInTheFirstSecondsDoNothing) {
    OnMain s;
    ASSERT_NE(s.main, nullptr);
    // Both taps fall at 2.0 s, before input is back at 4.0 s. The later 2.1 s bring the clock to
    // 4.1 s, where the same tap on the play button must work.
    s.h.advance(2.0);
    tapNode(s.h, s.main->playButton());
    tapNode(s.h, s.main->title());
    EXPECT_EQ(s.main->playButton()->getOpacity(), 255);
    EXPECT_EQ(s.h.countEffect("Title.mp3"), 1u);  // only the greeting at 1.0 s
    s.h.advance(2.1);
    tapNode(s.h, s.main->playButton());
    EXPECT_EQ(s.main->playButton()->getOpacity(), 250);
}

TEST(MainScreen, TheMeadowFillsTheWindowUnderTheSqueeze) {
    OnMain s;
    s.h.advance(0.5);
    // Without a squeeze the edge checks below would prove little, so the test stops here if the
    // scene stands at full height.
    ASSERT_NE(s.h.scene()->getScaleY(), 1.0f);  // squeezed, as the screen is entered from the splash
    const engine::Sprite* meadow = s.main->background();
    // The bounding box is in the parent's space. The parent's world transform adds the scene's
    // scale, which gives the edges as they show in the window, each allowed half a unit of slack.
    const engine::Rect box = meadow->getParent()->nodeToWorldTransform().applyToRect(meadow->getBoundingBox());
    EXPECT_LE(box.minY(), 0.5f);
    EXPECT_GE(box.maxY(), 767.5f);
}

TEST(MainScreen, GreetsThenPlaysTheLoopingTune) {
    OnMain s;
    s.h.advance(1.05);
    EXPECT_EQ(s.h.countEffect("Title.mp3"), 1u);
    EXPECT_EQ(engine::Audio::instance().music().file, "main screen.mp3");
    EXPECT_TRUE(engine::Audio::instance().music().loop);
    EXPECT_EQ(Host::instance().screens().front(), "Velloraan : Flower_View");
}

TEST(MainScreen, TitleTapBlocksEveryTapForItsSquash) {
    OnMain s;
    s.waitUntilReady();
    tapNode(s.h, s.main->title());
    // One is the greeting at 1.0 s, the other comes from this tap.
    EXPECT_EQ(s.h.countEffect("Title.mp3"), 2u);
    // The block must end between 3.7 s and 3.9 s after the tap: the first try on the play button
    // is still ignored, the one 0.2 s later is taken.
    s.h.advance(3.7);
    tapNode(s.h, s.main->playButton());
    EXPECT_EQ(s.main->playButton()->getOpacity(), 255);
    s.h.advance(0.2);
    tapNode(s.h, s.main->playButton());
    EXPECT_EQ(s.main->playButton()->getOpacity(), 250);
    EXPECT_EQ(s.main->background()->getTag(), 1);
}

TEST(MainScreen, VocalSwitchMutesEffectsInLaterScenes) {
    OnMain s;
    s.waitUntilReady();
    tapNode(s.h, s.main->vocalButton());
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(engine::Audio::instance().getEffectsVolume(), 0.0f);
    EXPECT_EQ(s.main->vocalButton()->getFile(), "Setting_vocal-off.png");
    // Input is off for half a second after a switch.
    EXPECT_FALSE(Director::getInstance()->getEventDispatcher()->isEnabled());
    // Outlasts the half second without input; a shorter wait would lose the next tap.
    s.h.advance(0.55);
    tapNode(s.h, s.main->soundButton());  // the music switch's own tap sound is silent now
    EXPECT_EQ(music, 0);
    EXPECT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), 0.0f);
    s.h.advance(0.55);
    tapNode(s.h, s.main->playButton());
    // Long enough for the delay after the tap and the whole fade, so the volume is read with the
    // level screen in place.
    s.h.advance(2.0);
    ASSERT_NE(s.h.layer<LevelScreen>(), nullptr);
    EXPECT_EQ(engine::Audio::instance().getEffectsVolume(), 0.0f);
    EXPECT_EQ(effects, 0);
}

TEST(MainScreen, PlayButtonWorksOnceThenRoundFadesToTheLevelScreen) {
    OnMain s;
    s.waitUntilReady();
    tapNode(s.h, s.main->playButton());
    // The sound may start with the tap or on the next frame, so this early count may be 0 or 1.
    // Only the count after the second tap and a frame must be exactly 1.
    size_t particleSounds = s.h.countEffect("particle 1.mp3");
    tapNode(s.h, s.main->playButton());
    s.h.frame();
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);
    EXPECT_LE(particleSounds, 1u);
    s.h.advance(0.5);
    EXPECT_NE(dynamic_cast<engine::TransitionRoundFade*>(s.h.scene()), nullptr);
    // Carries the clock past the end of the fade. Input must be on again by then, or the level
    // screen would ignore the child.
    s.h.advance(0.65);
    EXPECT_NE(s.h.layer<LevelScreen>(), nullptr);
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST(MainScreen, CharacterIgnoresTapsUntilItsAnimationEnds) {
    OnMain s;
    s.waitUntilReady();
    engine::SkeletonAnimation* girl = s.main->character(0);
    if (girl->getBoundingBox().size.width <= 0) GTEST_SKIP() << "skeleton assets not generated";
    tapNode(s.h, girl);
    tapNode(s.h, girl);
    EXPECT_EQ(s.h.countEffect("Girl_Drum.mp3"), 1u);
    EXPECT_EQ(girl->getOpacity(), 254);
    // The wait comes from the animation's own length, so it follows the asset if that is changed.
    // The animation "Drum" has to exist, as the result is used unchecked.
    s.h.advance(girl->findAnimation("Drum")->duration + 0.05);
    EXPECT_EQ(girl->getOpacity(), 255);
    tapNode(s.h, girl);
    EXPECT_EQ(s.h.countEffect("Girl_Drum.mp3"), 2u);
}

// With no address configured the link opens the game's own statement, the
// file beside the program (in the document folder once installed), or on
// the web beside the page (under node, with no page, the root).
TEST(MainScreen, PrivacyLinkOpensTheStatementOrTheConfiguredAddress) {
#ifdef __EMSCRIPTEN__
    const std::string statement = "file:///privacy.html";
#else
    // On Linux /proc/self/exe links to the running program, here the test itself, so the statement
    // is expected in the test program's folder. read_symlink throws if the link can't be read.
    const std::string statement =
        "file://" + (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "privacy.html").string();
#endif
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, statement},
        {"https://privacy.example.net/tobbolo", "https://privacy.example.net/tobbolo"},
    };
    for (const auto& [configured, opened] : cases) {
        // Set before the game starts and declared before it, so the variable holds until the game
        // of this case is gone.
        ScopedEnv address("TOBBOLO_PRIVACY_URL", configured);
        OnMain s;
        s.waitUntilReady();
        tapNode(s.h, s.main->privacyLabel());
        ASSERT_EQ(s.h.openedUrls().size(), 1u);
        EXPECT_EQ(s.h.openedUrls()[0], opened);
    }
}

TEST(MainScreen, BackKeyGoesToTheHostAfterOneSecond) {
    OnMain s;
    auto backs = [] {
        size_t n = 0;
        // Each comparison adds 0 or 1, which counts the recorded calls named "getInstance". The
        // count runs over the whole record, so the 1 expected below also means that none came
        // before the key.
        for (const HostCall& call : Host::instance().calls()) n += call.call == "getInstance";
        return n;
    };
    s.h.advance(4.1);
    s.h.back();
    EXPECT_EQ(backs(), 1u);
}

TEST(MainScreen, SqueezesItsSceneOnceAtEntry) {
    OnMain s;
    // Read before the test lets any time pass, so the scales must already be set at entry.
    EXPECT_FLOAT_EQ(s.h.scene()->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(s.main->getScaleX(), 0.8f);
}
