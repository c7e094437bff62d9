// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/MascotPair.h"

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// The random expressions by draw; null marks the giggle, which replaces
// what plays instead of queueing.
constexpr const char* BoyExpressions[13] = {"idle",  "idle_EB", "Think",   "idle",    "idle_EB", "idle", "idle_EB",
                                            "Dance", "idle",    "idle_EB", "idle_EB", "idle",    nullptr};
constexpr const char* GirlExpressions[17] = {"idle",    "idle_EB", nullptr,   "idle",    "idle_EB", "idle",
                                             "idle_EB", "Think",   "idle",    "idle_EB", "idle",    "idle_EB",
                                             "Dance",   "idle",    "idle_EB", "idle",    "idle_EB"};

constexpr const char* BoyReactions[8] = {
    "Down_cross_left", "Down_cross_left_talk", "Down_cross_right", "Left_side", "Happy", "say_yes", "up",
    "up_cross_left"};
constexpr const char* GirlReactions[9] = {
    "Down_cross_left", "Down_cross_left_talk", "Down_cross_right", "Down_cross_right_talk", "Left_side", "Right_side",
    "clap_happy",      "up_cross_left",        "say_yes"};
constexpr const char* BoyTalk[3] = {"AW HURRY UP .mp3", "COME ON .mp3", "AW IT'S INTERESTING .mp3"};
constexpr const char* GirlTalk[3] = {"LET'S DO IT .mp3", "OH LOVELY .mp3", "SO NCIE IT IS.mp3"};

// The children's scale: 0.7 of the fit factors, in double precision.
float fitted(float factor) { return float(double(factor) * 0.7); }

// An expression waits behind the one playing. A second one is not queued
// while one already waits: the reactions last longer than the second
// between two expressions, and the queue would grow for as long as the
// scene lives.
void queueExpression(SkeletonAnimation* child, const char* name) {
    TrackEntry* current = child->getCurrent(MascotPair::Track);
    if (current && current->getNext()) return;
    child->addAnimation(MascotPair::Track, name, false, 0);
}

// The drawn expression waits its turn; the giggle (no expression) replaces
// what plays and is heard. The giggle's effect id, or 0.
int express(SkeletonAnimation* child, const char* expression, const char* giggle) {
    if (expression) {
        queueExpression(child, expression);
        return 0;
    }
    child->setAnimation(MascotPair::Track, "cute_smile", false);
    return PlayEffect(giggle);
}

void stopEffect(int& id) {
    if (id != 0) Audio::instance().stopEffect(id);
    id = 0;
}

int speakOneOf(const char* const (&lines)[3]) { return PlayEffect(lines[engine::arc4random() % 3]); }

Sprite* addShadow(Node* parent, Vec2 at) {
    Sprite* shadow = Sprite::create("Shadow.png");
    shadow->setScale(POSX(), POSY());
    shadow->setPosition(at);
    parent->addChild(shadow, 0);
    return shadow;
}

void walkIn(Node* node, Vec2 to) { node->runAction(EaseBackInOut::create(MoveTo::create(1.0, to))); }
}  // namespace

bool MascotPair::init() {
    if (!Layer::init()) return false;
    const float wide = float(I5_Width);

    boy_ = SkeletonAnimation::createWithJsonFile("boyf.json", "boyf.atlas", 1.0f);
    boy_->setScale(-fitted(POSX()), fitted(POSY()));
    boy_->setPosition(DesignPosition(-200 - wide, 2));
    addChild(boy_, 10);
    boyShadow_ = addShadow(this, DesignPosition(-200 - wide, 53));

    girl_ = SkeletonAnimation::createWithJsonFile("girlf1.json", "girlf1.atlas", 1.0f);
    girl_->setScale(fitted(POSX()), fitted(POSY()));
    girl_->setPosition(POSX() * 1200 + wide, POSY() * 20 + 20);
    addChild(girl_, 10);
    girlShadow_ = addShadow(this, Vec2(POSX() * 1200 + wide, POSY() * 40 + 50));

    boy_->setAnimation(Track, "Idle", false);
    girl_->setAnimation(Track, "idle", false);
    scheduleOnce([this](float) { ComeTwoChar(); }, 0.1f, "ComeTwoChar");
    return true;
}

void MascotPair::onExit() {
    stopBoySounds();
    stopGirlSounds();
    Layer::onExit();
}

void MascotPair::ComeTwoChar() {
    const float wide = float(I5_Width);
    walkIn(boy_, DesignPosition(100 - wide, 2));
    walkIn(boyShadow_, DesignPosition(111 - wide, 53));
    walkIn(girl_, DesignPosition(930 + wide, 50));
    walkIn(girlShadow_, DesignPosition(928 + wide, 50));
    scheduleBoyRandom();
    scheduleGirlRandom();
}

void MascotPair::scheduleBoyRandom() {
    schedule([this](float) { BoyRandom_Exp(); }, 1.0f, "BoyRandom_Exp");
}

void MascotPair::scheduleGirlRandom() {
    schedule([this](float) { GirlRandom_Exp(); }, 1.0f, "GirlRandom_Exp");
}

void MascotPair::stopBoySounds() {
    stopEffect(boyTalk_);
    stopEffect(boyShort_);
    stopEffect(boyBell_);
}

void MascotPair::stopGirlSounds() {
    stopEffect(girlCheer_);
    stopEffect(girlShort_);
    stopEffect(girlTalk_);
}

// -- Random expressions

void MascotPair::BoyRandom_Exp() {
    stopBoySounds();
    boyShort_ = express(boy_, BoyExpressions[engine::arc4random() % 13], "boy short.mp3");
}

void MascotPair::GirlRandom_Exp() {
    stopGirlSounds();
    girlShort_ = express(girl_, GirlExpressions[engine::arc4random() % 17], "girl short.mp3");
}

// -- Reactions. The next random expression, a second later, cuts what a
// reaction says or rings.

void MascotPair::BoyOneTimeUseEXP(int type) {
    stopBoySounds();
    unschedule("BoyRandom_Exp");
    if (type >= 0 && type < 8) {
        boy_->addAnimation(Track, BoyReactions[type], false, 0);
        if (type == 1) boyTalk_ = speakOneOf(BoyTalk);
        if (type == 4) boyBell_ = Audio::instance().playEffect("bell.mp3", true);
    }
    scheduleBoyRandom();
}

void MascotPair::GirlOneTimeUseEXP(int type) {
    stopGirlSounds();
    unschedule("GirlRandom_Exp");
    if (type >= 0 && type < 9) {
        girl_->addAnimation(Track, GirlReactions[type], false, 0);
        if (type == 1 || type == 3) girlTalk_ = speakOneOf(GirlTalk);
        if (type == 6) runAction(Repeat::create(SoundAction::create("clap.mp3", 0.5f, 0), 3));
    }
    scheduleGirlRandom();
}

// -- Celebration

void MascotPair::BoyJump() {
    stopBoySounds();
    unschedule("BoyRandom_Exp");
    boy_->setAnimation(Track, "jump", true);
    // From now on the boy changes his expression every 2.5 s.
    schedule([this](float) { BoyRandom_Exp(); }, 2.5f, "boycharStop");
}

void MascotPair::GirlsJump() {
    stopGirlSounds();
    unschedule("GirlRandom_Exp");
    girl_->setAnimation(Track, "jump", true);
    girlCheer_ = Audio::instance().playEffect("jump cheer.mp3", true);
    const float wide = float(I5_Width);
    for (Vec2 at : {DesignPosition(111 - wide, 53), DesignPosition(928 + wide, 40)}) {
        ParticleSystem* burst = ParticleSystem::create("Complition.plist");
        burst->setPosition(at);
        addChild(burst);
    }
    // One expression 2.5 s later ends the cheer; the girl then stays in it.
    scheduleOnce([this](float) { GirlRandom_Exp(); }, 2.5f, "TwoCahr_Idel");
}
