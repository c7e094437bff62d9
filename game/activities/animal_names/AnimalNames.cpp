// SPDX-License-Identifier: GPL-3.0-or-later
// The layer, the animal pages on the board, the idle loop, the arrows and
// the slide from one animal to the next.
#include "game/activities/animal_names/AnimalNames.h"

#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/animal_names/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// The skeleton of each animal (its files are the name plus ".json" and
// ".atlas") and how far below the middle it stands.
const char* const str[AnimalNames::AnimalCount] = {
    "Cat1", "cow", "dog", "Duck", "Sheep_2", "Rooster", "horse", "boy-3 body ani", "pig", "Rabbit"};
constexpr float Pos_Value_Y[AnimalNames::AnimalCount] = {150, 90, 90, 90, 70, 70, 60, 60, 60, 90};

struct Animal {
    const char* letters;
    const char* nameVocal;
    const char* sound;
};
// Row n - 1 belongs to animal n, as in the skeleton, height and letter-count tables, so adding or
// moving an animal means changing all four at the same index. Row 5, for example, pairs the
// "Rooster" skeleton with the word HEN.
constexpr Animal Animals[AnimalNames::AnimalCount] = {
    {"CAT", "Cat.mp3", "ANIMAL_1_Meow sound.mp3"},      {"COW", "Cow.mp3", "Cow sound.mp3"},
    {"DOG", "Dog.mp3", "ANIMAL_3_Dog sound.mp3"},       {"DUCK", "Duck.mp3", "ANIMAL_4_Duck sound.mp3"},
    {"SHEEP", "Sheep.mp3", "ANIMAL_5_sheep sound.mp3"}, {"HEN", "hen.mp3", "ANIMAL_6_hen_sound.mp3"},
    {"HORSE", "Horse.mp3", "ANIMAL_7_Horse sound.mp3"}, {"MAN", "men.mp3", "ANIMAL_8_man sound.mp3"},
    {"PIG", "Pig.mp3", "ANIMAL_9_Pig sound.mp3"},       {"RABBIT", "Rabbit.mp3", "ANIMAL_10_rabbit sound.mp3"},
};
// Must match the length of each word above and stay within MaxLetters: WORD_ON_BOARD reads that
// many characters and fills that many slots of the tile arrays.
constexpr int LetterCounts[AnimalNames::AnimalCount] = {3, 3, 3, 4, 5, 3, 5, 3, 3, 6};
// Indexed by letter position, not by animal: a three-letter word uses the first three spots,
// RABBIT all six.
constexpr float Homes[AnimalNames::MaxLetters][2] = {{132, 441}, {130, 539}, {272, 709},
                                                     {750, 681}, {862, 412}, {718, 495}};
// The idle loop is one tagged action of the layer, so a page change can
// stop it before the next starts.
constexpr int IdleLoopTag = 1401;
constexpr int PanelTag = 100;

bool inRange(int n) { return n >= 1 && n <= AnimalNames::AnimalCount; }
}  // namespace

Scene* AnimalNames::scene() { return ActivityScene<AnimalNames>(); }
engine::Scene* animal_names::createScene() { return AnimalNames::scene(); }

int AnimalNames::LetterCount(int animal) { return inRange(animal) ? LetterCounts[animal - 1] : 0; }

const char* AnimalNames::Letters(int animal) { return inRange(animal) ? Animals[animal - 1].letters : ""; }

Vec2 AnimalNames::TileHome(int i) { return DesignPosition(Homes[i][0], Homes[i][1]); }

// A name's row is centred on the board and stands inside it, above its
// bottom rim: long names (RABBIT) step closer so their ends stay on the
// board too.
Vec2 AnimalNames::BoardPlace(int i, int count) {
    constexpr float BoardCentre = 517, RowY = 320;
    // CAT stands at x = 397, 517 and 637. RABBIT with step 108 runs from 517 - 270 = 247 to 787; a
    // step of 120 would spread it from 217 to 817.
    const float step = count <= 5 ? 120 : 108;
    return DesignPosition(BoardCentre + step * (float(i) - float(count - 1) / 2), RowY);
}

bool AnimalNames::init() {
    if (!initActivity({animal_names::records[0].reportedName, 150, /*backKeyAfter=*/-1})) return false;
    panel()->setTag(PanelTag);
    animalSound_.setOwner(this);
    runAction(Sequence::create(DelayTime::create(0.5),
                               CallFunc::create([] { PlayEffect("lets learn the name of animals.mp3"); })));

    background_ = AddBackground("ALL_ANIMALS_bg.png", 1.25f, 1);
    createSprite(this, "ALL_ANIMALS_Bord.png", DesignPosition(517, 487), 1);
    buildArrows();
    homePicture_ = createSprite(this, "Home-button.png", DesignPosition(550, 159), 1);
    soundButton_ = createSprite(this, "Sound-button.png", DesignPosition(877, 658), 1);

    current_ = 1;
    // The skeleton has to exist before animal_animation, which reads the lengths of its idle
    // animations.
    skeleton_ = makeSkeleton(current_, 512 * POSX());
    animal_animation();
    schedule([this](float) { BTN_ENABLE(); }, 0, "BTN_ENABLE");

    // Remembers how many tiles and places the page on the board has. turnTo needs the old count
    // after current_ has already moved on to the new animal.
    shown_ = LetterCount(current_);
    WORD_ON_BOARD(current_);

    // The whole layer drops by 60 and the background is raised by the same 60 within it, so the
    // background keeps its place on the screen while the rest sits lower. Touches must therefore
    // be converted to the layer's space before they are compared with its nodes.
    setPositionY(getPositionY() - 60);
    background_->setPositionY(384 * POSY() + 60);
    panel()->setPositionY(40);
    return true;
}

void AnimalNames::buildArrows() {
    const float fit = (POSX() + POSY()) / 2;
    nextItem_ = MenuItemImage::create("pre.png", "pre.png", [this](Node* item) { next(item); });
    nextItem_->setScale(fit);
    // Both arrows share one picture; the negative width mirrors it for "next". It has to follow
    // setScale, which would overwrite both axes.
    nextItem_->setScaleX(-POSX());
    nextMenu_ = Menu::create(nextItem_);
    nextMenu_->setPosition(POSX() * 930 + float(I5_Width), POSY() * 159);
    addChild(nextMenu_, 50);
    previousItem_ = MenuItemImage::create("pre.png", "pre.png", [this](Node* item) { previous(item); });
    previousItem_->setScale(fit);
    previousMenu_ = Menu::create(previousItem_);
    previousMenu_->setPosition(POSX() * 118 - float(I5_Width), POSY() * 159);
    addChild(previousMenu_, 50);
}

// Takes n from 1 to 10 without a check. "Idle" is started once, not looped, because
// animal_animation queues what follows on the same track 1.
SkeletonAnimation* AnimalNames::makeSkeleton(int n, float x) {
    const std::string base = str[n - 1];
    SkeletonAnimation* skeleton = createSkeletonAnimation(this, base + ".json", base + ".atlas", 1,
                                                          Vec2(x, 384 * POSY() - Pos_Value_Y[n - 1]), 100);
    skeleton->setAnimation(1, "Idle", false);
    return skeleton;
}

Sprite* AnimalNames::makeTile(char letter, int opacity) {
    // The tile is born far off to the right; WORD_ON_BOARD then flies it to its home or puts it on
    // the board.
    Sprite* tile = createSprite(this, "ALL_ANIMALS_Button.png", DesignPosition(512000, 584), 100);
    tile->setOpacity(uint8_t(opacity));
    Label* label = Label::createWithSystemFont(std::string(1, letter), "Cars", 80);
    label->setPosition(tile->getContentSize().width / 2, tile->getContentSize().height / 2);
    label->setOpacity(uint8_t(opacity));
    // WORD_ON_BOARD fetches the label back as the tile's first child, so nothing else may be added
    // before it.
    tile->addChild(label, 10);
    return tile;
}

// Overwrites the tile and place pointers without removing the old sprites, so turnTo sends those
// away first. Places start at opacity 100 and tiles at 255; onTouchesMoved later takes a place at
// 255 as filled.
void AnimalNames::WORD_ON_BOARD(int n) {
    const int count = LetterCount(n);
    logDebug("no of char %d", count);
    for (int i = 0; i < count; ++i) {
        const char letter = Letters(n)[i];
        tiles_[i] = makeTile(letter, 255);
        tileLabels_[i] = static_cast<Label*>(tiles_[i]->getChildren().front());
        places_[i] = makeTile(letter, 100);
        placeLabels_[i] = static_cast<Label*>(places_[i]->getChildren().front());
        tiles_[i]->runAction(MoveTo::create(0.5, TileHome(i)));
    }
    // Going from SHEEP to HEN, slots 3 and 4 would otherwise still point at sprites that are
    // removed once their slide ends.
    for (int i = count; i < MaxLetters; ++i) tiles_[i] = places_[i] = nullptr;
    for (int i = 0; i < count; ++i) places_[i]->setPosition(BoardPlace(i, count));
}

// Each round queues "Idle", waits its length, queues "Idle" or "Idle_EB" at random, then waits
// again. The waits are measured here from the current skeleton, so this must be called again
// whenever skeleton_ is replaced.
void AnimalNames::animal_animation() {
    stopActionByTag(IdleLoopTag);
    const float idle = GetAnimationDuration(skeleton_, "Idle");
    const float idleEB = GetAnimationDuration(skeleton_, "Idle_EB");
    Action* loop = RepeatForever::create(Sequence::create(
        CallFunc::create([this] { skeleton_->addAnimation(1, "Idle", false); }), DelayTime::create(idle),
        CallFunc::create([this] { skeleton_->addAnimation(1, engine::arc4random() % 2 ? "Idle_EB" : "Idle", false); }),
        DelayTime::create(idleEB)));
    loop->setTag(IdleLoopTag);
    runAction(loop);
}

// Only dims and disables, and does nothing on pages 2 to 9. Full opacity comes back in next and
// previous, which brighten the opposite arrow as they leave an end page.
void AnimalNames::BTN_ENABLE() {
    if (current_ >= AnimalCount) {
        nextItem_->setOpacity(100);
        nextMenu_->setEnabled(false);
    } else if (current_ <= 1) {
        previousItem_->setOpacity(100);
        previousMenu_->setEnabled(false);
    }
}

// Switches on both menus even on an end page; the next BTN_ENABLE turns the outer one off again.
void AnimalNames::set_touched_enable() {
    nextMenu_->setEnabled(true);
    previousMenu_->setEnabled(true);
}

void AnimalNames::sound_SFX(int n) {
    if (inRange(n)) PlayEffect(Animals[n - 1].nameVocal);
}

void AnimalNames::sound_APPRECIATION() {
    // soundNumber_ is the animal's number plus 10, so 13 gives row 3, the dog. Its starting value
    // 0 gives -10, which is out of range and stays silent.
    const int row = soundNumber_ - 10;
    if (inRange(row)) animalSound_.say(Animals[row - 1].sound, 1.5f);
}

void AnimalNames::next(Node*) {
    // A tap that arrives before the boundary arrow is dimmed again must not
    // step past the last animal.
    if (current_ >= AnimalCount) return;
    PlayEffect("font tap.mp3");
    // Stays off until the timer set in turnTo fires, so a quick second tap does not turn another
    // page in mid-slide.
    nextMenu_->setEnabled(false);
    previousItem_->setOpacity(255);
    previousMenu_->setEnabled(true);
    turnTo(current_ + 1, -1024 * POSX());
}

void AnimalNames::previous(Node*) {
    if (current_ <= 1) return;
    PlayEffect("font tap.mp3");
    previousMenu_->setEnabled(false);
    nextItem_->setOpacity(255);
    nextMenu_->setEnabled(true);
    turnTo(current_ - 1, 1024 * POSX());
}

void AnimalNames::turnTo(int n, float dx) {
    placed_ = 0;
    selected_ = false;  // a tile held by another finger leaves with its page
    // The name of a page spelled just before it turned goes unsaid: the
    // page it belongs to has gone.
    unschedule("playSfXDone");
    // The delay equals the length of the slide.
    scheduleOnce([this](float) { set_touched_enable(); }, 0.5f, "set_touched_enable");
    current_ = n;
    // The old page slides out and is gone once it has: nothing of it is
    // used again.
    const auto slideOut = [dx](Node* node) {
        node->runAction(Sequence::create(MoveBy::create(0.5, Vec2(dx, 0)), RemoveSelf::create()));
    };
    // shown_ still holds the old page's count here, and the arrays still hold its sprites; both
    // are replaced just below.
    for (int i = 0; i < shown_; ++i) {
        slideOut(places_[i]);
        slideOut(tiles_[i]);
    }
    WORD_ON_BOARD(n);
    shown_ = LetterCount(n);
    for (int i = 0; i < shown_; ++i) {
        // WORD_ON_BOARD has put the places at their final spots. Stepping back by dx and then
        // moving by dx ends exactly there: for "next", dx is -1024 * POSX(), so they enter from
        // the right. The tiles need no such shift, as they already fly to their homes.
        places_[i]->setPosition(places_[i]->getPosition() - Vec2(dx, 0));
        places_[i]->runAction(MoveBy::create(0.5, Vec2(dx, 0)));
    }
    // Has to come before skeleton_ is reassigned, or the old animal would be left standing.
    slideOut(skeleton_);
    // For "next" the new animal starts at 1536 * POSX() and slides to 512 * POSX().
    skeleton_ = makeSkeleton(n, 512 * POSX() - dx);
    skeleton_->runAction(MoveBy::create(0.5, Vec2(dx, 0)));
    animal_animation();
}
