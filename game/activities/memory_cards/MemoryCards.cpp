// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of the scene, the shuffled wall, the vocals and the completion.
#include "game/activities/memory_cards/MemoryCards.h"

#include <string>
#include <utility>

#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/activities/memory_cards/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/Completion.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/Voice.h"

using namespace engine;

// Builds the wall of cards once a difficulty is chosen, and plays the voices and the ending that
// the touch code asks for. The layout arrays map a slot to a card number, while objects_ and
// flags_ are indexed by that card number and bricks_ by slot. CHeck_Match reaches Play_Vocal or
// wrongAnswer for each pair number, and the two share busy flags that Reset_Vocal clears. When all
// cards are matched, Completion fades the wall over.
int Random_Numbers2[12];
int RN_Total2 = 12;
int HRandom_Numbers2[18];
int HRN_Total2 = 18;

namespace {
// Where the cards stand, rows top to bottom, in design units.
constexpr Vec2 EasySlots[12] = {{253.42662f, 576.68335f},   {420.152344f, 576.68335f},  {589.873169f, 577.681702f},
                                {754.602112f, 576.68335f},  {254.424988f, 395.980591f}, {423.1474f, 396.978973f},
                                {594.864929f, 394.982239f}, {766.582458f, 395.980591f}, {251.429916f, 214.27948f},
                                {421.150726f, 215.277863f}, {591.869873f, 214.27948f},  {764.585693f, 212.282791f}};
// Six slots to a row, so slot 6 starts the second row; EasySlots has four to a row. The index is
// the one used in the layout arrays.
constexpr Vec2 HardSlots[18] = {{79.712379f, 550.726013f},  {241.44635f, 548.729309f},  {407.173676f, 546.732605f},
                                {583.882996f, 545.734253f}, {753.603821f, 547.730957f}, {927.318054f, 546.732605f},
                                {79.712379f, 369.024963f},  {241.44635f, 371.021667f},  {409.17041f, 368.026581f},
                                {583.882996f, 371.021667f}, {755.600525f, 370.023285f}, {923.324585f, 368.026581f},
                                {81.709114f, 187.323822f},  {242.444687f, 188.322205f}, {407.173676f, 187.323822f},
                                {582.884644f, 188.322205f}, {756.598877f, 187.323822f}, {929.314697f, 183.330414f}};

// Play_Vocal reads just the file from these and waits a fixed 2 seconds, so a changed number here
// has no effect on the pause.
constexpr Vocal Praise[4] = {{"wonderful.mp3", 2}, {"great job.mp3", 2}, {"wow.mp3", 2}, {"faster.mp3", 2}};
// The fourth draw says nothing.
constexpr Vocal Wrong[4] = {
    {"concentrate on the game.mp3", 2}, {"no this is wrong.mp3", 2}, {"o ho thats wrong.mp3", 2}, {nullptr, 2}};

// Chosen anew at each call, so Difficulty_User must not change while a wall stands, or cardAt
// would read the other array.
int* layout() { return Difficulty_User != 0 ? HRandom_Numbers2 : Random_Numbers2; }
}  // namespace

Scene* MemoryCards::scene() { return ActivityScene<MemoryCards>(); }
engine::Scene* memory_cards::createScene() { return MemoryCards::scene(); }

bool MemoryCards::init() {
    if (!initActivity({memory_cards::records[0].reportedName, /*panelZ=*/150, /*backKeyAfter=*/2.0f})) return false;
    panel()->setTag(100);
    const Size window = Director::getInstance()->getWinSize();
    sx_ = window.width * (1.0f / 1024);
    sy_ = window.height / 768;

    background_ = Sprite::create("MatchMission_back-bg-2.png");
    background_->setPosition(512, 384);
    background_->setScale(isIphone5 ? 1.25f : sx_, sy_);
    addChild(background_, 0);

    // No cards exist until this callback runs: cards_ is still 0, so the loops in the touch
    // handlers do nothing. The choice passed in is ignored and creat_Play_Area reads
    // Difficulty_User, which must be set by then.
    box_ = DifficultyBox::Show(this, background_, [this](DifficultyBox::Choice) {
        creat_Play_Area();
        PlayEffect("lets play a memory game.mp3");
    });
    return true;
}

int MemoryCards::cardAt(int k) const { return layout()[k]; }

void MemoryCards::creat_Play_Area() {
    const bool hard = Difficulty_User != 0;
    // Must come before any use of picture(), which halves this count to tell the two cards of a
    // pair apart.
    cards_ = hard ? HRN_Total2 : RN_Total2;
    const Vec2* slots = hard ? HardSlots : EasySlots;

    const char* const wallFiles[2] = {hard ? "MatchMission_wall-11.png" : "MatchMission_wall-1.png",
                                      hard ? "MatchMission_wall-22 - Copy.png" : "MatchMission_wall-1 - Copy.png"};
    for (int i = 0; i < 2; ++i) {
        walls_[i] = Sprite::create(wallFiles[i]);
        walls_[i]->setPosition(512, 384);
        walls_[i]->setScale(sx_, sy_);
        // Walls, bricks, objects and flags share z 1 and are drawn in the order they are added, so
        // a flag covers its object. The character at z 0 stays behind the wall.
        addChild(walls_[i], 1);
    }
    Sprite* character = Sprite::create("MatchMission_character.png");
    character->setPosition(541 * sx_, 314 * sy_);
    character->setScale(sx_, sy_);
    addChild(character, 0);
    for (ParticleSystem*& burst : bursts_) {
        burst = ParticleSystem::create("Jigsaw_Put_Piece.plist");
        // Kept quiet until matchPair moves the burst to a matched card and restarts it.
        burst->stopSystem();
        addChild(burst, 15);
    }

    // The pairing counts cards from 0, the rest of the class from 1. With 12 cards, indices 1 and
    // 7 are cards 2 and 8, and both show picture 2.
    pairing_ = TapPairing(cards_, [this](int a, int b) { return picture(a + 1) == picture(b + 1); });
    secondPick_ = 0;
    pickArmed_ = false;
    firstPickTouch_ = false;

    int* a = layout();
    for (int i = 0; i < cards_; ++i) a[i] = i;
    // Fisher-Yates shuffle: the last of the first m entries swaps with a random one among them,
    // itself included.
    for (int m = cards_; m >= 2; --m) std::swap(a[m - 1], a[engine::arc4random() % uint32_t(m)]);
    // Cards are numbered from 1 so that 0 can stand for no card in the picks.
    for (int i = 0; i < cards_; ++i) a[i] += 1;

    // Bricks, objects and flags must all get their places from here, because matchPair finds what
    // belongs to a card by exactly equal positions.
    auto atSlot = [this, slots](int k) { return Vec2(sx_ * slots[k].x, sy_ * slots[k].y); };
    const float brickScale = hard ? 1.1f : 1.0f;
    for (int k = 0; k < cards_; ++k) {
        bricks_[k] = Sprite::create("MatchMission_wall-bricks.png");
        bricks_[k]->setPosition(atSlot(k));
        bricks_[k]->setScale(brickScale * sx_, brickScale * sy_);
        addChild(bricks_[k], 1);
    }
    for (int n = 1; n <= cards_; ++n) {
        objects_[n] = Sprite::create("MatchMission_Object_" + std::to_string(picture(n)) + ".png");
        objects_[n]->setTag(n);
        objects_[n]->setScale(sx_, sy_);
        // A passing place: the next loop moves each object to its slot, as the layout holds every
        // card number once. With a[0] = 7 in the easy game, card 7 stands top left and shows
        // picture 1.
        objects_[n]->setPosition(WindowCentre());
        addChild(objects_[n], 1);
    }
    for (int k = 0; k < cards_; ++k) objects_[a[k]]->setPosition(atSlot(k));
    for (int n = 1; n <= cards_; ++n) {
        flags_[n] = Sprite::create("MatchMission_Flag" + std::to_string(picture(n)) + "_1.png");
        // Flag tags run from 51 to at most 68, clear of the object tags 1 to 18.
        flags_[n]->setTag(50 + n);
        flags_[n]->setScale(sx_, sy_);
        flags_[n]->setPosition(WindowCentre());
        addChild(flags_[n], 1);
    }
    for (int k = 0; k < cards_; ++k) flags_[a[k]]->setPosition(atSlot(k));
}

// -- Vocals

void MemoryCards::Play_Vocal() {
    // A praise silences a wrong vocal of the same check.
    if (wrongBusy_) Audio::instance().stopAllEffects();
    // Tested after the silencing above, so a wrong vocal is stopped even when no new praise
    // starts.
    if (praiseBusy_) return;
    PlayEffect(PickFrom(Praise).file);
    praiseBusy_ = true;
    scheduleOnce([this](float) { Reset_Vocal(); }, 2.0f, "Reset_Vocal");
}

// Called several times in one check. The first spoken line sets wrongBusy_ and turns the later
// calls away, but a silent draw leaves it clear, so the next call draws again.
void MemoryCards::wrongAnswer() {
    if (praiseBusy_ || wrongBusy_) return;
    const Vocal& wrong = PickFrom(Wrong);
    if (wrong.file) {
        wrongBusy_ = true;
        PlayEffect(wrong.file);
    }
    scheduleOnce([this](float) { Reset_Vocal(); }, wrong.hold, "Reset_Vocal");
}

void MemoryCards::Reset_Vocal() { praiseBusy_ = wrongBusy_ = false; }

// -- Completion

void MemoryCards::Completion() {
    // The burst waits until the half-second fades below are long over.
    scheduleOnce([this](float) { Do_COmplete_particle(); }, 2.0f, "Do_COmplete_particle");
    ScaleInOutEffect(panel()->HomeButton);
    walls_[0]->runAction(FadeOut::create(0.5));
    walls_[1]->runAction(FadeIn::create(0.5));
    for (int n = 1; n <= cards_; ++n) {
        // Fading takes the opacity further from the 255 that marks a card in play, so touches
        // after the end can't pick one.
        flags_[n]->runAction(FadeOut::create(0.5));
        objects_[n]->runAction(FadeOut::create(0.5));
    }
}

void MemoryCards::Do_COmplete_particle() { LevelCompletedBurst(this, panel()); }
