// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/SessionTimer.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/app/ParentalGate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/scheduler/Scheduler.h"
#include "game/menus/GrownUpsCorner.h"
#include "game/menus/RestScreen.h"
#include "game/toolkit/ParticleSetup.h"

using namespace engine;

namespace {

// Counts a period of play down in quarter-second ticks and, once it is used up, swaps the running
// scene for the rest screen at the first tick that mayRestNow() accepts. start() resumes the
// stored period or hands over to newPeriod(); both end in count(), which schedules the tick. The
// tick keeps running on the rest screen but does nothing there until newPeriod() refills the time
// left.
constexpr const char* kTickKey = "session-timer";
constexpr float kTickSeconds = 0.25f;

Settings& store() { return Settings::instance(); }

int minutesNow() { return int(std::time(nullptr) / 60); }

// A celebration is its bursts: one still waiting to go off, or one still
// in the air. Bursts that go on for ever (a sky's sparkle) are scenery.
bool celebrating(const Node* node) {
    // A negative duration marks an emitter that never ends; counting it would hold up the rest for
    // the full wait on any screen that has one.
    if (const auto* burst = dynamic_cast<const ParticleSystem*>(node);
        burst && burst->getDuration() >= 0 && !burst->isFinished())
        return true;
    if (const auto* setup = dynamic_cast<const ParticleSetup*>(node); setup && setup->isScheduled("ResetTimer"))
        return true;
    for (const Node* child : node->getChildren())
        if (celebrating(child)) return true;
    return false;
}

}  // namespace

SessionTimer& SessionTimer::instance() {
    static SessionTimer timer;
    return timer;
}

void SessionTimer::start(int minutes) {
    stop();
    // -1 stands for "never saved" and makes the period count as not recent.
    const int savedAt = store().getInt(kSavedAtKey, -1);
    // A clock set back since counts as the same period: never a gift of time.
    const bool recent = savedAt >= 0 && minutesNow() - savedAt < kNewPeriodAfterHours * 60;
    // All three conditions must hold, or a new period starts. The limit is 8 * 60 = 480 minutes: a
    // save 479 minutes old is resumed, one 480 minutes old is not.
    if (minutes > 0 && store().getInt(kMinutesKey) == minutes && recent) {
        minutes_ = minutes;
        // Keeps a stored value within the period: for 20 minutes, 1500 becomes 1200. A stored 0
        // stays 0, so over() is true straight away.
        left_ = std::clamp(double(store().getFloat(kLeftKey)), 0.0, minutes * 60.0);
        logInfo("timer: %.0f s of the %d-minute period left", left_, minutes_);
        count();
    } else {
        newPeriod(minutes);
    }
}

void SessionTimer::newPeriod(int minutes) {
    minutes_ = minutes;
    left_ = minutes * 60.0;
    waited_ = 0;
    if (minutes > 0) logInfo("timer: a new period of %d minutes", minutes);
    // With no timer and none before there is nothing to write.
    if (minutes > 0 || store().has(kMinutesKey)) save();
    count();
}

void SessionTimer::count() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // newPeriod() can be called while the tick is already running, so it is scheduled only if
    // absent.
    if (minutes_ > 0 && !scheduler->isScheduled(kTickKey, this))
        scheduler->schedule([this](float dt) { tick(dt); }, this, kTickSeconds, RepeatForeverCount, 0, false, kTickKey);
}

void SessionTimer::stop() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    minutes_ = 0;
    left_ = 0;
}

void SessionTimer::save() {
    // With no period the keys are removed, so a save() after stop() erases the stored period.
    if (minutes_ <= 0) {
        for (const char* key : {kMinutesKey, kLeftKey, kSavedAtKey}) store().remove(key);
    } else {
        store().setInt(kMinutesKey, minutes_);
        store().setFloat(kLeftKey, float(left_));
        // Renewed at each save, so the hours without play are measured from the last save, not
        // from the period's start.
        store().setInt(kSavedAtKey, minutesNow());
    }
    store().flush();
    sinceSave_ = 0;
}

void SessionTimer::tick(float dt) {
    if (minutes_ <= 0) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (left_ > 0) {
        // The clamp makes the exact comparison with 0 below reliable. The tick that reaches 0
        // still returns; the rest is first tried on the next one.
        left_ = std::max(0.0, left_ - dt);
        sinceSave_ += dt;
        if (left_ == 0)
            logInfo("timer: the period is over; the rest comes when the play allows");
        else if (sinceSave_ >= kSaveEverySeconds)
            save();
        return;
    }
    if (!mayRestNow(scene)) return;
    logInfo("timer: time to rest");
    save();
    Director::getInstance()->replaceScene(TransitionFade::create(1.0, RestScreen::createScene()));
}

bool SessionTimer::mayRestNow(Scene* scene) {
    // The empty check must come before front() is read below. A running transition is refused too,
    // so the fade to the rest screen is not started twice.
    if (!scene || dynamic_cast<TransitionScene*>(scene) || scene->getChildren().empty()) return false;
    if (dynamic_cast<RestScreen*>(scene->getChildren().front())) return false;
    // A finger on the glass is a drag or a press going on.
    if (Director::getInstance()->getEventDispatcher()->activeTouchCount() > 0) return false;
    for (const Node* child : scene->getChildren())
        if (dynamic_cast<const ParentalGate*>(child) || dynamic_cast<const GrownUpsCorner*>(child)) return false;
    if (celebrating(scene) && waited_ < kCelebrationWaitSeconds) {
        // Only ticks held back by a celebration add up, 30 / 0.25 = 120 of them at most. The sum
        // is cleared by newPeriod(), not when a celebration ends, so several in a row share one
        // allowance.
        waited_ += kTickSeconds;
        return false;
    }
    return true;
}
