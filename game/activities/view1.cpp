// Set-up of the scene and of its rounds, the praise vocals and the sound
// helpers.
#include "game/activities/view1.h"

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
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/GoogleAnalytics.h"
#include "game/bridge/demoClass.h"
#include "game/menus/SettingPanel.h"
#include "game/toolkit/Shuffle.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Builds a shadow-matching scene and deals its rounds of three pictures. init shuffles the picture
// numbers once into order_, makes the hole sprites and the skeleton holders, and schedules the
// first deal. fun_change_holes takes the next three numbers, puts them on the holes and two
// seconds later has fun_put_blocks shuffle the same three and show the first at the rest point.
// round_ carries the numbers from one to the other, and nextDeal_ tells how much of order_ is used
// up. When it is all used, a fresh scene replaces this one.
void setSlotAlpha(Slot* slot, float alpha) {
    Color4F colour = slot->getColor();
    colour.a = alpha;
    slot->setColor(colour);
}

// A holder shows nothing until one of its sixty slots is made opaque.
void hideAllSlots(SkeletonAnimation* holder) {
    if (!holder->getSkeleton()) return;
    for (const auto& slot : holder->getSkeleton()->slots()) setSlotAlpha(slot.get(), 0);
}

// The slot is looked up by the picture number as text, so picture 7 makes the slot named "7"
// opaque. A number without a slot changes nothing. Slots already opaque stay so, which is why
// hideAllSlots has to run first.
void showPicture(SkeletonAnimation* holder, int picture) {
    if (Slot* slot = holder->findSlot(std::to_string(picture))) setSlotAlpha(slot, 1);
}

void playIfMusic(const char* file) {
    if (music != 0) PlayEffect(file);
}

}  // namespace

Scene* view1::createScene() {
    Scene* scene = Scene::create();
    if (view1* layer = view1::create()) scene->addChild(layer);
    return scene;
}

bool view1::init() {
    if (!Layer::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    if (isIphone5) {
        logDebug("Iphone 5");
        setScaleX(0.8f);
    }
    GoogleAnalytics::sendScreen("Tobbolo : view1");
    demoClass::ZEBPromotion_ShowHomeScreenPopup(false);
    demoClass::ZEBPromotion_HideMoreButton();
    demoClass::ZEBPromotion_HideMoreButton();

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](KeyCode key, InputEvent* e) { onKeyReleased(key, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    keyListener_->setEnabled(false);
    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, "EnabledKeyBack");

    panel_ = SettingPanel::create();
    addChild(panel_, 1005);
    panel_->PrevButton->setScale(0);

    // The instruction is heard whatever the audio switches say.
    runAction(Sequence::create(DelayTime::create(0.5),
                               CallFunc::create([] { PlayEffect("match the object with the shadow.mp3"); })));

    background_ = Sprite::create("Background.jpg");
    background_->setScaleY(POSY());
    background_->setPosition(WindowCentre());
    addChild(background_);
    background_->setScaleX(isIphone5 ? POSX() * 1.3f : POSX());

    // The numbers are kept from 0 here; fun_change_holes adds 1 when it deals them, so image names
    // and tags start at 1.
    for (int i = 0; i < PictureCount; ++i) order_[i] = i;
    ShuffleRepeatedly(order_);
    nextDeal_ = 0;

    const float wide = isIphone5 ? float(I5_Width) : 0;
    // Only the two outer holes move by I5_Width, one to each side. They also sit 35 lower than the
    // middle one, 55 against 20 taken off.
    const Vec2 holePlaces[3] = {{POSX() * 200 - wide, POSY() * 600 - 55},
                                {window.width / 2, POSY() * 600 - 20},
                                {POSX() * 824 + wide, POSY() * 600 - 55}};
    for (int k = 0; k < 3; ++k) {
        holes_[k] = Sprite::create();
        holes_[k]->setScale(POSX() * 0.8f, POSY() * 0.8f);
        holes_[k]->setPosition(holePlaces[k]);
        addChild(holes_[k]);
    }
    // The loop variable is a reference to the pointer, so each new holder is stored in objects_
    // itself and not in a copy.
    for (SkeletonAnimation*& holder : objects_) {
        holder = SkeletonAnimation::createWithJsonFile("Object.json", "Object.atlas", 1.0f);
        holder->setScale(POSX() * 0.8f, POSY() * 0.8f);
        addChild(holder);
        hideAllSlots(holder);
    }

    current_ = 0;
    snapParticles_ = ParticleSystem::create("eventPartical1.plist");
    snapParticles_->stopSystem();
    addChild(snapParticles_, 500);

    // Must be set before the first deal leads to presentObject, which puts the picture here.
    restPoint_ = Vec2(window.width / 2, window.height * 0.25f + 50);
    scheduleOnce([this](float) { fun_change_holes(); }, 0.5f, "fun_change_holes");

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](Touch* t, InputEvent* e) { return onTouchesBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, InputEvent* e) { onTouchesMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, InputEvent* e) { onTouchesEnded(t, e); };
    // A touch the system takes away mid-drag must not leave the picture
    // hanging and the home button hidden: it ends like a release.
    touchListener_->onTouchCancelled = [this](Touch* t, InputEvent* e) { onTouchesEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

// Acts on the director's one dispatcher, so it silences every listener registered there, not just
// this layer's. Whoever turns it off has to turn it on again.
void view1::setTouchInput(bool on) { Director::getInstance()->getEventDispatcher()->setEnabled(on); }

void view1::onKeyReleased(KeyCode, InputEvent*) {}

void view1::EnabledKeyBack() {
    backListener_ = EventListenerKeyboard::create();
    backListener_->onKeyReleased = [this](KeyCode key, InputEvent* e) { onKeyReleased(key, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(backListener_, this);
}

// -- Rounds

void view1::fun_change_holes() {
    bubblesShown_ = balloonsShown_ = starsShown_ = false;
    // nextDeal_ grows by three a round, so this equality is met only when PictureCount is a
    // multiple of three. The return keeps the old layer from dealing past the end.
    if (nextDeal_ == PictureCount) {
        Director::getInstance()->replaceScene(view1::createScene());
        return;
    }
    praiseSlot_ = int(engine::arc4random() % 3);
    for (int k = 0; k < 3; ++k) {
        // The holes are visible but fully transparent while their textures change, so a new shadow
        // shows only as its fade begins.
        holes_[k]->setOpacity(0);
        holes_[k]->setVisible(true);
        placed_[k] = false;
    }
    for (SkeletonAnimation* holder : objects_) hideAllSlots(holder);
    for (int k = 0; k < 3; ++k) {
        // With nextDeal_ at 3 and order_ holding 8, 0, 5 from there, the holes get pictures 9, 1
        // and 6.
        const int picture = order_[nextDeal_] + 1;
        round_[k] = picture;
        holes_[k]->setTexture("hole" + std::to_string(picture) + ".png");
        holes_[k]->setTag(picture);
        ++nextDeal_;
    }

    // The loop above has already moved nextDeal_ on, so 3 means that the first three pictures were
    // just dealt.
    const bool firstRound = nextDeal_ == 3;
    if (firstRound) {
        fun_level_sound();
    } else {
        // Each sound falls 0.2 s after the start of a fade: the fades below begin at 0, 0.5 and
        // 1.0 s.
        for (double delay : {0.2, 0.7, 1.2})
            runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { fun_hole_show_sound(); })));
    }
    holes_[0]->runAction(FadeIn::create(0.5));
    holes_[1]->runAction(Sequence::create(DelayTime::create(0.5), FadeIn::create(0.5)));
    holes_[2]->runAction(Sequence::create(DelayTime::create(1.0), FadeIn::create(1.0)));
    // The last fade starts at 1.0 s and takes 1.0 s, so the pictures come when all three holes are
    // fully shown.
    runAction(Sequence::create(DelayTime::create(2.0), CallFunc::create([this] { fun_put_blocks(); })));
}

void view1::fun_put_blocks() {
    // The pictures come in a random order; the holes keep theirs.
    ShuffleRepeatedly(round_);
    fun_block_selection_sound();
    // With POSX() and POSY() both 1 this is 1.3, and presentObject lets the picture bounce down
    // from there to 0.8.
    const float fit = (POSX() + POSY()) / 2 * 1.3f;
    presentObject(0, fit, fit);
    // All three holders get their tags now, although only the first is shown here. The shuffle has
    // to come before this, or a holder's tag and its picture would differ.
    for (int k = 0; k < 3; ++k) objects_[k]->setTag(round_[k]);
}

// Expects the holder's slots to be hidden already, since it only adds the picture round_[k] to
// what is shown. The given scale is just the start of the bounce.
void view1::presentObject(int k, float scaleX, float scaleY) {
    SkeletonAnimation* holder = objects_[k];
    showPicture(holder, round_[k]);
    holder->setPosition(restPoint_);
    holder->setScale(scaleX, scaleY);
    holder->runAction(EaseBounceOut::create(ScaleTo::create(0.47, POSX() * 0.8f, POSY() * 0.8f)));
}

void view1::fun_stop_animation() { objects_[tapped_]->setAnimation(1, "Idle", true); }

void view1::fun_correct_vocal() { PraisePick(str_appreciation_correct_vocals_name); }

void view1::fun_incorrect_vocal() { PraisePick(str_appreciation_incorrect_vocals_name); }

// -- Sound helpers

void view1::fun_tap_block_sound() { playIfMusic("pick.mp3"); }
void view1::fun_pop_sound() { playIfMusic("bubble.mp3"); }
void view1::fun_ballon_pop_sound() { playIfMusic("balloon.mp3"); }
void view1::fun_put_block_sound() { playIfMusic("PARTICLE.mp3"); }
void view1::fun_level_sound() { playIfMusic("Starting.mp3"); }
void view1::fun_block_selection_sound() { playIfMusic("object entry.mp3"); }
void view1::fun_failed_sound() { playIfMusic("tool back.mp3"); }
void view1::fun_hole_show_sound() { playIfMusic("blocks entry.mp3"); }

void view1::fun_particle_sound() {
    // The draw happens even when muted, so a muted run deals like a loud one.
    const uint32_t n = engine::arc4random() % 4 + 1;
    if (music != 0) PlayEffect("win " + std::to_string(n));
}
