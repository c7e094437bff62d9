// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 7: tools to characters. Four characters stand in a column down
// the left edge, each beside the shadow of the tool it needs; twelve tools
// lie about a workshop with a shelf and a large centre character. The child
// drags the tool that fits a shadow onto it; each character needs two tools
// in turn, and when all four have both the activity celebrates and waits
// for the home button.
//
// The layer is split by concern: ToolsToCharacters.cpp builds the scene, deals the
// tools the rows need and plays the characters' expressions;
// Level_9_Touch.cpp picks up, drags, fits or sends back a tool and sees
// the activity through to its end.
#pragma once

#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/Drag.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class ParticleSetup;

// The running ToolsToCharacters's bursts. Its tag becomes 500 when the activity is
// complete, and touches are ignored from then on. Null when no ToolsToCharacters is
// alive.
extern ParticleSetup* level_9_parti;

class ToolsToCharacters : public ActivityLayer {
public:
    static constexpr int Tools = 12, Rows = 4;
    // A row's state: waiting for its first tool, for its second, done.
    static constexpr int FirstTool = 0, SecondTool = 2, Done = 3;

    static engine::Scene* scene();
    static ToolsToCharacters* create() { return engine::create<ToolsToCharacters>(); }
    bool init() override;
    ~ToolsToCharacters() override;

    // -- Input. Back does nothing in this activity.
    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event) override;

    // -- Set-up
    void set_charetr();
    void set_charcter_panel_objects();
    // A tool number 1..12 not drawn before in this scene.
    int getRandom();
    // Row 1..4 gets its second tool.
    void new_rendom_no_one() { giveRowTool(0); }
    void new_rendom_no_two() { giveRowTool(1); }
    void new_rendom_no_three() { giveRowTool(2); }
    void new_rendom_no_four() { giveRowTool(3); }

    // -- Expressions (every frame while unlocked) and their locks
    void Char1anim();
    void Random_Expression_santa();
    void exp1_finish() { rowExpressionLock_ = false; }
    void exp2_finish() { centreExpressionLock_ = false; }

    // -- Flow
    void check_continue_tool();
    // Plays the vocal-table entry of the current vocal number.
    void vocal_mathod();

    // -- What the scene shows, for tests. Tools are numbered 1..12, rows
    // 0..3 top to bottom.
    engine::Sprite* tool(int n) const { return tools_[n - 1]; }
    engine::Vec2 toolHome(int n) const { return homes_[n - 1]; }
    // The row's current shadow and drop target.
    engine::Sprite* shadow(int row) const { return shadows_[row]; }
    engine::Sprite* dropTarget(int row) const { return targets_[row]; }
    engine::Sprite* tick(int row) const { return ticks_[row]; }
    engine::Sprite* star(int row, int i) const { return stars_[row][i]; }
    engine::SkeletonAnimation* character(int row) const { return characters_[row]; }
    engine::SkeletonAnimation* centreCharacter() const { return santa_; }
    engine::Sprite* hand() const { return hand_; }
    // The tool the row now needs; 0 while its second tool is on the way.
    int requiredTool(int row) const { return required_[row]; }
    int rowState(int row) const { return rowState_[row]; }
    int selectedTool() const { return selected_; }
    int vocalNumber() const { return vocalNumber_; }
    bool isFitted(int n) const { return fitted_[n - 1]; }
    int drawnCount() const { return drawnCount_; }
    int drawn(int i) const { return drawn_[i]; }

private:
    // Set-up helpers (ToolsToCharacters.cpp).
    // Draws the row's tool and lays its shadow and hidden drop target.
    void giveRowTool(int row);
    // Whether the row takes a tool now: not done, and not between its first
    // fitting and the arrival of its second shadow.
    bool isOpen(int row) const { return rowState_[row] != Done && required_[row] != 0; }

    // Touch helpers (Level_9_Touch.cpp).
    void fitTool(int row);
    void wrongRow(int row);
    // The held tool eases home, looks normal again and lies back at z 2;
    // then no tool is selected.
    void sendToolHome();
    void resumeCentreExpressions();

    engine::Sprite* background_ = nullptr;
    engine::SkeletonAnimation* santa_ = nullptr;
    engine::Sprite* frames_[Rows] = {};
    engine::SkeletonAnimation* characters_[Rows] = {};
    engine::Sprite* shadows_[Rows] = {};
    engine::Sprite* targets_[Rows] = {};
    engine::Sprite* ticks_[Rows] = {};
    engine::Sprite* stars_[Rows][2] = {};
    engine::Sprite* tools_[Tools] = {};
    engine::Vec2 homes_[Tools];
    engine::Sprite* hand_ = nullptr;
    ParticleSetup* particles_ = nullptr;

    int required_[Rows] = {};
    int rowState_[Rows] = {};
    bool fitted_[Tools] = {};
    // At most eight tools are ever drawn.
    int drawn_[15] = {};
    int drawnCount_ = 0;
    int selected_ = 0;
    int vocalNumber_ = 0;
    bool rowExpressionLock_ = false;
    bool centreExpressionLock_ = false;
    DragPiece drag_;
    engine::Vec2 touch_;
};
