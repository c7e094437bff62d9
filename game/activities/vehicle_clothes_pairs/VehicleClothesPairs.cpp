// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/activities/vehicle_clothes_pairs/VehicleClothesPairs.h"

#include <cmath>
#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/activities/vehicle_clothes_pairs/Record.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/Completion.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/MascotPair.h"
#include "game/toolkit/Motion.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/Plates.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Deals eight pairs of picture cards onto a 4 x 4 board and runs the matching game on them. init
// fixes the picture set from WhichQuestion, draws the order of kinds, builds the cards from it and
// only then gives them places. A touch finds an idle card and hands it to pairing_, whose result
// leads to a match, a mismatch or just a wobble. Cards 2k and 2k + 1 are partners throughout, so
// the code works out a partner by arithmetic. Lifting a finger after the last match schedules the
// completion, which sets finished_ and ends card play.
struct Content {
    const char* background;
    const char* upperBoard;
    const char* evenCard;  // card 2k of a pair, with the kind's number
    const char* oddCard;   // card 2k + 1
    const char* question;
    const char* spoken;
    bool clothes;
};
constexpr Content Vehicles{"Matching_BG_ipad.png",
                           "Second_Panle_bord.png",
                           "Matching_Object-%d.png",
                           "Matching_Object-%d.png",
                           "Can you match the same vehicles?",
                           "can you match the same vehicles.mp3",
                           false};
constexpr Content Clothes{"Match_Clothes_BGG.png",
                          "Fist_Panle_Bord.png",
                          "Pants_Object-%d.png",
                          "TShirt_Object-%d.png",
                          "You need to match the shirts with their bottoms!",
                          "you need to match the shirts with thier bottoms.mp3",
                          true};
const Content& contentOf(bool clothes) { return clothes ? Clothes : Vehicles; }

// Must keep exactly 16 entries: praise() picks one with a mask of 15, so a shorter table would be
// read past its end and later additions would never be heard.
constexpr const char* Praise[16] = {"AWESOME.mp3",    "BRAVO .mp3",     "COOL.mp3",         "EXCELLENT .mp3",
                                    "FANTASTIC .mp3", "GREAT .mp3",     "INTELLIGENT .mp3", "MARVELOUS .mp3",
                                    "SO CLEVER.mp3",  "SO NICE.mp3",    "SUPERB .mp3",      "TERRIFIC.mp3",
                                    "VERY GOOD .mp3", "WELL DONE .mp3", "WONDERFUL.mp3",    "YOU ARE ROCKING .mp3"};
constexpr const char* Wrong[7] = {"A AW.mp3", "AW NO.mp3", "AWW.mp3",      "INCORRECT .mp3",
                                  "NO.mp3",   "OOPS.mp3",  "TRY AGAIN.mp3"};
constexpr float VocalHold = 2.0f;

// The pattern must contain "%d": without it find returns npos and replace throws. Kind 3 turns
// "Pants_Object-%d.png" into "Pants_Object-3.png".
std::string imageOf(const char* pattern, int kind) {
    std::string name = pattern;
    return name.replace(name.find("%d"), 2, std::to_string(kind));
}

// The question's font size: 40 on the wide screen, then by language.
float questionSize(bool clothes) {
    float size = clothes ? 30 : 35;
    // A language listed below overrides even this 40; ids in no list, such as 5 or 8, keep it, or
    // else the 30 or 35 above.
    if (isIphone5) size = 40;
    auto in = [](std::initializer_list<int> ids) {
        for (int id : ids)
            if (LanguageID == id) return true;
        return false;
    };
    if (!clothes) {
        if (in({0, 9, 10})) size = 40;
        if (in({3, 6, 7})) size = 30;
        if (in({1, 2, 4})) size = 25;
    } else {
        if (in({0, 9, 10})) size = 30;
        if (in({2})) size = 22;
        if (in({1, 3, 4, 6, 7})) size = 20;
    }
    return size;
}
}  // namespace

Scene* VehicleClothesPairs::scene() { return ActivityScene<VehicleClothesPairs>(); }
engine::Scene* vehicle_clothes_pairs::createScene() { return VehicleClothesPairs::scene(); }

// Places run down a column before moving to the next, so p / 4 picks the column and p % 4 the row.
// Place 6 is column 1, row 2: with both scales at 1 that is x = 20 + 413 = 433, y = 585. The
// fourth row entry, 190, has the smallest y, so row numbers do not follow height.
Vec2 VehicleClothesPairs::Place(int p) {
    constexpr float Columns[4] = {242, 413, 581, 747};
    constexpr float Rows[4] = {320, 450, 585, 190};
    return Vec2(std::floor(POSX() * 20) + POSX() * Columns[p / 4], POSY() * Rows[p % 4]);
}

bool VehicleClothesPairs::init() {
    Audio::instance().stopAllEffects();
    isMainScreen = false;
    demoClass::ZEBPromotion_HideMoreButton();
    demoClass::ZEBPromotion_ShowHomeScreenPopup(false);
    // Both records carry the same reported name, so the first one serves for either question.
    if (!initActivity({vehicle_clothes_pairs::records[0].reportedName, 50})) return false;
    // Any other question shows the vehicles.
    clothes_ = WhichQuestion == 2;

    mascots_ = MascotPair::create();
    mascots_->setPositionY(50);
    // Order 5 puts the mascots over the cards (1) and the question (2), but under the bursts
    // (1000).
    addChild(mascots_, 5);

    const Content& c = contentOf(clothes_);
    AddBackground(c.background, 1.25f);
    Sprite* board = Sprite::create("Matching_Board.png");
    board->setScale(POSX(), POSY());
    board->setPosition(WindowCentre());
    addChild(board);
    Sprite* upper = Sprite::create(c.upperBoard);
    upper->setScale(POSX(), POSY() * 1.1f);
    upper->setPosition(DesignPosition(512, 394));
    addChild(upper);

    // The order matters: createCards reads the kinds drawn here, and RND_CARD_POSITION moves
    // sprites that createCards must already have made.
    RND_NO_GENERATOR();
    createCards();
    RND_CARD_POSITION();

    // The two bursts are made once, stopped and parked far off the board; each match moves them
    // onto its cards and restarts them.
    for (ParticleSystem*& burst : bursts_) {
        burst = ParticleSystem::create("Tool_Completion_Particle.plist");
        burst->setScale(POSX() * 0.6f, POSY() * 0.6f);
        burst->setPosition(100000, 10000);
        burst->stopSystem();
        addChild(burst, 1000);
    }
    finishBurst_ = ParticleSetup::create();
    addChild(finishBurst_, 1000);

    Generate_Que();
    scheduleOnce([this](float) { Start_Sound(); }, 1.2f, "Start_Sound");
    return true;
}

// Draws 0 to 7 and skips repeats until all eight are used, so kindsOrder_ ends as a shuffle of 1
// to 8. A draw of 5 stores kind 6.
void VehicleClothesPairs::RND_NO_GENERATOR() {
    bool used[8] = {};
    for (int drawn = 0; drawn < 8;) {
        const uint32_t r = engine::arc4random() & 7;
        if (used[r]) continue;
        used[r] = true;
        kindsOrder_[drawn++] = int(r) + 1;
    }
    logDebug("Random No Generate Complete");
}

void VehicleClothesPairs::createCards() {
    const Content& c = contentOf(clothes_);
    for (int k = 0; k < 8; ++k) {
        logDebug("Swap Tag :: %d", FirstPairTag + k);
        for (int side = 0; side < 2; ++side) {
            // Pair 3 gets cards 6 and 7. The partner lookup c ^ 1 and the pairing rule a / 2 == b
            // / 2 both rest on this numbering.
            const int i = 2 * k + side;
            Sprite* card = Sprite::create(imageOf(side == 0 ? c.evenCard : c.oddCard, kindsOrder_[k]));
            card->setTag(FirstPairTag + k);
            // Folded flat on one axis until it pops up: the vehicles' first
            // card and the clothes' shirt unfold upwards, the others sideways.
            const bool tall = (side == 0) != c.clothes;
            // The zero scale on one axis also keeps isIdle false, so a card cannot be tapped
            // before it starts to appear.
            card->setScale(tall ? POSX() : 0, tall ? 0 : POSY());
            addChild(card, 1);
            cards_[i] = card;
            // Second cards wait an extra 0.2 s, so pop-ups overlap between pairs: card 0 starts at
            // 0 s, card 2 at 0.25 s, card 1 at 0.325 s. The last, card 15, starts at 2.075 s.
            const float delay = 0.125f * float(i) + (side == 1 ? 0.2f : 0);
            PopIn(card, delay, Vec2(POSX() * 0.8f, POSY() * 0.8f), [this] { Entry_Effect_Sound(); });
        }
    }
}

void VehicleClothesPairs::RND_CARD_POSITION() {
    bool placed[CardCount] = {};
    for (int p = 0; p < CardCount; ++p) {
        uint32_t c;
        // Redraws until it finds a card without a place. This ends because there are as many
        // places as cards, so one is always left over for place p.
        do c = engine::arc4random() & 15;
        while (placed[c]);
        placed[c] = true;
        // Indexed by card, not by place: the value says where card c lies.
        placeOf_[c] = p;
        cards_[c]->setPosition(Place(p));
    }
    logDebug("Card Random Assign Comp.");
}

void VehicleClothesPairs::Generate_Que() {
    const Content& c = contentOf(clothes_);
    // On a plate of its own in the game's face, clear of the board's frame
    // and the bunting it would run across.
    question_ = Label::createWithTTF(Translated(c.question), "Comic Sans MS", questionSize(c.clothes), {},
                                     TextHAlignment::Center);
    question_->setScale(POSX(), POSY());
    // Starts at height 1024 and is brought down to 710 after 0.2 s.
    question_->setPosition(DesignPosition(512, 1024));
    question_->setTextColor(Color4B(51, 48, 74, 255));
    PutOnPlate(question_, "Question_Plate.png", 56, 14);
    addChild(question_, 2);
    question_->runAction(
        Sequence::create(DelayTime::create(0.2), EaseBounceIn::create(MoveTo::create(0, DesignPosition(512, 710)))));
}

// -- Sounds

void VehicleClothesPairs::Start_Sound() { voice_.speak(contentOf(clothes_).spoken, 3.0f); }

// When the voice is busy the praise is dropped, not queued, so a quick run of matches may get
// fewer praises than pairs.
void VehicleClothesPairs::praise() {
    if (voice_.isFree()) voice_.say(Praise[engine::arc4random() & 15], VocalHold, true);
}

void VehicleClothesPairs::wrongAnswer() {
    if (voice_.isFree()) voice_.say(PickFrom(Wrong), VocalHold, true);
}

void VehicleClothesPairs::Entry_Effect_Sound() { PlayEffect("object pop Up.mp3"); }

void VehicleClothesPairs::Vibrate_Effect() { ShakeScreen(this, Vec2(0, 0), Vec2(-5 * POSX(), 0)); }

// -- Touch

bool VehicleClothesPairs::isIdle(int c) const {
    const Sprite* card = cards_[c];
    // Matched cards end at scale 0, so this test also keeps them out of play without a separate
    // check. Any running action, such as popping up or shrinking, makes a card untouchable too.
    return card->getScaleX() > 0 && card->getScaleY() > 0 && card->getNumberOfRunningActions() == 0;
}

bool VehicleClothesPairs::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (finished_) return true;
    const int c = FirstHit(cards_, touch_, [this](int k) { return isIdle(k); });
    if (c < 0) return true;
    // Flipping the lowest bit gives the partner: 6 becomes 7 and 7 becomes 6.
    const int p = c ^ 1;
    // A card whose twin is still popping up matches at once, as if the twin
    // had been picked.
    const TapPairing::Result result =
        cards_[p]->getActionByTag(PopInTag) ? pairing_.matchAtOnce(c, p) : pairing_.tap(c);
    if (result == TapPairing::Result::Ignored) return true;
    if (result == TapPairing::Result::Match) pairMatched(c, p);
    TapSound();
    Wobble(cards_[c], 10, 0.2f, false);
    if (result == TapPairing::Result::Mismatch) {
        // Only the two wobbles end: a card still popping up goes on to its
        // size, so it can be tapped and matched.
        StopWobble(cards_[pairing_.lastFirst()]);
        StopWobble(cards_[pairing_.lastSecond()]);
        Vibrate_Effect();
        wrongAnswer();
    }
    return true;
}

void VehicleClothesPairs::pairMatched(int c, int p) {
    praise();
    mascots_->BoyOneTimeUseEXP(int(engine::arc4random() % 6));
    mascots_->GirlOneTimeUseEXP(int(engine::arc4random() % 6));
    // A twin still popping up stops growing: it shrinks away with its pair.
    cards_[p]->stopActionByTag(PopInTag);
    // One scale for both axes, the mean of the two screen factors: 1.2 and 1.0 give 1.1, so the
    // cards swell to 1.21 before shrinking to nothing.
    const float fit = (POSX() + POSY()) / 2;
    for (int i : {p, c})
        cards_[i]->runAction(Sequence::create(ScaleTo::create(0.2, fit * 1.1f), ScaleTo::create(0.2, 0.0f)));
    bursts_[0]->setPosition(cards_[c]->getPosition());
    bursts_[1]->setPosition(cards_[p]->getPosition());
    for (ParticleSystem* burst : bursts_) burst->resetSystem();
    PlayEffect("particle 1.mp3");
    // The lock lasts 0.4 s, as long as the two 0.2 s scaling steps of the pair.
    pairing_.lock(true);
    scheduleOnce([this](float) { pairing_.lock(false); }, 0.4f, "EnabledTapped");
}

void VehicleClothesPairs::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
}

// The last match is made when a finger goes down, but completion is looked for when one is lifted.
// The isScheduled test keeps a second finger lifted within the 0.3 s wait from scheduling it
// again.
void VehicleClothesPairs::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // The count of pairs decides, not the cards' looks: a card is gone only
    // once it was matched.
    if (!finished_ && pairing_.allMatched() && !isScheduled("LevelCompleted"))
        scheduleOnce([this](float) { LevelCompleted(); }, 0.3f, "LevelCompleted");
}

// -- Completion

void VehicleClothesPairs::LevelCompleted() {
    if (finished_) return;
    PlayCompletion(this, {finishBurst_, 0.1f, DesignPosition(512, 384), "tap on the button to move ahead.mp3", 5.0f,
                          panel(), [this] {
                              mascots_->BoyJump();
                              mascots_->GirlsJump();
                          }});
    // From here onTouchesBegan ignores the cards and onTouchesEnded schedules no further
    // completion.
    finished_ = true;
}
