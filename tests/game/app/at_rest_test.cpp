// SPDX-License-Identifier: GPL-3.0-or-later
// Left alone, a screen's decorations come to rest (the picker's pulses and
// sky, the title's sway and sky, the drifting notes) so that its frames stop
// changing; the first touch brings them back as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameChanges.h"
#include "engine/scene/Sprite.h"
#include "game/activities/musical_instruments/MusicalInstruments.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/AmbientRest.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using namespace engine;

namespace {

// Left alone this long, the sky's last sparkles have lived out their time.
constexpr double Rested = AmbientRest::IdleSeconds + 4;

// Whether every frame of the next `seconds` draws what the frame now does.
bool staysStill(harness::Harness& h, double seconds) {
    FrameChanges changes;
    DrawList list;
    std::vector<Rect> boxes;
    Director::getInstance()->render(list);
    changes.compare(list, boxes);
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        h.frame();
        list.clear();
        Director::getInstance()->render(list);
        if (changes.compare(list, boxes) != FrameChanges::Outcome::Same) return false;
    }
    return true;
}

ParticleSystem* skyOf(const Node* screen) {
    for (Node* child : screen->getChildren())
        if (auto* sky = dynamic_cast<ParticleSystem*>(child); sky && sky->getFile() == "SmallSky.plist") return sky;
    return nullptr;
}

}  // namespace

TEST(AtRest, ThePickerLeftAloneGoesStillAndSleepsUntilATouchWakesIt) {
    harness::Harness h;
    startOnMainScreen(h);
    playToLevelScreen(h);
    LevelScreen* levels = h.layer<LevelScreen>();
    ASSERT_NE(levels, nullptr);
    ParticleSystem* sky = skyOf(levels);
    ASSERT_NE(sky, nullptr);

    h.advance(Rested);
    EXPECT_TRUE(staysStill(h, 3));
    // Nothing is due at all: the window sleeps on its events.
    EXPECT_GT(Director::getInstance()->quietTime(), 60.0);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(levels->tile(n)->getScale(), 1.0f) << "tile " << n;
    EXPECT_TRUE(sky->isFinished());

    h.tap({512, 400});  // between the rows of tiles
    ASSERT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_TRUE(sky->isActive());
    h.advance(0.35);  // the quickest pulse is past its start
    int pulsing = 0;
    for (int n = 1; n <= 6; ++n) pulsing += levels->tile(n)->getScale() < 1.0f;
    EXPECT_EQ(pulsing, 6);
    EXPECT_LT(levels->homeButton()->getScale(), 1.0f);
    EXPECT_FALSE(staysStill(h, 1));
}

TEST(AtRest, ATouchPutsTheRestOff) {
    harness::Harness h;
    startOnMainScreen(h);
    playToLevelScreen(h);
    ParticleSystem* sky = skyOf(h.layer<LevelScreen>());
    h.advance(AmbientRest::IdleSeconds - 1);
    h.tap({512, 400});
    h.advance(AmbientRest::IdleSeconds - 0.5);
    EXPECT_TRUE(sky->isActive()) << "the rest counts from the last touch";
    h.advance(1);
    EXPECT_FALSE(sky->isActive());
}

TEST(AtRest, TheTitleLeftAloneStandsUprightAndItsSkyEmpties) {
    harness::Harness h;
    startOnMainScreen(h);
    MainScreen* main = h.layer<MainScreen>();
    ASSERT_NE(main, nullptr);
    ParticleSystem* sky = skyOf(main);
    ASSERT_NE(sky, nullptr);

    h.advance(Rested);
    Sprite* title = main->title();
    EXPECT_EQ(title->getRotation(), 0.0f);
    EXPECT_EQ(title->getScale(), 1.0f);
    EXPECT_TRUE(sky->isFinished());
    // A sway would have turned it within its cycle.
    h.advance(5);
    EXPECT_EQ(title->getRotation(), 0.0f);

    h.tap({900, 420});  // the meadow, clear of the characters
    ASSERT_EQ(h.sceneName(), "MainScreen");
    h.advance(2.25);  // the sway's pause, then a quarter of its first turn
    EXPECT_GT(title->getRotation(), 0.0f);
    EXPECT_TRUE(sky->isActive());
}

TEST(AtRest, TheDriftingNotesHoldStillUntilATouch) {
    InActivity a(15);
    auto* page = a.h.layer<MusicalInstruments>();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->notes().empty());
    auto places = [&] {
        std::vector<Vec2> where;
        for (const Sprite* note : page->notes()) where.push_back(note->getPosition());
        return where;
    };
    a.h.advance(AmbientRest::IdleSeconds + 0.1);
    const std::vector<Vec2> resting = places();
    a.h.advance(3);
    EXPECT_EQ(places(), resting);

    a.h.tap({512, 20});
    a.h.advance(0.5);
    EXPECT_NE(places(), resting);
}

// Every screen left alone (the title, each activity) draws every other step
// from its rest on; the rest counts from the last touch.
TEST(AtRest, EveryScreenLeftAloneHalvesItsDrawingUntilATouch) {
    auto check = [](harness::Harness& h, const std::string& name) {
        Director* director = Director::getInstance();
        h.advance(AmbientRest::IdleSeconds - 0.5);
        EXPECT_FALSE(director->isDrawingHalved()) << name << ": before its rest";
        h.advance(1);
        EXPECT_TRUE(director->isDrawingHalved()) << name << ": at rest";
        h.touchDown({512, 20});
        EXPECT_FALSE(director->isDrawingHalved()) << name << ": under a finger";
        h.touchUp({512, 20});
        h.advance(AmbientRest::IdleSeconds - 0.5);
        EXPECT_FALSE(director->isDrawingHalved()) << name << ": the rest counts from the touch";
        h.advance(1);
        EXPECT_TRUE(director->isDrawingHalved()) << name << ": at rest again";
    };
    {
        harness::Harness h;
        startOnMainScreen(h);
        check(h, "the title");
    }
    for (const ActivityEntry& entry : RegisteredActivities()) {
        InActivity a(entry.number);
        check(a.h, "activity " + std::to_string(entry.number));
    }
}
