// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 7 through the harness: tools dragged onto their rows' shadows,
// onto the wrong row, tapped, and all eight fitted to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/tools_to_characters/ToolsToCharacters.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/Host.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

using engine::Vec2;

namespace {
// Played 0.2 s after a tool is refused; the counts accept either of the two.
const std::vector<std::string> TryAgain = {"A AA THAT'S WRONG .mp3", "NO NO IT'S WRONG .mp3"};
// In the order of the game's vocal entries 3 to 11: the reward test ties the lowest draw to the
// first name and draw 8 to the last.
const std::vector<std::string> Rewards = {"BE CAREFUL .mp3",         "PERFECT WORK .mp3",  "SO SMART .mp3",
                                          "VERY CLEVER .mp3",        "VERY GOOD .mp3",     "VERY WELL DONE .mp3",
                                          "YES THAT'S PERFECT .mp3", "YES WELL DONE .mp3", "YOU ARE A GENIUS .mp3"};
// Kept apart from TryAgain because it answers a different mistake and comes at once, without the
// 0.2 s delay.
const std::string LookAtTheShadow = "LOOK AT THE SHADOW PROPERLY .mp3";
// Where a fitted tool ends up, far outside the visible layer. The tests compare it exactly, to
// tell fitted tools from those at home.
const Vec2 Parked(100000, 100000);

// toolFile(4) gives "level_9_main_object_4.png" and toolFile(4, true)
// "level_9_main_object_4wsh.png", the picture worn while the tool is held.
std::string toolFile(int n, bool held = false) {
    return "level_9_main_object_" + std::to_string(n) + (held ? "wsh.png" : ".png");
}

struct InLevel9 : InActivity {
    ToolsToCharacters* l = nullptr;
    Vec2 finger;  // in the layer's space

    explicit InLevel9(uint64_t seed = 1) : InActivity(7, seed) { l = h.layer<ToolsToCharacters>(); }

    Vec2 world(Vec2 p) const { return l->convertToWorldSpace(p); }
    // The tool rides 60 design units above the finger.
    static Vec2 lift() { return Vec2(0, 60 * POSY()); }
    bool listening() const { return l->touchListener()->isEnabled(); }

    // A point of tool n that no later tool covers (the later one would be
    // taken).
    Vec2 grip(int n) const {
        const engine::Rect box = l->tool(n)->getBoundingBox();
        // Tries up to 25 points, the centre first and the edges last, so the grip stays as near
        // the middle as the overlaps allow.
        for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
            for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                // In a box starting at x 100 and 80 wide, the fraction 0.3 gives x 124.
                const Vec2 p(box.minX() + fx * box.size.width, box.minY() + fy * box.size.height);
                // Only tools with a higher number matter, since they win a touch in an overlap.
                // Fitted ones have left the workshop and cover nothing.
                bool covered = false;
                for (int m = n + 1; m <= ToolsToCharacters::Tools; ++m)
                    covered = covered || (!l->isFitted(m) && l->tool(m)->getBoundingBox().containsPoint(p));
                if (!covered) return p;
            }
        // Marks the test as failed without stopping it; the corner returned below merely lets the
        // caller go on.
        ADD_FAILURE() << "tool " << n << " is covered everywhere";
        return box.origin;
    }
    // Remembers the finger's point, from which moveToolThrough and release carry on. One of them
    // without a pick-up first would use a stale point.
    void pickUp(int n) {
        finger = grip(n);
        h.touchDown(world(finger));
    }
    // Moves the finger, a frame a step, so that the tool's centre passes
    // through each point (layer space).
    void moveToolThrough(std::initializer_list<Vec2> points, int steps = 4) {
        for (Vec2 p : points) {
            // The points are for the tool, so the finger's goal lies one lift lower. If POSY()
            // were 1, a tool point of (230, 400) would put the finger at (230, 340).
            const Vec2 from = finger, to = p - lift();
            for (int i = 1; i <= steps; ++i) {
                // With a frame between moves the game can react at each quarter of the way, so a
                // fit or a refusal may come before the last step.
                h.frame();
                h.touchMove(world(from + (to - from) * (float(i) / float(steps))));
            }
            // Set to the exact goal, so the next leg starts there even if the game has already
            // taken the tool from the finger.
            finger = to;
        }
    }
    void release() { h.touchUp(world(finger)); }
    // Beside the row first, then onto its drop target: no other row is
    // crossed on the way.
    void carryOnto(int row) {
        // Read before moving, because a fitting on the way may change the row.
        const Vec2 target = l->dropTarget(row)->getPosition();
        moveToolThrough({Vec2(230, target.y), target});
    }
    // The fit or refusal normally falls during carryOnto, while the finger is still down; the
    // release only ends the touch.
    void dragOnto(int n, int row) {
        pickUp(n);
        carryOnto(row);
        release();
    }
    // Lets the locks and flights of the last move end.
    void settle() { h.advance(1.1); }

    // Gives the index of the row waiting for tool n, or -1. A row may report 0 when it asks for
    // nothing, which matches no tool, as tools count from 1.
    int rowNeeding(int n) const {
        for (int r = 0; r < ToolsToCharacters::Rows; ++r)
            if (l->requiredTool(r) == n) return r;
        return -1;
    }
    // The lowest-numbered tool that is neither fitted nor wanted at the moment, or 0 if there is
    // none. A later draw may still make it needed.
    int unneededTool() const {
        for (int n = 1; n <= ToolsToCharacters::Tools; ++n)
            if (!l->isFitted(n) && rowNeeding(n) < 0) return n;
        return 0;
    }
    // Repeats collapse in the set, so a size equal to the number of draws proves that no tool was
    // drawn twice.
    std::set<int> drawn() const {
        std::set<int> all;
        for (int i = 0; i < l->drawnCount(); ++i) all.insert(l->drawn(i));
        return all;
    }
};
}  // namespace

TEST(Level9, SetUpShowsFourRowsEachWithTheShadowOfADifferentTool) {
    InLevel9 s;
    const auto& screens = Host::instance().screens();
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Tobbolo : Level_9"), 1);

    std::set<int> needed;
    for (int r = 0; r < ToolsToCharacters::Rows; ++r) {
        const int n = s.l->requiredTool(r);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 12);
        needed.insert(n);
        EXPECT_EQ(s.l->shadow(r)->getFile(), "level_9_main_object_shadow_" + std::to_string(n) + ".png");
        EXPECT_TRUE(s.l->shadow(r)->isVisible());
        EXPECT_EQ(s.l->dropTarget(r)->getFile(), "level_9_panel_object_" + std::to_string(n) + ".png");
        // The drop target stays hidden, but its position is the goal the drags aim at, and it
        // coincides with the shadow.
        EXPECT_FALSE(s.l->dropTarget(r)->isVisible());
        EXPECT_EQ(s.l->shadow(r)->getPosition(), s.l->dropTarget(r)->getPosition());
        EXPECT_FALSE(s.l->tick(r)->isVisible());
        EXPECT_FALSE(s.l->star(r, 0)->isVisible());
        EXPECT_EQ(s.l->rowState(r), ToolsToCharacters::FirstTool);
    }
    EXPECT_EQ(needed.size(), 4u);
    // At the start only the four tools on show have been drawn; second tools are drawn later, as
    // rows advance.
    EXPECT_EQ(s.drawn(), needed);
    // The rows run top to bottom.
    for (int r = 1; r < ToolsToCharacters::Rows; ++r)
        EXPECT_LT(s.l->shadow(r)->getPositionY(), s.l->shadow(r - 1)->getPositionY());
    for (int n = 1; n <= ToolsToCharacters::Tools; ++n) {
        EXPECT_EQ(s.l->tool(n)->getPosition(), s.l->toolHome(n));
        EXPECT_EQ(s.l->tool(n)->getLocalZOrder(), 2);
    }

    // Checks at 0.45 s and 0.55 s bracket the start of the spoken instruction.
    s.h.advance(0.45);
    EXPECT_EQ(s.h.countEffect("KINDLY PLACE ALL THE TOOLS PROPERLY.mp3"), 0u);
    s.h.advance(0.1);
    EXPECT_EQ(s.h.countEffect("KINDLY PLACE ALL THE TOOLS PROPERLY.mp3"), 1u);
    s.h.advance(1.2);
    EXPECT_TRUE(s.l->hand()->isVisible());
    Frame("level9", "1_start.png");
}

TEST(Level9, ARightDropFitsTheToolAndTheRowsSecondToolWasNeverNeededBefore) {
    InLevel9 s;
    s.h.advance(3.5);  // past the instruction
    const int n = s.l->requiredTool(0);
    // A copy taken before the fitting, as the draw for the row's second tool adds to the list.
    const std::set<int> firstFour = s.drawn();
    s.h.clearAudioLog();

    s.pickUp(n);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_EQ(s.l->selectedTool(), n);
    EXPECT_FALSE(s.l->panel()->HomeButton->isVisible());
    // Stops beside the row, at its height but short of the target, so the held state can be
    // checked before the fit.
    s.moveToolThrough({Vec2(230, s.l->dropTarget(0)->getPositionY())});
    EXPECT_EQ(s.l->tool(n)->getFile(), toolFile(n, true));
    EXPECT_EQ(s.l->tool(n)->getLocalZOrder(), 200);
    const Frame midDrag("level9", "2_mid_drag.png");
    // The box has to be measured now, while the tool is still there; after the fit it is parked
    // far away.
    const engine::Rect held = windowBox(*s.l->tool(n));
    s.carryOnto(0);

    EXPECT_TRUE(s.l->isFitted(n));
    // The tool is let go by the game as soon as it fits, although the finger is still down.
    EXPECT_EQ(s.l->selectedTool(), 0);
    EXPECT_EQ(s.l->rowState(0), ToolsToCharacters::SecondTool);
    EXPECT_TRUE(s.l->panel()->HomeButton->isVisible());
    EXPECT_FALSE(s.listening());  // 0.5 s after a first fitting
    s.release();
    s.h.advance(0.55);
    EXPECT_TRUE(s.listening());
    EXPECT_TRUE(s.l->star(0, 0)->isVisible());
    EXPECT_FALSE(s.l->tick(0)->isVisible());
    EXPECT_EQ(s.l->tool(n)->getPosition(), Parked);
    // The old shadow is moved out of sight until the row's next one replaces it.
    EXPECT_EQ(s.l->shadow(0)->getPositionX(), 1000000);
    EXPECT_GE(s.l->vocalNumber(), 3);
    EXPECT_LE(s.l->vocalNumber(), 11);
    EXPECT_EQ(CountPlayed(s.h, Rewards), 1u);
    EXPECT_EQ(CountPlayed(s.h, TryAgain), 0u);
    EXPECT_EQ(s.h.countEffect("particle 1.mp3"), 1u);  // the small burst at the shadow
    EXPECT_EQ(s.l->character(0)->currentAnimationNames()[0], "Happy");

    s.h.advance(0.5);
    // The row names its second tool only some time after the fitting, so it is read here, about a
    // second later.
    const int second = s.l->requiredTool(0);
    EXPECT_EQ(firstFour.count(second), 0u) << "tool " << second << " was needed before";
    EXPECT_EQ(s.l->shadow(0)->getFile(), "level_9_main_object_shadow_" + std::to_string(second) + ".png");
    EXPECT_TRUE(s.l->shadow(0)->isVisible());
    EXPECT_FALSE(s.l->dropTarget(0)->isVisible());
    // Four draws at the start and one for this row's second tool.
    EXPECT_EQ(s.l->drawnCount(), 5);
    const Frame fitted("level9", "3_after_a_right_move.png");
    // The box where the tool was held in mid-drag must look different now that the tool is gone.
    EXPECT_GT(fitted.changedFrom(midDrag, held), 0.2) << "the tool left the workshop";
}

TEST(Level9, TheRewardIsDrawnFromEntriesThreeToEleven) {
    struct Case {
        uint32_t draw;
        const char* vocal;
    };
    // Nine rewards take the draw modulo 9: draw 0 gives the first, 8 the last, and 9 wraps round
    // to the first again.
    for (const Case c : {Case{0, "BE CAREFUL .mp3"}, Case{8, "YOU ARE A GENIUS .mp3"}, Case{9, "BE CAREFUL .mp3"}}) {
        InLevel9 s;
        s.h.advance(3.5);
        const int n = s.l->requiredTool(1);
        s.pickUp(n);
        // The tool is brought beside the row under ordinary draws, so the fixed source has only
        // the last move to cover.
        s.moveToolThrough({Vec2(230, s.l->dropTarget(1)->getPositionY())});
        s.h.clearAudioLog();
        // Every draw of the fitting frame gives c.draw.
        engine::setRandomSource([c] { return c.draw; });
        // One step means one frame and one move, which keeps the fixed draws to the moment of the
        // fitting.
        s.moveToolThrough({s.l->dropTarget(1)->getPosition()}, 1);
        // Puts a seeded generator back before the rest of the test and the next case run.
        engine::seedRandom(11);
        s.release();
        s.h.advance(0.55);
        EXPECT_EQ(s.h.countEffect(c.vocal), 1u) << "draw " << c.draw;
        EXPECT_EQ(CountPlayed(s.h, Rewards), 1u);
    }
}

TEST(Level9, AToolOnAnotherRowGoesHomeWithATryAgainVocalAndNothingIsCredited) {
    InLevel9 s;
    s.h.advance(3.5);
    // Row 2's tool on row 1: a try-again vocal 0.2 s later.
    const int n = s.l->requiredTool(1);
    s.h.clearAudioLog();
    s.pickUp(n);
    s.carryOnto(0);
    EXPECT_FALSE(s.l->isFitted(n));
    EXPECT_TRUE(s.l->panel()->HomeButton->isVisible());
    EXPECT_FALSE(s.listening());
    // The finger goes on moving: the tool no longer follows it.
    s.moveToolThrough({Vec2(400, 400)});
    s.release();
    // The vocal is still waiting for its delay here; the next advance brings it.
    EXPECT_EQ(CountPlayed(s.h, TryAgain), 0u);
    s.h.advance(0.2);
    EXPECT_EQ(CountPlayed(s.h, TryAgain), 1u);
    s.h.advance(0.35);
    EXPECT_EQ(s.l->tool(n)->getPosition(), s.l->toolHome(n));
    EXPECT_EQ(s.l->tool(n)->getLocalZOrder(), 2);
    EXPECT_EQ(s.l->selectedTool(), 0);
    s.h.advance(0.2);
    // The plain picture is checked later than the position and the order, as the held one may last
    // a little beyond the flight.
    EXPECT_EQ(s.l->tool(n)->getFile(), toolFile(n));
    for (int r = 0; r < ToolsToCharacters::Rows; ++r) EXPECT_EQ(s.l->rowState(r), ToolsToCharacters::FirstTool);
    EXPECT_EQ(s.l->requiredTool(1), n);
    EXPECT_EQ(CountPlayed(s.h, Rewards), 0u);
    EXPECT_EQ(s.h.countEffect(LookAtTheShadow), 0u);

    // Row 1's tool on row 3: "look at the shadow" at once.
    s.settle();
    // The first row's tool goes to index 2, the third row, which brings the other vocal.
    const int first = s.l->requiredTool(0);
    s.pickUp(first);
    s.carryOnto(2);
    EXPECT_EQ(s.h.countEffect(LookAtTheShadow), 1u);
    EXPECT_FALSE(s.l->isFitted(first));
    s.release();
    s.settle();
    EXPECT_EQ(s.l->tool(first)->getPosition(), s.l->toolHome(first));
    // Still the one from the first mistake; this one added no try-again vocal.
    EXPECT_EQ(CountPlayed(s.h, TryAgain), 1u);
}

TEST(Level9, AStraightDragOfEachToolOntoItsOwnShadowFits) {
    // The rows' silhouettes differ in size, and a straight way to one row
    // may pass close by another's.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        InLevel9 s(seed);
        s.h.advance(3.5);
        // Four rows with two tools each make eight placements.
        for (int placed = 0; placed < 8; ++placed) {
            int row = 0;
            while (row < ToolsToCharacters::Rows &&
                   (s.l->rowState(row) == ToolsToCharacters::Done || s.l->requiredTool(row) == 0))
                ++row;
            ASSERT_LT(row, ToolsToCharacters::Rows);
            const int n = s.l->requiredTool(row);
            // Cleared for each placement, so a vocal counted below belongs to this drag alone.
            s.h.clearAudioLog();
            s.pickUp(n);
            // One straight leg from the grip to the target, without the detour of carryOnto, in 12
            // small steps, so that passing close to another row is noticed.
            s.moveToolThrough({s.l->dropTarget(row)->getPosition()}, 12);
            EXPECT_TRUE(s.l->isFitted(n)) << "tool " << n << " onto row " << row + 1;
            EXPECT_EQ(CountPlayed(s.h, TryAgain) + s.h.countEffect(LookAtTheShadow), 0u);
            s.release();
            s.settle();
            // A refused tool is dragged again the other way round.
            if (!s.l->isFitted(n)) {
                s.dragOnto(n, row);
                s.settle();
            }
            // Stops here if the retry failed too, since the next placements depend on this one.
            ASSERT_TRUE(s.l->isFitted(n));
        }
    }
}

TEST(Level9, AToolNoRowNeedsIsNeverCreditedAndGoesHomeSilently) {
    InLevel9 s;
    s.h.advance(3.5);
    const int u = s.unneededTool();
    ASSERT_NE(u, 0);
    s.h.clearAudioLog();
    s.pickUp(u);
    s.carryOnto(0);
    EXPECT_FALSE(s.l->isFitted(u));
    // No row reacts to the tool, so it stays in the hand and flies home only after the release.
    EXPECT_EQ(s.l->selectedTool(), u);
    s.release();
    s.settle();
    EXPECT_EQ(s.l->tool(u)->getPosition(), s.l->toolHome(u));
    EXPECT_EQ(s.l->rowState(0), ToolsToCharacters::FirstTool);
    // All the counts are unsigned, so a sum of zero means that each of them is zero.
    EXPECT_EQ(CountPlayed(s.h, Rewards) + CountPlayed(s.h, TryAgain) + s.h.countEffect(LookAtTheShadow), 0u);
}

TEST(Level9, AfterARowsSecondToolNoOtherToolIsCreditedToTheFinishedRow) {
    InLevel9 s;
    s.h.advance(3.5);
    s.dragOnto(s.l->requiredTool(0), 0);
    s.settle();
    // Read after settling; before that the row has not yet named its second tool.
    const int second = s.l->requiredTool(0);
    s.dragOnto(second, 0);
    EXPECT_EQ(s.l->rowState(0), ToolsToCharacters::Done);
    ASSERT_TRUE(s.listening());  // a second fitting holds no touches

    // While the fitted tool still flies onto the shadow: it cannot be taken
    // again, and another tool over the finished row is credited nothing.
    s.h.tap(s.world(s.l->tool(second)->getPosition()));
    EXPECT_EQ(s.l->selectedTool(), 0);
    const int other = s.l->requiredTool(1);
    s.pickUp(other);
    // Two steps a leg keep the drag short, so the finished row is crossed soon after its second
    // fitting.
    s.moveToolThrough({Vec2(230, s.l->shadow(0)->getPositionY()), s.l->shadow(0)->getPosition()}, 2);
    EXPECT_FALSE(s.l->isFitted(other));
    EXPECT_EQ(s.l->rowState(1), ToolsToCharacters::FirstTool);
    s.release();
    s.settle();
    EXPECT_EQ(s.l->tool(other)->getPosition(), s.l->toolHome(other));
    EXPECT_EQ(s.l->tool(second)->getPosition(), Parked);
    // The tool's own row still waits for it, so the pass over the finished row has cost nothing.
    EXPECT_EQ(s.l->requiredTool(1), other);
}

TEST(Level9, ATapWithoutAMoveSendsTheToolHomeAndLocksTouchesForASecond) {
    InLevel9 s;
    s.h.advance(3.5);
    const int n = s.l->requiredTool(2);
    // The schedule must be running beforehand, or finding it stopped after the pick-up would prove
    // nothing.
    ASSERT_TRUE(s.l->isScheduled("Random_Expression_santa"));
    s.pickUp(n);
    s.h.frame();
    EXPECT_FALSE(s.l->isScheduled("Random_Expression_santa"));
    s.release();
    EXPECT_FALSE(s.listening());
    EXPECT_EQ(s.l->centreCharacter()->currentAnimationNames()[0], "idle");
    s.h.advance(0.52);
    EXPECT_EQ(s.l->tool(n)->getPosition(), s.l->toolHome(n));
    EXPECT_EQ(s.l->selectedTool(), 0);
    EXPECT_EQ(s.l->tool(n)->getLocalZOrder(), 2);
    // The tool has been home for a while, but at 0.92 s touches are still held; they return by
    // 1.02 s.
    s.h.advance(0.4);
    EXPECT_FALSE(s.listening());
    EXPECT_EQ(s.l->tool(n)->getFile(), toolFile(n));
    s.h.advance(0.1);
    EXPECT_TRUE(s.listening());
    // The centre character's expressions stay off until the next fitting.
    s.h.advance(3);
    EXPECT_FALSE(s.l->isScheduled("Random_Expression_santa"));
    s.dragOnto(n, 2);
    EXPECT_TRUE(s.l->isScheduled("Random_Expression_santa"));
}

TEST(Level9, WhereToolsOverlapTheLaterOneIsTaken) {
    InLevel9 s;
    s.h.advance(3.5);
    // Tools 1 and 4 overlap between their homes.
    const Vec2 both = (s.l->toolHome(1) + s.l->toolHome(4)) * 0.5f;
    // Makes sure that the midpoint really lies in both boxes; otherwise the touch would not test
    // the overlap.
    ASSERT_TRUE(s.l->tool(1)->getBoundingBox().containsPoint(both));
    ASSERT_TRUE(s.l->tool(4)->getBoundingBox().containsPoint(both));
    s.h.clearAudioLog();
    s.h.touchDown(s.world(both));
    s.h.advance(0.2);
    EXPECT_EQ(s.l->selectedTool(), 4);
    // One tap sound shows that a single tool answered, not both.
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_EQ(s.l->tool(4)->getFile(), toolFile(4, true));
    EXPECT_EQ(s.l->tool(1)->getFile(), toolFile(1));
    EXPECT_EQ(s.l->tool(1)->getLocalZOrder(), 2);
    s.h.touchUp(s.world(both));
}

TEST(Level9, EightFittedToolsCompleteTheActivityAndTouchesEnd) {
    InLevel9 s;
    s.h.advance(3.5);
    for (int placed = 0; placed < 8; ++placed) {
        int row = 0;
        while (s.l->rowState(row) == ToolsToCharacters::Done) ++row;
        ASSERT_LT(row, ToolsToCharacters::Rows);
        const int n = s.l->requiredTool(row);
        ASSERT_NE(n, 0);
        // Cleared before the last placement, so the closing vocal and the large burst are counted
        // without the sounds of the earlier fittings.
        if (placed == 7) s.h.clearAudioLog();
        s.dragOnto(n, row);
        ASSERT_TRUE(s.l->isFitted(n)) << "placement " << placed;
        s.settle();
    }
    EXPECT_EQ(s.drawn().size(), 8u);
    EXPECT_EQ(level_9_parti->getTag(), 500);
    EXPECT_EQ(s.h.countEffect("BRAVO YOU DID IT .mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);  // the large burst
    // An action with this tag on the home button shows that the button is being animated to invite
    // a press.
    EXPECT_NE(s.l->panel()->HomeButton->getActionByTag(ScaleEffectTag), nullptr);
    for (int r = 0; r < ToolsToCharacters::Rows; ++r) {
        EXPECT_EQ(s.l->rowState(r), ToolsToCharacters::Done);
        EXPECT_TRUE(s.l->tick(r)->isVisible());
        EXPECT_TRUE(s.l->star(r, 0)->isVisible());
        EXPECT_TRUE(s.l->star(r, 1)->isVisible());
    }
    s.h.advance(1.5);
    Frame("level9", "4_complete.png");

    // Long after the 10 s hold: the tools left in the workshop answer nothing.
    s.h.advance(10);
    s.h.clearAudioLog();
    const int left = s.unneededTool();
    ASSERT_NE(left, 0);
    // A full drag from a free grip onto a row, which would sound and move the tool if touches
    // still worked.
    s.h.drag(s.world(s.grip(left)), s.world(s.l->dropTarget(0)->getPosition()), 6);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 0u);
    EXPECT_EQ(s.l->tool(left)->getPosition(), s.l->toolHome(left));
}

TEST(Level9, RandomPlayStrandsNoToolAndCreditsOnlyRightFits) {
    InLevel9 s(77);
    // The child's moves have a generator of their own with a fixed seed, apart from the game's
    // draws, so a failure can be repeated.
    std::mt19937 child(7);
    PlayLikeAChild(s.h, child, 600, [] { return true; });
    // Random play may end with the finger down; lifting it lets a held tool start home before the
    // 1.5 s wait.
    s.h.touchUp(Vec2(512, 384));
    s.h.advance(1.5);
    int fitted = 0;
    for (int n = 1; n <= ToolsToCharacters::Tools; ++n) {
        engine::Sprite* t = s.l->tool(n);
        if (s.l->isFitted(n)) {
            ++fitted;
            EXPECT_EQ(t->getPosition(), Parked) << "tool " << n;
        } else {
            EXPECT_EQ(t->getPosition(), s.l->toolHome(n))
                << "tool " << n << " at " << t->getPositionX() << ", " << t->getPositionY();
            EXPECT_EQ(t->getFile(), toolFile(n)) << "tool " << n;
            EXPECT_EQ(t->getLocalZOrder(), 2) << "tool " << n;
        }
    }
    // A finished row is worth two tools and a row on its second tool one. One finished row, one on
    // its second tool and two untouched give 3, which must equal the number of tools fitted.
    int credited = 0;
    for (int r = 0; r < ToolsToCharacters::Rows; ++r)
        credited += s.l->rowState(r) == ToolsToCharacters::Done         ? 2
                    : s.l->rowState(r) == ToolsToCharacters::SecondTool ? 1
                                                                        : 0;
    EXPECT_EQ(fitted, credited);
    EXPECT_EQ(s.l->selectedTool(), 0);
}

TEST(Level9, EveryShadowFitsItsFrameAtOneSizeBelowItsWholeCharacter) {
    // Seeds enough to bring every tool into a row at least once.
    std::set<int> seen;
    // Ends as soon as each tool has been seen, and after 12 seeds at the latest.
    for (uint64_t seed = 1; seed <= 12 && seen.size() < ToolsToCharacters::Tools; ++seed) {
        InLevel9 s(seed);
        s.h.advance(0.5);
        // The first row's shadow is the measure for the others, which may differ from it by at
        // most 1 in width and height.
        const engine::Rect first = windowBox(*s.l->shadow(0));
        for (int r = 0; r < ToolsToCharacters::Rows; ++r) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " row " + std::to_string(r));
            seen.insert(s.l->requiredTool(r));
            const engine::Rect shadow = windowBox(*s.l->shadow(r));
            // The frame and the panel are reached as the parents of the tick and the character, so
            // the test depends on that nesting.
            const engine::Rect frame = windowBox(*s.l->tick(r)->getParent());
            const engine::Rect character = windowBox(*s.l->character(r));
            const engine::Rect panel = windowBox(*s.l->character(r)->getParent());
            EXPECT_NEAR(shadow.size.width, first.size.width, 1);
            EXPECT_NEAR(shadow.size.height, first.size.height, 1);
            EXPECT_GE(shadow.minX(), frame.minX());
            EXPECT_LE(shadow.maxX(), frame.maxX());
            EXPECT_GE(shadow.minY(), frame.minY());
            EXPECT_LE(shadow.maxY(), frame.maxY());
            // The character stands above the frame, under its panel's top.
            EXPECT_GE(character.minY(), frame.maxY() - 2);
            EXPECT_LE(character.maxY(), panel.maxY());
        }
    }
    // If the seeds ran out too early, some tools would go unchecked, and this makes that a
    // failure.
    EXPECT_EQ(seen.size(), size_t(ToolsToCharacters::Tools));
}
