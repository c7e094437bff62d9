// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/LevelScreen.h"

#include <algorithm>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/menus/MainScreen.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/AmbientRest.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/RandomTime.h"
#include "game/toolkit/ScreenEntry.h"
#include "game/toolkit/SoundCues.h"
#include "game/toolkit/TouchWiring.h"

using namespace engine;

namespace {
// The six places of a page, in unfolding order, and how long each unfolds.
const Vec2 TilePlaces[6] = {{207, 572}, {500, 572}, {790, 570}, {207, 225}, {500, 225}, {790, 225}};
const double UnfoldSeconds[6] = {0.1, 0.2, 0.3, 0.4, 0.3, 0.4};

// Both tables above are indexed by a tile's slot on its page, 0 to 5, so a larger number here
// needs more entries in each of them.
constexpr int TilesPerPage = 6;

// The pulses of the tiles and the home button, and their settling at rest.
constexpr int PulseTag = 8101;
constexpr float SettleSeconds = 0.2f;

// Whatever carries PulseTag is stopped first, so a sprite has one pulse or one settling at a time
// while its untagged actions run on. ScaleTo acts on both axes: a folded tile given a pulse would
// open.
void Pulse(Sprite* sprite, const LevelScreen::PulseTimes& times) {
    sprite->stopActionByTag(PulseTag);
    Action* pulse =
        RepeatForever::create(Sequence::create(ScaleTo::create(times.down, 0.95f), ScaleTo::create(times.up, 1.0f)));
    pulse->setTag(PulseTag);
    sprite->runAction(pulse);
}

// Carries the pulse's own tag, so a Pulse that starts during the settling replaces it instead of
// both scaling the sprite.
void Settle(Sprite* sprite) {
    sprite->stopActionByTag(PulseTag);
    Action* settle = ScaleTo::create(SettleSeconds, 1.0f);
    settle->setTag(PulseTag);
    sprite->runAction(settle);
}
}  // namespace

int LevelScreen::pageCount() {
    // Rounds up: 12 activities give 17 / 6 = 2 pages, 13 give 18 / 6 = 3. With none registered the
    // division gives 0, and the floor of 1 keeps page 1 valid, with both page buttons dim.
    return std::max(1, int((RegisteredActivities().size() + TilesPerPage - 1) / TilesPerPage));
}

Sprite* LevelScreen::tile(int n) const {
    const auto activities = RegisteredActivities();
    // tiles_ is filled in the registry's order, so one index serves both lists; the second bound
    // covers a call made before the tiles exist.
    for (size_t i = 0; i < activities.size() && i < tiles_.size(); ++i)
        if (activities[i].number == n) return tiles_[i];
    return nullptr;
}

Scene* CreatePickerScene() { return LevelScreen::createScene(); }

Scene* LevelScreen::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(LevelScreen::create());
    return scene;
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    ReportScreen("Brimwick : LevelScreen");

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](KeyCode key, InputEvent* e) { onKeyReleased(key, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    HoldListenerOff(this, keyListener_, 1.0f, "EnableKeyBack");

    ResetActivityProgress();

    touchListener_ = ListenToTouches(this);

    particles_ = ParticleSetup::create();
    addChild(particles_, 100);
    // Comes before the background and the tiles are created; later it would drop their textures
    // from the cache too.
    TextureCache::instance().removeAll();
    TextureCache::instance().removeUnused();

    background_ = Sprite::create("LS_Bg.png");
    background_->setPosition(WindowCentre());
    addChild(background_);
    background_->runAction(DelayTime::create(1.5));  // busy: taps wait

    Audio::instance().stopBackgroundMusic();
    Audio::instance().playBackgroundMusic("level screen.mp3", true);

    sky_ = ParticleSystem::create("SmallSky.plist");
    sky_->setScale(POSX(), POSY());
    sky_->setPosition(DesignPosition(384, 600));
    addChild(sky_, 10000);
    sky_->resetSystem();

    Create_PlayArea();
    // This hold is shorter than the 1.5 s delay on the background, so it is the delay that decides
    // when the first tap counts.
    Touch_Method(1.2f);
    // Attached after Create_PlayArea, because Rest and Wake use the tiles, the home button and the
    // sky without checking for null.
    AmbientRest::attach(
        this, [this] { Rest(); }, [this] { Wake(); });

    // The whole layer is narrowed to 80 %, and the background widened against it: 0.8 * 1.3 = 1.04
    // of its own width. Hit tests still agree, since touches are converted to the layer's space
    // first.
    setScaleX(0.8f);
    background_->setScaleX(1.3f);
    return true;
}

void LevelScreen::Create_PlayArea() {
    home_ = createSprite(this, "Setting_Home.png", Vec2(50.0f - I5_Width, 700), 11);
    // One draw serves both halves, so the home button shrinks and grows at the same pace, unlike
    // the tiles, which draw each half separately.
    const double half = RandomDuration(0.4, 0.15);
    homePulse_ = {half, half};
    Pulse(home_, homePulse_);
    previous_ = createSprite(this, "Setting_prev.png", Vec2(51, 420), 11);
    previous_->setOpacity(150);
    next_ = createSprite(this, "Setting_Next.png", Vec2(968, 420), 11);

    const auto activities = RegisteredActivities();
    for (size_t i = 0; i < activities.size(); ++i) {
        // The tiles of all pages exist at once, stacked on the same six places: index 7 lies on
        // index 1, as 7 % 6 = 1. Width 0 hides those not on the current page.
        tiles_.push_back(createSprite(this, activities[i].tile, TilePlaces[i % TilesPerPage], 1));
        tiles_.back()->setScaleX(0);
    }
    // Needs one entry per tile before ChangePanel, whose delayed callback writes to it by tile
    // index.
    tilePulses_.resize(tiles_.size());
    ChangePanel();
    scheduleOnce(
        [this](float) {
            demoClass::ZEBPromotion_ShowMoreButton();
            home_->setOpacity(255);
        },
        1.0f, "Shoadd");
}

// Folds every tile, then opens those of page PrenextCount. Stopping all actions first ends a pulse
// or an unfolding from the page before, which would otherwise widen a hidden tile again.
void LevelScreen::ChangePanel() {
    for (Sprite* tile : tiles_) {
        tile->stopAllActions();
        tile->setScaleX(0);
    }
    // Rest and Wake go by these records. One left from the page before would make them scale a
    // folded tile to full size on top of the page now shown.
    std::fill(tilePulses_.begin(), tilePulses_.end(), PulseTimes{});
    // PrenextCount counts from 1. With 8 tiles, page 2 gives first = 6 and last = min(8, 12) - 1 =
    // 7; with no tiles last is -1 and the loops do nothing.
    const int first = (PrenextCount - 1) * TilesPerPage;
    const int last = std::min(int(tiles_.size()), first + TilesPerPage) - 1;
    for (int i = first; i <= last; ++i)
        tiles_[i]->runAction(EaseBackOut::create(ScaleTo::create(UnfoldSeconds[i - first], 1.0f)));

    // Opacity is also the buttons' state: onTouchesBegan takes a tap only at 255, so a dim button
    // at either end of the pages does nothing.
    previous_->setOpacity(PrenextCount == 1 ? 150 : 255);
    next_->setOpacity(PrenextCount == pageCount() ? 150 : 255);

    // The longest unfolding takes 0.4 s, so after a second the pulses no longer compete with it
    // for the tiles' scale.
    scheduleOnce(
        [this, first, last](float) {
            for (int i = first; i <= last; ++i) {
                const double down = RandomDuration(1.2, 0.3), up = RandomDuration(0.8, 0.3);
                tilePulses_[i] = {down, up};
                Pulse(tiles_[i], tilePulses_[i]);
            }
        },
        1.0f, "PulseTiles");
}

void LevelScreen::Rest() {
    // Each pulse eases back to full size, and the sky's sparkles die away.
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tilePulses_[i].pulsing()) Settle(tiles_[i]);
    if (homePulse_.pulsing()) Settle(home_);
    sky_->stopSystem();
}

void LevelScreen::Wake() {
    // The same pulses as before the rest, so a rest draws no new chances.
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tilePulses_[i].pulsing()) Pulse(tiles_[i], tilePulses_[i]);
    if (homePulse_.pulsing()) Pulse(home_, homePulse_);
    sky_->resetSystem();
}

void LevelScreen::Touch_Method(float seconds) { HoldListenerOff(this, touchListener_, seconds, "Touch_Method"); }

// Checks no range itself: it relies on being called for a button at full opacity, which
// ChangePanel gives only when there is a page on that side. The count must change before
// ChangePanel reads it.
void LevelScreen::TurnPage(int delta, Sprite* button) {
    PrenextCount += delta;
    TapSound();
    Touch_Method(1.0f);
    ScaleInOutEffectOnce(button);
    ChangePanel();
}

bool LevelScreen::onTouchesBegan(Touch* touch, InputEvent*) {
    location_ = convertToNodeSpace(touch->getLocation());
    // Any action on the background means busy, so nothing else should be run on it unless taps are
    // to be refused meanwhile.
    if (background_->getNumberOfRunningActions() > 0) return false;

    if (previous_->getOpacity() == 255 && previous_->getBoundingBox().containsPoint(location_)) {
        TurnPage(-1, previous_);
    } else if (next_->getOpacity() == 255 && next_->getBoundingBox().containsPoint(location_)) {
        TurnPage(+1, next_);
    } else if (home_->getBoundingBox().containsPoint(location_)) {
        // Touch and key both go off, so nothing else can be chosen in the second before the scene
        // changes.
        touchListener_->setEnabled(false);
        keyListener_->setEnabled(false);
        home_->stopAllActions();
        // With the record cleared, a Rest or Wake before the scene changes leaves the home button
        // to its tap effect.
        homePulse_ = {};
        home_->setScale(1.0f);
        TapEffect(home_);
        Audio::instance().stopAllEffects();
        TapSound();
        demoClass::ZEBPromotion_HideMoreButton();
        // Outlasts the 1.0 s wait and the 0.6 s fade, so taps are refused to the end even if the
        // listener comes back on.
        background_->runAction(DelayTime::create(2.0));
        scheduleOnce(
            [](float) {
                Director::getInstance()->replaceScene(TransitionRoundFade::create(0.6, MainScreen::createScene()));
            },
            1.0f, "GoMainScreen");
    } else {
        const auto activities = RegisteredActivities();
        for (size_t i = 0; i < tiles_.size(); ++i) {
            // A folded tile's box has no width, but its edge still holds the
            // points on it: the tile shown in its place must get the tap.
            Sprite* tile = tiles_[i];
            if (tile->getScaleX() == 0 || !tile->getBoundingBox().containsPoint(location_)) continue;
            keyListener_->setEnabled(false);
            touchListener_->setEnabled(false);
            TapEffect(tile);
            Audio::instance().stopAllEffects();
            demoClass::ZEBPromotion_HideMoreButton();
            // Must be set before Navigate runs, which reads this global half a second later.
            WhichPhaseSelect = activities[i].number;
            background_->runAction(DelayTime::create(3.0));
            PlayEffect("particle 1.mp3");
            ParticleSystem* burst = ParticleSystem::create("ToolCompleteParticle.plist");
            burst->setScale(POSX(), POSY());
            burst->setPosition(tile->getPosition());
            addChild(burst, 100);
            scheduleOnce([](float) { Navigate(); }, 0.5f, "Navigate");
            break;
        }
    }
    return true;
}

void LevelScreen::onTouchesMoved(Touch* touch, InputEvent*) { location_ = convertToNodeSpace(touch->getLocation()); }

void LevelScreen::onTouchesEnded(Touch* touch, InputEvent*) {
    location_ = convertToNodeSpace(touch->getLocation());
    logDebug("Vec2(POSX*%.0f,POSY*%.0f)", location_.x, location_.y);
}

void LevelScreen::onKeyReleased(KeyCode key, InputEvent*) {
    if (key != KeyCode::Back) return;
    demoClass::ZEBPromotion_HideMoreButton();
    Audio::instance().stopAllEffects();
    stopAllActions();
    // Drops what is still pending, such as the callback that shows the More button again or the
    // one that starts the tile pulses, so neither fires during the fade.
    unscheduleAllCallbacks();
    keyListener_->setEnabled(false);
    touchListener_->setEnabled(false);
    Director::getInstance()->replaceScene(TransitionRoundFade::create(1.0, MainScreen::createScene()));
}

void LevelScreen::Navigate() {
    Scene* scene = CreateActivityScene(WhichPhaseSelect);
    if (scene) Director::getInstance()->replaceScene(TransitionRoundFade::create(0.6, scene));
}
