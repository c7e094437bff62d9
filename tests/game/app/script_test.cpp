// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Script.h"
#include "tests/game/app/PlayerProcess.h"

namespace {
// A seeded headless run of the script in a fresh folder.
PlayerRun runScript(const std::string& script, const std::string& tag) {
    return runPlayer("script-" + tag, "--headless --seed 7 --settings settings --script play.txt", script);
}
}  // namespace

TEST(ScriptedRun, TapOnTheVocalButtonShowsInTheDump) {
    // The vocal button sits at (118, 700) in the main screen's layer, which
    // is squeezed to 0.8 wide and its scene to 0.85 high.
    PlayerRun run = runScript("at 5.5 tap 197 653\nat 6 dump state.json\nat 6.5 quit\n", "tap");
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["scene"], "MainScreen");
    EXPECT_EQ(run.dump["globals"]["effects"], 0);
    EXPECT_EQ(run.dump["audio"]["effectsVolume"], 0.0);
    EXPECT_EQ(run.dump["analytics"][0], "Velloraan : Flower_View");
    EXPECT_TRUE(run.dump["settings"]["isFirstTime"].get<bool>());
    std::vector<std::string> calls;
    for (const auto& call : run.dump["bridge"]) calls.push_back(call["call"]);
    for (const char* call : {"My_LanguageCodeIs", "setTrackerWithTrackingId", "Initialize_AdmobBanner",
                             "ZEBPromotion_ShowHomeScreenPopup"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    for (const char* key : {"time", "nodes", "bridge", "audio"}) EXPECT_TRUE(run.dump.contains(key)) << key;
    EXPECT_NEAR(run.dump["time"].get<double>(), 6.0, 1e-9);
}

TEST(ScriptedRun, APrivacyTapInAHeadlessRunOpensNoBrowser) {
    // The label at (61, 221) lands at (151, 245) after the squeeze.
    PlayerRun run = runScript("at 5.5 tap 151 245\nat 6 quit\n", "privacy");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.log.find("url: headless run, not opening \"https://"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("xdg-open"), std::string::npos) << run.log;
}

TEST(ScriptedRun, ABadLineStopsTheRunWithStatusTwo) {
    PlayerRun run = runScript("at 1 tap 10 10\nat 2 wiggle 3\n", "bad");
    EXPECT_EQ(run.status, 2);
    // A time no run reaches is refused before the game starts.
    run = runScript("at 1 tap 10 10\nat 1e308 tap 1 2\n", "endless");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.log.find("play.txt:2: a time beyond"), std::string::npos) << run.log;
}

TEST(ScriptParser, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    for (Case c :
         {Case{"at 1 tap 5\n", 1}, Case{"# ok\nat x tap 1 2\n", 2}, Case{"at 1 drag 1 2 3 4\n", 1},
          Case{"\n\nat 2 screenshot\n", 3}, Case{"tap 1 2\n", 1}, Case{"at -1 back\n", 1}, Case{"at 1 back now\n", 1},
          Case{"at 1 tap 1 2\nat 1e308 tap 1 2\n", 2}, Case{"at 604800.1 quit\n", 1}, Case{"at 1e400 quit\n", 1},
          Case{"at nan quit\n", 1}, Case{"at 1 drag 1 2 3 4 1e308\n", 1}, Case{"at 1 drag 1 2 3 4 600.5\n", 1}}) {
        auto parsed = engine::parseScript(c.text, 1.0 / 60);
        ASSERT_TRUE(std::holds_alternative<engine::ScriptError>(parsed)) << c.text;
        EXPECT_EQ(std::get<engine::ScriptError>(parsed).line, c.line) << c.text;
    }
}

TEST(ScriptParser, DragsBecomeFrameSpacedMovesAndCommandsKeepTheirOrder) {
    auto parsed = engine::parseScript("at 2 dump a.json\nat 1 drag 0 0 60 0 0.05\nat 2 tap 3 4 # done\n", 1.0 / 60);
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptCommand>>(parsed));
    const auto& commands = std::get<std::vector<engine::ScriptCommand>>(parsed);
    using Kind = engine::ScriptCommand::Kind;
    std::vector<Kind> kinds;
    for (const auto& c : commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Move, Kind::Move, Kind::Up, Kind::Dump,
                                        Kind::Down, Kind::Up}));
    EXPECT_FLOAT_EQ(commands[2].point.x, 40);
    EXPECT_NEAR(commands[4].time, 1.05, 1e-9);
}

TEST(ScriptedRun, ActivityOptionOpensTheActivityAsFromThePicker) {
    PlayerRun run = runPlayer("script-activity", "--headless --settings settings --activity 1 --script play.txt",
                              "at 2 dump state.json\nat 2.1 quit\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.dump["scene"], "view1");
    EXPECT_EQ(run.dump["globals"]["WhichPhaseSelect"], 1);
    EXPECT_EQ(run.dump["analytics"][0], "Tobbolo : view1");
    ASSERT_FALSE(run.dump["activities"].empty());
    EXPECT_EQ(run.dump["activities"][0]["number"], 1);
    EXPECT_EQ(run.dump["activities"][0]["class"], "view1");
}

TEST(ScriptedRun, UnknownActivityIsAClearErrorWithStatusTwo) {
    for (const char* option : {"--activity 99", "--activity=0", "--activity x", "--activity"}) {
        SCOPED_TRACE(option);
        PlayerRun run = runPlayer("script-bad-activity", std::string("--headless --script play.txt ") + option,
                                  "at 1 dump state.json\nat 1.1 quit\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.log.find("activity"), std::string::npos) << run.log;
        EXPECT_TRUE(run.dump.is_null());
    }
}
