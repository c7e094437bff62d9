// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of a set, dragging a picture to its shadow, the idle animations and
// the end of the set.
#include "game/activities/pictures_to_shadows/PicturesToShadows.h"

#include <string>
#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/pictures_to_shadows/Record.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/ScreenEdges.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/Voice.h"

using namespace engine;

namespace {
// Indexed by mode_, which init draws as 1 or 2, so slot 0 is a filler here and in Title. A third
// kind of set needs an entry in both tables.
const char* const Instruction[3] = {"", "MATCH THE PICTURE TO THEIR CORRECT SHADOW .mp3",
                                    "MATCH THE PICTURE TO THE CORRECT SHADOW.mp3"};
const char* const Title[3] = {"", "MATCH THE PICTURES TO THEIR CORRECT SHADOWS",
                              "MATCH THE PICTURE TO THE CORRECT SHADOW"};
// PickFrom takes one of these at random after each placed picture.
const char* const Praise[7] = {"CORRECT .mp3",   "GREAT .mp3",     "PERFECT .mp3",  "WELL DONE .mp3",
                               "VERY NICE .mp3", "FANTASTIC .mp3", "EXCELLENT .mp3"};

// Which pictures tap in an idle shuffle (the others rest), by r % 6 in a
// set of three.
constexpr bool TapsInThree[6][3] = {{false, true, false}, {true, false, false}, {false, false, true},
                                    {true, true, false},  {true, false, true},  {true, true, false}};

// Two animations after what the track plays, the second looping; nothing
// when an entry already waits.
void queuePair(SkeletonAnimation* picture, const char* once, const char* looping) {
    // Both entries are queued or neither. Random_Animation comes round every 2.3 seconds, so
    // without the check pairs could pile up behind a long animation and play long after they were
    // drawn.
    if (QueueIfNoneWaiting(picture, 1, once, false)) picture->addAnimation(1, looping, true, 0);
}
void tap(SkeletonAnimation* picture) { queuePair(picture, "Tap_1", "Tap_2"); }
void rest(SkeletonAnimation* picture) { queuePair(picture, "Idle_Eb", "Idle"); }
}  // namespace

Scene* PicturesToShadows::scene() { return ActivityScene<PicturesToShadows>(); }
engine::Scene* pictures_to_shadows::createScene() { return PicturesToShadows::scene(); }

bool PicturesToShadows::init() {
    // Has to come before speakInstruction further down, or it would silence this set's own
    // instruction.
    Audio::instance().stopAllEffects();
    if (!initActivity({pictures_to_shadows::records[0].reportedName, 50, -1.0f})) return false;
    particles_ = ParticleSetup::create();
    addChild(particles_, 50);
    // The panel's own next button is shrunk to nothing because this activity brings its own,
    // next_.
    panel()->NextButton->setScale(0);
    hint_ = HintAnimation::create();
    addChild(hint_, 50);
    selected_ = 0;

    const Size window = Director::getInstance()->getWinSize();
    background_ = AddBackground("phase1_i-pad.png", 1.25f);
    topBar_ = createSprite(this, "panel.png", Vec2(window.width / 2, 710 * POSY()), 5);
    plate_ = createSprite(this, "part_pannel.png", DesignPosition(524, 710), 5);
    if (isIphone5) topBar_->setScaleX(1.25f);
    // A delay with no visible effect, used as a busy timer: onTouchesBegan ignores the plate while
    // it has running actions, so a tap in the first 2.7 seconds does not start the instruction a
    // second time.
    plate_->runAction(DelayTime::create(2.7));

    // Mode 1 is three pictures with three shadows, mode 2 one picture with two shadows. Index k
    // ties numbers_[k], pictures_[k] and shadows_[k] together in both modes.
    mode_ = 1 + int(engine::arc4random() & 1);
    const float y0 = 350 * POSY() + 30;
    Vec2 targets[3], places[3];
    if (mode_ == 1) {
        for (int k = 0; k < 3; ++k) targets[k] = places[k] = Vec2(POSX() * (k == 0 ? 150 : k == 1 ? 512 : 850), y0);
    } else {
        // In mode 2 picture 2 is the one in play and shadow 2 its match, while shadow 0 is the
        // decoy. Pictures 0 and 1 are still created, so that the arrays hold no null, but wait far
        // off the screen. swapped decides which side the right shadow takes: 780 when false, 230
        // when true.
        targets[0] = targets[1] = Vec2(100000, 100000);
        targets[2] = Vec2(POSX() * 512, y0);
        const bool swapped = (engine::arc4random() & 1) != 0;
        places[0] = Vec2(POSX() * (swapped ? 780 : 230), y0);
        places[2] = Vec2(POSX() * (swapped ? 230 : 780), y0);
        places[1] = Vec2(0, 0);
    }

    Label* title = Label::createWithSystemFont(Translated(Title[mode_]), "Arial Rounded MT Bold", 25, Size(),
                                               TextHAlignment::Center, TextVAlignment::Top);
    title->setTextColor(Color4B(70, 40, 140, 255));  // dark on the light plate
    const Size plate = plate_->getContentSize();
    title->setPosition(15 * POSX() + plate.width / 2, plate.height / 2);
    plate_->addChild(title);
    speakInstruction();

    // Mixes the upper row while the shadows stay put. With 0, picture 0 goes to x 850 and picture
    // 2 to x 150; with 1, pictures 1 and 2 change places; with 2, each picture starts straight
    // above its own shadow.
    const uint32_t exchange = engine::arc4random() % 3;
    if (mode_ == 1 && exchange == 0) std::swap(targets[0], targets[2]);
    if (mode_ == 1 && exchange == 1) std::swap(targets[1], targets[2]);

    // Numbers run from 1 to 26 and become part of the file names below, so they must be made
    // distinct before anything is loaded. Two equal numbers would show the same shadow twice, yet
    // a picture is accepted by one index alone.
    for (int& number : numbers_) number = 1 + int(engine::arc4random() % 26);
    random_array_check();

    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(numbers_[k]);
        pictures_[k] = SkeletonAnimation::createWithJsonFile("p12_Obj" + n + ".json", "p12_Obj" + n + ".atlas", 1.0f);
        addChild(pictures_[k]);
        pictures_[k]->setPosition(targets[k].x, targets[k].y + 1000 * POSY());
        pictures_[k]->setScale(AverageFit() * 0.45f);
        shadows_[k] = Sprite::create("p1_aphabets_shadow_" + n + ".png");
        shadows_[k]->setPosition(places[k].x, places[k].y - 1000 * POSY());
        shadows_[k]->setScale(AverageFit() * 0.45f);
        addChild(shadows_[k]);
        // Pictures start moving at 0.4 seconds and arrive at 1.0; shadows start at 0.6 and arrive
        // at 1.2, resting 135 design units below the y of the pictures' row.
        pictures_[k]->runAction(Sequence::create(DelayTime::create(0.4), MoveTo::create(0.6, targets[k])));
        shadows_[k]->runAction(Sequence::create(DelayTime::create(0.6),
                                                MoveTo::create(0.6, Vec2(places[k].x, places[k].y - 135 * POSY()))));
    }
    // Opacity 0 does more than hide: onTouchesBegan picks up pictures of opacity 255, so the two
    // spare ones can't be grabbed.
    if (mode_ == 2) {
        pictures_[0]->setOpacity(0);
        pictures_[1]->setOpacity(0);
        shadows_[1]->setOpacity(0);
    }

    next_ = createSprite(this, "pre.png", Vec2(980 * POSX() + I5_Width, 600 * POSY()), 50);
    // Mirrored by a negative x scale. Whatever scales this button later must keep the minus sign,
    // as the pulse in Complete_View does, or the picture flips over.
    next_->setScaleX(-1);
    KeepOnScreen(next_);  // its place reaches past the right edge

    // Waits until 1.3 seconds because the hint reads the positions when it is called, and the
    // shadows are still rising until 1.2.
    scheduleOnce([this](float) { Hand_Indication_Call(); }, 1.3f, "Hand_Indication_Call");
    schedule([this](float) { Random_Animation(); }, 2.3f, "Random_Animation");
    return true;
}

// Number 0 stays as drawn; 1 is checked against 0, then 2 against both. The order matters, since
// each step relies on the earlier numbers being final.
void PicturesToShadows::random_array_check() {
    for (int k = 1; k < 3; ++k) random_array_set(k);
}

// With 5, 9, 5 and index 2, the clash with the first 5 causes a redraw. Should that give 9, the
// scan restarts, passes 5, meets 9 and draws once more. At most two of the 26 numbers are taken,
// so a free one turns up.
void PicturesToShadows::random_array_set(int index) {
    for (int earlier = 0; earlier < index; ++earlier) {
        if (numbers_[index] != numbers_[earlier]) continue;
        numbers_[index] = 1 + int(engine::arc4random() % 26);
        earlier = -1;  // the new number is checked against all again
    }
}

void PicturesToShadows::speakInstruction() { PlayEffect(Instruction[mode_]); }

void PicturesToShadows::Hand_Indication_Call() {
    // Index 2 is in play in both modes, which makes it the pair that can be shown without asking
    // for the mode.
    const Vec2 from = pictures_[2]->getPosition(), to = shadows_[2]->getPosition();
    hint_->OneWayHintAnimation(0.5f, from.x, from.y, to.x, to.y, -1, 1);
}

void PicturesToShadows::Random_Animation() {
    // One draw decides for the whole set. In mode 1, r = 9 gives row 3 of TapsInThree, so pictures
    // 0 and 1 tap and picture 2 rests.
    const uint32_t r = engine::arc4random();
    if (mode_ == 1) {
        for (int k = 0; k < 3; ++k) TapsInThree[r % 6][k] ? tap(pictures_[k]) : rest(pictures_[k]);
        return;
    }
    // The two low bits give 0 to 3; 1 and 2 tap, 0 and 3 rest, so the single picture taps about
    // half the time.
    const uint32_t bits = r & 3;
    bits == 1 || bits == 2 ? tap(pictures_[2]) : rest(pictures_[2]);
}

void PicturesToShadows::Appreciation_Vocal() { PlayEffect(PickFrom(Praise)); }

void PicturesToShadows::Complete_View() {
    particles_->ResetParticle(1, DesignPosition(512, 384), 0.02f);
    Sprite* next = next_;
    // After 3 seconds the button swells by a tenth and shrinks back, 0.2 seconds each way, without
    // end, to draw the child on to the next set.
    next_->runAction(Sequence::create(
        DelayTime::create(3.0), CallFunc::create([next] {
            next->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2, -1.1f * POSX(), 1.1f * POSY()),
                                                                   ScaleTo::create(0.2, -POSX(), POSY()))));
        })));
}

// -- Touches

bool PicturesToShadows::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // The sequence lasts 0.3 + 0.3 + 2.4 = 3 seconds. Its closing delay keeps the plate busy, so
    // repeated taps don't lay one instruction over another.
    if (plate_->getBoundingBox().containsPoint(touch_) && plate_->getNumberOfRunningActions() == 0) {
        plate_->runAction(Sequence::create(ScaleTo::create(0.3, 1.05f * POSX(), 1.05f * POSY()),
                                           ScaleTo::create(0.3, POSX(), POSY()), DelayTime::create(2.4)));
        speakInstruction();
    }
    // The background's running action is the timer set in onTouchesEnded while a dropped picture
    // glides home. Picking it up in that time would record a point on the way as its home.
    if (selected_ == 0 && background_->getNumberOfRunningActions() == 0) {
        // 255 marks a picture still to be placed: a placed one has 254 and the spares of mode 2
        // have 0.
        const int k = FirstHit(pictures_, touch_, [this](int i) { return pictures_[i]->getOpacity() == 255; });
        if (k >= 0) {
            hint_->HideHint();
            // A hint still to come would slide over a picture already on
            // its way, and on for ever once it is placed.
            unschedule("Hand_Indication_Call");
            drag_.pickUp(pictures_[k], touch_, pictures_[k]->getPosition());
            selected_ = k + 1;
            PlayEffect("Tap button.mp3");
        }
    }
    if (next_->getBoundingBox().containsPoint(touch_) && next_->getOpacity() == 255) {
        Audio::instance().stopAllEffects();
        PlayEffect("Tap button.mp3");
        DisableTouch();
        // The dimming also serves as the pressed mark: a second tap fails the test for 255, so one
        // scene change is started, not two.
        next_->setOpacity(200);
        runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([] {
                                       Director::getInstance()->replaceScene(TransitionRoundFade::create(0.5, scene()));
                                   })));
        return false;
    }
    return true;
}

void PicturesToShadows::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (selected_ == 0) return;
    const int k = selected_ - 1;
    SkeletonAnimation* picture = pictures_[k];
    // The picture rides below the finger, so the finger does not hide it.
    drag_.followFinger(touch_, Vec2(0, -100));
    panel()->HideSetting();
    // Hidden while a picture is dragged. Both ways out of a drag, placeOnShadow and
    // onTouchesEnded, must show it again.
    next_->setVisible(false);
    picture->setLocalZOrder(10);
    // A picture is placed during the drag, without waiting for the finger to lift, and is measured
    // against the shadow of its own index alone. Passing over another shadow therefore does
    // nothing here.
    if (picture->getPosition().distance(shadows_[k]->getPosition()) < 140 * POSY() && picture->getOpacity() == 255)
        placeOnShadow(k);
}

void PicturesToShadows::placeOnShadow(int k) {
    SkeletonAnimation* picture = pictures_[k];
    Sprite* shadow = shadows_[k];
    panel()->ShowSetting();
    next_->setVisible(true);
    PlayEffect("put sound.mp3");
    shadow->setOpacity(0);
    // Looks the same as 255 but fails the equality tests in onTouchesBegan and onTouchesMoved,
    // which locks the picture in place.
    picture->setOpacity(254);
    picture->setAnimation(1, "Tap_1", false);
    picture->addAnimation(1, "Tap_2", false, 0);
    picture->addAnimation(1, "Idle", true, 0);
    picture->setPosition(shadow->getPositionX(), shadow->getPositionY() - 120 * POSY());
    HoldTouchOff(1.0f);
    ++placed_;
    particles_->ResetParticle(0, shadow->getPosition(), 0.1f);
    // Once a picture is placed the child knows the move: no more hints.
    hint_->HideHint();
    unschedule("Hand_Indication_Call");
    // One placed picture completes mode 2, three complete mode 1. Complete_View follows a second
    // later, and its button starts to pulse 3 seconds after that.
    if (mode_ == 2 && placed_ == 1) {
        HoldTouchOff(5.0f);
        scheduleOnce([this](float) { Complete_View(); }, 1.0f, "Complete_View");
    } else if (mode_ == 1 && placed_ == 3) {
        scheduleOnce([this](float) { Complete_View(); }, 1.0f, "Complete_View");
    }
    // Clearing the selection ends the drag under the finger: further moves return early, and
    // onTouchesEnded does not send the placed picture home.
    selected_ = 0;
    drag_.drop();
    scheduleOnce([this](float) { Appreciation_Vocal(); }, 0.5f, "Appreciation_Vocal");
}

void PicturesToShadows::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    panel()->ShowSetting();
    next_->setVisible(true);
    // Also reached after a snap, when nothing is selected any more. The panel and the button are
    // restored above this return, so they come back after any touch.
    if (selected_ == 0) return;
    const int k = selected_ - 1;
    SkeletonAnimation* picture = pictures_[k];
    const Rect box = picture->getBoundingBox();
    bool overAnother = false;
    for (int other = 0; other < 3; ++other) {
        // In mode 1 each shadow but the picture's own counts as wrong; for k = 1 these are 0 and
        // 2. In mode 2 just the decoy, shadow 0, counts, because shadow 1 is transparent.
        const bool judged = mode_ == 1 ? other != k : other == 0;
        overAnother = overAnother || (judged && box.intersectsRect(shadows_[other]->getBoundingBox()));
    }
    if (overAnother) PlayEffect("wrong tap.mp3");
    picture->runAction(Sequence::create(MoveTo::create(0.3, drag_.home()), ZorderLocal::create(1)));
    // Slightly longer than the 0.3 second move home, so that onTouchesBegan refuses a new pick-up
    // until the picture has arrived.
    background_->runAction(DelayTime::create(0.31));
    selected_ = 0;
    drag_.drop();
    // 0.4 seconds outlasts the move home, so the hand starts from the picture's resting place.
    // Once something is placed the hint stays away.
    if (placed_ == 0) scheduleOnce([this](float) { Hand_Indication_Call(); }, 0.4f, "Hand_Indication_Call");
}
