// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 6 through the harness: wrong and right pairs in both orders, the
// quick double tap, the stages and the whole play of sixteen pairs.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/activities/words_to_shapes/WordsToShapes.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
const std::string Instruction = "match the words with their respective shapes.mp3";
// One clip out of each list is played per verdict, so the tests count over the whole list and
// expect a total of one. The file names must match the log letter for letter, including the space
// some have before the dot.
const std::vector<std::string> Right = {"fantastic .mp3", "nice.mp3", "great job .mp3"};
const std::vector<std::string> Wrong = {"no that's wrong1.mp3", "no no no .mp3", "try again1.mp3"};

// Starts activity 6 afresh for each test and keeps a borrowed pointer to its layer. The helpers
// use p without a null check, so the layer must be up once the constructor returns.
struct InWords : InActivity {
    WordsToShapes* p = nullptr;
    InWords() : InActivity(6) { p = h.layer<WordsToShapes>(); }
    // Each pair takes two buttons: with k pairs, shape j stands on button j and its word on button
    // k + j. In the first stage k is 2, so pair 1 owns buttons 1 and 3.
    int pairs() const { return p->buttonCount() / 2; }
    // The word that names shape j (the same tag).
    engine::Label* wordOf(int j) const { return p->word(j); }
    // Both taps come with no time between them, then 0.15 s passes so that the verdict has fallen
    // before the caller checks anything. The praise has not yet played by then.
    void matchPair(int j, bool wordFirst = false) {
        // The two branches have different pointer types, so one is cast to their common base and
        // the other converts to it.
        tapNode(h, wordFirst ? static_cast<engine::Node*>(wordOf(j)) : p->shape(j));
        tapNode(h, wordFirst ? static_cast<engine::Node*>(p->shape(j)) : wordOf(j));
        h.advance(0.15);
    }
    // A set drops duplicates, so a result with a single name proves that every button shows that
    // same image.
    std::set<std::string> buttonFiles() const {
        std::set<std::string> files;
        for (int i = 0; i < p->buttonCount(); ++i) files.insert(p->button(i)->getFile());
        return files;
    }
    // Plays the stage's pairs and waits for the next stage.
    void playStage() {
        // Read once before any tap, so a next stage with more buttons cannot lengthen the loop.
        const int k = pairs();
        for (int j = 0; j < k; ++j) matchPair(j);
        // Long enough for the next stage to be dealt: callers read its button count straight
        // afterwards.
        h.advance(1.2);
    }
};
}  // namespace

TEST(WordsToShapes, TheFirstStageHasTwoShapesAndTheirWords) {
    InWords s;
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);
    ASSERT_EQ(s.p->buttonCount(), 4);
    // The set needs an order for points, here by x and then by y. Two buttons on the same spot
    // would collapse into one entry and fail the size check below.
    std::set<Vec2, bool (*)(Vec2, Vec2)> places([](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    for (int i = 0; i < 4; ++i) places.insert(s.p->button(i)->getPosition());
    EXPECT_EQ(places.size(), 4u);
    // With four distinct places and four expected ones, each corner holds exactly one button,
    // whichever button was dealt there.
    for (Vec2 at : {Vec2(379, 480), Vec2(660, 480), Vec2(379, 290), Vec2(660, 290)}) EXPECT_EQ(places.count(at), 1u);
    // The first entry is a filler so that picture numbers starting at 1 index the list directly:
    // "phase7_obj2.png" has its digit at index 10 and gives "Heart". The lookup is unchecked, so
    // this stage may only use pictures 1 to 4.
    const std::vector<std::string> names = {"", "Circle", "Heart", "Hexagon", "Oval"};
    for (int j = 0; j < 2; ++j) {
        // Shape j stands on button j; its word names its picture.
        EXPECT_EQ(s.p->shape(j)->getPosition(), s.p->button(j)->getPosition());
        const std::string file = s.p->shape(j)->getFile();
        const int number = file[10] - '0';  // "phase7_objN.png"
        EXPECT_EQ(s.p->word(j)->getString(), names[number]) << file;
    }
}

TEST(WordsToShapes, AWrongPairShowsTheWrongImagesForHalfASecond) {
    InWords s;
    s.h.clearAudioLog();
    tapNode(s.h, s.p->shape(0));
    // The "right" image also marks a button that is merely picked, before anything has been
    // judged.
    EXPECT_EQ(s.p->button(0)->getFile(), "phase7_button_right.png");
    s.h.advance(1.0);  // one touch alone is never judged
    EXPECT_EQ(CountPlayed(s.h, Wrong), 0u);
    tapNode(s.h, s.p->word(1));
    s.h.advance(0.25);
    EXPECT_EQ(s.p->button(0)->getFile(), "phase7_button_wrong.png");
    EXPECT_EQ(s.p->button(3)->getFile(), "phase7_button_wrong.png");  // word 1 stands on button k + 1
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    // Now 0.65 s after the second tap, past the half second for which the wrong images stay.
    s.h.advance(0.4);
    EXPECT_EQ(s.buttonFiles(), (std::set<std::string>{"phase7_button.png"}));
    EXPECT_EQ(s.p->pairsMatched(), 0);
    EXPECT_TRUE(s.p->shape(0)->isVisible());
}

TEST(WordsToShapes, ARightPairVanishesInEitherOrder) {
    for (bool wordFirst : {false, true}) {
        SCOPED_TRACE(wordFirst ? "word first" : "shape first");
        InWords s;
        s.h.clearAudioLog();
        s.matchPair(1, wordFirst);
        EXPECT_EQ(s.p->pairsMatched(), 1);
        EXPECT_FALSE(s.p->shape(1)->isVisible());
        EXPECT_FALSE(s.p->word(1)->isVisible());
        EXPECT_FALSE(s.p->button(1)->isVisible());
        EXPECT_FALSE(s.p->button(3)->isVisible());
        EXPECT_TRUE(s.p->button(0)->isVisible());
        EXPECT_EQ(s.h.findByFile("pop.plist").size(), 1u);
        s.h.advance(0.1);  // the praise follows the verdict by 0.1 s
        EXPECT_EQ(CountPlayed(s.h, Right), 1u);
        EXPECT_EQ(s.h.countEffect("sparticle.mp3"), 1u);
        EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    }
}

TEST(WordsToShapes, AQuickDoubleTapIsJudgedAsAPair) {
    InWords s;
    tapNode(s.h, s.p->shape(0));
    s.h.frame();  // well within 0.1 s
    tapNode(s.h, s.p->word(0));
    s.h.advance(0.15);
    EXPECT_EQ(s.p->pairsMatched(), 1);
    // And the next attempt starts afresh.
    s.matchPair(1);
    EXPECT_EQ(s.p->pairsMatched(), 2);
}

TEST(WordsToShapes, ATouchWhileAPairIsJudgedWaitsItsTurn) {
    // After a right pair and after a wrong one.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        InWords s;
        tapNode(s.h, s.p->shape(0));
        tapNode(s.h, right ? s.p->word(0) : s.p->word(1));
        s.h.frame();
        tapNode(s.h, s.p->shape(1));  // before the verdict
        s.h.advance(0.15);
        EXPECT_EQ(s.p->pairsMatched(), right ? 1 : 0);
        // The waiting touch is the first of the next attempt.
        EXPECT_EQ(s.p->button(1)->getFile(), "phase7_button_right.png");
        // In the wrong case word 1 has just been misjudged and its wrong image is still due to
        // show, yet this tap must count and complete the pair with the waiting shape 1.
        tapNode(s.h, s.p->word(1));
        s.h.advance(0.15);
        EXPECT_EQ(s.p->pairsMatched(), right ? 2 : 1);
        EXPECT_FALSE(s.p->shape(1)->isVisible());
    }
}

TEST(WordsToShapes, TwoPairsTappedInOneBreathAreBothJudged) {
    InWords s;
    for (int j : {0, 1}) {
        tapNode(s.h, s.p->shape(j));
        tapNode(s.h, s.p->word(j));
    }
    // Four taps came with no time between them, so two verdicts have to follow one another; this
    // allows twice the 0.15 s used for a single pair.
    s.h.advance(0.3);
    EXPECT_EQ(s.p->pairsMatched(), 2);
}

TEST(WordsToShapes, StagesGrowAndTheWholePlayEndsWithThePrompt) {
    InWords s;
    // Buttons, not pairs: halved they give 2 + 3 + 3 + 4 + 4 = 16, the total checked at the end,
    // since pairsMatched runs on across stages.
    const std::vector<int> sizes = {4, 6, 6, 8, 8};
    for (size_t stage = 0; stage < sizes.size(); ++stage) {
        SCOPED_TRACE(stage + 1);
        ASSERT_EQ(s.p->buttonCount(), sizes[stage]);
        for (int j = 0; j < s.pairs(); ++j) {
            const std::string word = s.p->word(j)->getString();
            // Only these two words are checked for spelling: the capital form may appear in the
            // first four stages and the small form only in the fifth. Other words pass either way.
            const bool lower = word == "square" || word == "star";
            const bool upper = word == "Square" || word == "Star";
            if (stage == 4) {
                EXPECT_FALSE(upper) << word;
            } else {
                EXPECT_FALSE(lower) << word;
            }
        }
        // Cleared for each stage, so the count below covers only the instruction spoken as the
        // next stage arrives.
        s.h.clearAudioLog();
        s.playStage();
        if (stage < 4) {
            EXPECT_EQ(s.h.countEffect(Instruction), 1u);  // each new stage speaks it
        }
    }
    EXPECT_EQ(s.p->pairsMatched(), 16);
    EXPECT_FALSE(s.p->helpIcon()->isVisible());
    EXPECT_NE(s.p->panel()->HomeButton->getActionByTag(5556), nullptr);
    // The hidden help icon no longer answers, so nothing cuts the prompt.
    s.h.clearAudioLog();
    tapNode(s.h, s.p->helpIcon());
    s.h.advance(3.9);
    EXPECT_EQ(s.h.countEffect(Instruction), 0u);
    EXPECT_EQ(s.h.countEffect("tap on the button to move ahead.mp3"), 1u);
    for (const auto& effect : s.h.effects())
        if (effect.file == "tap on the button to move ahead.mp3") {
            // A negative stop time means the sound was never cut off.
            EXPECT_LT(effect.stop, 0);
        }
}

TEST(WordsToShapes, TheHelpIconReplaysTheInstructionOnceInFiveSeconds) {
    InWords s;
    s.h.clearAudioLog();
    tapNode(s.h, s.p->helpIcon());
    tapNode(s.h, s.p->helpIcon());
    s.h.advance(4.9);
    // At 4.9 s the icon is still held by the first tap; the tap at 5.1 s is answered. Ignored taps
    // do not restart the five seconds, or that last one would stay silent too.
    tapNode(s.h, s.p->helpIcon());
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);
    s.h.advance(0.2);
    tapNode(s.h, s.p->helpIcon());
    EXPECT_EQ(s.h.countEffect(Instruction), 2u);
}

TEST(WordsToShapes, FramesOfAStageAndOfTheEnd) {
    InWords s;
    s.h.advance(0.5);
    const Frame stage("phase13_alphatopic_frames", "stage1.png");
    tapNode(s.h, s.p->shape(0));
    tapNode(s.h, s.p->word(1));
    s.h.advance(0.2);
    const Frame wrong("phase13_alphatopic_frames", "stage1_wrong.png");
    EXPECT_GT(wrong.changedFrom(stage, windowBox(*s.p->button(0))), 0.1);
    // Lets the wrong images go back before the stage is played through.
    s.h.advance(0.5);
    for (int n = 0; n < 4; ++n) s.playStage();
    s.h.advance(1.0);  // the last stage has spun in
    const Frame last("phase13_alphatopic_frames", "stage5.png");
    // The boxes are measured while the last stage still stands, because its nodes are gone from
    // view when the end frame is taken.
    std::vector<engine::Rect> shapes, words;
    for (int j = 0; j < s.pairs(); ++j) {
        shapes.push_back(windowBox(*s.p->shape(j)));
        words.push_back(windowBox(*s.p->word(j)));
    }
    s.playStage();
    const Frame end("phase13_alphatopic_frames", "end.png");
    // Every shape and word of the last stage has gone: the board shows
    // where each stood, and no black letter is left.
    for (const engine::Rect& box : shapes) {
        EXPECT_GT(end.changedFrom(last, box), 0.3);
        EXPECT_LT(end.dark(box), 0.2);
    }
    for (const engine::Rect& box : words) {
        // Proves that the box really held dark lettering before, so the check on the end frame
        // cannot pass on an area that was blank all along.
        EXPECT_GT(last.dark(box), 0.05);
        EXPECT_LT(end.dark(box), 0.02);
    }
}
