// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Frame steps summed never land exactly on an interval; within this margin
// a timer is due.
constexpr double TimeEpsilon = 1e-9;
}  // namespace

// Looks in both lists and skips entries marked removed, so a cancelled key can be scheduled afresh
// before its old entry is erased. The pointer is good only until a list grows or update compacts
// it.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (std::vector<Timer>* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list)
            if (!timer.removed && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, double interval, uint32_t repeat, double delay,
                         bool paused, const std::string& key) {
    Timer* timer = findTimer(key, target);
    // During update a new timer goes to the pending list, because growing timers_ would invalidate
    // the reference update and fire are holding. The paused argument counts only here; a re-armed
    // timer keeps its current pause state.
    if (!timer) {
        (updating_ ? pendingTimers_ : timers_).push_back(Timer{});
        timer = &(updating_ ? pendingTimers_ : timers_).back();
        timer->target = target;
        timer->key = key;
        timer->paused = paused;
    }
    // Re-arming an existing key starts its count from now.
    timer->callback = std::move(callback);
    // A negative interval becomes 0, which means firing once per update.
    timer->interval = std::max(0.0, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0, delay);
    timer->useDelay = timer->delay > 0;
    timer->elapsed = 0;
    // Update compares this count before and after a callback, so resetting it is also how a re-arm
    // from inside the callback is noticed.
    timer->fired = 0;
}

// The delay is passed as the interval, so a timer with delay 2 fires at 2 seconds, hands 2 to its
// callback, and is removed because fired (1) exceeds repeat (0).
void Scheduler::scheduleOnce(Callback callback, const void* target, double delay, bool paused, const std::string& key) {
    // Once is "fire after the delay, repeat 0 more times".
    schedule(std::move(callback), target, delay, 0, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target)) {
        // The entry is only marked, since update may be walking the list; the end of the next or
        // current update erases it. Clearing the callback lets go of what it captured right away.
        timer->removed = true;
        timer->callback = nullptr;
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (std::vector<Timer>* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list)
            if (timer.target == target) {
                timer.removed = true;
                timer.callback = nullptr;
            }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (std::vector<Timer>* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list) {
            timer.removed = true;
            timer.callback = nullptr;
        }
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_})
        for (Update& update : *list) {
            update.removed = true;
            update.callback = nullptr;
        }
    // Closures that update has already taken out of this queue still run.
    functions_.clear();
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_})
        for (Update& update : *list)
            if (!update.removed && update.target == target) {
                // A target has one live per-frame update. Registering again swaps the callback and
                // keeps the old priority and pause state.
                update.callback = std::move(callback);
                return;
            }
    Update update{std::move(callback), target, priority, paused, false};
    if (updating_) {
        pendingUpdates_.push_back(std::move(update));
    } else {
        // Inserting after equal priorities keeps registration order: a new 0 in {0, 0, 5} lands at
        // index 2.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                   [](int p, const Update& u) { return p < u.priority; });
        updates_.insert(at, std::move(update));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_})
        for (Update& update : *list)
            if (update.target == target) {
                update.removed = true;
                update.callback = nullptr;
            }
}

// Pausing leaves elapsed time and firing counts untouched, so a resumed timer continues where it
// stopped.
void Scheduler::pauseTarget(const void* target) {
    for (std::vector<Timer>* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list)
            if (timer.target == target) timer.paused = true;
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_})
        for (Update& update : *list)
            if (update.target == target) update.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (std::vector<Timer>* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list)
            if (timer.target == target) timer.paused = false;
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_})
        for (Update& update : *list)
            if (update.target == target) update.paused = false;
}

// The first live entry answers for the target, timers before per-frame updates; with none found
// the target counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
    for (const Timer& timer : timers_)
        if (!timer.removed && timer.target == target) return timer.paused;
    for (const Update& update : updates_)
        if (!update.removed && update.target == target) return update.paused;
    return false;
}

double Scheduler::timeToNextCallback() const {
    constexpr double never = std::numeric_limits<double>::infinity();
    // Closures and per-frame updates are checked before the time scale because they run on each
    // update even when the clock is stopped.
    if (!functions_.empty()) return 0;
    for (const std::vector<Update>* list : {&updates_, &pendingUpdates_})
        for (const Update& update : *list)
            if (!update.removed && !update.paused) return 0;
    // A stopped clock brings no timer closer, and leaving here also avoids dividing by zero below.
    if (timeScale_ <= 0) return never;
    double soonest = never;
    for (const std::vector<Timer>* list : {&timers_, &pendingTimers_})
        for (const Timer& timer : *list) {
            if (timer.removed || timer.paused) continue;
            const double due = timer.useDelay ? timer.delay : timer.interval;
            // Elapsed time is in scaled seconds, so the rest is divided by the scale: interval 3
            // with 1 elapsed at scale 2 gives 1 second. An overdue timer gives 0.
            soonest = std::min(soonest, std::max(0.0, due - timer.elapsed) / timeScale_);
        }
    return soonest;
}

void Scheduler::performInMainThread(std::function<void()> function) { functions_.push_back(std::move(function)); }

void Scheduler::fire(Timer& timer, double dt) {
    // Copy the callback: it may unschedule or re-arm its own timer.
    Callback callback = timer.callback;
    ++timer.fired;
    // The first firing is not a repeat: with repeat 2 the third firing makes 3 > 2 and ends the
    // timer. Marking it removed before the callback runs lets the callback schedule the same key
    // as a new timer.
    if (timer.repeat != RepeatForeverCount && timer.fired > timer.repeat) {
        timer.removed = true;
        timer.callback = nullptr;
    }
    if (callback) callback(static_cast<float>(dt));
}

void Scheduler::update(double dt) {
    dt *= timeScale_;
    // From here until the flag is cleared, new timers and updates go to the pending lists, so the
    // loops below can hold indexes and references.
    updating_ = true;

    std::vector<std::function<void()>> functions;
    // Swapping the queue out means a closure queued by another closure waits for the next update
    // instead of growing the vector being walked.
    functions.swap(functions_);
    for (auto& function : functions) function();

    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        // A copy is called because the callback may unschedule its own update, which clears the
        // stored one.
        Callback callback = updates_[i].callback;
        if (callback) callback(static_cast<float>(dt));
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].paused) continue;
        timers_[i].elapsed += dt;
        // Catch up on every firing due this frame, carrying the remainder.
        while (!timers_[i].removed && !timers_[i].paused) {
            Timer& timer = timers_[i];
            double due = timer.useDelay ? timer.delay : timer.interval;
            // The margin can leave elapsed a hair below zero after the subtraction; that is
            // carried too, so no time is gained or lost.
            if (timer.elapsed < due - TimeEpsilon) break;
            uint32_t firedBefore = timer.fired;
            double elapsed = timer.elapsed - due;
            timer.useDelay = false;
            // The remainder is stored before firing so that a re-arm in the callback can reset it
            // to 0. With interval 0.5 and a step of 1.2 the timer fires twice, is handed 0.5 each
            // time, and keeps 0.2.
            timer.elapsed = elapsed;
            fire(timer, due > 0 ? due : dt);
            // Stop catching up after a re-arm, or for every-frame timers.
            if (timers_[i].fired != firedBefore + 1 || due <= 0) break;
        }
    }

    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(updates_, [](const Update& u) { return u.removed; });
    // Timers added during this update join only now, so they get none of this frame's time. Those
    // cancelled before joining are dropped.
    for (Timer& timer : pendingTimers_)
        if (!timer.removed) timers_.push_back(std::move(timer));
    pendingTimers_.clear();
    for (Update& update : pendingUpdates_)
        if (!update.removed) {
            // Same tie rule as in scheduleUpdate: pending entries follow existing ones of equal
            // priority.
            auto at = std::upper_bound(updates_.begin(), updates_.end(), update.priority,
                                       [](int p, const Update& u) { return p < u.priority; });
            updates_.insert(at, std::move(update));
        }
    pendingUpdates_.clear();
}

}  // namespace engine
