// SPDX-License-Identifier: GPL-3.0-or-later
// The stages, the touches of an attempt, the verdict and the progress from
// stage to stage.
#include "game/activities/words_to_shapes/WordsToShapes.h"

#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/activities/words_to_shapes/Record.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/Completion.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/Plates.h"
#include "game/toolkit/ScreenEdges.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/Shuffle.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/Voice.h"

using namespace engine;

// Runs a matching game of shapes and words in five stages. A touch first finds the button under
// it, then the shape or word there, and touchItem records that as one half of an attempt; the
// second half schedules check_correct. Equal tags on both halves hide the pair and raise
// pairsMatched_, a total that runs on through the stages and decides when the next one is built.
// Touches that come before the verdict wait in waiting_ and are replayed after it. stage_ must be
// set before setUpStage is called, because the word size depends on it.
int array_point_13[10][2] = {{0, 0}, {379, 480}, {660, 480}, {379, 290}, {660, 290}};
int array_point1_13[10][2] = {{0, 0}, {300, 480}, {500, 480}, {700, 480}, {300, 290}, {500, 290}, {700, 290}};
int array_point2_13[10][2] = {{0, 0},     {220, 480}, {420, 480}, {620, 480}, {800, 480},
                              {220, 290}, {420, 290}, {620, 290}, {800, 290}};

namespace {
const char* const Instruction = "match the words with their respective shapes.mp3";
// Shape number 1..8 to its name; the last stage writes two in lower case.
const char* const Words[9] = {"", "Circle", "Heart", "Hexagon", "Oval", "Pentagon", "Rectangle", "Square", "Star"};
const char* const RightVocals[3] = {"fantastic .mp3", "nice.mp3", "great job .mp3"};
const char* const WrongVocals[3] = {"no that's wrong1.mp3", "no no no .mp3", "try again1.mp3"};
const Vec2 Away(100000, 100000);

// The grids are in design units, which POSX() and POSY() turn into screen units: with a POSX() of
// 2, a column at 379 lands at 758.
Vec2 placeOn(const int (*grid)[2], int index) { return Vec2(POSX() * grid[index][0], POSY() * grid[index][1]); }

// The word size by text language.
float wordSize(int stage, int shape) {
    // These are sizes before the factor 1.2 in setUpStage, so the default 30 ends up as 36.
    switch (LanguageID) {
        case 3:
            return stage == 1 && shape != 3 ? 24 : 20;
        case 4:
            return stage == 1 ? (shape == 3 ? 20 : 30) : 21;
        case 10:
            return 27;
        default:
            return 30;
    }
}

// Hiding alone is not enough: onTouchesBegan tests bounding boxes and not visibility, so a matched
// piece also has to be moved out of reach.
void hideAway(Node* node) {
    node->setVisible(false);
    node->setPosition(Away);
}
}  // namespace

Scene* WordsToShapes::scene() { return ActivityScene<WordsToShapes>(); }
engine::Scene* words_to_shapes::createScene() { return WordsToShapes::scene(); }

bool WordsToShapes::init() {
    demoClass::ZEBPromotion_HideMoreButton();
    if (!initActivity({words_to_shapes::records[0].reportedName, 50, -1.0f})) return false;
    particles_ = ParticleSetup::create();
    addChild(particles_, 100);
    Audio::instance().stopAllEffects();
    PlayEffect(Instruction);

    Sprite* frame = createSprite(this, "phase7_ipad.png", DesignPosition(512, 384), 0);
    Sprite* background = createSprite(this, "phase7_bg.png", DesignPosition(512, 384), 0);
    createSprite(this, "phase7_popup.png", DesignPosition(512, 384), 0);
    stage_ = 1;
    // The instruction has just been started above, so the first stage is built with `later` false
    // and does not speak it again.
    setUpStage(2, array_point_13, false, false);
    help_ = createSprite(this, "phase7_hint.png", Vec2(43 * POSX() - I5_Width, 601 * POSY()), 0);
    help_->setTag(1001);
    KeepOnScreen(help_);  // its place reaches past the left edge
    if (isIphone5) {
        frame->setScaleX(1.3f);
        background->setScaleX(1.3f);
    }
    return true;
}

void WordsToShapes::setUpStage(int k, const int (*grid)[2], bool later, bool lowerCase) {
    pairs_ = k;
    const int n = 2 * k;
    int p[8];
    for (int i = 0; i < n; ++i) p[i] = i;
    Shuffle(p, n);
    // p now holds 1 to n in random order. Both uses need the start at 1: the grid places and the
    // shape numbers.
    for (int i = 0; i < n; ++i) ++p[i];

    if (later) PlayEffect(Instruction);
    for (int i = 0; i < n; ++i) {
        buttons_[i] = createSprite(this, "phase7_button.png", placeOn(grid, p[i]), 0);
        buttons_[i]->setTag(i + 1);
    }
    // Shape j lies on button j, as both use place p[j], but its picture number is p[j + 1]. With k
    // = 2 and p = 3, 1, 4, 2, shape 0 is picture 1 on place 3, and its word "Circle" goes to place
    // p[2] = 4.
    for (int j = 0; j < k; ++j) {
        shapes_[j] = createSprite(this, "phase7_obj" + std::to_string(p[j + 1]) + ".png", placeOn(grid, p[j]), 0);
        shapes_[j]->setTag(j + 1);
    }
    for (int j = 0; j < k; ++j) {
        // The same p[j + 1] as for the picture, so shape j and word j belong together and share
        // the tag j + 1. No shape comes twice in a stage, since p has no repeats, and only numbers
        // up to 2k occur: the first stage draws from the first four names.
        const int shapeNumber = p[j + 1];
        std::string text = Words[shapeNumber];
        // Another language writes its words as they are written (a German
        // noun keeps its capital); the English page lowers the last two.
        if (LanguageID != languages::English)
            text = Translated(shapeNumber == 8 ? "[shape] Star" : text);
        else if (lowerCase && shapeNumber >= 7)
            text[0] = char(text[0] - 'A' + 'a');
        words_[j] = Label::createWithTTF(text, "Bubblegum", 27, Size(), TextHAlignment::Center);
        words_[j]->setTextColor(Color4B(11, 0, 106, 255));
        words_[j]->setTag(j + 1);
        words_[j]->setScale(POSX(), POSY());
        words_[j]->setPosition(placeOn(grid, p[k + j]));
        // Larger than the table's size, on a plate of its own across its
        // card, so the word stands out; "Rectangle" still fits the card.
        words_[j]->setFontSize(1.2f * wordSize(stage_, shapeNumber));
        PutOnPlate(words_[j], "Word_Plate.png", 22, 8);
        // A longer word of another language ("Hexágono") is made smaller to
        // stay on its card.
        const Sprite* card = buttons_[k + j];
        const float room = 0.96f * card->getContentSize().width * card->getScaleX();
        const float wide = words_[j]->getContentSize().width * words_[j]->getScaleX();
        // Both axes shrink by the same factor, so the letters keep their proportions. A word 200
        // wide with room for 150 is scaled by 0.75.
        if (wide > room) words_[j]->setScale(POSX() * room / wide, POSY() * room / wide);
        addChild(words_[j], 55);
    }
    // Entries past the stage's count are null. The loops over pairs_ stay below them, and the
    // loops over buttons test for null.
    for (int j = k; j < 4; ++j) shapes_[j] = nullptr, words_[j] = nullptr;
    for (int i = n; i < 8; ++i) buttons_[i] = nullptr;
    if (!later) return;
    for (int i = 0; i < n; ++i) buttons_[i]->runAction(RotateBy::create(1, 360));
    for (int j = 0; j < k; ++j) {
        shapes_[j]->runAction(RotateBy::create(1, 360));
        words_[j]->runAction(RotateBy::create(1, 360));
    }
}

// Gives 4 for stage 1, 6 for stages 2 and 3, and 8 for stages 4 and 5. sixButtonStage_ is tested
// before eightButtonStage_, so stage4 has to clear it or the count would stay at 6.
int WordsToShapes::buttonCount() const {
    if (!stageOneOver_) return 4;
    if (sixButtonStage_) return 6;
    return eightButtonStage_ ? 8 : 4;
}

// -- Touches

bool WordsToShapes::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // Once every pair is found the icon is hidden, and a hidden icon must
    // not cut the last prompt short.
    if (help_->isVisible() && help_->getBoundingBox().containsPoint(touch_) && help_->getOpacity() == 255 &&
        !helpLock_) {
        ScaleInOutEffectOnce(help_);
        // Further taps on the icon are ignored for five seconds, so the instruction is not started
        // over and over.
        helpLock_ = true;
        Audio::instance().stopAllEffects();
        TapSound();
        PlayEffect(Instruction);
        scheduleOnce([this](float) { help_sound(); }, 5.0f, "help_sound");
    }
    // The button has to be found before the shape or word, because touchItem stores currentButton_
    // as the first or second button of the attempt.
    const int count = buttonCount();
    for (int i = 0; i < count; ++i)
        if (buttons_[i] && buttons_[i]->getBoundingBox().containsPoint(touch_)) currentButton_ = buttons_[i]->getTag();
    for (int j = 0; j < pairs_; ++j)
        if (shapes_[j]->getBoundingBox().containsPoint(touch_)) touchItem(shapes_[j], j + 1, selectedShape_);
    for (int j = 0; j < pairs_; ++j)
        if (words_[j]->getBoundingBox().containsPoint(touch_)) touchItem(words_[j], j + 1, selectedWord_);
    return true;
}

// `selected` is either selectedShape_ or selectedWord_, and its address tells which. Two shapes in
// a row leave selectedWord_ at 0, so such an attempt counts as wrong.
void WordsToShapes::touchItem(Node* item, int tag, int& selected) {
    // The attempt is counted here, as the touches come: two quick touches
    // are two touches, and the verdict follows the second by 0.1 s. A touch
    // while a verdict is pending waits its turn.
    if (touchCount_ >= 2) {
        // The button is stored with the touch, because later touches may change currentButton_
        // before this one is replayed.
        waiting_.push_back({item, tag, &selected == &selectedWord_, currentButton_});
        return;
    }
    TapSound();
    const float s = AverageFit();
    item->runAction(EaseBounceOut::create(Sequence::create(ScaleTo::create(0.1, 0.8f * s), ScaleTo::create(0.1, s))));
    selected = tag;
    // The count goes from 0 to 1 on the first half and to 2 on the second, and only the second
    // schedules the verdict.
    if (touchCount_++ == 0) {
        firstButton_ = currentButton_;
    } else {
        secondButton_ = currentButton_;
        scheduleOnce([this](float) { check_correct(); }, 0.1f, "check_correct");
    }
    if (currentButton_ > 0) buttons_[currentButton_ - 1]->setTexture("phase7_button_right.png");
    if (stage_ == 1) {
        PlayEffect("Tap Button.mp3");
    } else {
        TapSound();
    }
}

void WordsToShapes::onTouchesMoved(Touch* touch, InputEvent*) { touch_ = convertToNodeSpace(touch->getLocation()); }
void WordsToShapes::onTouchesEnded(Touch* touch, InputEvent*) { touch_ = convertToNodeSpace(touch->getLocation()); }

// -- The verdict

void WordsToShapes::check_correct() {
    // Button numbers start at 1, so 0 means that no button was recorded and the pointer stays
    // null.
    Sprite* second = secondButton_ > 0 ? buttons_[secondButton_ - 1] : nullptr;
    Sprite* first = firstButton_ > 0 ? buttons_[firstButton_ - 1] : nullptr;
    if (selectedShape_ != 0 && selectedShape_ == selectedWord_) {
        ParticleSystem* pop = ParticleSystem::create("pop.plist");
        pop->setScale(POSX(), POSY());
        // The place is read before hideAway moves the button off the screen. Without a second
        // button the burst appears at the last touch.
        pop->setPosition(second ? second->getPosition() : touch_);
        addChild(pop, 50);
        // The same button may be listed twice, since the shape's own button is usually also the
        // first or second one touched. Hiding it again changes nothing.
        for (Node* node :
             {static_cast<Node*>(shapes_[selectedShape_ - 1]), static_cast<Node*>(words_[selectedShape_ - 1]),
              static_cast<Node*>(second), static_cast<Node*>(buttons_[selectedShape_ - 1]), static_cast<Node*>(first)})
            if (node) hideAway(node);
        selectedShape_ = selectedWord_ = touchCount_ = 0;
        ++pairsMatched_;
        scheduleOnce([this](float) { right_sound(); }, 0.1f, "right_sound");
        // Asked for after every match, but Stage2 returns unless the total is two. The later
        // stages are started by game_complete.
        scheduleOnce([this](float) { Stage2(); }, 1.0f, "Stage2");
        scheduleOnce([this](float) { game_complete(); }, 0.1f, "game_complete");
        // The selections and touchCount_ must be back at 0 by now, or touchItem would mix the
        // waiting touches with the old attempt or queue them again.
        takeWaitingTouches();
        return;
    }
    selectedShape_ = selectedWord_ = 0;
    if (second) second->setTexture("phase7_button_wrong.png");
    if (first) first->setTexture("phase7_button_wrong.png");
    touchCount_ = 0;
    scheduleOnce([this](float) { normal_button(); }, 0.5f, "normal_button");
    scheduleOnce([this](float) { wrong_sound(); }, 0.1f, "wrong_sound");
    takeWaitingTouches();
}

void WordsToShapes::takeWaitingTouches() {
    std::vector<WaitingTouch> waiting;
    // The queue is emptied before the replay because touchItem may fill it again. Of three waiting
    // touches, two make the next attempt and the third goes back to wait for that verdict.
    waiting.swap(waiting_);
    for (const WaitingTouch& t : waiting) {
        if (!t.item->isVisible()) continue;
        currentButton_ = t.button;
        touchItem(t.item, t.tag, t.word ? selectedWord_ : selectedShape_);
    }
}

void WordsToShapes::normal_button() {
    for (int i = 0; i < buttonCount(); ++i)
        if (buttons_[i]) buttons_[i]->setTexture("phase7_button.png");
}

void WordsToShapes::right_sound() {
    const char* vocal = PickFrom(RightVocals);
    // Everything older is cut before the two sounds start, so the vocal and the sparkle are heard
    // together.
    Audio::instance().stopAllEffects();
    PlayEffect(vocal);
    PlayEffect("sparticle.mp3");
}

void WordsToShapes::wrong_sound() {
    const char* vocal = PickFrom(WrongVocals);
    Audio::instance().stopAllEffects();
    PlayEffect(vocal);
}

// Plays nothing: it only lets the help icon be tapped again.
void WordsToShapes::help_sound() { helpLock_ = false; }

// -- Stages

void WordsToShapes::Stage2() {
    if (pairsMatched_ != 2) return;
    stage_ = 2;
    setUpStage(3, array_point1_13, true, false);
    // From here buttonCount gives 6, so touches reach the two new buttons as well.
    stageOneOver_ = sixButtonStage_ = true;
}

// Needs no change of flags, because it has as many buttons as the stage before.
void WordsToShapes::stage3() {
    stage_ = 3;
    setUpStage(3, array_point1_13, true, false);
}

void WordsToShapes::stage4() {
    stage_ = 4;
    setUpStage(4, array_point2_13, true, false);
    sixButtonStage_ = false;
    eightButtonStage_ = true;
}

void WordsToShapes::stage5() {
    stage_ = 5;
    setUpStage(4, array_point2_13, true, true);
}

// The totals add up the pairs of the stages: 2, then 2 + 3 = 5, 5 + 3 = 8, 8 + 4 = 12 and 12 + 4 =
// 16. A total of 2 gets its burst here but no new stage, as check_correct has already scheduled
// Stage2.
void WordsToShapes::game_complete() {
    const Vec2 centre = DesignPosition(512, 384);
    switch (pairsMatched_) {
        case 5:
            // This runs 0.1 s after the match, so the new stage appears about 1.1 s after it.
            scheduleOnce([this](float) { stage3(); }, 1.0f, "stage3");
            break;
        case 8:
            scheduleOnce([this](float) { stage4(); }, 1.0f, "stage4");
            break;
        case 12:
            scheduleOnce([this](float) { stage5(); }, 1.0f, "stage5");
            break;
        default:
            break;
    }
    if (pairsMatched_ == 16) {
        help_->setVisible(false);
        PlayCompletion(this, {particles_, 0.1f, centre, "tap on the button to move ahead.mp3", 5.0f, panel(), nullptr});
    } else if (pairsMatched_ == 2 || pairsMatched_ == 5 || pairsMatched_ == 8 || pairsMatched_ == 12) {
        particles_->ResetParticle(1, centre, 0.1f);
    }
    // Played after every match, also one that does not end a stage.
    PlayEffect("particle.mp3");
}
