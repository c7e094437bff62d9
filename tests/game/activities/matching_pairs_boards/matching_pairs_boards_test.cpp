// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 9 through the harness: wrong and right pairs, the gate after a
// wrong pair, a whole board to the next, and all six to the stored flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/activities/matching_pairs_boards/MatchingPairsBoards.h"
#include "game/app/Globals.h"
#include "game/menus/LevelScreen.h"
#include "game/shell/AppShell.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
const std::vector<std::string> Praise = {"amazing .mp3", "clever sharp memory .mp3", "intelligent .mp3",
                                         "wo you found out .mp3"};
const std::vector<std::string> Wrong = {"a aw .mp3",       "it's incorrect .mp3", "no no no .mp3",
                                        "not that 1 .mp3", "not this 1 .mp3",     "that's a wrong object.mp3"};
const std::string BoardDone = "o you found out great job .mp3";

struct InBoards : InActivity {
    InBoards() : InActivity(9) {}
    MatchingPairsBoards* f() const { return h.layer<MatchingPairsBoards>(); }
    // The board has grown in.
    void waitForBoard() {
        ASSERT_TRUE(waitUntil([this] { return f() && f()->boardLayer()->getScale() == 1.0f; }, 3));
    }
    void open(int box) { tapNode(h, f()->picture(box)); }
    // The wooden frame drawn at box i.
    engine::Node* frameOf(int i) const {
        for (engine::Node* frame : h.findByFile("FindObj_Wood-Frame.png"))
            if (frame->getParent() == f()->boardLayer() && frame->getPosition() == f()->picture(i)->getPosition())
                return frame;
        ADD_FAILURE() << "no frame at box " << i;
        return f()->picture(i);
    }
    int openCount() const {
        int n = 0;
        for (int i = 0; i < f()->boxCount(); ++i) n += f()->isOpen(i);
        return n;
    }
    // The small bursts now showing, by where they burst.
    std::vector<engine::Vec2> sparkles() const {
        std::vector<engine::Vec2> at;
        for (engine::Node* burst : h.findByFile("ToolCompleted.plist")) at.push_back(burst->getPosition());
        return at;
    }
    // Opens each pair of the board, waiting between pairs (a praise is due
    // 1.5 s after a pair; a sooner pair puts it off).
    void playBoard(double pause = 0.6) {
        waitForBoard();
        const int pairs = f()->pairCount();
        for (int i = 0; i < pairs; ++i) {
            open(i);
            open(i + pairs);
            h.advance(pause);
        }
    }
    std::string counterText() const {
        for (engine::Label* label : h.findAll<engine::Label>())
            if (label->getString().find("/6") != std::string::npos) return label->getString();
        return "";
    }
};
}  // namespace

TEST(FindTheObjects, AWrongPairClosesAfterTwoSecondsAndTheBoxesRestForThree) {
    InBoards s;
    s.waitForBoard();
    EXPECT_EQ(s.counterText(), "1/6");
    ASSERT_EQ(s.f()->boxCount(), 8);
    s.h.clearAudioLog();
    s.open(0);
    s.open(1);  // pictures 1 and 2
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 2u);
    s.h.advance(0.7);
    EXPECT_TRUE(s.f()->picture(0)->isVisible());
    EXPECT_FALSE(s.f()->lid(0)->isVisible());
    EXPECT_FALSE(s.f()->isOpen(0));  // already closing
    s.h.advance(0.85);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    s.h.advance(1.0);  // closed: the flip back ended at 2.5 s
    EXPECT_FALSE(s.f()->picture(0)->isVisible());
    EXPECT_TRUE(s.f()->lid(1)->isVisible());
    s.open(2);  // still resting
    EXPECT_FALSE(s.f()->isOpen(2));
    s.h.advance(0.55);
    s.open(2);
    EXPECT_TRUE(s.f()->isOpen(2));
}

TEST(FindTheObjects, ARightPairStaysOpenWithASparkleAndAPraise) {
    InBoards s;
    s.waitForBoard();
    s.h.clearAudioLog();
    s.open(2);
    s.open(2);  // an open box ignores taps
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    s.open(2 + 4);
    s.h.advance(0.55);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 2u);
    s.h.advance(1.0);
    EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    EXPECT_EQ(s.f()->matchedPairs(), 1);
    s.h.advance(3);
    EXPECT_TRUE(s.f()->picture(2)->isVisible());
    EXPECT_TRUE(s.f()->picture(6)->isVisible());
    // The next attempt may start at once.
    s.open(0);
    EXPECT_TRUE(s.f()->isOpen(0));
}

TEST(FindTheObjects, ABoxAnswersWhereItIsDrawnAndATapOpensAtMostOne) {
    InBoards s;
    for (int board = 1; board <= 6; ++board) {
        SCOPED_TRACE(board);
        fnd_obj_level = board;
        showScene(s.h, MatchingPairsBoards::scene());
        s.waitForBoard();
        engine::Node* layer = s.f()->boardLayer();
        const auto onScreen = [&](Vec2 p) { return layer->convertToWorldSpace(p); };
        // Just inside the right edge of box 0: it opens, and no other.
        const engine::Rect frame = s.frameOf(0)->getBoundingBox();
        s.h.tap(onScreen(Vec2(frame.maxX() - 4, frame.midY())));
        EXPECT_TRUE(s.f()->isOpen(0));
        EXPECT_EQ(s.openCount(), 1);
        // Just left of another box, where no box is drawn: nothing opens.
        const engine::Rect other = s.frameOf(1)->getBoundingBox();
        const Vec2 gap(other.minX() - 6, other.midY());
        for (int i = 0; i < s.f()->boxCount(); ++i) ASSERT_FALSE(s.frameOf(i)->getBoundingBox().containsPoint(gap));
        s.h.tap(onScreen(gap));
        EXPECT_EQ(s.openCount(), 1);
    }
}

TEST(FindTheObjects, QuickPairsEachGetTheirSparkleOnTheirBoxesAndNoneGoesUnpraised) {
    InBoards s;
    s.waitForBoard();
    s.h.clearAudioLog();
    // Two pairs a tenth of a second apart, then one more a second later.
    std::vector<double> found;
    for (int pair : {0, 1, 2}) {
        s.open(pair);
        s.open(pair + 4);
        found.push_back(s.h.time());
        s.h.advance(pair == 0 ? 0.1 : 1.0);
    }
    EXPECT_EQ(s.f()->matchedPairs(), 3);
    s.h.advance(2);
    std::vector<double> praised;
    for (const engine::EffectRecord& e : s.h.effects())
        if (std::find(Praise.begin(), Praise.end(), e.file) != Praise.end()) praised.push_back(e.start);
    for (double t : found)
        EXPECT_TRUE(std::any_of(praised.begin(), praised.end(), [t](double p) { return p > t && p <= t + 1.6; }))
            << "the pair found at " << t << " went unpraised";
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 6u);
}

TEST(FindTheObjects, ASparkleLandsOnItsPairNotOnABoxOpenedAfterIt) {
    InBoards s;
    s.waitForBoard();
    s.open(0);
    s.open(4);
    s.h.advance(0.3);
    s.open(1);  // the next attempt begins before the sparkle
    s.h.advance(0.35);
    std::vector<Vec2> expected = {s.f()->picture(0)->getPosition(), s.f()->picture(4)->getPosition()};
    std::vector<Vec2> shown = s.sparkles();
    const auto byX = [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    std::sort(expected.begin(), expected.end(), byX);
    std::sort(shown.begin(), shown.end(), byX);
    EXPECT_EQ(shown, expected);
}

TEST(FindTheObjects, AWholeBoardLeadsToTheNextOne) {
    InBoards s;
    MatchingPairsBoards* first = s.f();
    s.h.clearAudioLog();
    s.playBoard(1.6);
    EXPECT_EQ(fnd_obj_level, 2);
    s.h.advance(1.0);
    EXPECT_EQ(s.h.countEffect(BoardDone), 1u);
    EXPECT_EQ(CountPlayed(s.h, Praise), 3u);  // the last pair gets the board's vocal instead
    EXPECT_EQ(s.h.findByFile("Blast.plist").size(), 1u);
    s.h.advance(2.5);
    ASSERT_NE(s.f(), first);
    EXPECT_EQ(s.f()->board(), 2);
    EXPECT_EQ(s.f()->boxCount(), 10);
    s.waitForBoard();
    EXPECT_EQ(s.counterText(), "2/6");
    EXPECT_FLOAT_EQ(s.f()->lid(0)->getScaleX(), 0.9f);
}

TEST(FindTheObjects, SixBoardsStoreTheFinishedPlayEvenIfTheChildLeavesAtOnce) {
    InBoards s;
    for (int board = 1; board <= 6; ++board) {
        SCOPED_TRACE(board);
        ASSERT_EQ(s.f()->board(), board);
        EXPECT_EQ(s.f()->boxCount(), 2 * (board + 3));
        s.playBoard();
        if (board < 6) s.h.advance(5.0);
    }
    // Stored with the last pair: home at once cannot lose it.
    EXPECT_TRUE(engine::Settings::instance().getBool("level7_view"));
    tapNode(s.h, s.f()->panel()->HomeButton);
    s.h.advance(0.5);
    EXPECT_NE(s.h.layer<LevelScreen>(), nullptr);
    s.h.relaunch(std::make_unique<AppShell>());
    EXPECT_TRUE(engine::Settings::instance().getBool("level7_view"));
}

TEST(FindTheObjects, AfterTheSixthBoardTheSceneStaysAndHomePulses) {
    InBoards s;
    fnd_obj_level = 6;
    showScene(s.h, MatchingPairsBoards::scene());
    s.playBoard();
    MatchingPairsBoards* last = s.f();
    s.h.advance(5.0);
    EXPECT_EQ(s.f(), last);
    EXPECT_NE(last->panel()->HomeButton->getActionByTag(5556), nullptr);
    s.h.advance(10);
    EXPECT_EQ(s.f(), last);
}

TEST(FindTheObjects, FramesOfTheFirstAndTheLastBoard) {
    InBoards s;
    s.waitForBoard();
    const Frame closed("Find_the_objects_frames", "board1.png");
    s.open(0);
    s.open(4);
    s.h.advance(1.0);
    const Frame pair("Find_the_objects_frames", "board1_pair.png");
    EXPECT_GT(pair.changedFrom(closed, windowBox(*s.f()->picture(0))), 0.2);
    fnd_obj_level = 6;
    showScene(s.h, MatchingPairsBoards::scene());
    s.waitForBoard();
    const Frame sixClosed("Find_the_objects_frames", "board6_closed.png");
    s.open(3);
    s.h.advance(1.0);
    const Frame six("Find_the_objects_frames", "board6.png");
    // Box 3 shows its picture; every other box is drawn as it was.
    EXPECT_GT(six.changedFrom(sixClosed, windowBox(*s.frameOf(3))), 0.2);
    for (int i = 0; i < s.f()->boxCount(); ++i) {
        if (i == 3) continue;
        EXPECT_LT(six.changedFrom(sixClosed, windowBox(*s.frameOf(i))), 0.05) << "box " << i;
    }
}
