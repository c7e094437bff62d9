// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 5 through the harness: wrong and right presses, the hint, the
// twelve pictures in their order and the end state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/activities/missing_shape/MissingShape.h"
#include "game/app/Globals.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

namespace {
// The spaces before ".mp3" here and in the lists below belong to the names: effects are counted by
// exact file name.
const std::string Instruction = "you need to find the missing shapes .mp3";
const std::vector<std::string> Praise = {"phase3_good .mp3", "phase3_nice .mp3", "phase3_you're clever .mp3",
                                         "phase3_you're intelligent .mp3"};
// The tests only count how many of these played in total, so whichever vocal is drawn, one wrong
// press adds exactly one.
const std::vector<std::string> Wrong = {
    "phase3_a aa not that 1 .mp3", "phase3_a aw.mp3",       "phase3_incorrect .mp3",    "phase3_no no no.mp3",
    "phase3_no not this 1 .mp3",   "phase3_once more .mp3", "phase3_that's wrong .mp3", "phase3_try again .mp3",
    "phase3_wrong .mp3",           "phase3_try again_1.mp3"};

// The twelve pictures in play order, with the button that completes each.
struct Expected {
    // Compared with the file of the layer's picture().
    const char* picture;
    // File of the right button's normal image. Rounds share buttons (shape1 completes five
    // pictures), so it does not identify a round.
    const char* right;
};
// The index is the layer's round() and also the value of phase3_find_shape_level while that round
// waits for its answer, so the order of the rows matters.
const Expected Rounds[12] = {
    {"phase3_clock.png", "phase3_button_shape1.png"}, {"phase3_car.png", "phase3_button_shape1.png"},
    {"phase3_plane.png", "phase3_button_shape9.png"}, {"phase3_drum.png", "phase3_button_shape1.png"},
    {"phase3_truck.png", "phase3_button_shape9.png"}, {"phase3_fish.png", "phase3_button_shape11.png"},
    {"phase3_train.png", "phase3_button_shape7.png"}, {"phase3_heart.png", "phase3_button_shape2.png"},
    {"phase3_bus.png", "phase3_button_shape8.png"},   {"phase3_flower.png", "phase3_button_shape1.png"},
    {"phase3_bee.png", "phase3_button_shape1.png"},   {"phase3_box.png", "phase3_button_shape7.png"},
};

struct InShapes : InActivity {
    InShapes() : InActivity(5) {}
    // Looked up afresh on each call, because every new round brings a new layer; a pointer kept
    // from an earlier round is good only for comparing.
    MissingShape* p() const { return h.layer<MissingShape>(); }
    // Waits for the round's picture and buttons.
    void waitForButtons() {
        // The checks run left to right, so a layer or menu not yet there is never asked for its
        // button. A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(waitUntil([this] { return p() && p()->answerMenu() && p()->button(0); }, 5));
    }
    // With wanted true, returns the button showing `file`; with false, the first of the three
    // showing something else, which is a wrong answer. Returns nullptr when none fits. Call it
    // after waitForButtons(), since it uses all three buttons unchecked.
    engine::MenuItemImage* buttonShowing(const std::string& file, bool wanted) const {
        for (int i = 0; i < 3; ++i)
            if ((p()->button(i)->getNormalImage()->getFile() == file) == wanted) return p()->button(i);
        return nullptr;
    }
    void press(engine::MenuItemImage* button) { tapNode(h, button); }
};
}  // namespace

TEST(FindTheShape, AWrongThenARightPress) {
    InShapes s;
    EXPECT_EQ(phase3_find_shape_level, 0);
    s.waitForButtons();
    EXPECT_EQ(s.p()->picture()->getFile(), "phase3_clock.png");
    EXPECT_EQ(s.p()->outline()->getFile(), "phase3_shape1.png");
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);

    s.h.clearAudioLog();
    s.press(s.buttonShowing(Rounds[0].right, false));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    // The tap sounds at once, but the vocal must start between 0.45 s and 0.55 s after the press,
    // so it is checked on both sides.
    s.h.advance(0.45);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 0u);
    s.h.advance(0.1);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    EXPECT_EQ(phase3_find_shape_level, 0);
    EXPECT_FALSE(s.p()->answered());

    s.press(s.buttonShowing(Rounds[0].right, true));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 2u);
    // The level rises at the press itself, while this round's layer is still showing.
    EXPECT_EQ(phase3_find_shape_level, 1);
    EXPECT_TRUE(s.p()->answered());
    s.h.advance(0.55);
    EXPECT_EQ(CountPlayed(s.h, Praise), 1u);
    s.h.advance(1.0);
    EXPECT_FLOAT_EQ(s.p()->outline()->getScaleX(), 0.0f);  // shrunk away in 1.5 s
    // Wrong buttons stay dead once the round is answered, even later.
    s.press(s.buttonShowing(Rounds[0].right, false));
    // Longer than the half second a wrong vocal takes to start. The log was not cleared, so the
    // count of 1 is still the first press.
    s.h.advance(0.6);
    EXPECT_EQ(CountPlayed(s.h, Wrong), 1u);
    s.h.advance(0.5 + 0.55);  // the round ends at 2.0 s, its burst 0.5 s later
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);
    MissingShape* first = s.p();
    s.h.advance(2.0);
    ASSERT_NE(s.p(), first);
    EXPECT_EQ(s.p()->round(), 1);
}

TEST(FindTheShape, AFastDoublePressAdvancesOneRoundOnly) {
    InShapes s;
    s.waitForButtons();
    // The same button is pressed three times, the last 1.6 s on, before the round ends at 2.0 s.
    // The level must read 1, not 2 or 3.
    engine::MenuItemImage* right = s.buttonShowing(Rounds[0].right, true);
    s.press(right);
    s.press(right);
    s.h.advance(1.6);  // past the moment the menus once came back
    s.press(right);
    EXPECT_EQ(phase3_find_shape_level, 1);
    s.h.advance(2.5 + 1.0);
    s.waitForButtons();
    EXPECT_EQ(s.p()->round(), 1);
    EXPECT_EQ(s.p()->picture()->getFile(), "phase3_car.png");
}

TEST(FindTheShape, TheHintRepeatsTheInstructionAndWaitsTwoSeconds) {
    InShapes s;
    // Set after the fixture has opened the activity, so it is the scene shown next that finds the
    // flag false and must set it.
    phs3_sound_played = false;  // as in the first play of the process
    showScene(s.h, MissingShape::scene());
    EXPECT_TRUE(phs3_sound_played);
    s.h.advance(1.0);
    s.h.clearAudioLog();
    tapNode(s.h, s.p()->hintButton());  // blocked for the first 2 s of a play
    EXPECT_EQ(s.h.countEffect(Instruction), 0u);
    s.h.advance(1.1);
    tapNode(s.h, s.p()->hintButton());
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    // An accepted press starts a new two-second wait, and a refused one does not prolong it: the
    // last press comes 1.0 + 1.1 = 2.1 s after the accepted one but only 1.1 s after the refused
    // one.
    s.h.advance(1.0);
    tapNode(s.h, s.p()->hintButton());
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);
    s.h.advance(1.1);
    tapNode(s.h, s.p()->hintButton());
    EXPECT_EQ(s.h.countEffect(Instruction), 2u);
}

TEST(FindTheShape, TwelvePicturesInOrderThenTheSceneStays) {
    InShapes s;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        s.waitForButtons();
        ASSERT_EQ(s.p()->round(), round);
        EXPECT_EQ(s.p()->picture()->getFile(), Rounds[round].picture);
        engine::MenuItemImage* right = s.buttonShowing(Rounds[round].right, true);
        ASSERT_NE(right, nullptr);
        s.press(right);
        ASSERT_EQ(phase3_find_shape_level, round + 1);
        // Carries the play into the next round's scene. It is skipped after the twelfth press so
        // that the end can be timed from that press.
        if (round < 11) s.h.advance(4.05);
    }
    EXPECT_EQ(s.h.countEffect(Instruction), 1u);  // once per play, not every round
    MissingShape* last = s.p();
    s.h.clearAudioLog();
    s.h.advance(2.25);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);  // the large burst
    EXPECT_NE(last->panel()->HomeButton->getActionByTag(5556), nullptr);
    s.h.advance(10);
    // Ten seconds is well beyond the 4.05 s that brought on each earlier round.
    EXPECT_EQ(s.p(), last);  // no thirteenth scene
    EXPECT_EQ(phase3_find_shape_level, 12);
    EXPECT_FLOAT_EQ(last->outline()->getScaleX(), 0.0f);
    EXPECT_EQ(last->picture()->getFile(), "phase3_box.png");
}

TEST(FindTheShape, AScenePastTheLastRoundShowsOnlyTheDecoration) {
    InShapes s;
    // One past the last index of Rounds, 11, and set before the scene is made.
    phase3_find_shape_level = 12;
    showScene(s.h, MissingShape::scene());
    s.h.advance(3);
    EXPECT_EQ(s.p()->picture(), nullptr);
    EXPECT_EQ(s.p()->answerMenu(), nullptr);
    int plates = 0;
    // Each comparison adds 1 or 0, so this counts the plate images still shown without a picture
    // or an answer menu.
    for (engine::MenuItemImage* item : s.h.findAll<engine::MenuItemImage>())
        plates += item->getNormalImage()->getFile() == "phase3_button.png";
    EXPECT_EQ(plates, 3);
}

TEST(FindTheShape, FramesOfARoundAndOfTheEnd) {
    InShapes s;
    s.waitForButtons();
    s.h.advance(0.8);
    const Frame round("phase3_find_the_shape_frames", "round0.png");
    // Measured before the right press, because the outline then shrinks to nothing and its box
    // could no longer mark the area to compare.
    const engine::Rect outline = windowBox(*s.p()->outline());
    s.press(s.buttonShowing(Rounds[0].right, true));
    // Past the 1.5 s shrinking but before the round ends at 2.0 s, so the same picture is still
    // up.
    s.h.advance(1.6);
    const Frame whole("phase3_find_the_shape_frames", "round0_answered.png");
    // The cut-out's rim is gone: the picture is whole.
    EXPECT_GT(whole.changedFrom(round, outline), 0.05);
    // Opens the twelfth round directly, without playing the eleven before it.
    phase3_find_shape_level = 11;
    showScene(s.h, MissingShape::scene());
    s.waitForButtons();
    s.h.advance(0.8);
    const Frame last("phase3_find_the_shape_frames", "round11.png");
    const engine::Rect lastOutline = windowBox(*s.p()->outline());
    s.press(s.buttonShowing(Rounds[11].right, true));
    s.h.advance(3.0);
    const Frame end("phase3_find_the_shape_frames", "end.png");
    // The last picture stands whole under the celebration: its cut-out is
    // filled with the shape, not left as it was nor gone dark.
    EXPECT_GT(end.changedFrom(last, lastOutline), 0.05);
    // Change alone would also pass if the area had turned black, so the dark share is bounded too.
    EXPECT_LT(end.dark(lastOutline), 0.2);
}
