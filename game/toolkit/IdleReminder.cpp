// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/IdleReminder.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"

namespace {
// Repeats a callback on the owner node's scheduler under one fixed key, and remembers the last
// vocal's effect id so that it can be cut later.
const char* const Key = "IdleReminder";
}

void IdleReminder::arm(float seconds, std::function<void()> remind) {
    owner_->schedule([remind = std::move(remind)](float) { remind(); }, seconds, Key);
}

void IdleReminder::stop() {
    disarm();
    engine::Audio::instance().stopEffect(vocalId_);
    vocalId_ = 0;
}

void IdleReminder::disarm() { owner_->unschedule(Key); }

bool IdleReminder::isArmed() const { return owner_->isScheduled(Key); }

int IdleReminder::play(const std::string& file, bool loop) {
    engine::Audio& audio = engine::Audio::instance();
    // Stopped before the id is overwritten, as afterwards nothing here could reach the old vocal.
    audio.stopEffect(vocalId_);
    vocalId_ = audio.playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    return vocalId_;
}
