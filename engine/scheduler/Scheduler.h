// SPDX-License-Identifier: GPL-3.0-or-later
// Timers on the director's clock.
//
// A timer is keyed by (target, key); scheduling an existing key re-arms it
// with the new settings. A timer with interval t, repeat n and delay d fires
// first after d (or after t when d is 0), then every t, n more times
// (RepeatForeverCount: until unscheduled). Time left over in a frame carries
// to the next firing, so a timer never drifts from the clock. Per-frame
// updates run before timers, in order of priority then registration.
// Timers added or removed from inside a callback take effect safely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void schedule(Callback callback, const void* target, double interval, uint32_t repeat, double delay, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback callback, const void* target, double delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs a closure once at the start of the next update (host callbacks
    // that arrive outside the frame).
    void performInMainThread(std::function<void()> function);

    // Speed factor of the clock (1 = real time).
    void setTimeScale(double scale) { timeScale_ = scale; }
    double getTimeScale() const { return timeScale_; }

    void update(double dt);

    // Seconds of the director's clock before any callback runs: 0 while a
    // per-frame update, an every-frame timer or a queued closure waits,
    // infinity when nothing is scheduled (paused targets wait with it).
    double timeToNextCallback() const;

private:
    struct Timer {
        Callback callback;
        const void* target = nullptr;
        std::string key;
        double interval = 0, delay = 0, elapsed = 0;
        uint32_t repeat = 0, fired = 0;
        bool useDelay = false, paused = false, removed = false;
    };
    struct Update {
        Callback callback;
        const void* target = nullptr;
        int priority = 0;
        bool paused = false, removed = false;
    };
    void fire(Timer& timer, double dt);
    Timer* findTimer(const std::string& key, const void* target);

    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    std::vector<Update> updates_;
    std::vector<Update> pendingUpdates_;
    std::vector<std::function<void()>> functions_;
    double timeScale_ = 1;
    bool updating_ = false;
};

}  // namespace engine
