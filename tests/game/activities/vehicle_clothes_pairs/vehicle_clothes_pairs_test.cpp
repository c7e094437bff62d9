// SPDX-License-Identifier: GPL-3.0-or-later
// Activities 3 and 4 through the harness: the boards of both questions,
// wrong and right pairs tapped as a child taps them (also while the cards
// still pop up), and the whole game to its completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/vehicle_clothes_pairs/VehicleClothesPairs.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/menus/LevelScreen.h"
#include "game/toolkit/MascotPair.h"
#include "game/toolkit/Motion.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
const std::vector<std::string> Praise = {
    "AWESOME.mp3",      "BRAVO .mp3",     "COOL.mp3",      "EXCELLENT .mp3",      "FANTASTIC .mp3", "GREAT .mp3",
    "INTELLIGENT .mp3", "MARVELOUS .mp3", "SO CLEVER.mp3", "SO NICE.mp3",         "SUPERB .mp3",    "TERRIFIC.mp3",
    "VERY GOOD .mp3",   "WELL DONE .mp3", "WONDERFUL.mp3", "YOU ARE ROCKING .mp3"};
const std::vector<std::string> Wrong = {"A AW.mp3", "AW NO.mp3", "AWW.mp3",      "INCORRECT .mp3",
                                        "NO.mp3",   "OOPS.mp3",  "TRY AGAIN.mp3"};
const std::set<std::string> BoyReactions = {
    "Down_cross_left", "Down_cross_left_talk", "Down_cross_right", "Left_side", "Happy", "say_yes"};
const std::string GoOn = "tap on the button to move ahead.mp3";
constexpr double Frame1 = 1.0 / 60;
// The last card has popped up 2.675 s in; the question holds the voice from
// 1.2 s for 3 s.
constexpr double EntryEnd = 2.7, QuestionEnd = 4.2 + Frame1;

struct InCards : InActivity {
    VehicleClothesPairs* v = nullptr;
    explicit InCards(int number, uint64_t seed = 1) : InActivity(number, seed) { v = h.layer<VehicleClothesPairs>(); }

    engine::Sprite* card(int c) const { return v->card(c); }
    void tapCard(int c) { tapNode(h, card(c)); }
    void until(double t) { h.advance(t - h.time()); }
    // Every card up and the voice free, with a fresh sound log.
    void pastTheQuestion() {
        until(QuestionEnd);
        h.clearAudioLog();
    }
    bool wobbling(int c) const { return card(c)->getActionByTag(WobbleTag) != nullptr; }
    bool atRest(int c) const {
        return card(c)->getScaleX() == POSX() * 0.8f && card(c)->getScaleY() == POSY() * 0.8f &&
               card(c)->getNumberOfRunningActions() == 0 && card(c)->getRotation() == 0;
    }
    int unmatched() const {
        for (int c = 0; c < VehicleClothesPairs::CardCount; ++c)
            if (!v->isMatched(c)) return c;
        return -1;
    }
    // Taps every pair left, each once the last match's lock is over (at
    // most eight tries, so a card that cannot be matched ends the loop).
    void matchAll() {
        for (int tries = 0, c = unmatched(); c >= 0 && tries < 8; ++tries, c = unmatched()) {
            h.advance(0.4 + Frame1);
            tapCard(c);
            tapCard(c ^ 1);
        }
    }
};

struct Question {
    int activity;
    const char* background;
    const char* evenCard;
    const char* oddCard;
    const char* text;
    const char* spoken;
};
const Question Questions[] = {
    {3, "Matching_BG_ipad.png", "Matching_Object-", "Matching_Object-", "Can you match the same vehicles?",
     "can you match the same vehicles.mp3"},
    {4, "Match_Clothes_BGG.png", "Pants_Object-", "TShirt_Object-", "You need to match the shirts with their bottoms!",
     "you need to match the shirts with thier bottoms.mp3"},
};

class matchingViewQuestion : public testing::TestWithParam<Question> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(BothQuestions, matchingViewQuestion, testing::ValuesIn(Questions),
                         [](const testing::TestParamInfo<Question>& info) {
                             return info.param.activity == 3 ? std::string("Vehicles") : std::string("Clothes");
                         });

TEST_P(matchingViewQuestion, ItsTileSetsTheQuestionAndDealsItsBoard) {
    const Question& q = GetParam();
    InCards s(q.activity);
    ASSERT_NE(s.v, nullptr);
    EXPECT_EQ(WhichQuestion, q.activity - 2);
    EXPECT_EQ(s.h.findByFile(q.background).size(), 1u);
    EXPECT_EQ(s.h.findByFile("Matching_Board.png").size(), 1u);

    std::set<int> kinds, places;
    for (int k = 0; k < 8; ++k) {
        const int kind = s.v->kindOfPair(k);
        kinds.insert(kind);
        EXPECT_EQ(s.card(2 * k)->getFile(), q.evenCard + std::to_string(kind) + ".png");
        EXPECT_EQ(s.card(2 * k + 1)->getFile(), q.oddCard + std::to_string(kind) + ".png");
        for (int c : {2 * k, 2 * k + 1}) {
            EXPECT_EQ(s.card(c)->getTag(), VehicleClothesPairs::FirstPairTag + k);
            EXPECT_EQ(s.card(c)->getPosition(), VehicleClothesPairs::Place(s.v->placeOf(c)));
            places.insert(s.v->placeOf(c));
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(places.size(), 16u);
    // Folded on one axis until they pop up: the vehicles' even cards
    // and the shirts flat, the others thin.
    const bool evenFlat = q.activity == 3;
    EXPECT_EQ(s.card(2)->getScaleY() == 0, evenFlat);
    EXPECT_EQ(s.card(2)->getScaleX() == 0, !evenFlat);
    EXPECT_EQ(s.card(3)->getScaleX() == 0, evenFlat);
    EXPECT_EQ(s.card(3)->getScaleY() == 0, !evenFlat);

    engine::Label* question = s.v->question();
    EXPECT_EQ(question->getString(), q.text);
    EXPECT_EQ(question->getFontSize(), 40);
    s.h.advance(0.2 + Frame1);
    EXPECT_EQ(question->getPosition(), DesignPosition(512, 710));
    s.until(1.2 - Frame1);
    EXPECT_EQ(s.h.countEffect(q.spoken), 0u);
    s.until(1.2 + Frame1);
    EXPECT_EQ(s.h.countEffect(q.spoken), 1u);
    s.until(EntryEnd);
    EXPECT_EQ(s.h.countEffect("object pop Up.mp3"), 16u);
    for (int c = 0; c < 16; ++c) EXPECT_TRUE(s.atRest(c)) << "card " << c;
}

// The question runs across the top of the squeezed layer: its letters
// stay clear of the home button in the corner.
TEST_P(matchingViewQuestion, TheQuestionClearsTheHomeButton) {
    InCards s(GetParam().activity);
    s.h.advance(0.2 + Frame1);
    const engine::Rect home = windowBox(*s.v->panel()->HomeButton);
    const engine::Rect question = windowBox(*s.v->question());
    EXPECT_GT(question.minX(), home.maxX());
    EXPECT_LT(question.maxX(), harness::Harness::windowSize().width);
}

TEST(VehicleClothesPairs, PlacesAreNumberedColumnByColumn) {
    EXPECT_EQ(VehicleClothesPairs::Place(0), DesignPosition(262, 320));
    EXPECT_EQ(VehicleClothesPairs::Place(3), DesignPosition(262, 190));
    EXPECT_EQ(VehicleClothesPairs::Place(4), DesignPosition(433, 320));
    EXPECT_EQ(VehicleClothesPairs::Place(15), DesignPosition(767, 190));
}

TEST_P(matchingViewQuestion, AWrongPairStopsTheWobbleShakesAndSaysSo) {
    InCards s(GetParam().activity);
    s.pastTheQuestion();
    s.tapCard(4);
    EXPECT_EQ(s.v->firstCard(), 4);
    EXPECT_TRUE(s.wobbling(4));
    s.h.advance(0.2);
    EXPECT_NEAR(s.card(4)->getRotation(), 10, 0.5);
    s.tapCard(4);  // wobbling: not idle, so nothing
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);

    s.tapCard(9);
    EXPECT_EQ(s.v->firstCard(), -1);
    for (int c : {4, 9}) {
        EXPECT_FALSE(s.wobbling(c));
        EXPECT_EQ(s.card(c)->getRotation(), 0);
    }
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 2u);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    s.h.frame();
    EXPECT_LT(s.v->getPositionX(), -2);
    s.h.advance(0.4);
    EXPECT_EQ(s.v->getPosition(), Vec2(0, 0));

    // Again at once: the voice is held for 2 s, so no second vocal.
    s.tapCard(4);
    s.tapCard(9);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    EXPECT_EQ(s.v->pairsFound(), 0);
}

TEST_P(matchingViewQuestion, AWrongPairWhileTheCardsPopUpFreezesNone) {
    InCards s(GetParam().activity);
    // Pairs 0 and 1 are up; cards 6 to 15 have not all appeared.
    s.until(1.3);
    ASSERT_NE(s.card(15)->getActionByTag(PopInTag), nullptr);
    s.tapCard(0);
    s.tapCard(2);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 0u);  // the question holds the voice
    EXPECT_EQ(s.v->firstCard(), -1);
    s.until(EntryEnd);
    for (int c = 0; c < 16; ++c) EXPECT_TRUE(s.atRest(c)) << "card " << c;
    // Every card can still be matched, and the game ends.
    s.matchAll();
    EXPECT_EQ(s.v->pairsFound(), 8);
    s.h.advance(0.3 + Frame1);
    EXPECT_TRUE(s.v->isFinished());
}

TEST_P(matchingViewQuestion, ARightPairShrinksAwayWithBurstsPraiseAndTheMascotsReaction) {
    InCards s(GetParam().activity);
    s.pastTheQuestion();
    s.tapCard(7);
    s.tapCard(6);
    EXPECT_EQ(s.v->pairsFound(), 1);
    EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 2u);
    for (engine::Node* burst : s.h.findByFile("Tool_Completion_Particle.plist"))
        EXPECT_TRUE(static_cast<engine::ParticleSystem*>(burst)->isActive());
    EXPECT_EQ(s.h.findByFile("Tool_Completion_Particle.plist")[0]->getPosition(), s.card(6)->getPosition());
    // The boy reacts: his reaction waits behind what he plays.
    engine::TrackEntry* entry = s.v->mascots()->boy()->getCurrent(MascotPair::Track);
    while (entry->getNext()) entry = entry->getNext();
    EXPECT_TRUE(BoyReactions.count(entry->getAnimationName())) << entry->getAnimationName();

    // During the 0.4 s after a match no card can be taken.
    s.h.advance(0.2);
    s.tapCard(0);
    EXPECT_EQ(s.v->firstCard(), -1);
    s.h.advance(0.2 + Frame1);
    for (int c : {6, 7}) {
        EXPECT_EQ(s.card(c)->getScaleX(), 0);
        EXPECT_EQ(s.card(c)->getScaleY(), 0);
    }
    // A tap where a card is gone does nothing.
    const size_t sounds = s.h.effects().size();
    s.tapCard(6);
    EXPECT_EQ(s.v->firstCard(), -1);
    EXPECT_EQ(s.h.effects().size(), sounds);
}

TEST(VehicleClothesPairs, ACardWhoseTwinStillPopsUpMatchesAtOnce) {
    InCards s(3);
    s.until(0.7);  // card 0 is up, card 1 pops up until 0.925 s
    ASSERT_TRUE(s.atRest(0));
    ASSERT_NE(s.card(1)->getActionByTag(PopInTag), nullptr);
    s.tapCard(0);
    EXPECT_EQ(s.v->pairsFound(), 1);
    s.until(EntryEnd);
    EXPECT_EQ(s.card(1)->getScaleX(), 0);  // it shrank away and stays away
    EXPECT_EQ(s.card(1)->getScaleY(), 0);
}

TEST_P(matchingViewQuestion, TheLastPairEndsTheGameWithTheJumpBurstAndCall) {
    const Question& q = GetParam();
    InCards s(q.activity);
    s.until(QuestionEnd);
    const std::string folder = "matchingView_" + std::to_string(q.activity);
    const Frame board(folder, "1_board.png");
    const engine::Rect pairBox = windowBox(*s.card(0));
    std::vector<engine::Rect> cards;
    for (int c = 0; c < VehicleClothesPairs::CardCount; ++c) cards.push_back(windowBox(*s.card(c)));
    const engine::Rect boy = windowBox(*s.v->mascots()->boy());
    s.tapCard(0);
    s.tapCard(1);
    s.h.advance(0.3);
    {
        const Frame shrinking(folder, "2_pair_shrinking.png");
        EXPECT_GT(shrinking.changedFrom(board, pairBox), 0.2);
    }
    s.matchAll();
    ASSERT_EQ(s.v->pairsFound(), 8);
    EXPECT_FALSE(s.v->isFinished());
    s.h.advance(0.3 - Frame1);
    EXPECT_FALSE(s.v->isFinished());
    s.h.advance(2 * Frame1);
    EXPECT_TRUE(s.v->isFinished());
    EXPECT_EQ(s.v->mascots()->girl()->getCurrent(MascotPair::Track)->getAnimationName(), "jump");
    EXPECT_EQ(s.h.countEffect("jump cheer.mp3"), 1u);
    EXPECT_NE(s.v->panel()->HomeButton->getActionByTag(5556), nullptr);
    s.h.advance(0.1 + Frame1);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    s.h.advance(0.5);
    {
        const Frame done(folder, "3_completed.png");
        // Every card has gone: the board shows where each lay, light green
        // under the falling pieces; the boy jumps, arms up.
        const auto boardGreen = [&](int x, int y) {
            const engine::Color4B c = done.at(x, y);
            return c.g > 180 && c.g > c.r && c.g > c.b;
        };
        for (const engine::Rect& box : cards) {
            EXPECT_GT(done.changedFrom(board, box), 0.3);
            EXPECT_GT(done.share(box, boardGreen), 0.6);
        }
        EXPECT_GT(done.changedFrom(board, boy), 0.05);
    }
    s.h.advance(5.0 - 0.6 - 3 * Frame1);
    EXPECT_EQ(s.h.countEffect(GoOn), 0u);
    s.h.advance(2 * Frame1);
    EXPECT_EQ(s.h.countEffect(GoOn), 1u);

    // Finished: taps change nothing.
    const size_t taps = s.h.countEffect("Tap button.mp3");
    s.tapCard(0);
    s.h.tap(DesignPosition(512, 384));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), taps);
    EXPECT_EQ(s.v->firstCard(), -1);
}

TEST(VehicleClothesPairs, NothingTheMascotsRingFollowsTheChildOut) {
    InCards s(3);
    s.pastTheQuestion();
    tapNode(s.h, s.v->panel()->HomeButton);
    // Under the home button's freeze the mascots still live until the
    // scene goes; a bell rung now would loop on in the picker.
    s.v->mascots()->BoyOneTimeUseEXP(4);
    ASSERT_TRUE(s.waitUntil([&] { return s.h.layer<LevelScreen>() != nullptr; }, 1.0));
    EXPECT_EQ(s.h.countEffect("bell.mp3"), 1u);
    for (const auto& e : s.h.effects())
        if (e.loop) {
            EXPECT_GE(e.stop, 0.0) << e.file << " loops on";
        }
}

TEST_P(matchingViewQuestion, RandomPlayStrandsNoCard) {
    const Question& q = GetParam();
    InCards s(q.activity, 11);
    std::mt19937 child(uint32_t(q.activity));
    std::string stranded;
    PlayLikeAChild(s.h, child, 600, [&] {
        if (s.h.time() < EntryEnd) return true;
        for (int c = 0; c < 16 && stranded.empty(); ++c) {
            if (s.v->isMatched(c)) continue;
            const bool picked = s.v->firstCard() == c && s.wobbling(c);
            if (!picked && !s.atRest(c)) stranded = "card " + std::to_string(c) + " at " + std::to_string(s.h.time());
        }
        return stranded.empty();
    });
    EXPECT_EQ(stranded, "");
    EXPECT_GT(s.v->pairsFound(), 0);
    EXPECT_EQ(s.v->isFinished(), s.v->pairsFound() == 8);
}
