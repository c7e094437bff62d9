// SPDX-License-Identifier: GPL-3.0-or-later
// The scene of a round, its picture from the round table, the answers, the
// reward and the step to the next round.
#include "game/activities/missing_shape/MissingShape.h"

#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/activities/missing_shape/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/Voice.h"

using namespace engine;

// Plays a shape puzzle, one round per scene. init() copies the global phase3_find_shape_level into
// round_, lays out the board, plates, hint and sky, and a second later setUpPicture() adds the
// picture and answers from Table. A right press raises the global and starts a timed chain through
// level_end() to level_change(), which replaces the scene with a new one that reads the raised
// number. A wrong press plays a reply and leaves the round open. phs3_sound_played outlives the
// scenes, so the opening wait of the hint happens once per process.
bool phs3_sound_played = false;

namespace {
const char* const Instruction = "you need to find the missing shapes .mp3";

enum class Reward { Bob, SwayRight, SwayLeft, Pulse, Beat, Squash, Nod };

// One row of the round table. Positions are design coordinates, put through DesignPosition when
// the sprites are made.
struct Round {
    const char* picture;
    const char* outline;
    Vec2 outlineAt;
    const char* eye;  // null: none
    Vec2 eyeAt;
    const char* buttons[3];
    int correct;  // index of the right button, top to bottom
    // Padding between the answer buttons, multiplied by POSY() when the menu is aligned.
    float gap;
    Reward reward;
    Vec2 burstAt;
};

// Indexed by round_, so the row order is the order of play. setUpPicture() and match_correct()
// treat rounds 2 (plane) and 7 (heart) specially by number, so moving rows means changing those
// tests too. The last row can leave burstAt empty because level_end() uses a fixed place for the
// final round.
const Round Table[MissingShape::Rounds] = {
    {"phase3_clock.png",
     "phase3_shape1.png",
     {520, 415},
     "phase8_clock_eyeblink.png",
     {512, 580},
     {"phase3_button_shape2.png", "phase3_button_shape1.png", "phase3_button_shape3.png"},
     1,
     50,
     Reward::Bob,
     {512, 384}},
    {"phase3_car.png",
     "phase3_shape2.png",
     {360, 250},
     nullptr,
     {},
     {"phase3_button_shape1.png", "phase3_button_shape3.png", "phase3_button_shape5.png"},
     0,
     40,
     Reward::SwayRight,
     {360, 250}},
    {"phase3_plane.png",
     "phase3_shape3.png",
     {500, 434},
     "phase8_plane_eyeblink.png",
     {650, 434},
     {"phase3_button_shape8.png", "phase3_button_shape7.png", "phase3_button_shape9.png"},
     2,
     50,
     Reward::SwayLeft,
     {500, 434}},
    {"phase3_drum.png",
     "phase3_shape4.png",
     {423, 400},
     nullptr,
     {},
     {"phase3_button_shape1.png", "phase3_button_shape3.png", "phase3_button_shape6.png"},
     0,
     40,
     Reward::Pulse,
     {423, 400}},
    {"phase3_truck.png",
     "phase3_shape5.png",
     {370, 502},
     nullptr,
     {},
     {"phase3_button_shape10.png", "phase3_button_shape11.png", "phase3_button_shape9.png"},
     2,
     40,
     Reward::SwayLeft,
     {370, 500}},
    {"phase3_fish.png",
     "phase3_shape6.png",
     {759, 401},
     "Phase8_fish_eyeblink.png",
     {670, 430},
     {"phase3_button_shape5.png", "phase3_button_shape11.png", "phase3_button_shape3.png"},
     1,
     45,
     Reward::Pulse,
     {755, 405}},
    {"phase3_train.png",
     "phase3_shape7.png",
     {575, 434},
     "phase8_train_eyeblink.png",
     {360, 485},
     {"phase3_button_shape8.png", "phase3_button_shape7.png", "phase3_button_shape9.png"},
     1,
     50,
     Reward::SwayRight,
     {512, 384}},
    {"phase3_heart.png",
     "phase3_shape8.png",
     {512, 434},
     "phase8_heart_eyeblink.png",
     {505, 480},
     {"phase3_button_shape2.png", "phase3_button_shape1.png", "phase3_button_shape5.png"},
     0,
     40,
     Reward::Beat,
     {512, 384}},
    {"phase3_bus.png",
     "phase3_shape9.png",
     {670, 434},
     nullptr,
     {},
     {"phase3_button_shape8.png", "phase3_button_shape7.png", "phase3_button_shape9.png"},
     0,
     50,
     Reward::SwayLeft,
     {670, 434}},
    {"phase3_flower.png",
     "phase3_shape10.png",
     {512, 498},
     "phase8_flower_eyeblink.png",
     {510, 508},
     {"phase3_button_shape1.png", "phase3_button_shape2.png", "phase3_button_shape5.png"},
     0,
     45,
     Reward::Squash,
     {512, 500}},
    {"phase3_bee.png",
     "phase3_shape11.png",
     {625, 427},
     "phase8_bee_eyeblink.png",
     {635, 480},
     {"phase3_button_shape5.png", "phase3_button_shape2.png", "phase3_button_shape1.png"},
     2,
     50,
     Reward::Nod,
     {625, 430}},
    {"phase3_box.png",
     "phase3_shape12.png",
     {506, 375},
     nullptr,
     {},
     {"phase3_button_shape8.png", "phase3_button_shape7.png", "phase3_button_shape9.png"},
     1,
     52,
     Reward::Squash,
     {}},
};

// The size must stay 4: appreciate_sound() picks an entry with a two-bit mask.
const char* const Praise[4] = {"phase3_good .mp3", "phase3_nice .mp3", "phase3_you're clever .mp3",
                               "phase3_you're intelligent .mp3"};
const char* const Wrong[10] = {"phase3_a aa not that 1 .mp3", "phase3_a aw.mp3",           "phase3_incorrect .mp3",
                               "phase3_no no no.mp3",         "phase3_no not this 1 .mp3", "phase3_once more .mp3",
                               "phase3_that's wrong .mp3",    "phase3_try again .mp3",     "phase3_wrong .mp3",
                               "phase3_try again_1.mp3"};

// Half a second per point, one after another, so three points take 1.5 s. The lists in rewardFor()
// end at (512, 434), where setUpPicture() placed the picture.
FiniteTimeAction* moves(std::initializer_list<Vec2> points) {
    std::vector<FiniteTimeAction*> steps;
    for (Vec2 p : points) steps.push_back(MoveTo::create(0.5, DesignPosition(p.x, p.y)));
    return Sequence::create(steps);
}

// The picture's little dance once it is whole.
FiniteTimeAction* rewardFor(Reward reward) {
    // The scale rewards end on this one uniform factor. The longest reward, Nod, takes 4 × 0.5 = 2
    // s, so it is done about when level_end() starts the burst.
    const float s = AverageFit();
    switch (reward) {
        case Reward::Bob:
            return moves({{512, 444}, {512, 424}, {512, 434}});
        case Reward::SwayRight:
            return moves({{492, 434}, {522, 434}, {512, 434}});
        case Reward::SwayLeft:
            return moves({{522, 434}, {492, 434}, {512, 434}});
        case Reward::Nod:
            return moves({{517, 440}, {512, 434}, {517, 440}, {512, 434}});
        case Reward::Pulse:
            return Sequence::create(ScaleTo::create(0.5, s * 1.1f), ScaleTo::create(0.5, s * 0.9f),
                                    ScaleTo::create(0.5, s));
        case Reward::Beat: {
            // A lambda, so that each beat in the sequence is an action object of its own. Three
            // beats of 0.4 s and two pauses of 0.2 s make 1.6 s.
            auto beat = [s] { return Sequence::create(ScaleTo::create(0.2, s * 1.1f), ScaleTo::create(0.2, s)); };
            return Sequence::create(beat(), DelayTime::create(0.2), beat(), DelayTime::create(0.2), beat());
        }
        case Reward::Squash:
            return Sequence::create(EaseBackIn::create(ScaleTo::create(0.3, POSX() * 0.75f, POSY() * 0.9f)),
                                    EaseBounceOut::create(ScaleTo::create(0.6, s)));
    }
    // Reached only by a value outside the enum; the caller still gets an action it can run.
    return DelayTime::create(0);
}

Sprite* fitSprite(Node* parent, const char* file, Vec2 design, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setScale(POSX(), POSY());
    sprite->setPosition(DesignPosition(design.x, design.y));
    parent->addChild(sprite, z);
    return sprite;
}

// The jump back to x = 0 happens while the cloud is faded out, so it is not seen. The first
// crossing starts from wherever the cloud was placed, later ones from x = 0, all in the same
// number of seconds.
void drift(Sprite* cloud, float height, double seconds) {
    cloud->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(seconds, Vec2(1200, height)), FadeOut::create(0.1),
                                               MoveTo::create(0.1, Vec2(0, height)), FadeIn::create(0.1))));
}
}  // namespace

Scene* MissingShape::scene() { return ActivityScene<MissingShape>(); }
engine::Scene* missing_shape::createScene() { return MissingShape::scene(); }

bool MissingShape::init() {
    demoClass::ZEBPromotion_HideMoreButton();
    if (!initActivity({missing_shape::records[0].reportedName, 50, -1.0f})) return false;
    const float s = AverageFit();

    hint_ = MenuItemImage::create("phase3_hint.png", "phase3_hint.png", [this](Node* item) { showhint(item); });
    hintMenu_ = Menu::create(hint_);
    hintMenu_->setPosition(POSX() * 965 + I5_Width, POSY() * 600);
    hintMenu_->setTag(1001);
    hintMenu_->setScale(s);
    addChild(hintMenu_, 500);

    // A copy, because match_correct() raises the global while this scene still needs its own row
    // for the reward and the burst.
    round_ = phase3_find_shape_level;
    if (!phs3_sound_played) {
        hint_->runAction(MoveBy::create(2, Vec2(0, 0)));  // the hint waits 2 s
        Audio::instance().stopAllEffects();
        phs3_sound_played = true;
    }
    burst_ = ParticleSetup::create();
    addChild(burst_, 1000);
    AddBackground("phase3_ipad.png", 1.25f);

    MenuItemImage* board = MenuItemImage::create("phase7_popup.png", "phase7_popup.png");
    // A menu item used purely as a picture: disabled, it takes no taps.
    board->setEnabled(false);
    board->setPosition(0, POSY() * 50);
    Menu* boardMenu = Menu::create(board);
    addChild(boardMenu, 4);
    board->setScale(0);
    // The board and plates are full size after 0.75 s, before the picture arrives at 1 s.
    board->runAction(ScaleTo::create(0.75, s));

    std::vector<MenuItem*> plates;
    // Plates have no callback. They are the backing at z 4 for the answer buttons, which
    // setUpPicture() puts over them at z 10.
    for (int i = 0; i < 3; ++i) plates.push_back(MenuItemImage::create("phase3_button.png", "phase3_button.png"));
    Menu* plateMenu = Menu::createWithArray(plates);
    plateMenu->alignItemsVerticallyWithPadding(15 * POSY());
    plateMenu->setPosition(POSX() * 60, POSY() * 470);
    addChild(plateMenu, 4);
    for (MenuItem* plate : plates) {
        plate->setScale(0);
        plate->runAction(ScaleTo::create(0.75, s));
    }

    Sprite* sun = Sprite::create("phase8_sun.png");
    sun->setScale(s);
    sun->setPosition(DesignPosition(600, 700));
    addChild(sun, 3);
    struct Cloud {
        Vec2 start;
        float height;
        double seconds;
    };
    for (Cloud c : {Cloud{{822, 686}, 670, 50}, Cloud{{733, 545}, 540, 70}, Cloud{{380, 645}, 645, 50},
                    Cloud{{121, 700}, 710, 70}})
        drift(fitSprite(this, "phase8_cloud.png", c.start, 2), c.height, c.seconds);

    // The range check keeps the Table lookup in bounds. After the twelfth round is solved the
    // global stands at 12, and a scene made with that value shows the backdrop and hint but no
    // picture or answers.
    if (round_ >= 0 && round_ < Rounds) scheduleOnce([this](float) { setUpPicture(); }, 1.0f, "setUpPicture");
    hintMenu_->setEnabled(true);
    return true;
}

// Runs once per scene, with round_ already checked by init(). Until then picture_, outline_, eye_
// and answers_ are null, and eye_ stays null in rounds whose row names no eye.
void MissingShape::setUpPicture() {
    const Round& r = Table[round_];
    if (round_ == 0) PlayEffect(Instruction);
    // The heart's picture shares z 6 with its eye, which is added after it; the other pictures
    // stand at 5, below theirs.
    picture_ = fitSprite(this, r.picture, {512, 434}, round_ == 7 ? 6 : 5);
    if (r.eye) {
        eye_ = fitSprite(this, r.eye, r.eyeAt, 6);
        eye_->setOpacity(0);
        // First blink after 1 s, then one every 3 s. A repeat count of 100 keeps this up for about
        // five minutes.
        schedule([this](float) { eye_blink_action(); }, 3.0f, 100, 1.0f, "eye_blink_action");
    }
    outline_ = fitSprite(this, r.outline, r.outlineAt, 10);

    std::vector<MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        // Captured by value, so each button carries its own verdict. In round 0 correct is 1,
        // which makes the middle button the right one.
        const bool right = i == r.correct;
        buttons_[i] = MenuItemImage::create(
            r.buttons[i], r.buttons[i], [this, right](Node* item) { right ? match_correct(item) : match_wrong(item); });
        buttons_[i]->setScale(POSX(), POSY());
        items.push_back(buttons_[i]);
    }
    answers_ = Menu::createWithArray(items);
    answers_->alignItemsVerticallyWithPadding(r.gap * POSY());
    answers_->setPosition(DesignPosition(60, round_ == 2 ? 480 : 470));
    addChild(answers_, 10);
    answers_->setEnabled(true);
}

void MissingShape::eye_blink_action() { eye_->runAction(Sequence::create(FadeIn::create(0.3), FadeOut::create(0.3))); }

void MissingShape::match_correct(Node*) {
    // A second press of a round already answered would count the round
    // twice and skip a picture.
    if (answered_) return;
    // Closes the round to both answer handlers, as match_wrong() tests it too. Counted from this
    // press, the praise comes at 0.5 s, level_end() at 2 s and level_change() at 4 s.
    answered_ = true;
    // The buttons stay off: the round is over.
    hintMenu_->setEnabled(false);
    answers_->setEnabled(false);
    TapSound();
    // The outline has shrunk away by 1.5 s, before level_end() fires the burst.
    outline_->runAction(ScaleTo::create(1.5, 0));
    ++phase3_find_shape_level;
    // Ends the plane's blinking. It has to come before the scheduleOnce calls below: after them it
    // would drop level_end() as well, and the round would never move on.
    if (round_ == 2) unscheduleAllCallbacks();
    scheduleOnce([this](float) { level_end(); }, 2.0f, "level_end");
    picture_->runAction(rewardFor(Table[round_].reward));
    scheduleOnce([this](float) { appreciate_sound(); }, 0.5f, "appreciate_sound");
}

void MissingShape::match_wrong(Node*) {
    if (answered_) return;
    setTouchOn();
    TapSound();
    scheduleOnce([this](float) { wrong_appreciation(); }, 0.5f, "wrong_appreciation");
}

void MissingShape::showhint(Node*) {
    // Running actions serve as the lock: the opening wait from init(), the tap effect and the
    // empty move below all count, so presses during them are ignored.
    if (hint_->getNumberOfRunningActions() > 0) return;
    ScaleInOutEffectOnce(hint_);
    // Silence first, then the tap and the instruction; the other way round would cut both off.
    Audio::instance().stopAllEffects();
    TapSound();
    PlayEffect(Instruction);
    // A move by nothing, run for its length: it keeps the hint locked for 2 s.
    hint_->runAction(MoveBy::create(2, Vec2(0, 0)));
}

void MissingShape::setTouchOn() {
    hintMenu_->setEnabled(true);
    // answers_ is null until setUpPicture() has run.
    if (answers_) answers_->setEnabled(true);
}

void MissingShape::appreciate_sound() {
    Audio::instance().stopAllEffects();
    // The mask gives 0 to 3, one index for each praise.
    PlayEffect(Praise[engine::arc4random() & 3]);
}

void MissingShape::wrong_appreciation() {
    Audio::instance().stopAllEffects();
    PlayEffect(PickFrom(Wrong));
}

void MissingShape::level_end() {
    hintMenu_->setEnabled(false);
    answers_->setEnabled(false);
    // The final round gets its burst from the bottom centre and a pulsing home button instead of a
    // burst at the picture.
    if (round_ == Rounds - 1) {
        burst_->ResetParticle(1, DesignPosition(512, 0), 0.2f);
        ScaleInOutEffect(panel()->HomeButton);
    } else {
        const Vec2 at = Table[round_].burstAt;
        burst_->ResetParticle(0, DesignPosition(at.x, at.y), 0.5f);
    }
    scheduleOnce([this](float) { level_change(); }, 2.0f, "level_change");
}

void MissingShape::level_change() {
    HoldTouchOff(3);
    // No scene follows the last round. answered_ stays true here, so its answers remain closed.
    if (round_ == Rounds - 1) {
        stopAllActions();
        return;
    }
    answered_ = false;
    // The new scene's init() reads the global that match_correct() raised, which is what brings up
    // the next picture.
    Director::getInstance()->replaceScene(scene());
}
