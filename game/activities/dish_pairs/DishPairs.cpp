// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/activities/dish_pairs/DishPairs.h"

#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/activities/dish_pairs/Record.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/Completion.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/MascotPair.h"
#include "game/toolkit/Motion.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// The space before .mp3 in most of these names belongs to the file name, so it has to stay. The
// entries are bare names without a duration, which is why praise() passes PraiseHold along with
// whichever one is picked.
constexpr const char* Praise[15] = {
    "AWESOME.mp3",      "BRAVO .mp3",     "COOL.mp3",       "EXCELLENT .mp3", "FANTASTIC .mp3",
    "INTELLIGENT .mp3", "MARVELOUS .mp3", "SO CLEVER.mp3",  "SO NICE.mp3",    "SUPERB .mp3",
    "TERRIFIC.mp3",     "VERY GOOD .mp3", "WELL DONE .mp3", "WONDERFUL.mp3",  "YOU ARE ROCKING .mp3"};
constexpr float PraiseHold = 1.5f;
// Each entry brings its own hold in seconds, since one of them needs 2.0 and the others 1.5;
// wrongAnswer() therefore passes no separate time.
constexpr Vocal Wrong[7] = {{"AW THAT'S WRONG .mp3", 1.5f}, {"AWW.mp3", 1.5f}, {"HMM INCORRECT .mp3", 1.5f},
                            {"NEVER MIND.mp3", 2.0f},       {"NOO.mp3", 1.5f}, {"OOPS.mp3", 1.5f},
                            {"TRY AGAIN .mp3", 1.5f}};

const char* const TitleText = "Match the similar dishes together.";

// One factor for both axes keeps the dishes in proportion where width and height are fitted
// differently: with POSX() 1.2 and POSY() 1.0 the result is 1.1.
float averageFit() { return (POSX() + POSY()) / 2; }

// The grid: four columns, four rows from the top.
Vec2 gridPlace(int i) { return DesignPosition(282 + 160 * float(i % 4), 600 - 135 * float(i / 4)); }
}  // namespace

Scene* DishPairs::scene() { return ActivityScene<DishPairs>(); }
engine::Scene* dish_pairs::createScene() { return DishPairs::scene(); }

// Builds the scene in one go and gives up if the base set-up fails. The mascots do more than
// decorate: their tag records that the activity is finished, and both the touch handler and
// checkLevelComplete() read it.
bool DishPairs::init() {
    demoClass::ZEBPromotion_HideMoreButton();
    // The Back key does nothing here and is never listened to.
    if (!initActivity({dish_pairs::records[0].reportedName, 50, -1})) return false;

    mascots_ = MascotPair::create();
    mascots_->setPositionY(70);
    addChild(mascots_, 5);

    // The background also works as a clock: pairMatched() runs a 1 s delay on it, and
    // onTouchesBegan() takes any running action here as the pause after a pair. Any other action
    // run on it would block the second tap as well.
    background_ = AddBackground("Ph17_i-pad.png", 1.25f);
    if (!isIphone5) background_->setScaleX(POSX() * 1.2f);

    addTitle();
    // No praise or wrong vocal talks over the instruction.
    voice_.hold(6.0f);
    createItems();
    // The loop takes the pointers by reference so that the members themselves are filled. Burst 0
    // is kept for the completion, 1 and 2 for the two dishes of a pair.
    for (ParticleSetup*& burst : bursts_) {
        burst = ParticleSetup::create();
        addChild(burst, 100);
    }
    return true;
}

// Creates the title above its final place and brings it down to y 720 after 1 s. Language 10 takes
// a bitmap font without the outline copy; the other languages share the TTF label.
void DishPairs::addTitle() {
    const Vec2 above = DesignPosition(512, 1024);
    if (LanguageID != 10) {
        Label* title = Label::createWithTTF(Translated(TitleText), "Comic Sans MS", 40, {}, TextHAlignment::Center);
        title->setTextColor(Color4B(0, 0, 0, 255));
        title->setScale(averageFit());
        title->setPosition(above);
        addChild(title);
        // A white copy just below reads as an outline.
        Label* outline = Label::createWithTTF(Translated(TitleText), "Comic Sans MS", 40, {}, TextHAlignment::Center);
        outline->setTextColor(Color4B(255, 255, 255, 255));
        const Size size = title->getContentSize();
        // The position is in the title's own space: for a height of 44 the copy is centred at 20
        // instead of 22. As a child at z -1 it lies behind the black text and follows the title's
        // moves and scale.
        outline->setPosition(size.width / 2, size.height / 2.2f);
        title->addChild(outline, -1);
        title_ = title;
    } else {
        Label* title = Label::createWithBMFont("font.fnt", Translated(TitleText));
        title->setScale(POSX() * 0.6f, POSY() * 0.6f);
        title->setPosition(above);
        addChild(title, 6);
        title_ = title;
    }
    title_->runAction(Sequence::create(DelayTime::create(1.0),
                                       EaseBounceIn::create(MoveTo::create(0, DesignPosition(512, 720))),
                                       SoundAction::create("MATCH THE SIMILER DISHES TOGETHER.mp3", 5.0f, 0)));
}

// Draws a kind from 1 to 8 for each place and draws again when that kind already lies on the grid
// twice. This ends only because 16 places are exactly 8 kinds times 2; with more dishes the last
// draws would loop forever. Entry 0 of kindCounts stays unused.
void DishPairs::createItems() {
    int kindCounts[9] = {};
    for (int i = 0; i < DishCount; ++i) {
        int kind;
        do kind = int(engine::arc4random() & 7) + 1;
        while (kindCounts[kind] >= 2);
        ++kindCounts[kind];
        Sprite* dish = Sprite::create("Ph17_plate-" + std::to_string(kind) + ".png");
        dish->setScale(averageFit());
        // The tag is the dish's kind and the only thing sameKind() compares, so it must not be
        // used for anything else.
        dish->setTag(kind);
        dish->setPosition(gridPlace(i));
        addChild(dish, 3);
        dishes_[i] = dish;
    }
    for (int i = 0; i < DishCount; ++i) {
        PopIn(dishes_[i], 0.125f * float(i + 1), Vec2(averageFit(), averageFit()));
        // The home place is kept apart from the sprite because a matched dish is later moved far
        // away, while its burst still has to appear where it lay.
        home_[i] = dishes_[i]->getPosition();
    }
}

// -- Vocals

void DishPairs::praise() { voice_.say(PickFrom(Praise), PraiseHold); }

void DishPairs::wrongAnswer() { voice_.say(PickFrom(Wrong)); }

// The vocal goes through voice_, which praise() uses too, while the tap sound and the shake do
// not. A wrong pair is thus answered even while the voice is held.
void DishPairs::Vibrate_Effect() {
    wrongAnswer();
    PlayEffect("wrong tap.mp3");
    ShakeScreen(this, Vec2(0, 0), Vec2(-5 * POSX(), 0));
}

// -- Touch

bool DishPairs::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (mascots_->getTag() == FinishedTag) return true;
    // For a second after a pair, a second dish cannot be chosen.
    pairing_.lockSecond(background_->getNumberOfRunningActions() > 0);
    // Matched dishes are out of play from the tap that matched them, also
    // while they still shrink.
    const int i = FirstHit(dishes_, touch_, [this](int k) { return !pairing_.isMatched(k) && k != pairing_.first(); });
    // Besides a tap on empty space, this covers a tap on a matched dish or on the rocking one:
    // touching the first dish again does not deselect it.
    if (i < 0) return true;
    // tap() judges the pair through sameKind() and the cases below only show the outcome. By then
    // the choice is already settled, so the dishes are named by lastFirst() and lastSecond().
    switch (pairing_.tap(i)) {
        case TapPairing::Result::First:
            TapSound();
            Wobble(dishes_[i], 20, 0.5f, true);
            break;
        case TapPairing::Result::Mismatch:
            // Only the rocking ends: a dish still bouncing in keeps its entry,
            // so it reaches its size.
            StopWobble(dishes_[pairing_.lastFirst()]);
            StopWobble(dishes_[pairing_.lastSecond()]);
            Vibrate_Effect();
            break;
        case TapPairing::Result::Match:
            pairMatched(pairing_.lastFirst(), pairing_.lastSecond());
            break;
        case TapPairing::Result::Ignored:
            break;
    }
    return true;
}

bool DishPairs::sameKind(int a, int b) const { return dishes_[a]->getTag() == dishes_[b]->getTag(); }

// Runs once the pair already counts as matched. The dishes swell to 1.2 times their size, shrink
// to nothing and leave the screen, 0.4 s in all.
void DishPairs::pairMatched(int a, int b) {
    background_->runAction(DelayTime::create(1.0));
    TapSound();
    for (int i : {a, b}) {
        dishes_[i]->runAction(Sequence::create(ScaleTo::create(0.2, averageFit() * 1.2f), ScaleTo::create(0.2, 0.0f),
                                               MoveTo::create(0, Vec2(100000, 100000))));
    }
    // This pair is already counted, so pairs one to seven are praised and the eighth is not; the
    // completion follows it instead.
    if (!pairing_.allMatched()) praise();
    bursts_[1]->ResetParticle(0, home_[a], 0.1f);
    bursts_[2]->ResetParticle(0, home_[b], 0.1f);
    // The check waits 0.5 s, a little longer than the 0.4 s the dishes need to vanish. The 1 s
    // pause keeps the next pair from being made before it has run.
    scheduleOnce([this](float) { checkLevelComplete(); }, 0.5f, "checkLevelComplete");
}

void DishPairs::onTouchesMoved(Touch* touch, InputEvent*) { touch_ = convertToNodeSpace(touch->getLocation()); }

void DishPairs::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    logDebug("Vec2(POSX*%2.0f,POSY*%2.0f)", touch_.x, touch_.y);
}

// -- Finish

void DishPairs::checkLevelComplete() {
    // Called after every pair, so it usually returns here. The tag is set before the completion
    // starts, which lets it run only once and makes onTouchesBegan() disregard later taps.
    if (!pairing_.allMatched() || mascots_->getTag() == FinishedTag) return;
    mascots_->setTag(FinishedTag);
    PlayCompletion(this, {bursts_[0], 1.5f, DesignPosition(512, 384), "tap on the button to move ahead.mp3", 5.0f,
                          panel(), [this] {
                              mascots_->BoyJump();
                              mascots_->GirlsJump();
                          }});
}
