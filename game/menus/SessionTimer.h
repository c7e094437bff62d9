// SPDX-License-Identifier: GPL-3.0-or-later
// The session timer: the minutes of play the parents' file allows ("timer"),
// counted on the game's clock, so time in the background or minimised does
// not count. When they are up the game goes to the rest screen, but never
// in the middle of a touch (a drag is finished first) nor of a celebration
// (its bursts play out, for at most kCelebrationWaitSeconds), nor while a
// grown-up has the gate or the corner open.
//
// A period lasts until its time is up; its time left is kept in the game's
// store (every kSaveEverySeconds, at the rest and when the game ends), so a
// child who closes and reopens the game goes on where the period was, and
// an ended period starts again on the rest screen. A new period begins
// when a grown-up asks for one (the rest screen's corner), when the timer's
// length is changed, or by itself after kNewPeriodAfterHours without play
// (the next day).
#pragma once

namespace engine {
class Scene;
}

class SessionTimer {
public:
    static constexpr double kSaveEverySeconds = 10;
    static constexpr double kCelebrationWaitSeconds = 30;
    static constexpr double kNewPeriodAfterHours = 8;

    static SessionTimer& instance();

    // At start: `minutes` from the parents' file (0: no timer). Goes on with
    // the stored period when it is of the same length and recent enough.
    void start(int minutes);
    // A fresh period of `minutes` (0: no timer) from now.
    void newPeriod(int minutes);
    // Stops counting (the harness ending a run).
    void stop();

    int minutes() const { return minutes_; }
    double secondsLeft() const { return left_; }
    // The period's time is used up: the game belongs on the rest screen.
    bool over() const { return minutes_ > 0 && left_ <= 0; }

    // Writes the time left to the game's store and flushes it.
    void save();

    // Where the store keeps the period (game state, not the parents').
    static constexpr const char* kMinutesKey = "restTimerMinutes";
    static constexpr const char* kLeftKey = "restTimerLeft";
    static constexpr const char* kSavedAtKey = "restTimerSavedAt";  // minutes since 1970

private:
    void count();
    void tick(float dt);
    bool mayRestNow(engine::Scene* scene);

    int minutes_ = 0;
    double left_ = 0;
    double sinceSave_ = 0;
    double waited_ = 0;  // seconds the rest has waited on a celebration
};
