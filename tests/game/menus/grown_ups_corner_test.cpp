// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner as a parent meets it on a tablet: a long press on
// the title's mark, the gate, one panel of choices written to the parents'
// file, holding from the next start; and as a child meets it: closed.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/ParentsFile.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/menus/MainScreen.h"
#include "game/menus/SessionTimer.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/menus/GrownUpsHelpers.h"

namespace {

class OnTheTitle : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() {
        startOnMainScreen(h);
        h.advance(4.05);  // the title takes input from here
    }
    std::string parentsFile() const {
        std::ifstream in(h.settingsFolder() / "parents.conf");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void tapChoice(GrownUpsCorner* corner, const std::string& key, const std::string& value) {
        engine::Node* button = corner->choice(key, value);
        ASSERT_NE(button, nullptr) << key << " = " << value;
        tapNode(h, button);
        h.frame();
    }

    HostRecordCleaner cleaner;
    harness::Harness h;
};

TEST_F(OnTheTitle, TheMarkOpensTheCornerOnlyThroughTheGateEvenOutsideKiosk) {
    // A child's taps and short presses on the mark open nothing.
    for (double press : {0.0, 0.5, GrownUpsMark::kHoldSeconds - 0.2}) {
        holdMark(h, press);
        EXPECT_EQ(gateOf(h), nullptr) << press;
    }
    holdMark(h, GrownUpsMark::kHoldSeconds + 0.1);
    ASSERT_NE(gateOf(h), nullptr);
    EXPECT_EQ(cornerOf(h), nullptr);
    passGate(h);
    GrownUpsCorner* corner = cornerOf(h);
    ASSERT_NE(corner, nullptr);
    const Frame shot("grown_ups_corner", "corner.png");
    // Every setting of the parents' file has its row, with what holds now chosen.
    for (const engine::ParentsFile::Key& key : engine::ParentsFile::keys()) {
        for (const std::string& value : key.choices) {
            ASSERT_NE(corner->choice(key.name, value), nullptr) << key.name << " " << value;
            EXPECT_EQ(corner->chosen(key.name, value), value == key.fallback) << key.name << " " << value;
        }
    }
    // Nothing below hears a tap: the title's vocal button stays on.
    tapNode(h, h.layer<MainScreen>()->vocalButton());
    EXPECT_EQ(effects, 1);
    tapNode(h, corner->doneButton());
    h.frame();
    EXPECT_EQ(cornerOf(h), nullptr);
}

TEST_F(OnTheTitle, ChoicesAreWrittenToTheParentsFileAndHoldAtTheNextStart) {
    GrownUpsCorner* corner = openCorner(h);
    ASSERT_NE(corner, nullptr);
    tapChoice(corner, "music", "off");
    tapChoice(corner, "speech", "off");
    tapChoice(corner, "timer", "20");
    tapChoice(corner, "kiosk", "on");
    tapChoice(corner, "window", "fullscreen");
    tapChoice(corner, "picture", "stretch");
    EXPECT_TRUE(corner->chosen("timer", "20"));
    EXPECT_FALSE(corner->chosen("timer", "off"));
    // Music, speech and the timer change now; kiosk waits for the next start.
    EXPECT_EQ(music, 0);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(SessionTimer::instance().minutes(), 20);
    EXPECT_FALSE(engine::ParentsFile::instance().kiosk());
    tapNode(h, corner->doneButton());
    h.frame();
    engine::NodeDescription sound;
    h.layer<MainScreen>()->soundButton()->describe(sound);
    EXPECT_EQ(sound.file, "Setting_soundof.png") << "the title's button shows the music off";

    const std::string file = parentsFile();
    for (const char* line : {"\nmusic = off\n", "\nspeech = off\n", "\ntimer = 20\n", "\nkiosk = on\n",
                             "\nwindow = fullscreen\n", "\npicture = stretch\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " not in:\n" << file;

    ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
    const engine::ParentsFile& parents = engine::ParentsFile::instance();
    EXPECT_TRUE(parents.kiosk());
    EXPECT_TRUE(parents.fullscreen());
    EXPECT_TRUE(parents.stretch());
    EXPECT_TRUE(parents.problems().empty());
    EXPECT_EQ(music, 0);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(SessionTimer::instance().minutes(), 20);
}

TEST_F(OnTheTitle, TheCornerNamesWhatTheParentsFileCouldNotSay) {
    writeParentsFile(h, "music = off\nkiosk please\nsparkles = many\n");
    ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
    h.advance(1.0 + 2.0 / 60 + 4.05);
    GrownUpsCorner* corner = openCorner(h);
    ASSERT_NE(corner, nullptr);
    const std::string notes = corner->notes()->getString();
    for (const char* named : {"locked down", "kiosk please", "see the log"})
        EXPECT_NE(notes.find(named), std::string::npos) << named << " not in: " << notes;
    EXPECT_TRUE(corner->chosen("music", "off"));
    const Frame shot("grown_ups_corner", "corner_with_problems.png");
    // A choice mends the file: the line not understood becomes a comment.
    tapChoice(corner, "kiosk", "off");
    EXPECT_NE(parentsFile().find("# not understood, kept as a comment: kiosk please\n"), std::string::npos);
    ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
    EXPECT_TRUE(engine::ParentsFile::instance().whole());
    EXPECT_FALSE(engine::ParentsFile::instance().kiosk());
}

TEST_F(OnTheTitle, ASaveThatFailsIsToldInTheCornerAndChangesNothing) {
    // A file where the parents' folder should be.
    std::ofstream(h.settingsFolder() / "blocker") << "x";
    engine::ParentsFile::instance().useFolder(h.settingsFolder() / "blocker");
    GrownUpsCorner* corner = openCorner(h);
    ASSERT_NE(corner, nullptr);
    tapChoice(corner, "music", "off");
    EXPECT_NE(corner->notes()->getString().find("could not be saved"), std::string::npos)
        << corner->notes()->getString();
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(corner->chosen("music", "on"));
}

}  // namespace
