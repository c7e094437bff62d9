// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up a tile, placing it on its own place while it moves (either E
// of SHEEP and either B of RABBIT fit either place of the pair), letting it
// go; the animal's tap, the sound button and the home picture.
#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/animal_names/AnimalNames.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/LetterTiles.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Animals whose names hold a letter twice, at places 3 and 4 (0-based 2
// and 3): SHEEP and RABBIT.
bool hasTwinLetters(int animal) { return animal == 5 || animal == 10; }

ParticleSystem* burst(Node* parent, const std::string& file, Vec2 at) {
    ParticleSystem* particles = ParticleSystem::create(file);
    particles->setPosition(at);
    particles->setScaleX(POSX());
    particles->setScaleY(POSY());
    // The page lives on across animals: a finished burst goes.
    particles->setAutoRemoveOnFinish(true);
    parent->addChild(particles, 10000);
    return particles;
}
}  // namespace

bool AnimalNames::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < letterCount(); ++i) {
        Sprite* tile = tiles_[i];
        // selected_ lets one tile be held at a time, so a second finger or an overlapping tile
        // picks up nothing. Placed tiles are hidden and thereby skipped.
        if (!selected_ && tile->isVisible() && tile->getBoundingBox().containsPoint(touch_)) {
            panel()->HideSetting();
            showArrows(false);
            selected_ = true;
            selectedTile_ = i;
            tile->setPosition(touch_);
            BouncingJelly(tile, 0.1f, 0.1f);
            PlayEffect("font tap.mp3");
        }
    }
    if (skeleton_->getBoundingBox().containsPoint(touch_) && skeleton_->getNumberOfRunningActions() == 0) {
        // This delay moves nothing; it keeps an action running for the length of "Tap1", so
        // further taps are ignored until then. The page slide blocks taps in the same way.
        skeleton_->runAction(DelayTime::create(GetAnimationDuration(skeleton_, "Tap1")));
        skeleton_->setAnimation(1, "Tap1", false);
        // The offset of 10 is taken off again in sound_APPRECIATION.
        soundNumber_ = current_ + 10;
        sound_APPRECIATION();
    }
    if (soundButton_->getBoundingBox().containsPoint(touch_) && soundButton_->getNumberOfRunningActions() == 0) {
        PlayEffect("font tap.mp3");
        BouncingJelly(soundButton_, 0.1f, 0.1f);
        sound_SFX(current_);
    }
    if (homePicture_->getBoundingBox().containsPoint(touch_)) {
        PlayEffect("font tap.mp3");
        BouncingJelly(homePicture_, 0.1f, 0.1f);
    }
    return true;
}

void AnimalNames::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (!selected_) return;
    const int s = selectedTile_;
    Sprite* tile = tiles_[s];
    tile->setPosition(touch_.x, touch_.y + 20);
    tile->setLocalZOrder(1000);
    // The place's position must lie inside the tile's box; touching edges are not enough.
    const auto over = [&](int k) { return tile->getBoundingBox().containsPoint(places_[k]->getPosition()); };
    // Opacity doubles as the state of a place: 100 when made, 255 once placeTile has filled it.
    const auto filled = [this](int k) { return places_[k]->getOpacity() == 255; };
    if (hasTwinLetters(current_) && (s == 2 || s == 3)) {
        // Swaps the pair: 5 - 2 = 3 and 5 - 3 = 2.
        const int other = 5 - s;
        if (over(other) && !filled(other)) {
            // The twin's place only widens the landing area; the tile's own place is the one that
            // lights. Tile k and place k are thus always finished together, and the twin's tile
            // still has its place free.
            placeTile(s);
            return;
        }
    }
    if (over(s) && !filled(s)) placeTile(s);
}

void AnimalNames::placeTile(int k) {
    // Ends the drag while the finger is still down: later moves are ignored, and onTouchesEnded
    // returns before it would send the tile home.
    selected_ = false;
    ++placed_;
    places_[k]->setOpacity(255);
    placeLabels_[k]->setOpacity(255);
    tiles_[k]->setVisible(false);
    showArrows(true);
    // The hidden tile takes the place's position because the burst below is set there.
    tiles_[k]->setPosition(places_[k]->getPosition());
    BouncingJelly(places_[k], 0.1f, 0.1f);
    PlayEffect("sparticle.mp3");
    burst(this, "sparkles.plist", tiles_[k]->getPosition());
    logDebug("which move %d", k + 1);
    PlayEffect(std::string(1, Letters(current_)[k]) + ".mp3");
    // placed_ counts this page alone, since turnTo resets it to 0.
    if (placed_ == letterCount()) {
        logDebug("all_char_set");
        burst(this, "PressView_Finish1Par.plist", DesignPosition(512, 384));
        // turnTo cancels this timer by its key, so both strings must stay the same.
        scheduleOnce([this](float) { playSfXDone(); }, 0.6f, "playSfXDone");
    }
}

void AnimalNames::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // Runs for any lifted finger, whether or not it held a tile.
    panel()->ShowSetting();
    showArrows(true);
    if (!selected_) return;
    selected_ = false;
    Sprite* tile = tiles_[selectedTile_];
    // Undoes the 1000 set while dragging and returns the tile to the level it was made at.
    tile->setLocalZOrder(100);
    StopJelly(tile);
    tile->setPosition(TileHome(selectedTile_));
}

// Changes visibility alone; whether the menus are enabled is left to BTN_ENABLE,
// set_touched_enable and the arrow handlers.
void AnimalNames::showArrows(bool shown) {
    nextItem_->setVisible(shown);
    previousItem_->setVisible(shown);
}
