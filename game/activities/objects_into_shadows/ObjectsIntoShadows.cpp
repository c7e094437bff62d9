// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of the scene and of its rounds, the praise vocals and the sound
// helpers.
#include "game/activities/objects_into_shadows/ObjectsIntoShadows.h"

#include <cstdint>
#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/objects_into_shadows/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/Shuffle.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Builds the shadow-matching scene and deals its rounds. init shuffles the picture order and makes
// three empty holes and three holders that each carry the whole picture set as transparent slots.
// fun_change_holes then takes the next three pictures from order_ for the holes, and two seconds
// later fun_put_blocks shuffles those three and presents the first. A picture's number ties
// everything together: it names the slot and the hole's image, and it is the tag on both hole and
// holder.
void setSlotAlpha(Slot* slot, float alpha) {
    Color4F colour = slot->getColor();
    colour.a = alpha;
    slot->setColor(colour);
}

// A holder shows nothing until one of its sixty slots is made opaque.
void hideAllSlots(SkeletonAnimation* holder) {
    // Without a skeleton there are no slots to hide, so the holder is left as it is.
    if (!holder->getSkeleton()) return;
    for (const auto& slot : holder->getSkeleton()->slots()) setSlotAlpha(slot.get(), 0);
}

// Slots are named by picture number in decimal, so picture 7 is slot "7". A number with no slot
// changes nothing. Slots already showing stay, so hideAllSlots has to come first.
void showPicture(SkeletonAnimation* holder, int picture) {
    if (Slot* slot = holder->findSlot(std::to_string(picture))) setSlotAlpha(slot, 1);
}

}  // namespace

Scene* ObjectsIntoShadows::createScene() { return ActivityScene<ObjectsIntoShadows>(); }
// The entry point declared in Record.h passes straight to the class, so both ways in build the
// same scene.
engine::Scene* objects_into_shadows::createScene() { return ObjectsIntoShadows::createScene(); }

bool ObjectsIntoShadows::init() {
    if (isIphone5) logDebug("Iphone 5");
    if (!initActivity({objects_into_shadows::records[0].reportedName, 1005})) return false;
    demoClass::ZEBPromotion_HideMoreButton();
    const Size window = Director::getInstance()->getWinSize();
    panel()->PrevButton->setScale(0);

    // The instruction is heard whatever the audio switches say.
    runAction(Sequence::create(DelayTime::create(0.5),
                               CallFunc::create([] { PlayEffect("match the object with the shadow.mp3"); })));

    background_ = AddBackground("Background.jpg", 1.3f);

    // order_ holds 0 to 59; the 1 that turns an entry into a picture number is added when it is
    // dealt.
    for (int i = 0; i < PictureCount; ++i) order_[i] = i;
    ShuffleRepeatedly(order_);
    nextDeal_ = 0;

    // On the wide screen the outer two holes move outwards by this much, and the middle one stays
    // centred.
    const float wide = isIphone5 ? float(I5_Width) : 0;
    const Vec2 holePlaces[3] = {{POSX() * 200 - wide, POSY() * 600 - 55},
                                {window.width / 2, POSY() * 600 - 20},
                                {POSX() * 824 + wide, POSY() * 600 - 55}};
    for (int k = 0; k < 3; ++k) {
        // Made without an image: the texture and tag arrive with each deal.
        holes_[k] = Sprite::create();
        holes_[k]->setScale(POSX() * 0.8f, POSY() * 0.8f);
        holes_[k]->setPosition(holePlaces[k]);
        addChild(holes_[k]);
    }
    for (SkeletonAnimation*& holder : objects_) {
        holder = SkeletonAnimation::createWithJsonFile("Object.json", "Object.atlas", 1.0f);
        holder->setScale(POSX() * 0.8f, POSY() * 0.8f);
        addChild(holder);
        hideAllSlots(holder);
    }

    current_ = 0;
    snapParticles_ = ParticleSystem::create("eventPartical1.plist");
    // Stopped at once so that nothing is emitted while the scene is being set up.
    snapParticles_->stopSystem();
    addChild(snapParticles_, 500);

    // Centred, a quarter of the way up plus 50: in a window 768 high, y is 242.
    restPoint_ = Vec2(window.width / 2, window.height * 0.25f + 50);
    scheduleOnce([this](float) { fun_change_holes(); }, 0.5f, "fun_change_holes");
    return true;
}

// -- Rounds

void ObjectsIntoShadows::fun_change_holes() {
    bubblesShown_ = balloonsShown_ = starsShown_ = false;
    // Sixty pictures in threes come out exactly at twenty rounds, so equality is enough. The
    // return matters, since dealing on would read past the end of order_.
    if (nextDeal_ == PictureCount) {
        Director::getInstance()->replaceScene(ObjectsIntoShadows::createScene());
        return;
    }
    praiseSlot_ = int(engine::arc4random() % 3);
    for (int k = 0; k < 3; ++k) {
        // Transparent but visible, so that the fades below can bring each hole in.
        holes_[k]->setOpacity(0);
        holes_[k]->setVisible(true);
        placed_[k] = false;
    }
    // Pictures shown in the round before are still opaque, and a holder would otherwise show two
    // at once.
    for (SkeletonAnimation* holder : objects_) hideAllSlots(holder);
    for (int k = 0; k < 3; ++k) {
        // If order_ holds 41 here, the picture is 42: the hole takes hole42.png and tag 42, and
        // the holder will open slot "42".
        const int picture = order_[nextDeal_] + 1;
        round_[k] = picture;
        holes_[k]->setTexture("hole" + std::to_string(picture) + ".png");
        holes_[k]->setTag(picture);
        ++nextDeal_;
    }

    // nextDeal_ has already moved on by three, so 3 means the first deal.
    const bool firstRound = nextDeal_ == 3;
    if (firstRound) {
        fun_level_sound();
    } else {
        // Each sound comes 0.2 s into the fade of its hole, as the fades start at 0, 0.5 and 1.0
        // s.
        for (double delay : {0.2, 0.7, 1.2})
            runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { fun_hole_show_sound(); })));
    }
    holes_[0]->runAction(FadeIn::create(0.5));
    holes_[1]->runAction(Sequence::create(DelayTime::create(0.5), FadeIn::create(0.5)));
    holes_[2]->runAction(Sequence::create(DelayTime::create(1.0), FadeIn::create(1.0)));
    // The third fade also ends at 2.0 s, so the first picture appears when all the holes are fully
    // shown.
    runAction(Sequence::create(DelayTime::create(2.0), CallFunc::create([this] { fun_put_blocks(); })));
}

void ObjectsIntoShadows::fun_put_blocks() {
    // The pictures come in a random order; the holes keep theirs.
    ShuffleRepeatedly(round_);
    fun_block_selection_sound();
    const float fit = (POSX() + POSY()) / 2 * 1.3f;
    // Only holder 0 is presented now; the other two keep all their slots transparent until their
    // turn.
    presentObject(0, fit, fit);
    // Set after the shuffle, so that a holder's tag is the picture it will show and equals the tag
    // of exactly one hole.
    for (int k = 0; k < 3; ++k) objects_[k]->setTag(round_[k]);
}

void ObjectsIntoShadows::presentObject(int k, float scaleX, float scaleY) {
    SkeletonAnimation* holder = objects_[k];
    showPicture(holder, round_[k]);
    holder->setPosition(restPoint_);
    holder->setScale(scaleX, scaleY);
    // With POSX() and POSY() at 1, a picture presented by fun_put_blocks starts at 1.3 and bounces
    // down to 0.8 in 0.47 s.
    holder->runAction(EaseBounceOut::create(ScaleTo::create(0.47, POSX() * 0.8f, POSY() * 0.8f)));
}

// Replaces whatever track 1 is playing on the holder numbered tapped_ with the looping idle.
void ObjectsIntoShadows::fun_stop_animation() { objects_[tapped_]->setAnimation(1, "Idle", true); }

void ObjectsIntoShadows::fun_correct_vocal() { PraisePick(str_appreciation_correct_vocals_name); }

void ObjectsIntoShadows::fun_incorrect_vocal() { PraisePick(str_appreciation_incorrect_vocals_name); }

// -- Sound helpers

void ObjectsIntoShadows::fun_tap_block_sound() { PlayIfMusic("pick.mp3"); }
void ObjectsIntoShadows::fun_pop_sound() { PlayIfMusic("bubble.mp3"); }
void ObjectsIntoShadows::fun_ballon_pop_sound() { PlayIfMusic("balloon.mp3"); }
void ObjectsIntoShadows::fun_put_block_sound() { PlayIfMusic("PARTICLE.mp3"); }
void ObjectsIntoShadows::fun_level_sound() { PlayIfMusic("Starting.mp3"); }
void ObjectsIntoShadows::fun_block_selection_sound() { PlayIfMusic("object entry.mp3"); }
void ObjectsIntoShadows::fun_failed_sound() { PlayIfMusic("tool back.mp3"); }
void ObjectsIntoShadows::fun_hole_show_sound() { PlayIfMusic("blocks entry.mp3"); }

void ObjectsIntoShadows::fun_particle_sound() {
    // The draw happens even when muted, so a muted run deals like a loud one.
    const uint32_t n = engine::arc4random() % 4 + 1;
    PlayIfMusic("win " + std::to_string(n));
}
