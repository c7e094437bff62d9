// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/RestScreen.h"

#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/menus/CornerTexts.h"
#include "game/menus/GrownUpsCorner.h"

using namespace engine;

namespace {

// Builds the scene of two sleeping mascots and keeps it moving with scheduled callbacks. init()
// lays out the sky, the texts and the sleepers, then starts the "snore" callback, which sends up a
// "z" at intervals, and, when `music` is 1, the "fade" callback, which lowers the tune step by
// step and removes itself. The layer registers no touch or key listener of its own; the mark that
// createScene() adds beside it is the scene's one control. The audio object is shared with other
// screens, so onExit() puts its volume back.
const char* const kFont = "Arial Rounded MT Bold";
const char* const kTune = "level screen.mp3";  // the gentle one of the two menu tunes
constexpr float kSleeperScale = 0.75f;
constexpr float kBreathSeconds = 2.4f;
// Shorter than the 3 seconds a "z" lives, so up to two are in the air at once.
constexpr float kSnoreEvery = 1.7f;
const Color3B kMoonlight{200, 200, 236};

}  // namespace

Scene* RestScreen::createScene() {
    Scene* scene = Scene::create();
    scene->setLetsDisplaySleep(true);
    // The layer has to stay the scene's first child: SessionTimer::mayRestNow() recognises the
    // rest screen by looking at the front child only.
    scene->addChild(RestScreen::create());
    scene->addChild(GrownUpsMark::create(GrownUpsCorner::Place::Rest), 40);
    return scene;
}

bool RestScreen::init() {
    if (!Layer::init()) return false;
    Sprite* sky = Sprite::create("Rest_bg.png");
    sky->setPosition(WindowCentre());
    sky->setScale(POSX(), POSY());
    addChild(sky);

    Label* title = Label::createWithSystemFont(CornerText("rest.title"), kFont, 68);
    title->setTextColor(Color4B{255, 246, 214, 255});
    title->setPosition(DesignPosition(420, 640));
    addChild(title, 5);
    Label* line = Label::createWithSystemFont(CornerText("rest.line"), kFont, 34);
    line->setTextColor(Color4B{214, 208, 255, 255});
    line->setPosition(DesignPosition(420, 570));
    addChild(line, 5);

    boy_ = sleeper("boyf.json", "boyf.atlas", DesignPosition(400, 70), true);
    girl_ = sleeper("girlf1.json", "girlf1.atlas", DesignPosition(640, 60), false);
    schedule([this](float) { breatheOut(); }, kSnoreEvery, RepeatForeverCount, 0.8f, "snore");

    Audio& audio = Audio::instance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    if (music == 1) {
        audio.playBackgroundMusic(kTune, true);
        audio.setBackgroundMusicVolume(kTuneVolume);
        fadeLeft_ = kTuneFadeSeconds;
        schedule(
            [this](float dt) {
                // Clamped at zero so the volume cannot go negative and the test below ends the
                // fade. The fall is linear: with 15 of the 30 seconds left the volume is 0.6 * 15
                // / 30 = 0.3.
                fadeLeft_ = std::max(0.0, fadeLeft_ - dt);
                Audio& fading = Audio::instance();
                fading.setBackgroundMusicVolume(float(kTuneVolume * fadeLeft_ / kTuneFadeSeconds));
                if (fadeLeft_ > 0) return;
                fading.stopBackgroundMusic();
                unschedule("fade");
            },
            0.25f, "fade");
    }
    return true;
}

// The music belongs to this screen: the next one starts its own at the volume `music` allows.
void RestScreen::onExit() {
    Layer::onExit();
    Audio& audio = Audio::instance();
    audio.stopBackgroundMusic();
    // The fade may have left the shared volume anywhere between 0.6 and 0, and the next tune would
    // inherit that.
    audio.setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
}

// A mascot with its eyes shut, breathing slowly; no animation plays, so the
// closed eyelids stay as set.
SkeletonAnimation* RestScreen::sleeper(const char* json, const char* atlas, Vec2 at, bool mirrored) {
    SkeletonAnimation* sleeper = SkeletonAnimation::createWithJsonFile(json, atlas, 1.0f);
    if (Skeleton* skeleton = sleeper->getSkeleton()) {
        // The attachment has the same name as its slot. A skeleton lacking one of the slots just
        // goes without that lid.
        for (const char* lid : {"eyelidL", "eyelidR"})
            if (Slot* slot = skeleton->findSlot(lid)) skeleton->setAttachment(slot->data().index, std::string(lid));
        skeleton->updateWorldTransform();
    }
    // The sign of x carries the mirroring, so the breathing below must scale from this same x.
    // With POSX() at 1 a mirrored sleeper goes from -0.75 to -0.765 and back; a positive target
    // would turn it round in mid-breath.
    const float x = (mirrored ? -kSleeperScale : kSleeperScale) * POSX(), y = kSleeperScale * POSY();
    sleeper->setScale(x, y);
    sleeper->setColor(kMoonlight);
    sleeper->setPosition(at);
    sleeper->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kBreathSeconds, x * 1.02f, y * 1.04f),
                                                              ScaleTo::create(kBreathSeconds, x, y))));
    addChild(sleeper, 3);
    return sleeper;
}

// A "z" rises from one of the sleepers and fades.
void RestScreen::breatheOut() {
    // Even counts take the boy and odd ones the girl, so he starts and each of them snores every
    // second call.
    SkeletonAnimation* from = (snores_++ % 2) ? girl_ : boy_;
    const Rect box = from->getBoundingBox();
    Label* z = Label::createWithSystemFont("z", kFont, 30);
    z->setTextColor(Color4B{255, 246, 214, 255});
    z->setPosition(Vec2(box.maxX() - box.size.width * 0.25f, box.maxY()));
    addChild(z, 4);
    // The three effects run together for 3 seconds; RemoveSelf then takes the label out, or one
    // more would stay behind with every snore.
    z->runAction(Sequence::create(
        Spawn::create(MoveBy::create(3.0, Vec2(40, 110)), ScaleTo::create(3.0, 2.0f), FadeOut::create(3.0)),
        RemoveSelf::create()));
}
