// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/GameActions.h"

#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"

using namespace engine;

// Wraps sounds, image swaps, tags and z-orders as actions that do their work in startWithTarget
// and leave update empty. The duration therefore only sets how long a sequence stays on them.
// Clones are rebuilt from the stored parameters, and reversing gives a plain clone.
SoundAction* SoundAction::create(const std::string& file, float duration, int loop) {
    return engine::create<SoundAction>(file, duration, loop);
}

bool SoundAction::init(const std::string& file, float duration, int loop) {
    file_ = file;
    loop_ = loop;
    return initWithDuration(duration);
}

void SoundAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The id is kept so that stop can end this very sound.
    id_ = Audio::instance().playEffect(file_, loop_ != 0, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
    // Because stopping cuts the sound, the duration must cover as much of it as should be heard.
    if (id_ != 0) Audio::instance().stopEffect(id_);
    ActionInterval::stop();
}

// A clone starts with id_ 0, so it cannot stop the original's sound.
SoundAction* SoundAction::clone() const { return create(file_, static_cast<float>(duration_), loop_); }
SoundAction* SoundAction::reverse() const { return clone(); }

ImageChange* ImageChange::create(const std::string& file, float duration) {
    return engine::create<ImageChange>(file, duration);
}

bool ImageChange::init(const std::string& file, float duration) {
    file_ = file;
    return initWithDuration(duration);
}

void ImageChange::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The swap runs as a separate action on the target, so stopping this one alone does not cancel
    // it.
    target->runAction(Sequence::create(DelayTime::create(duration_), Animate::createWithImage(file_, 0.1)));
}

ImageChange* ImageChange::clone() const { return create(file_, static_cast<float>(duration_)); }

TagChange* TagChange::create(unsigned tag) { return engine::create<TagChange>(tag); }

bool TagChange::init(unsigned tag) {
    newTag_ = tag;
    return initWithDuration(0);
}

void TagChange::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    target->setTag(static_cast<int>(newTag_));
}

ZorderLocal* ZorderLocal::create(unsigned z) { return engine::create<ZorderLocal>(z); }

bool ZorderLocal::init(unsigned z) {
    z_ = z;
    return initWithDuration(0);
}

void ZorderLocal::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The cast brings a negative z back: -1 passed as unsigned becomes -1 again.
    target->setLocalZOrder(static_cast<int>(z_));
}
