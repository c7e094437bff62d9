// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 11 through the harness: pieces dragged from their thumbnails onto
// their shadows (still or wandering), wrong drops, whole rounds and the
// completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/activities/jigsaw_pieces/JigsawPieces.h"
#include "game/app/Globals.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

using engine::Vec2;

namespace {
const std::string Instruction = "match the object with the shadow.mp3";
const std::string Praise[] = {"wonderful.mp3", "great job.mp3", "wow.mp3", "faster.mp3"};
const std::string Reminders[] = {"lets continue.mp3", "waiting for you.mp3", "where are you.mp3"};
const std::string Completed[] = {"great job level completed.mp3", "wow level completed.mp3",
                                 "wow you completed the level.mp3"};
constexpr float Grip = 35;  // the piece's bottom edge below the finger

struct InJigsaw : InActivity {
    JigsawPieces* j = nullptr;

    explicit InJigsaw(uint64_t seed = 1) : InActivity(11, seed) { j = h.layer<JigsawPieces>(); }

    void choose(engine::Node* button) {
        h.tap(harness::Harness::centreOf(*button));
        ASSERT_FALSE(j->difficultyBox()->isShown());
    }
    void choose(bool hard) { choose(hard ? j->difficultyBox()->hardBox() : j->difficultyBox()->easyBox()); }

    // The pieces of the round not yet fitted.
    std::vector<int> inPlay() const {
        std::vector<int> out;
        for (int i = 0; i < JigsawPieces::PieceCount; ++i)
            if (j->isDealt(i) && !j->isPlaced(i)) out.push_back(i);
        return out;
    }
    int dealtCount() const {
        int n = 0;
        for (int i = 0; i < JigsawPieces::PieceCount; ++i) n += j->isDealt(i);
        return n;
    }
    // Every thumbnail of the round is shown and answers.
    bool ready() const {
        const std::vector<int> pieces = inPlay();
        return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [this](int i) {
            return j->thumbnailMenu(i)->isEnabled() && j->thumbnailMenu(i)->isVisible() &&
                   j->thumbnail(i)->getNumberOfRunningActions() == 0;
        });
    }
    void waitForRound() {
        ASSERT_TRUE(waitUntil([this] { return ready(); }, 6));
    }

    Vec2 world(Vec2 layerPoint) const { return j->convertToWorldSpace(layerPoint); }
    // The finger lands on piece i's thumbnail and moves, a frame a step,
    // until the piece's anchor would be at `at` (layer space).
    void dragTowards(int i, Vec2 at, int steps = 8) {
        const Vec2 from = harness::Harness::centreOf(*j->thumbnail(i));
        h.touchDown(from);
        const Vec2 to = world(at + Vec2(0, Grip));
        for (int k = 1; k <= steps; ++k) {
            h.frame();
            h.touchMove(from + (to - from) * (float(k) / float(steps)));
        }
        finger_ = to;
    }
    void lift() { h.touchUp(finger_); }
    void dropAt(int i, Vec2 at) {
        dragTowards(i, at);
        lift();
    }
    // Onto its own shadow where the shadow is now (it may be wandering).
    void fit(int i) {
        dragTowards(i, j->shadow(i)->getPosition());
        letGoOnShadow(i);
    }
    // The dragging finger goes to the shadow's current place and lifts.
    void letGoOnShadow(int i) {
        const Vec2 now = world(j->shadow(i)->getPosition() + Vec2(0, Grip));
        h.touchMove(now);
        h.touchUp(now);
    }
    void playRound() {
        waitForRound();
        for (int i : inPlay()) {
            ASSERT_TRUE(waitUntil([this] { return ready(); }, 3));
            fit(i);
        }
    }

private:
    Vec2 finger_;
};

class JigsawBoth : public testing::TestWithParam<bool> {};
}  // namespace

TEST(Jigsaw, TheBoxButtonsStartTheGameAndOnlyTheBoxesSpeakTheInstruction) {
    struct Case {
        int button;  // 0 easy, 1 hard, 2 close
        int difficulty;
        size_t instruction;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 1}, Case{2, 0, 0}}) {
        InJigsaw s;
        DifficultyBox* box = s.j->difficultyBox();
        EXPECT_EQ(s.dealtCount(), 0);
        s.choose(c.button == 0 ? box->easyBox() : c.button == 1 ? box->hardBox() : box->closeButton());
        EXPECT_EQ(Difficulty_User, c.difficulty);
        EXPECT_EQ(s.h.countEffect(Instruction), c.instruction);
        EXPECT_EQ(s.dealtCount(), 3);
        // Thumbnails answer once the third shadow has faded in, 3.5 s on.
        s.h.advance(3.4);
        EXPECT_FALSE(s.ready());
        s.h.advance(0.2);
        EXPECT_TRUE(s.ready());
        EXPECT_EQ(s.h.countEffect("object fly.mp3"), 3u);
        s.h.back();
        s.h.advance(1);
        EXPECT_NE(s.h.layer<JigsawPieces>(), nullptr);
    }
}

TEST_P(JigsawBoth, AWrongDropSendsThePieceBackToItsThumbnail) {
    InJigsaw s;
    s.choose(GetParam());
    s.waitForRound();
    const std::vector<int> pieces = s.inPlay();
    const int i = pieces[0], other = pieces[1];
    s.h.clearAudioLog();
    s.dropAt(i, s.j->dropMarker(other)->getPosition());
    EXPECT_FALSE(s.j->isPlaced(i));
    EXPECT_FALSE(s.j->isDragging());
    s.h.advance(0.5 + 2.0 / 60);
    EXPECT_FALSE(s.j->piece(i)->isVisible());
    EXPECT_EQ(s.j->piece(i)->getPosition(), s.j->thumbnailMenu(i)->getPosition());
    EXPECT_TRUE(s.j->thumbnailMenu(i)->isVisible());
    EXPECT_TRUE(s.ready());
    EXPECT_EQ(CountPlayed(s.h, {"object down.mp3", "object fix.mp3"}), 0u);
    // Just outside the marker's box is wrong too.
    const engine::Rect box = s.j->dropMarker(i)->getBoundingBox();
    s.dropAt(i, Vec2(box.maxX() + 3, box.midY()));
    EXPECT_FALSE(s.j->isPlaced(i));
}

TEST_P(JigsawBoth, ARightDropFitsOntoTheShadowWhereItIs) {
    InJigsaw s;
    const bool hard = GetParam();
    s.choose(hard);
    s.waitForRound();
    const int i = s.inPlay()[0];
    if (hard) {
        // Let the shadows wander off their slots first.
        const Vec2 dealtAt = s.j->shadow(i)->getPosition();
        s.h.advance(3);
        EXPECT_GT(s.j->shadow(i)->getPosition().distance(dealtAt), 1.0f);
        EXPECT_EQ(s.j->dropMarker(i)->getPosition(), s.j->shadow(i)->getPosition());
    }
    s.dragTowards(i, s.j->shadow(i)->getPosition() + Vec2(0, 150));
    EXPECT_FALSE(s.j->panel()->HomeButton->isVisible());
    Frame("jigsaw", std::string(hard ? "hard" : "easy") + "_mid_drag.png");
    s.h.clearAudioLog();
    s.letGoOnShadow(i);
    const Vec2 fittedAt = s.j->shadow(i)->getPosition();
    EXPECT_TRUE(s.j->isPlaced(i));
    EXPECT_TRUE(s.j->panel()->HomeButton->isVisible());
    EXPECT_EQ(s.h.countEffect("object down.mp3"), hard ? 0u : 1u);
    auto bursts = s.h.findByFile("Jigsaw_Put_Piece.plist");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_LT(bursts[0]->getPosition().distance(fittedAt), 40.0f);

    s.h.advance(0.8 + 2.0 / 60);
    EXPECT_LT(s.j->piece(i)->getPosition().distance(fittedAt), 1.0f);
    EXPECT_EQ(s.j->shadow(i)->getPosition(), fittedAt);  // a fitted shadow stops wandering
    EXPECT_FALSE(s.j->shadow(i)->isVisible());
    EXPECT_EQ(s.h.countEffect("object fix.mp3"), 1u);
    EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    s.h.advance(0.5);
    EXPECT_EQ(s.h.countEffect("object down.mp3"), 1u);
    Frame("jigsaw", std::string(hard ? "hard" : "easy") + "_after_fit.png");
    // The other pieces answer a second after the fit.
    EXPECT_TRUE(s.ready());
}

TEST_P(JigsawBoth, FourRoundsOfThreeEndInTheCompletion) {
    InJigsaw s(7);
    s.choose(GetParam());
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        s.playRound();
        EXPECT_EQ(s.j->piecesLeftInRound(), 0);
        if (round < 4) {
            s.h.advance(1.4);
            EXPECT_EQ(s.dealtCount(), 3 * round);
            s.h.advance(0.2);
            EXPECT_EQ(s.dealtCount(), 3 * round + 3);
        }
    }
    for (int i = 0; i < JigsawPieces::PieceCount; ++i) EXPECT_TRUE(s.j->isPlaced(i)) << i;
    s.h.clearAudioLog();
    s.h.advance(1.9);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 0u);
    s.h.advance(0.2);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    EXPECT_EQ(s.h.findByFile("LevelCompleted.plist").size(), 1u);
    EXPECT_NE(s.j->panel()->HomeButton->getActionByTag(5556), nullptr);
    EXPECT_EQ(s.h.countEffect("Jigsaw_2_level complete.mp3"), 0u);
    s.h.advance(1.0);
    EXPECT_EQ(s.h.countEffect("other button.wav"), 1u);
    EXPECT_EQ(s.h.countEffect("Jigsaw_2_level complete.mp3"), 1u);
    EXPECT_EQ(CountPlayed(s.h, Completed), 1u);
    Frame("jigsaw", std::string(GetParam() ? "hard" : "easy") + "_completion.png");
    // No fifth deal; the reminders go on 20 s apart.
    s.h.advance(20.1);
    EXPECT_EQ(CountPlayed(s.h, Reminders), 1u);
    EXPECT_EQ(s.inPlay().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, JigsawBoth, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hard" : "Easy"; });

TEST(Jigsaw, TheIdleReminderHoldsThePraiseForTwoSeconds) {
    InJigsaw s;
    s.choose(false);
    s.waitForRound();
    s.h.tap(Vec2(900, 100));  // a touch's end arms the reminder
    s.h.advance(19.9);
    EXPECT_EQ(CountPlayed(s.h, Reminders), 0u);
    s.h.advance(0.2);
    EXPECT_EQ(CountPlayed(s.h, Reminders), 1u);
    s.h.clearAudioLog();
    s.fit(s.inPlay()[0]);  // fits 0.8 s later, inside the reminder's hold
    s.h.advance(0.9);
    EXPECT_EQ(s.h.countEffect("object fix.mp3"), 1u);
    EXPECT_EQ(CountPlayed(s.h, Praise), 0u);
    s.h.advance(2);
    s.fit(s.inPlay()[0]);
    s.h.advance(0.9);
    EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    // A touch disarms the reminder until the next release.
    s.h.touchDown(Vec2(900, 100));
    s.h.advance(25);
    EXPECT_EQ(CountPlayed(s.h, Reminders), 0u);
    s.h.touchUp(Vec2(900, 100));
}

TEST(Jigsaw, ASecondFingerNeitherMovesNorDropsTheDraggedPiece) {
    InJigsaw s;
    s.choose(false);
    s.waitForRound();
    const int i = s.inPlay()[0];
    s.dragTowards(i, Vec2(500, 420));
    const Vec2 carried = s.j->piece(i)->getPosition();
    engine::EventDispatcher& input = *engine::Director::getInstance()->getEventDispatcher();
    const Vec2 onShadow = s.world(s.j->shadow(i)->getPosition() + Vec2(0, Grip));
    input.touchBegan(5, Vec2(900, 120));
    input.touchMoved(5, onShadow);
    EXPECT_EQ(s.j->piece(i)->getPosition(), carried);
    input.touchEnded(5, onShadow);
    EXPECT_TRUE(s.j->isDragging());
    EXPECT_FALSE(s.j->panel()->HomeButton->isVisible());
    // The dragging finger still fits it.
    s.h.touchMove(onShadow);
    s.h.touchUp(onShadow);
    EXPECT_TRUE(s.j->isPlaced(i));

    // A thumbnail taken by a second finger while the first rests on the
    // grass: the first one's lift sends the piece back, nothing is stranded.
    ASSERT_TRUE(s.waitUntil([&] { return s.ready(); }, 3));
    const int next = s.inPlay()[0];
    s.h.touchDown(Vec2(900, 120));
    input.touchBegan(5, harness::Harness::centreOf(*s.j->thumbnail(next)));
    EXPECT_TRUE(s.j->isDragging());
    input.touchEnded(5, harness::Harness::centreOf(*s.j->thumbnail(next)));
    s.h.touchUp(Vec2(900, 120));
    EXPECT_FALSE(s.j->isDragging());
    s.h.advance(0.6);
    EXPECT_TRUE(s.ready());
}

TEST_P(JigsawBoth, RandomPlayStrandsNoPieceAndTheGameGoesOn) {
    InJigsaw s(31);
    s.choose(GetParam());
    std::mt19937 child(11);
    size_t nodesEarly = 0;
    PlayLikeAChild(s.h, child, 90, [&] {
        // At most one piece is out of its place at a time.
        int out = 0;
        for (int i = 0; i < JigsawPieces::PieceCount; ++i)
            out += s.j->isDealt(i) && !s.j->isPlaced(i) && s.j->piece(i)->isVisible();
        if (nodesEarly == 0 && s.h.time() > 20) nodesEarly = s.h.find([](const engine::Node&) { return true; }).size();
        return out <= 1;
    });
    s.h.advance(4);  // a return home, a deal or the completion runs out
    EXPECT_FALSE(s.j->isDragging());
    const std::vector<int> left = s.inPlay();
    for (int i : left) {
        EXPECT_FALSE(s.j->piece(i)->isVisible()) << "piece " << i << " stranded";
        EXPECT_TRUE(s.j->thumbnailMenu(i)->isVisible()) << i;
    }
    if (!left.empty()) {
        EXPECT_TRUE(s.ready());
        s.fit(left[0]);
        EXPECT_TRUE(s.j->isPlaced(left[0]));
    }
    // The pieces are made once: a game's worth of play adds no nodes but
    // the completion's burst.
    EXPECT_LE(s.h.find([](const engine::Node&) { return true; }).size(), nodesEarly + 1);
}
