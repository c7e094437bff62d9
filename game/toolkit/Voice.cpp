// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Voice.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "game/toolkit/SoundCues.h"

// Gates vocals with one flag: hold() clears it until a timer on the owner sets it, say() gives up
// meanwhile, and speak() goes ahead regardless.
void VoiceLock::hold(float seconds) {
    free_ = false;
    owner_->scheduleOnce([this](float) { free_ = true; }, seconds, key_);
}

int VoiceLock::say(const std::string& file, float seconds, bool stopLast) {
    if (!free_) return 0;
    // Must come before speak(), which overwrites lastId_.
    if (stopLast) engine::Audio::instance().stopEffect(lastId_);
    return speak(file, seconds);
}

int VoiceLock::speak(const std::string& file, float seconds) {
    hold(seconds);
    lastId_ = PlayEffect(file);
    return lastId_;
}
