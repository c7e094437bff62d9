// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of the workshop, the tools each row needs, the vocals and the
// characters' idle expressions.
#include "game/activities/tools_to_characters/ToolsToCharacters.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/tools_to_characters/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

// Points at the particles of the latest workshop: init sets it and the destructor clears it. It
// does not own them; the layer they are added to does.
ParticleSetup* level_9_parti = nullptr;

namespace {
// Where each tool lies in the workshop (design units) and its scale: 0 is
// fit-scaled, anything else that scale in x and y.
struct ToolPlace {
    float x, y, scale;
};
// Entry n - 1 belongs to tool n, the number used in the image names. The third entry, for example,
// puts level_9_main_object_3.png at 923, 472 with scale 0.6.
constexpr ToolPlace ToolTable[ToolsToCharacters::Tools] = {
    {273, 213, 0}, {925, 185, 0}, {923, 472, 0.6f}, {288, 324, 0}, {531, 202, 0.7f}, {930, 337, 0},
    {753, 198, 0}, {535, 330, 0}, {293, 464, 0},    {749, 305, 0}, {506, 472, 0},    {766, 455, 0},
};

// A character row, top to bottom. Every x is further shifted left by
// I5_Width on the wide screen.
struct Row {
    const char* skeleton;
    const char* atlas;
    float skeletonScale;
    // Scaled by POSX() and POSY() but not shifted by I5_Width, because the character is a child of
    // its panel and moves along with it.
    Vec2 inPanel;  // the character's place inside its panel, in design units
    Vec2 panel, frame, shadow;
};
// The index is shared with frames_, characters_, shadows_, targets_, required_, ticks_, stars_ and
// the columns of RowExpressions, so reordering rows here changes which character plays which
// column.
constexpr Row RowTable[ToolsToCharacters::Rows] = {
    {"Girl_Stand.json", "Girl_Stand.atlas", 0.15f, {49, 25}, {62, 686}, {62, 640}, {53, 644}},
    {"Animal.json", "Animal.atlas", 0.22f, {47, 7}, {62, 524}, {61, 478}, {51, 482}},
    {"Granny.json", "Granny.atlas", 0.8f, {48, 24}, {62, 362}, {62, 313}, {54, 315}},
    {"Kevi.json", "Kevi.atlas", 0.15f, {45, 11}, {62, 201}, {62, 152}, {56, 158}},
};

// I5_Width is subtracted after the scaling, so it counts in screen units, not design units.
Vec2 rowPlace(Vec2 design) { return Vec2(POSX() * design.x - float(I5_Width), POSY() * design.y); }

// The vocal table, entries 1..11: two try-again lines, then the rewards.
const char* const Vocals[] = {
    "A AA THAT'S WRONG .mp3",  "NO NO IT'S WRONG .mp3", "BE CAREFUL .mp3",       "PERFECT WORK .mp3",
    "SO SMART .mp3",           "VERY CLEVER .mp3",      "VERY GOOD .mp3",        "VERY WELL DONE .mp3",
    "YES THAT'S PERFECT .mp3", "YES WELL DONE .mp3",    "YOU ARE A GENIUS .mp3",
};

// One row character's part of an expression: an animation set on a track,
// then, when given, another queued on its own track.
struct Expression {
    int track;
    const char* name;
    // Read only when then is not null; the 0 beside a null is a filler.
    int thenTrack;
    const char* then;
};
// The first index is the expression, the second the character row. Char1anim gives the first four
// entries more time than the last three, so a new entry's position also sets how long it is held.
constexpr Expression RowExpressions[7][ToolsToCharacters::Rows] = {
    {{0, "Idle", 1, "Left"}, {0, "Up", 0, nullptr}, {0, "Idle", 1, "Right"}, {1, "Down", 0, nullptr}},
    {{1, "Right", 0, nullptr}, {1, "Down", 0, nullptr}, {1, "Left", 0, nullptr}, {1, "Up", 0, nullptr}},
    {{1, "Up", 0, nullptr}, {1, "Left", 0, nullptr}, {1, "Down", 0, nullptr}, {1, "Right", 0, nullptr}},
    {{1, "Down", 0, nullptr}, {1, "Right", 0, nullptr}, {1, "Up", 0, nullptr}, {1, "Left", 0, nullptr}},
    {{1, "Idle", 0, "Idle_EB"}, {0, "Idle_EB", 1, "Idle"}, {0, "Idle", 1, "Idle_EB"}, {0, "Idle_EB", 1, "Idle"}},
    {{0, "Happy", 1, "Idle_EB"}, {0, "Idle_EB", 1, "Idle"}, {0, "Happy", 1, "Idle_EB"}, {0, "Idle_EB", 1, "Idle"}},
    {{0, "Idle", 1, "Idle_EB"}, {0, "Happy", 1, "Idle"}, {0, "Idle", 1, "Idle_EB"}, {0, "Happy", 1, "Idle"}},
};

// The centre character's expressions: three animations in a row on track 0.
const char* const CentreExpressions[8][3] = {
    {"Down", "idle_Eb", "idle_Sad"},     {"idle_Happy", "idle_Happy_Eb", "idle_Sad"},
    {"idle_Happy", "Left", "idle_Eb"},   {"Right", "idle_Eb", "idle_Sad"},
    {"Sneez", "Up", "Idle_EB"},          {"idle_Eb", "Right_Sad", "idle_Sad"},
    {"idle_Eb", "Left_Sad", "idle_Sad"}, {"idle_Eb", "Up", "idle_Happy"},
};

// The pattern must take exactly one int. The longest name used here, the shadow image with a
// two-digit number, has 33 characters, well within the 64; a longer one would be cut short by
// snprintf.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}
}  // namespace

Scene* ToolsToCharacters::scene() { return ActivityScene<ToolsToCharacters>(); }
engine::Scene* tools_to_characters::createScene() { return ToolsToCharacters::scene(); }

ToolsToCharacters::~ToolsToCharacters() {
    // Cleared only if it still points at this layer's particles. A following workshop may be built
    // before this one is destroyed, and its pointer must survive.
    if (level_9_parti == particles_) level_9_parti = nullptr;
}

bool ToolsToCharacters::init() {
    if (!initActivity({tools_to_characters::records[0].reportedName, 50})) return false;
    particles_ = ParticleSetup::create();
    level_9_parti = particles_;
    addChild(particles_, 1000);
    panel()->HomeButton->setPositionX(panel()->HomeButton->getPositionX() + 150);

    background_ = AddBackground("level_9_BG.png", 1.0f);
    set_charetr();
    createSprite(this, "level_9_Self.png", DesignPosition(571, 240));

    for (int r = 0; r < Rows; ++r) {
        const Row& row = RowTable[r];
        Sprite* panelSprite = createSprite(this, "level_9_Character-panel.png", rowPlace(row.panel));
        frames_[r] = Sprite::create("level_9_part.png");
        frames_[r]->setScale(0.54f * POSX(), 0.54f * POSY());
        frames_[r]->setPosition(rowPlace(row.frame));
        addChild(frames_[r]);

        characters_[r] = SkeletonAnimation::createWithJsonFile(row.skeleton, row.atlas, row.skeletonScale);
        characters_[r]->setPosition(row.inPanel.x * POSX(), row.inPanel.y * POSY());
        characters_[r]->setOpacity(255);
        characters_[r]->setAnimation(0, "Idle", true);
        // As a child of the panel sprite the character is placed from the panel's corner and takes
        // on the panel's scale.
        panelSprite->addChild(characters_[r]);
    }

    rowExpressionLock_ = false;
    // An interval of 0 means a call each frame. The locks make most of these calls return at once,
    // so a new expression starts on the first frame after a lock is lifted.
    schedule([this](float) { Char1anim(); }, 0, "Char1anim");
    schedule([this](float) { Random_Expression_santa(); }, 0, "Random_Expression_santa");
    // Must follow the loop above, since the ticks and stars become children of frames_.
    set_charcter_panel_objects();

    for (int n = 1; n <= Tools; ++n) {
        const ToolPlace& place = ToolTable[n - 1];
        Sprite* t = Sprite::create(numbered("level_9_main_object_%d.png", n));
        // Kept apart from the sprite's position, which changes when the tool is moved, so the
        // tool's place in the workshop stays known.
        homes_[n - 1] = DesignPosition(place.x, place.y);
        t->setPosition(homes_[n - 1]);
        if (place.scale != 0)
            t->setScale(place.scale);
        else
            t->setScale(POSX(), POSY());
        // Layer 2 puts the tools in front of the row shadows and targets, which giveRowTool adds
        // without an order of their own.
        addChild(t, 2);
        tools_[n - 1] = t;
    }

    // The hand shows the first move from the workshop to the top row until
    // the child first picks up a tool.
    hand_ = Sprite::create("Indication_Hand.png");
    hand_->setPosition(DesignPosition(388, 378));
    hand_->setScale(0);
    hand_->setRotation(-80);
    hand_->setVisible(false);
    addChild(hand_, 10000);
    // The first second passes with scale 0, then a ScaleTo of no duration sets the full size at
    // once. Each round lasts 2 seconds: half a second hidden, 1.5 gliding to the top row, then a
    // hidden jump back. The repeat count is the largest 32-bit number, which at that pace means
    // more than 250 years.
    hand_->runAction(Sequence::create(
        DelayTime::create(1), ScaleTo::create(0, (POSX() + POSY()) / 2),
        Repeat::create(
            Sequence::create(DelayTime::create(0.5), Show::create(), MoveTo::create(1.5, DesignPosition(134, 689)),
                             Hide::create(), MoveTo::create(0, DesignPosition(388, 378))),
            4294967295u)));

    runAction(
        Sequence::create(DelayTime::create(0.5), SoundAction::create("KINDLY PLACE ALL THE TOOLS PROPERLY.mp3", 3, 0)));
    schedule([this](float) { check_continue_tool(); }, 0, "check_continue_tool");

    setPositionY(getPositionY() - 60);
    // Makes up for the layer's move down by 60, so the background stays where it was while the
    // rest of the scene sits lower.
    background_->setPositionY(background_->getPositionY() + 60);
    panel()->setPositionY(panel()->getPositionY() + 40);
    return true;
}

void ToolsToCharacters::set_charetr() {
    santa_ = SkeletonAnimation::createWithJsonFile("Character_santa.json", "Character_santa.atlas", 1);
    santa_->setScale(POSX(), POSY());
    santa_->setOpacity(255);
    santa_->setPosition(DesignPosition(614, 241));
    santa_->setAnimation(0, "idle", true);
    addChild(santa_);
}

void ToolsToCharacters::set_charcter_panel_objects() {
    for (int r = 0; r < Rows; ++r) {
        giveRowTool(r);
        // Positions are in the frame's own coordinates, so the marks follow its place and scale.
        // They start hidden.
        ticks_[r] = createSprite(frames_[r], "level_9_tikmark.png", Vec2(60, 52));
        stars_[r][0] = createSprite(frames_[r], "level_9_star.png", Vec2(135, 40));
        stars_[r][1] = createSprite(frames_[r], "level_9_star.png", Vec2(135, 65));
        for (Sprite* mark : {ticks_[r], stars_[r][0], stars_[r][1]}) mark->setVisible(false);
    }
}

// Draws a number from 1 to 12 that has not been drawn before and records it. With 7 and 3
// recorded, another 7 is thrown away and a 5 is kept. The loop ends only while some number is
// still free, so there can be at most 12 draws for one filling of drawn_; setting up the four rows
// uses four.
int ToolsToCharacters::getRandom() {
    int r;
    do {
        r = int(engine::arc4random() % 12 + 1);
    } while (std::find(drawn_, drawn_ + drawnCount_, r) != drawn_ + drawnCount_);
    drawn_[drawnCount_++] = r;
    return r;
}

// Puts the shadow and the picture of the same tool at the same spot, with the picture hidden, so a
// row can change from one to the other without moving anything. required_ keeps the tool's number,
// counted from 1.
void ToolsToCharacters::giveRowTool(int row) {
    const int n = getRandom();
    const Vec2 at = rowPlace(RowTable[row].shadow);
    shadows_[row] = Sprite::create(numbered("level_9_main_object_shadow_%d.png", n));
    targets_[row] = Sprite::create(numbered("level_9_panel_object_%d.png", n));
    for (Sprite* s : {shadows_[row], targets_[row]}) {
        s->setScale(0.5f * POSX(), 0.5f * POSY());
        s->setPosition(at);
        addChild(s);
    }
    targets_[row]->setVisible(false);
    required_[row] = n;
}

void ToolsToCharacters::vocal_mathod() {
    // vocalNumber_ counts from 1, so 4 plays the fourth entry, "PERFECT WORK .mp3". Numbers
    // outside 1 to 11 stay silent; the upper bound has to grow with the table.
    if (vocalNumber_ >= 1 && vocalNumber_ <= 11) PlayEffect(Vocals[vocalNumber_ - 1]);
}

void ToolsToCharacters::Char1anim() {
    // Called each frame, so without the lock a new expression would cut off the previous one
    // before it could be seen.
    if (rowExpressionLock_) return;
    const int k = int(engine::arc4random() % 7);
    for (int r = 0; r < Rows; ++r) {
        const Expression& e = RowExpressions[k][r];
        // With k = 0 the top character plays "Idle" on track 0 and gets "Left" queued on track 1,
        // while the second one just plays "Up". Nothing loops, so each expression runs out by
        // itself.
        characters_[r]->setAnimation(e.track, e.name, false);
        if (e.then) characters_[r]->addAnimation(e.thenTrack, e.then, false, 0);
    }
    rowExpressionLock_ = true;
    // Expressions 0 to 3 are given 4.3 seconds and 4 to 6 are given 2.3 before exp1_finish.
    scheduleOnce([this](float) { exp1_finish(); }, k <= 3 ? 4.3f : 2.3f, "exp1_finish");
}

void ToolsToCharacters::Random_Expression_santa() {
    if (centreExpressionLock_) return;
    // The mask gives 0 to 7, matching the eight rows exactly; a table of another size needs a
    // different draw.
    const char* const* sequence = CentreExpressions[engine::arc4random() & 7];
    // Replaces whatever track 0 is playing, including the looping idle from set_charetr. The other
    // two must be added after it, because setting an animation discards what the track has queued.
    santa_->setAnimation(0, sequence[0], false);
    santa_->addAnimation(0, sequence[1], false, 0);
    santa_->addAnimation(0, sequence[2], false, 0);
    centreExpressionLock_ = true;
    scheduleOnce([this](float) { exp2_finish(); }, 3, "exp2_finish");
}
