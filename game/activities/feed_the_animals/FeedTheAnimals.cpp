// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of the scene for the current animal, the vocals and the animal's
// random expression, and the way on to the next animal.
#include "game/activities/feed_the_animals/FeedTheAnimals.h"

#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/feed_the_animals/FoodAnimal.h"
#include "game/activities/feed_the_animals/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// FindFoodAnimal() numbers these from 1: fox, zebra, bear. The clip names must be spelled exactly
// as in the skeleton files, including differences such as "idle" and "Idle". Each start place lies
// 1000 units to the right of where the animal walks to. The six food numbers must hold 1 to 6 once
// each, or a food would get no place on the panel. Only the bear has a greeting; null means none.
constexpr FoodAnimal Animals[3] = {
    {"fox.json",
     "fox.atlas",
     1.15f,
     "idle",
     {1739, 60},
     {739, 60},
     nullptr,
     "eat",
     "ignore_food_sad",
     {733, 518},
     {747, 418},
     3.0f,
     {6, 5, 4, 3, 2, 1},
     {"happy", "down", "left", "right", "up"}},
    {"zebra.json",
     "zebra.atlas",
     1.5f,
     "Idle",
     {1819, 60},
     {819, 60},
     nullptr,
     "Eat",
     "ingnor_food_sad",
     {662, 540},
     {663, 436},
     3.5f,
     {1, 2, 3, 4, 5, 6},
     {"Idle_Down", "Idle_Left", "Idle_Right", "Idle_Up", "Sad_Idle_Right"}},
    {"bear.json",
     "bear.atlas",
     0.6f,
     "normal",
     {1739, 84},
     {739, 69},
     "hi",
     "eating",
     "ignore_food_sad",
     {755, 530},
     {737, 434},
     3.0f,
     {5, 4, 3, 2, 1, 6},
     {"down", "happy", "left", "right", "up"}},
};

// The food panel's places, bottom to top (design y; 37 is added unscaled).
constexpr float PanelY[FeedTheAnimals::Foods] = {154, 254, 358, 463, 567, 666};
// The shadow slots on the bread, in the bread's own space.
constexpr Vec2 ShadowPlaces[FeedTheAnimals::Foods] = {{74, 83},   {170, 74},  {268, 69},
                                                      {305, 136}, {213, 135}, {119, 142}};

const char* const Rewards[] = {"WOW .mp3",          "VERY GOOD .mp3",        "HMM LOVELY.mp3",
                               "MIND BLOWING .mp3", "YOU ARE SO CLEVER.mp3", "SO IMPRESSIVE .mp3"};
const char* const TryAgains[] = {"A AW.mp3", "AW I FEAR IT'S WRONG .mp3", "LOOK AT THE SHAPE PROPERLY .mp3",
                                 "NO THAT'S WRONG .mp3", "TRY AGAIN MY DEAR .mp3"};

float averageFit() { return (POSX() + POSY()) / 2; }

// Builds an image name from a stem and a number: "p7_shadow" and 3 give "p7_shadow3.png".
std::string numbered(const char* stem, int n) { return stem + std::to_string(n) + ".png"; }
}  // namespace

// Numbers outside 1 to 3 give null, and the builders test kind_ for that before using it.
const FoodAnimal* FindFoodAnimal(int number) { return number >= 1 && number <= 3 ? &Animals[number - 1] : nullptr; }

Scene* FeedTheAnimals::scene() { return ActivityScene<FeedTheAnimals>(); }
engine::Scene* feed_the_animals::createScene() { return FeedTheAnimals::scene(); }

bool FeedTheAnimals::init() {
    if (!initActivity({feed_the_animals::records[0].reportedName, 50, -1})) return false;
    // The instruction is heard once, not again for each next animal.
    if (!isFirst) {
        // Set right away, not when the vocal plays, so the scene of the next animal already finds
        // it true.
        isFirst = true;
        scheduleOnce([this](float) { start_vocal(); }, 1.2f, "start_vocal");
    }
    demoClass::ZEBPromotion_HideMoreButton();
    refusalArmed_ = true;
    panel()->HomeButton->setPositionX(panel()->HomeButton->getPositionX() + 150);

    // The animal number outlives the scene: redirect() changes it and the next scene reads it
    // here. This has to come before the builders, which take places, foods and clips from kind_.
    kind_ = FindFoodAnimal(animal);
    buildScenery();
    buildBread();
    buildFoods();
    buildAnimal();

    HoldTouchOff(5);
    // The whole layer goes down by 60 and the background up by the same amount, so the background
    // stays put while table, bread, foods and animal sit lower.
    setPositionY(getPositionY() - 60);
    background_->setPositionY(background_->getPositionY() + 60);
    panel()->setPositionY(panel()->getPositionY() + 40);
    return true;
}

// The z order sets the depth: background and decoration at 1, the animal at 3, the table at 4. The
// animal therefore stands behind the table but in front of the decoration.
void FeedTheAnimals::buildScenery() {
    background_ = Sprite::create("p7_backgroung.png");
    background_->setPosition(DesignPosition(512, 384));
    background_->setScale(1.000346f * POSX(), 1.010742f * POSY());
    addChild(background_, 1);
    // The extra width is added unscaled and moves the left decoration further left and the right
    // one further right; at 0 they sit at 65 and 973.
    const float wide = float(I5_Width);
    createSprite(this, "Decoration_lift.png", Vec2(65 * POSX() - wide, 367 * POSY()), 1);
    createSprite(this, "Decoration.png", Vec2(973 * POSX() + wide, 343 * POSY()), 1);
    createSprite(this, "Decoration_top.png", DesignPosition(512, 640), 1);
    Sprite* table = createSprite(this, "p7_panel.png", DesignPosition(512, 129), 4);
    // The layer is squeezed on the wide screen; these two still fill it.
    if (isIphone5) {
        background_->setScaleX(1.25f);
        table->setScaleX(1.25f);
    }
}

void FeedTheAnimals::buildBread() {
    const float s = averageFit();
    plate_ = createSprite(this, "plate 1.png", Vec2(-497 * POSX(), 180 * POSY()), 9);
    // The plate and the bread both wait 1 s and slide for 0.5 s, so the bread arrives together
    // with the plate. A change to one timing needs the same change in the other.
    plate_->runAction(
        Sequence::create(DelayTime::create(1), MoveTo::create(0.5, Vec2(497 * POSX(), 50 + 180 * POSY()))));
    breadRest_ = Vec2(494 * POSX(), 50 + 190 * POSY());
    bread_ = Sprite::create("bread-1.png");
    bread_->setScale(s);
    bread_->setPosition(-494 * POSX(), 50 + 190 * POSY());
    addChild(bread_, 9);
    bread_->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(0.5, breadRest_)));

    // These draws may repeat a food, and random_array_check() replaces the repeats. Both steps
    // must come before the sprites, whose images and tags are taken from slotFood_.
    for (int& food : slotFood_) food = int(engine::arc4random() % 6 + 1);
    random_array_check();
    // Each slot gets a shadow and, at the same spot, the small food, which starts hidden. Both
    // carry the food's number as tag, and as children of the bread they move and scale with it.
    for (int slot = 0; slot < Foods; ++slot) {
        shadows_[slot] = Sprite::create(numbered("p7_shadow", slotFood_[slot]));
        smallFoods_[slot] = Sprite::create(numbered("p7_small_food", slotFood_[slot]));
        for (Sprite* piece : {shadows_[slot], smallFoods_[slot]}) {
            piece->setPosition(ShadowPlaces[slot]);
            piece->setTag(slotFood_[slot]);
            bread_->addChild(piece, 12);
        }
        smallFoods_[slot]->setVisible(false);
    }
    // Stage k needs k + 2 foods: the slots beyond are out of play.
    k_ = int((engine::arc4random() & 3) + 1);
    // k_ is 1 to 4, so 3 to 6 slots stay in play: with k_ at 1 slots 3 to 5 are hidden, with k_ at
    // 4 none is.
    for (int slot = k_ + 2; slot < Foods; ++slot) {
        shadows_[slot]->setVisible(false);
        smallFoods_[slot]->setVisible(false);
    }

    // This system is a child of the bread, so its position is in the bread's space like that of
    // the slots; the other three belong to the layer.
    putParticles_ = ParticleSystem::create("Tool_Completion_Particle.plist");
    bread_->addChild(putParticles_, 15);
    completeParticles_ = ParticleSystem::create("PhaseCompleteParticle.plist");
    completeParticles_->setScale(s);
    addChild(completeParticles_, 50);
    eatingParticles_ = ParticleSystem::create("eating_particale.plist");
    addChild(eatingParticles_, 20);
    doneParticles_ = ParticleSystem::create("no_done.plist");
    doneParticles_->setScale(POSX(), POSY());
    addChild(doneParticles_, 1000000);
    // All four are stopped here so that none gives off particles while the scene is still coming
    // in.
    for (ParticleSystem* p : {putParticles_, completeParticles_, eatingParticles_, doneParticles_}) p->stopSystem();

    // The hit areas lie behind the background: a smaller bread where foods
    // are dropped, and the animal's mouth.
    dropZone_ = Sprite::create("bread-1.png");
    // The zone is a sprite of its own, fixed to the layer, so it stays at the resting place while
    // the visible bread slides in.
    dropZone_->setScale(0.6f * s);
    dropZone_->setPosition(DesignPosition(497, 215));
    addChild(dropZone_, -11);
    if (kind_) {
        const Vec2 eatingPoint = DesignPosition(kind_->eatingPoint.x, kind_->eatingPoint.y);
        doneParticles_->setPosition(eatingPoint);
        Sprite* eatingArea = Sprite::create("fullBlocker_new.png");
        eatingArea->setScale(10 * s);
        eatingArea->setPosition(eatingPoint);
        addChild(eatingArea, -12);
        mouth_ = Sprite::create("fullBlocker_new.png");
        mouth_->setScale(60 * POSX(), 60 * POSY());
        mouth_->setPosition(DesignPosition(kind_->mouth.x, kind_->mouth.y));
        addChild(mouth_, -12);
    }
}

// Compares each slot with the ones before it, redraws the later one on a match and starts over.
// With {3, 5, 3, 1, 2, 6} slot 2 matches slot 0 and is drawn again. Setting later to 0 resumes at
// 1 because the loop adds one. It ends with 1 to 6 once each; more slots than food numbers would
// never end.
void FeedTheAnimals::random_array_check() {
    for (int later = 1; later < Foods; ++later) {
        for (int earlier = 0; earlier < later; ++earlier) {
            if (slotFood_[later] == slotFood_[earlier]) {
                random_array_set(later);
                later = 0;  // from the start again
                break;
            }
        }
    }
}

// The new number may repeat a food again, even the same one; the caller's restart catches that.
void FeedTheAnimals::random_array_set(int slot) { slotFood_[slot] = int(engine::arc4random() % 6 + 1); }

void FeedTheAnimals::buildFoods() {
    const float s = averageFit();
    Sprite* panelSprite = Sprite::create("p7_food_panel.png");
    panelSprite->setScale(POSX(), 1.2f * POSY());
    panelSprite->setPosition(80 * POSX() - float(I5_Width), 450 * POSY());
    addChild(panelSprite, 5);
    for (int food = 1; food <= Foods; ++food) {
        foodItems_[food - 1] = Sprite::create(numbered("p7_food_item", food));
        foodItems_[food - 1]->setScale(s);
        addChild(foodItems_[food - 1], 6);
    }
    // Places run from bottom to top and the animal's list says which food lies there. For the fox,
    // place 0 holds food 6, so foodItems_[5] goes to 37 + 154 * POSY().
    if (kind_) {
        for (int place = 0; place < Foods; ++place)
            foodItems_[kind_->panelFoods[place] - 1]->setPosition(85 * POSX() - float(I5_Width),
                                                                  37 + POSY() * PanelY[place]);
    }
    // Has to follow the placing above, because each use item copies the position of its panel
    // food. It starts hidden, carries the food number as tag, and at z 12 lies above the bread at
    // 9.
    for (int food = 1; food <= Foods; ++food) {
        Sprite* use = Sprite::create(numbered("p7_use_item", food));
        use->setPosition(foodItems_[food - 1]->getPosition());
        use->setScale(s);
        use->setVisible(false);
        use->setTag(food);
        addChild(use, 12);
        useItems_[food - 1] = use;
    }

    hand_ = Sprite::create("Common_Indication_Hand.png");
    hand_->setScale(s);
    hand_->setPosition(DesignPosition(632, 142));
    hand_->setVisible(false);
    addChild(hand_, 50);
    // The loop runs from the start although the hand is invisible, so showing it later may reveal
    // it at any point of the 1.6 s round. The jump back takes no time and comes after the
    // fade-out, so it isn't seen.
    hand_->runAction(
        RepeatForever::create(Sequence::create(FadeIn::create(0.3), MoveTo::create(1, DesignPosition(781, 364)),
                                               FadeOut::create(0.3), MoveTo::create(0, DesignPosition(632, 142)))));
}

void FeedTheAnimals::buildAnimal() {
    // Leaving here also keeps randomExpression() from being scheduled, which uses animal_ and
    // kind_ without testing them.
    if (!kind_) return;
    animal_ = SkeletonAnimation::createWithJsonFile(kind_->skeleton, kind_->atlas, 1);
    animal_->setScale(kind_->scale * averageFit());
    animal_->setPosition(DesignPosition(kind_->start.x, kind_->start.y));
    animal_->setAnimation(1, kind_->idle, true);
    // The greeting is queued behind the idle clip on the same track and plays once, not in place
    // of it.
    if (kind_->greeting) animal_->addAnimation(1, kind_->greeting, false);
    addChild(animal_, 3);
    animal_->runAction(
        Sequence::create(DelayTime::create(1), MoveTo::create(0.5, DesignPosition(kind_->walkTo.x, kind_->walkTo.y))));
    scheduleOnce([this](float) { randomExpression(); }, 5, "randomExpression");
}

void FeedTheAnimals::start_vocal() { PlayEffect("PLACE THE FOOD ITEM AS PER THE SHADOW .mp3"); }

// Draws 1 to 7 until the number differs from the last one. Numbers 1 to 5 play an expression, so 3
// gives the fox "left"; 6 and 7 leave the animal as it is but are remembered too, so neither comes
// twice running.
void FeedTheAnimals::randomExpression() {
    int r;
    do {
        r = int(engine::arc4random() % 7 + 1);
    } while (r == lastExpression_);
    lastExpression_ = r;
    if (r > 5) return;
    animal_->addAnimation(1, kind_->expressions[r - 1], false);
    // The expression plays once, so the looping idle clip is queued behind it to keep the animal
    // moving.
    animal_->addAnimation(1, kind_->idle, true);
}

// Stays silent while an earlier reward still holds reward_. wrong_appri() has its own lock, so a
// reward doesn't wait for a try-again vocal, nor the other way round.
void FeedTheAnimals::correct_appri() {
    if (!reward_.isFree()) return;
    reward_.say(PickFrom(Rewards), 1);
}

void FeedTheAnimals::wrong_appri() {
    if (!tryAgain_.isFree()) return;
    tryAgain_.say(PickFrom(TryAgains), 1.5f);
}

void FeedTheAnimals::redirect() {
    // Steps 1 to 2, 2 to 3 and 3 back to 1. This must happen before scene() is called, because the
    // new scene's init() reads the number.
    animal = animal % 3 + 1;
    Director::getInstance()->replaceScene(scene());
}
