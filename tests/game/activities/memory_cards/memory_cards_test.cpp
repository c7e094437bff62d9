// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 12 through the harness: the shuffled wall, right and wrong pairs,
// picks that only the picking finger arms, and the whole wall to the
// completion.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/activities/memory_cards/MemoryCards.h"
#include "game/app/Globals.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

using engine::Vec2;

namespace {
const std::string Praise[] = {"wonderful.mp3", "great job.mp3", "wow.mp3", "faster.mp3"};
const std::string Wrong[] = {"concentrate on the game.mp3", "no this is wrong.mp3", "o ho thats wrong.mp3"};
constexpr double CheckDelay = 0.5 + 2.0 / 60;

struct InMemory : InActivity {
    MemoryCards* m = nullptr;

    explicit InMemory(bool hard, uint64_t seed = 1) : InActivity(12, seed) {
        m = h.layer<MemoryCards>();
        h.tap(harness::Harness::centreOf(hard ? *m->difficultyBox()->hardBox() : *m->difficultyBox()->easyBox()));
    }
    int pairs() const { return m->cardCount() / 2; }
    int twin(int n) const { return n <= pairs() ? n + pairs() : n - pairs(); }
    // A card in play that does not pair with n.
    int stranger(int n) const {
        for (int c = 1; c <= m->cardCount(); ++c)
            if (c != n && c != twin(n) && m->object(c)->getOpacity() == 255) return c;
        return 0;
    }
    Vec2 at(int n) const { return harness::Harness::centreOf(*m->flag(n)); }
    void tap(int n) { h.tap(at(n)); }
    bool open(int n) const { return m->flag(n)->getFile().find("_2.png") != std::string::npos; }
    bool matched(int n) const { return m->object(n)->getOpacity() == 254 && m->flag(n)->getOpacity() == 254; }
    // Every effect of `files` started so far was also stopped.
    bool allStopped(const std::vector<std::string>& files) const {
        for (const auto& effect : h.effects())
            for (const std::string& file : files)
                if (effect.file == file && effect.stop < 0) return false;
        return true;
    }
    std::vector<int> layout() const {
        std::vector<int> out;
        for (int k = 0; k < m->cardCount(); ++k) out.push_back(m->cardAt(k));
        return out;
    }
};

class MemoryBoth : public testing::TestWithParam<bool> {};
}  // namespace

TEST_P(MemoryBoth, TheWallIsShuffledAndEveryCardLiesCoveredOnItsBrick) {
    InMemory s(GetParam());
    const int n = GetParam() ? 18 : 12;
    ASSERT_EQ(s.m->cardCount(), n);
    EXPECT_EQ(Difficulty_User, GetParam() ? 1 : 0);
    EXPECT_EQ(s.h.countEffect("lets play a memory game.mp3"), 1u);
    EXPECT_EQ(s.h.findByFile("MatchMission_wall-bricks.png").size(), size_t(n));
    std::vector<bool> seen(size_t(n) + 1, false);
    for (int k = 0; k < n; ++k) {
        const int card = s.m->cardAt(k);
        ASSERT_GE(card, 1);
        ASSERT_LE(card, n);
        EXPECT_FALSE(seen[size_t(card)]) << card;
        seen[size_t(card)] = true;
        EXPECT_EQ(s.m->object(card)->getPosition(), s.m->brick(k)->getPosition());
        EXPECT_EQ(s.m->flag(card)->getPosition(), s.m->brick(k)->getPosition());
        EXPECT_FALSE(s.open(card));
    }
    for (int c = 1; c <= n / 2; ++c) EXPECT_EQ(s.m->object(c)->getFile(), s.m->object(c + n / 2)->getFile());
}

TEST_P(MemoryBoth, TwoSeedsShuffleTwoWalls) {
    std::vector<int> first;
    {
        InMemory s(GetParam(), 1);
        first = s.layout();
    }
    InMemory s(GetParam(), 2);
    EXPECT_NE(s.layout(), first);
}

TEST_P(MemoryBoth, ARightPairStaysOpenItsBricksGoAndOnePraisePlays) {
    InMemory s(GetParam());
    s.h.advance(5.1);
    s.h.clearAudioLog();
    const int a = s.m->cardAt(0), b = s.twin(a);
    s.tap(a);
    EXPECT_EQ(s.m->firstPick(), a);
    EXPECT_TRUE(s.open(a));
    EXPECT_EQ(s.h.countEffect("open.mp3"), 1u);
    s.tap(b);
    EXPECT_EQ(s.m->secondPick(), b);
    EXPECT_TRUE(s.open(b));
    s.h.advance(0.4);
    EXPECT_FALSE(s.matched(a));
    s.h.advance(0.1 + 2.0 / 60);
    EXPECT_TRUE(s.matched(a));
    EXPECT_TRUE(s.matched(b));
    EXPECT_TRUE(s.open(a));
    EXPECT_TRUE(s.open(b));
    EXPECT_FALSE(s.m->object(a)->isVisible());
    EXPECT_FALSE(s.m->brick(0)->isVisible());
    int hidden = 0;
    for (int k = 0; k < s.m->cardCount(); ++k) hidden += !s.m->brick(k)->isVisible();
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);
    // A wrong vocal drawn for a lower pair number is silenced by the praise.
    EXPECT_TRUE(s.allStopped({std::begin(Wrong), std::end(Wrong)}));
    auto bursts = s.h.findByFile("Jigsaw_Put_Piece.plist");
    ASSERT_EQ(bursts.size(), 2u);
    const Vec2 burstA = s.m->object(a)->getPosition(), burstB = s.m->object(b)->getPosition();
    EXPECT_TRUE((bursts[0]->getPosition() == burstA && bursts[1]->getPosition() == burstB) ||
                (bursts[0]->getPosition() == burstB && bursts[1]->getPosition() == burstA));
    EXPECT_EQ(s.m->firstPick(), 0);
    Frame("memory_cards", std::string(GetParam() ? "hard" : "easy") + "_one_pair_open.png");

    // A matched card neither picks nor sounds.
    s.h.clearAudioLog();
    s.tap(a);
    EXPECT_EQ(s.m->firstPick(), 0);
    EXPECT_TRUE(s.h.effectFiles().empty());
}

TEST_P(MemoryBoth, AWrongPairCoversAgainWithAWrongVocal) {
    InMemory s(GetParam());
    s.h.advance(5.1);
    const int a = s.m->cardAt(1), c = s.stranger(a);
    s.tap(a);
    s.tap(c);
    s.h.clearAudioLog();
    engine::setRandomSource([] { return 1u; });  // "no this is wrong.mp3" at the first draw
    s.h.advance(CheckDelay);
    engine::seedRandom(3);
    EXPECT_FALSE(s.open(a));
    EXPECT_FALSE(s.open(c));
    EXPECT_FALSE(s.matched(a));
    EXPECT_EQ(s.h.countEffect("close.mp3"), 1u);  // one for the whole wall
    EXPECT_EQ(s.h.countEffect("no this is wrong.mp3"), 1u);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    EXPECT_EQ(CountPlayed(s.h, Praise), 0u);
    EXPECT_EQ(s.m->firstPick(), 0);
    EXPECT_EQ(s.m->secondPick(), 0);

    // When every draw comes out silent, nothing is said.
    s.h.advance(2.1);
    s.tap(a);
    s.tap(c);
    s.h.clearAudioLog();
    engine::setRandomSource([] { return 3u; });
    s.h.advance(CheckDelay);
    engine::seedRandom(4);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 0u);
    EXPECT_FALSE(s.open(a));
}

INSTANTIATE_TEST_SUITE_P(Difficulty, MemoryBoth, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hard" : "Easy"; });

TEST(MemoryCards, TheFirstCardTouchedAgainIsNoSecondPick) {
    InMemory s(false);
    const int a = s.m->cardAt(2);
    s.tap(a);
    s.tap(a);
    s.h.advance(1);
    EXPECT_EQ(s.m->firstPick(), a);
    EXPECT_EQ(s.m->secondPick(), 0);
    EXPECT_TRUE(s.open(a));
    // The pick is still armed: the twin makes the pair.
    s.tap(s.twin(a));
    s.h.advance(CheckDelay);
    EXPECT_TRUE(s.matched(a));
}

TEST(MemoryCards, TheFingerThatPickedArmsThePickWhereverItLifts) {
    InMemory s(false);
    const int a = s.m->cardAt(0);
    // Down on the card, slid off onto the mortar beside the wall, lifted.
    s.h.touchDown(s.at(a));
    s.h.frame();
    s.h.touchMove(Vec2(512, 60));
    s.h.touchUp(Vec2(512, 60));
    EXPECT_TRUE(s.m->pickArmed());
    s.tap(s.twin(a));
    s.h.advance(CheckDelay);
    EXPECT_TRUE(s.matched(a));
    EXPECT_TRUE(s.matched(s.twin(a)));
}

TEST(MemoryCards, TheSecondCardIsJudgedOnTheLiftOfItsOwnTouchWhereverItLifts) {
    for (bool twin : {true, false}) {
        SCOPED_TRACE(twin ? "its twin" : "a stranger");
        InMemory s(false);
        s.h.advance(5.1);
        const int a = s.m->cardAt(0), b = twin ? s.twin(a) : s.stranger(a);
        s.tap(a);
        // Down on the second card, slid off onto the mortar below the wall.
        s.h.touchDown(s.at(b));
        EXPECT_TRUE(s.open(b));
        s.h.frame();
        s.h.touchMove(Vec2(512, 60));
        s.h.touchUp(Vec2(512, 60));
        EXPECT_EQ(s.m->secondPick(), b);
        s.h.advance(CheckDelay);
        EXPECT_EQ(s.matched(a), twin);
        EXPECT_EQ(s.open(b), twin);
        EXPECT_EQ(s.m->firstPick(), 0);
    }
}

TEST(MemoryCards, ALiftOverACardThatTouchDidNotOpenPicksNothing) {
    InMemory s(false);
    s.h.advance(5.1);
    const int a = s.m->cardAt(0), b = s.twin(a);
    s.tap(a);
    s.h.touchDown(Vec2(512, 60));
    s.h.frame();
    s.h.touchMove(s.at(b));
    s.h.touchUp(s.at(b));
    s.h.advance(CheckDelay);
    EXPECT_EQ(s.m->secondPick(), 0);
    EXPECT_FALSE(s.open(b));
    EXPECT_FALSE(s.matched(a));
    EXPECT_EQ(s.m->firstPick(), a);
}

TEST(MemoryCards, ATouchHeldAcrossTheCheckArmsNothing) {
    InMemory s(false);
    s.h.advance(5.1);
    const int a = s.m->cardAt(0), c = s.stranger(a);
    s.tap(a);
    s.tap(c);
    const int held = s.stranger(c) == a ? s.m->cardAt(5) : s.stranger(c);
    s.h.touchDown(s.at(held));  // lands before the check ...
    s.h.advance(CheckDelay);
    s.h.touchUp(s.at(held));  // ... and lifts after it
    EXPECT_FALSE(s.m->pickArmed());
    EXPECT_EQ(s.m->firstPick(), 0);
    s.h.advance(2.1);
    s.h.clearAudioLog();
    // The next card is a first pick, not judged against itself.
    const int next = s.m->cardAt(3);
    s.tap(next);
    s.h.advance(CheckDelay);
    EXPECT_EQ(s.m->firstPick(), next);
    EXPECT_TRUE(s.open(next));
    EXPECT_EQ(CountPlayed(s.h, Wrong), 0u);
}

TEST_P(MemoryBoth, TheWholeWallEndsInTheWallChangeAndTheCompletion) {
    InMemory s(GetParam(), 9);
    for (int k = 1; k <= s.pairs(); ++k) {
        ASSERT_NE(s.h.layer<MemoryCards>(), nullptr);
        s.tap(k);
        s.tap(s.twin(k));
        s.h.advance(CheckDelay);
        // (The last pair's cards fade out with the wall at once.)
        ASSERT_FALSE(s.m->object(k)->isVisible()) << k;
        ASSERT_FALSE(s.m->object(s.twin(k))->isVisible()) << k;
        if (k < s.pairs()) {
            EXPECT_EQ(s.m->panel()->HomeButton->getActionByTag(5556), nullptr);
        }
    }
    EXPECT_NE(s.m->panel()->HomeButton->getActionByTag(5556), nullptr);
    s.h.clearAudioLog();
    s.h.advance(0.5 + 1.0 / 60);
    EXPECT_EQ(s.m->wall(0)->getOpacity(), 0);
    EXPECT_EQ(s.m->wall(1)->getOpacity(), 255);
    for (int n = 1; n <= s.m->cardCount(); ++n) EXPECT_EQ(s.m->flag(n)->getOpacity(), 0) << n;
    EXPECT_EQ(s.h.findByFile("LevelCompleted.plist").size(), 0u);
    s.h.advance(1.5);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    EXPECT_EQ(s.h.findByFile("LevelCompleted.plist").size(), 1u);
    Frame("memory_cards", std::string(GetParam() ? "hard" : "easy") + "_completion.png");
    // It stays: no reminders, no new wall.
    s.h.clearAudioLog();
    s.h.advance(60);
    EXPECT_TRUE(s.h.effectFiles().empty());
    EXPECT_NE(s.h.layer<MemoryCards>(), nullptr);
}

TEST_P(MemoryBoth, RandomPlayLeavesAWallThatStillPairs) {
    InMemory s(GetParam(), 41);
    std::mt19937 child(13);
    const size_t nodes = s.h.find([](const engine::Node&) { return true; }).size();
    // A card is never judged against itself.
    PlayLikeAChild(s.h, child, 60, [&] { return s.m->secondPick() == 0 || s.m->secondPick() != s.m->firstPick(); });
    s.h.advance(1);  // a pending check runs
    EXPECT_EQ(s.m->secondPick(), 0);
    const int first = s.m->firstPick();
    if (first != 0) {
        EXPECT_TRUE(s.open(first));
    }
    EXPECT_TRUE(!s.m->pickArmed() || first != 0);
    // A matched card is out of play for good (254, or faded out with the
    // wall); so is its twin, and its brick is gone.
    auto gone = [&](int n) { return s.m->object(n)->getOpacity() != 255; };
    int matched = 0;
    for (int n = 1; n <= s.m->cardCount(); ++n) {
        EXPECT_EQ(gone(n), gone(s.twin(n))) << n;
        matched += gone(n);
    }
    for (int k = 0; k < s.m->cardCount(); ++k) EXPECT_EQ(s.m->brick(k)->isVisible(), !gone(s.m->cardAt(k))) << k;
    // Nothing is made while playing but the completion's burst.
    EXPECT_LE(s.h.find([](const engine::Node&) { return true; }).size(), nodes + 1);
    if (matched == s.m->cardCount()) return;
    // Still answering: the next pair is found.
    int a = first;
    if (a == 0) {
        for (int n = 1; n <= s.m->cardCount() && a == 0; ++n)
            if (!gone(n)) a = n;
        s.tap(a);
    } else {
        s.h.tap(Vec2(512, 40));  // the picking finger may have lifted unheard; arms nothing else
    }
    s.h.advance(2.1);
    s.tap(s.twin(a));
    s.h.advance(CheckDelay);
    EXPECT_EQ(s.m->object(a)->getOpacity(), 254);
}
