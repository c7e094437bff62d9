// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MainScreen.h"

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/app/Config.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/menus/GrownUpsCorner.h"
#include "game/menus/LevelScreen.h"
#include "game/toolkit/AmbientRest.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/RandomTime.h"
#include "game/toolkit/ScreenEntry.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/TouchWiring.h"

using namespace engine;

namespace {
// The order of the table matters twice: all five are added at the same depth, so later ones draw
// over earlier ones, while a tap goes to the first ready one whose box holds it. Positions are
// design coordinates, converted by DesignPosition in init.
struct Character {
    const char* skeleton;
    const char* atlas;
    float scale;
    Vec2 position;
    const char* drumSound;  // null for the monkeys
};

// In the order taps test them: girl, monkey 1, boy 2, monkey 2, boy 1.
const Character Characters[5] = {
    {"GirlM.json", "GirlM.atlas", 0.6f, {769, 188}, "Girl_Drum.mp3"},
    {"monkey_update.json", "monkey_update.atlas", 0.3f, {122, 432}, nullptr},
    {"Boy2_Front.json", "Boy2_Front.atlas", 0.8f, {335, 157}, "Front_Boy_2_Drum.mp3"},
    {"monkey_update.json", "monkey_update.atlas", 0.3f, {937, 443}, nullptr},
    {"Front_Boy_1M.json", "Front_Boy_1M.atlas", 0.8f, {577, 137}, "Front_boy_Drum.mp3"},
};

EventDispatcher& input() { return *Director::getInstance()->getEventDispatcher(); }
}  // namespace

Scene* MainScreen::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(MainScreen::create());
    // A child of the scene, not of MainScreen, so the layer's narrowing to 80 % doesn't reach the
    // mark.
    scene->addChild(GrownUpsMark::create(GrownUpsCorner::Place::Title), 40);
    return scene;
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    // The picker starts from this global, so coming from the title it opens on page 1. LevelScreen
    // doesn't reset it, and so keeps its page when opened from elsewhere.
    PrenextCount = 1;
    ReportScreen("Velloraan : Flower_View");

    particles_ = ParticleSetup::create();
    addChild(particles_, 100);

    background_ = Sprite::create("MS_bg.png");
    background_->setPosition(WindowCentre());
    // Taller by the squeeze the scene gets at its first frame (to 85 % of
    // its height): the meadow and the sky still reach the window's top and
    // bottom instead of leaving bare bands above and below them.
    background_->setScale(POSX(), POSY() / ViewSqueeze);
    addChild(background_);
    background_->runAction(DelayTime::create(3.85));  // busy: taps wait

    sky_ = ParticleSystem::create("SmallSky.plist");
    sky_->setPosition(DesignPosition(384, 600));
    sky_->setScale(POSX(), POSY());
    addChild(sky_);

    for (int i = 0; i < 5; ++i) {
        const Character& character = Characters[i];
        characters_[i] = SkeletonAnimation::createWithJsonFile(character.skeleton, character.atlas, 1.0f);
        characters_[i]->setScale(character.scale);
        characters_[i]->setPosition(DesignPosition(character.position.x, character.position.y));
        // For a character 255 means ready for a tap; TapCharacter lowers it to 254 while it is
        // busy.
        characters_[i]->setOpacity(255);
        characters_[i]->setAnimation(1, "Idle", false);
        addChild(characters_[i]);
    }

    title_ = Sprite::create("Title.png");
    title_->setPosition(POSX() * 548, POSY() * 648 + I5_Height);
    title_->setScale(0);
    addChild(title_);
    createSprite(this, "Mainglitter.png", Vec2(POSX() * 512, POSY() * 384 - I5_Height));

    play_ = Sprite::create("MS_Playbutton.png");
    // Starts beyond the left edge and slides in between 1.0 and 1.5 s.
    play_->setPosition(POSX() * -100 - 44, POSY() * 169);
    addChild(play_, 10);

    sound_ = Sprite::create();
    sound_->setPosition(POSX() * 142 - I5_Width, POSY() * 700 - I5_Height);
    addChild(sound_, 1);
    vocal_ = Sprite::create();
    vocal_->setPosition(POSX() * 238 - I5_Width, POSY() * 700 - I5_Height);
    addChild(vocal_, 1);
    // Both switches are created without a picture, so this has to follow their creation.
    ShowAudioSwitches();

    title_->runAction(Sequence::create(DelayTime::create(0.5), EaseBackInOut::create(ScaleTo::create(1.0, 1.0f))));
    // The sway opens with a 2 s wait, and the title has finished growing at 0.5 + 1.0 = 1.5 s, so
    // the two don't overlap.
    SwayTitle();

    play_->runAction(
        Sequence::create(DelayTime::create(1.0), MoveTo::create(0.5, Vec2(POSX() * 568, POSY() * 169 - I5_Height))));

    // The back key and the music start here, a second in, not with the scene.
    scheduleOnce(
        [this](float) {
            sayTitle();
            EnabledKeyBack();
            ShowPopup();
        },
        1.0f, "Start_Vocal");

    ListenToTouches(this);
    // The characters breathe on; the title and the sky rest.
    AmbientRest::attach(
        this,
        [this] {
            title_->stopActionByTag(SwayTag);
            // The sway turns by relative steps, so one stopped in mid-swing leaves the title
            // tilted. RotateTo brings it back to 0, the angle the next sway should start from.
            Action* settle = Spawn::create(RotateTo::create(0.3, 0), ScaleTo::create(0.3, 1.0f));
            // Shares the sway's tag, so SwayTitle stops an unfinished settling when a touch wakes
            // the screen.
            settle->setTag(SwayTag);
            title_->runAction(settle);
            sky_->stopSystem();
        },
        [this] {
            SwayTitle();
            sky_->resetSystem();
        });

    // Starts after 5 s and comes to an end: 155 repeats at 2 s make 310 s, so the buttons stop
    // pulsing a little over five minutes in.
    schedule([this](float) { IdleEffect(); }, 2.0f, 155, 5.0f, "IdleEffect");

    setScaleX(0.8f);
    // Replaces only the horizontal scale set earlier and keeps the vertical one. Against the
    // layer's 0.8 it comes to 0.8 * 1.3 = 1.04 of the picture's width.
    background_->setScaleX(1.3f);

    // Slightly longer than the background's 3.85 s delay, so this hold decides when the first tap
    // counts.
    Touch_Disable(4.0f);

    privacy_ = Label::createWithSystemFont(Translated("Privacy Policy"), "Arial Rounded MT Bold", 35);
    privacy_->enableBold();
    privacy_->setTextColor(Color4B{255, 255, 255, 255});
    privacy_->setPosition(DesignPosition(61, 221));
    addChild(privacy_, 20);

    ScheduleViewSqueeze(this);
    return true;
}

void MainScreen::sayTitle() { PlayEffect("Title.mp3"); }

// sound_ stands for music and vocal_ for effects, with 0 as off. Apart from this, only the tap
// handler changes the two pictures, so a change to either global made elsewhere shows once this is
// called.
void MainScreen::ShowAudioSwitches() {
    sound_->setTexture(music == 0 ? "Setting_soundof.png" : "Setting_soundon.png");
    vocal_->setTexture(effects == 0 ? "Setting_vocal-off.png" : "Setting_vocal-on.png");
}

// The listener is tied to this layer and no pointer to it is kept. Call this once per screen: a
// second call would add a second listener, and each key would be handled twice.
void MainScreen::EnabledKeyBack() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, InputEvent* e) { onKeyReleased(key, e); };
    input().addEventListenerWithSceneGraphPriority(keys, this);
}

void MainScreen::ShowPopup() {
    demoClass::ZEBPromotion_ShowHomeScreenPopup(true);
    isFirstTime = true;
    demoClass::ZEBPromotion_ShowMoreButton();
    Audio& audio = Audio::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("main screen.mp3", true);
    // The track starts even with music off, and its volume is then left as it was. Switching music
    // on later therefore needs only a volume change, not a new start.
    if (music == 1) audio.setBackgroundMusicVolume(1.0f);
}

// Starts afresh on every call, as the old sway or settling is stopped by tag. Each round turns 5 -
// 10 + 5 = 0 degrees and ends at scale 1, so the title doesn't drift however long it runs; a round
// lasts 4.6 s.
void MainScreen::SwayTitle() {
    title_->stopActionByTag(SwayTag);
    Action* sway = RepeatForever::create(Sequence::create(
        DelayTime::create(2), RotateBy::create(0.5, 5), RotateBy::create(1.0, -10), RotateBy::create(0.5, 5),
        ScaleTo::create(0.3, 1.1f), ScaleTo::create(0.2, 0.95f), ScaleTo::create(0.1, 1.0f)));
    sway->setTag(SwayTag);
    title_->runAction(sway);
}

void MainScreen::IdleEffect() {
    for (Sprite* button : {play_, title_, vocal_, sound_}) {
        // Drawn anew for each button, so the four don't pulse in step.
        double down = RandomDuration(0.4, 0.15), up = RandomDuration(0.4, 0.15);
        button->runAction(Sequence::create(ScaleTo::create(down, 0.95f), ScaleTo::create(up, 1.0f)));
    }
}

// All input of the application off, back on after `seconds`; a newer call
// replaces a pending re-enable.
void MainScreen::Touch_Disable(float seconds) { HoldAllInputOff(this, seconds); }

bool MainScreen::onTouchesBegan(Touch* touch, InputEvent*) {
    location_ = convertToNodeSpace(touch->getLocation());
    // A touch during the opening or after a tap on the title is claimed but changes nothing; only
    // location_ is updated.
    if (background_->getNumberOfRunningActions() > 0) return true;

    Audio& audio = Audio::instance();
    // The first box that holds the point wins, so the order of these tests settles overlaps: the
    // small controls come before the title, and the characters last.
    if (privacy_->getBoundingBox().containsPoint(location_)) {
        OpenPrivacyPolicy();
    } else if (vocal_->getBoundingBox().containsPoint(location_)) {
        TapEffect(vocal_);
        // Half a second without input keeps a quick double tap from switching straight back.
        Touch_Disable(0.5f);
        if (effects == 1) {
            effects = 0;
            vocal_->setTexture("Setting_vocal-off.png");
            audio.setEffectsVolume(0);
        } else {
            effects = 1;
            vocal_->setTexture("Setting_vocal-on.png");
            audio.setEffectsVolume(1.0f);
            // Played after the volume is back up, so that it can be heard. Switching effects off
            // plays no tap sound, while the music switch plays one both ways.
            TapSound();
        }
    } else if (sound_->getBoundingBox().containsPoint(location_)) {
        TapEffect(sound_);
        Touch_Disable(0.5f);
        if (music == 1) {
            music = 0;
            audio.setBackgroundMusicVolume(0);
            TapSound();
            sound_->setTexture("Setting_soundof.png");
        } else {
            music = 1;
            TapSound();
            audio.setBackgroundMusicVolume(1.0f);
            sound_->setTexture("Setting_soundon.png");
        }
    } else if (title_->getBoundingBox().containsPoint(location_)) {
        PlayEffect("Title.mp3");
        // Marks the screen busy for 3.85 s, the same length as at the start, so the title can't be
        // tapped again meanwhile.
        background_->runAction(Sequence::create(DelayTime::create(3.85), TagChange::create(1)));
        // The squash ends at full size on both axes after 0.5 + 0.4 + 0.3 + 0.2 + 0.1 = 1.5 s,
        // well within the busy time.
        title_->runAction(Sequence::create(ScaleTo::create(0.5, 0.5f, 0.5f), ScaleTo::create(0.4, 1.0f, 0.5f),
                                           ScaleTo::create(0.3, 0.75f, 1.0f), ScaleTo::create(0.2, 1.0f, 0.75f),
                                           ScaleTo::create(0.1, 1.0f, 1.0f)));
    } else if (play_->getOpacity() == 255 && play_->getBoundingBox().containsPoint(location_)) {
        Play();
    } else {
        for (int i = 0; i < 5; ++i) {
            // A busy character is passed over rather than ending the search, so a tap on it can
            // still reach a later one that overlaps it.
            if (characters_[i]->getOpacity() != 255 || !characters_[i]->getBoundingBox().containsPoint(location_))
                continue;
            TapCharacter(i);
            break;
        }
    }
    return true;
}

void MainScreen::TapCharacter(int i) {
    SkeletonAnimation* character = characters_[i];
    character->setOpacity(254);  // busy until its animation ends
    if (const char* drum = Characters[i].drumSound) {
        character->setAnimation(1, "Drum", false);
        PlayEffect(drum);
        // The fade takes no time: it only puts the opacity back to 255 once the drumming is over,
        // which makes the character ready again.
        character->runAction(
            Sequence::create(DelayTime::create(GetAnimationDuration(character, "Drum")), FadeTo::create(0, 255)));
    } else {
        character->setAnimation(1, "Tap_1", false);
        // Queued behind Tap_1 on the same track, so it begins when Tap_1 ends.
        character->addAnimation(1, "Tap_2", false, 0);
        PlayEffect("Monkey_Tap_1.mp3");
        // The wait is the length of Tap_1 alone, so the second sound falls on the start of Tap_2.
        // The monkey is ready again from that moment, and a tap during Tap_2 starts over with
        // Tap_1.
        character->runAction(Sequence::create(DelayTime::create(GetAnimationDuration(character, "Tap_1")),
                                              CallFunc::create([] { PlayEffect("Monkey_Tap_1.mp3"); }),
                                              FadeTo::create(0, 255)));
    }
}

void MainScreen::Play() {
    // Looks almost the same, but is no longer 255, so the play button fails its own tap test from
    // here on.
    play_->setOpacity(250);
    SetAllInput(false);
    isMainScreen = true;
    Audio::instance().stopAllEffects();
    particles_->ResetParticle(false, play_->getPosition() + Vec2(0, 70), 0);
    demoClass::ZEBPromotion_HideMoreButton();
    // Must come before the scheduleOnce below, or it would cancel the change of scene as well. It
    // ends the repeating IdleEffect, which would otherwise go on scaling the play button.
    unscheduleAllCallbacks();
    unscheduleUpdate();
    scheduleOnce(
        [](float) {
            Director::getInstance()->replaceScene(TransitionRoundFade::create(0.6, LevelScreen::createScene()));
        },
        0.5f, "GoLevelScreen");
}

void MainScreen::onTouchesMoved(Touch* touch, InputEvent*) { location_ = convertToNodeSpace(touch->getLocation()); }

void MainScreen::onTouchesEnded(Touch* touch, InputEvent*) {
    location_ = convertToNodeSpace(touch->getLocation());
    logDebug("Vec2(POSX*%.0f,POSY*%.0f)", location_.x, location_.y);
}

void MainScreen::onKeyReleased(KeyCode key, InputEvent*) {
    if (key == KeyCode::Back) demoClass::getInstance();
}
