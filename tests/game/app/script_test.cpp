// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Script.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "tests/game/app/PlayerProcess.h"
#include "tests/harness/Harness.h"

using engine::Vec2;

namespace {
// Checks scripted play at three levels: text parsed into timed commands or an error with its line,
// commands played frame by frame as touches, and whole headless runs of the player. The runs are
// judged by exit status, log and the state dump, which the script must ask for before its quit.
// NoApp gives the script player an application whose callbacks do nothing, so a bare harness is
// enough to watch the touches.
class NoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A seeded headless run of the script in a fresh folder.
PlayerRun runScript(const std::string& script, const std::string& tag) {
    return runPlayer("script-" + tag, "--headless --seed 7 --settings settings --script play.txt", script);
}
}  // namespace

// The squeeze is about the point (512, 384): 512 + (118 - 512) * 0.8 = 196.8 and 384 + (700 - 384)
// * 0.85 = 652.6, hence the tap at 197 653.
TEST(ScriptedRun, TapOnTheVocalButtonShowsInTheDump) {
    // The vocal button sits at (118, 700) in the main screen's layer, which
    // is squeezed to 0.8 wide and its scene to 0.85 high.
    PlayerRun run = runScript("at 5.5 tap 197 653\nat 6 dump state.json\nat 6.5 quit\n", "tap");
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["scene"], "MainScreen");
    // The tap at 5.5 has switched the effects off by the dump at 6, both in the game's global and
    // in the audio's volume.
    EXPECT_EQ(run.dump["globals"]["effects"], 0);
    EXPECT_EQ(run.dump["audio"]["effectsVolume"], 0.0);
    EXPECT_EQ(run.dump["analytics"][0], "Velloraan : Flower_View");
    EXPECT_TRUE(run.dump["settings"]["isFirstTime"].get<bool>());
    std::vector<std::string> calls;
    // Only the names are gathered, because the four calls below may stand anywhere in the record,
    // in whatever order.
    for (const auto& call : run.dump["bridge"]) calls.push_back(call["call"]);
    for (const char* call : {"My_LanguageCodeIs", "setTrackerWithTrackingId", "Initialize_AdmobBanner",
                             "ZEBPromotion_ShowHomeScreenPopup"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    for (const char* key : {"time", "nodes", "bridge", "audio"}) EXPECT_TRUE(run.dump.contains(key)) << key;
    // The dump's clock stands at the time the script gave for the dump, within rounding.
    EXPECT_NEAR(run.dump["time"].get<double>(), 6.0, 1e-9);
}

// Worked as for the vocal button: 512 + (61 - 512) * 0.8 = 151.2 and 384 + (221 - 384) * 0.85 =
// 245.45.
TEST(ScriptedRun, APrivacyTapInAHeadlessRunOpensNoBrowser) {
    // The label at (61, 221) lands at (151, 245) after the squeeze.
    PlayerRun run = runScript("at 5.5 tap 151 245\nat 6 quit\n", "privacy");
    ASSERT_EQ(run.status, 0);
    // The statement beside the build's player, as it is beside an installed one.
    EXPECT_NE(run.log.find("url: headless run, not opening \"file://" TOBBOLO_BUILD_DIR "/privacy.html\""),
              std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("xdg-open"), std::string::npos) << run.log;
}

TEST(ScriptedRun, ABadLineStopsTheRunWithStatusTwo) {
    // The first line is valid, yet the unknown command on the second still makes the whole run end
    // with status 2.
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
          Case{"at nan quit\n", 1}, Case{"at 1 drag 1 2 3 4 1e308\n", 1}, Case{"at 1 drag 1 2 3 4 600.5\n", 1},
          Case{"at 1 tap 1e39 5\n", 1}, Case{"at 1 move 5 -2e6\n", 1}, Case{"at 1 tap inf 5\n", 1},
          Case{"at 1 back\nat 2 drag 0 0 1e39 0 1\n", 2}}) {
        auto parsed = engine::parseScript(c.text);
        // Must stop the test here on a mismatch: std::get throws when the variant holds the other
        // type.
        ASSERT_TRUE(std::holds_alternative<engine::ScriptError>(parsed)) << c.text;
        EXPECT_EQ(std::get<engine::ScriptError>(parsed).line, c.line) << c.text;
    }
}

TEST(ScriptParser, AByteOrderMarkIsSkippedAndTheCommandsAreBounded) {
    // The mark is a literal of its own because a hex escape takes as many hex digits as follow,
    // and the "a" of "at" would be read as part of \xBF.
    auto marked = engine::parseScript(
        "\xEF\xBB\xBF"
        "at 1 back\nat 2 quit\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptCommand>>(marked));
    EXPECT_EQ(std::get<std::vector<engine::ScriptCommand>>(marked).size(), 2u);
    std::string many;
    // The <= writes one command more than the limit, so the error must name the line of that first
    // surplus command.
    for (size_t i = 0; i <= engine::MaxScriptCommands; ++i) many += "at 0 back\n";
    auto parsed = engine::parseScript(many);
    ASSERT_TRUE(std::holds_alternative<engine::ScriptError>(parsed));
    EXPECT_EQ(std::get<engine::ScriptError>(parsed).line, int(engine::MaxScriptCommands) + 1);
}

// A drag is one command until it plays; then a move a frame, and its up
// before a command written after it at the same time.
TEST(ScriptPlayer, DragsBecomeFrameSpacedMovesAsTheyPlay) {
    harness::Harness h;
    struct Heard {
        char phase;
        Vec2 point;
        double time;
    };
    std::vector<Heard> heard;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    auto now = [] { return engine::Director::getInstance()->getTotalTime(); };
    // Returning true claims the touch, so that its moves and its end are heard here too.
    listener->onTouchBegan = [&](engine::Touch* t, engine::InputEvent*) {
        heard.push_back({'b', t->getLocation(), now()});
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t, engine::InputEvent*) {
        heard.push_back({'m', t->getLocation(), now()});
    };
    listener->onTouchEnded = [&](engine::Touch* t, engine::InputEvent*) {
        heard.push_back({'e', t->getLocation(), now()});
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // Written out of time order on purpose: the tap at 2 comes first in the text but must play
    // last.
    auto parsed = engine::parseScript("at 2 tap 7 8\nat 1 drag 0 0 60 0 0.05\nat 1.05 tap 3 4\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptCommand>>(parsed));
    auto commands = std::get<std::vector<engine::ScriptCommand>>(parsed);
    // Each tap is read as two commands, a down and an up, and the drag as one: 2 + 1 + 2 = 5.
    EXPECT_EQ(commands.size(), 5u) << "the drag is not expanded when read";
    NoApp app;
    engine::ScriptPlayer player(app, commands, {});
    const double step = engine::Director::getInstance()->getAnimationInterval();
    // What is due is played before each frame, until runDue reports that nothing is left. The time
    // is frame * step, not a running sum, so rounding errors do not pile up.
    for (int frame = 0; !player.runDue(frame * step); ++frame) h.frame();
    // At 60 frames a second the drag's 0.05 s is three frames, so its 60 points go in moves of 20.
    // Its up at 1.05 comes before the down of the tap at (3, 4), which is due at the same time.
    const std::vector<std::pair<char, Vec2>> expected = {{'b', {0, 0}},  {'m', {20, 0}}, {'m', {40, 0}},
                                                         {'m', {60, 0}}, {'e', {60, 0}}, {'b', {3, 4}},
                                                         {'e', {3, 4}},  {'b', {7, 8}},  {'e', {7, 8}}};
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].phase, expected[i].first) << i;
        EXPECT_NEAR(heard[i].point.x, expected[i].second.x, 1e-3) << i;
        EXPECT_NEAR(heard[i].point.y, expected[i].second.y, 1e-3) << i;
    }
    // Entry 4 is the drag's up, due at 1 + 0.05; playing by whole frames may shift it by up to
    // half a frame.
    EXPECT_NEAR(heard[4].time, 1.05, step / 2 + 1e-9);
}

// A thousand drags of ten minutes each: read at once they took gigabytes.
TEST(ScriptedRun, LongDragsTakeNoMoreMemoryThanNone) {
    // This is the peak of the largest child waited for so far, and it never goes down. The plain
    // run must therefore come first: taken after the drags, the baseline would already include
    // their peak.
    auto peakOfChildren = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return usage.ru_maxrss;  // KiB
    };
    PlayerRun plain = runScript("at 1 quit\n", "plain");
    ASSERT_EQ(plain.status, 0) << plain.log;
    const long plainPeak = peakOfChildren();
    std::string drags;
    // The starts are spread over seconds 0 to 6, but the quit at 1 keeps the run short although
    // each drag would last 600 s.
    for (int i = 0; i < 1000; ++i) drags += "at " + std::to_string(i % 7) + " drag 10 20 1000 700 600\n";
    drags += "at 1 quit\n";
    // Each line is 29 bytes, so the script comes to about 29000; this guards against a script that
    // was built too short to prove anything.
    ASSERT_GT(drags.size(), 27000u);
    PlayerRun dragged = runScript(drags, "drags");
    ASSERT_EQ(dragged.status, 0) << dragged.log;
    // The peak is in KiB, so the allowance is 64 MiB.
    EXPECT_LT(peakOfChildren(), plainPeak + 64 * 1024);
}

TEST(ScriptedRun, OnlyARegularFileOfBoundedSizeIsReadAsAScript) {
    struct Case {
        const char* arguments;
        const char* said;
    };
    // A folder, a device that never ends, a missing file and one that is too large; each has to be
    // refused with its own reason.
    for (Case c : {Case{"--script .", "is not a file"}, Case{"--script /dev/zero", "is not a file"},
                   Case{"--script missing.txt", "cannot read 'missing.txt'"},
                   Case{"--script big.txt", "is larger than 1 MiB"}}) {
        SCOPED_TRACE(c.arguments);
        // The shell command makes big.txt before the player starts: 1100000 bytes, just over the
        // 1048576 of 1 MiB. Filled with '#', it would read as one long comment, so only its size
        // can be the reason to refuse it.
        PlayerRun run = runPlayer("script-file", std::string("--headless --settings settings ") + c.arguments, "",
                                  "head -c 1100000 /dev/zero | tr '\\0' '#' > big.txt &&");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.log.find(c.said), std::string::npos) << run.log;
    }
    // The byte order mark again, this time through a real file and a whole run.
    PlayerRun marked = runScript(
        "\xEF\xBB\xBF"
        "at 0.5 dump state.json\nat 0.6 quit\n",
        "marked");
    EXPECT_EQ(marked.status, 0) << marked.log;
    EXPECT_TRUE(marked.dump.is_object());
}

TEST(ScriptedRun, ActivityOptionOpensTheActivityAsFromThePicker) {
    PlayerRun run = runPlayer("script-activity", "--headless --settings settings --activity 1 --script play.txt",
                              "at 2 dump state.json\nat 2.1 quit\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.dump["scene"], "view1");
    EXPECT_EQ(run.dump["globals"]["WhichPhaseSelect"], 1);
    EXPECT_EQ(run.dump["analytics"][0], "Tobbolo : view1");
    // Checked first, as the lines below index the first entry.
    ASSERT_FALSE(run.dump["activities"].empty());
    EXPECT_EQ(run.dump["activities"][0]["number"], 1);
    EXPECT_EQ(run.dump["activities"][0]["class"], "view1");
}

TEST(ScriptedRun, UnknownActivityIsAClearErrorWithStatusTwo) {
    // A number too high, one too low, a word, and no value at all, with the value given both after
    // a space and after "=".
    for (const char* option : {"--activity 99", "--activity=0", "--activity x", "--activity"}) {
        SCOPED_TRACE(option);
        PlayerRun run = runPlayer("script-bad-activity", std::string("--headless --script play.txt ") + option,
                                  "at 1 dump state.json\nat 1.1 quit\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.log.find("activity"), std::string::npos) << run.log;
        // No dump, although the script asks for one at 1: the run ended before the script got that
        // far.
        EXPECT_TRUE(run.dump.is_null());
    }
}
