// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random player for a started application: taps, presses, drags,
// multi-finger touches, the Back key, window resizes, trips to the
// background and scene changes, on the fixed 1/60 s clock.
//
// Half the touches aim at something drawn on the screen (a point inside a
// visible node's box), the rest land anywhere on or just off the window.
// The same seed and stops replay the same session.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace monkey {

// A place the monkey can send the game to: the title screen, the picker,
// an activity.
struct Stop {
    std::string className;  // of the scene's layer
    std::function<engine::Scene*()> open;
};

struct Report {
    // Every touch down, move, up and cancel, Back press, resize, trip to the
    // background or back, and scene change.
    uint64_t events = 0;
    // Gestures started, by kind ("tap", "drag", ...), and scene changes.
    std::map<std::string, uint64_t> eventsByKind;
    // Scenes seen running (by their layer's class), with the frames each ran.
    std::map<std::string, uint64_t> scenes;
    uint64_t frames = 0;
    double wallSeconds = 0;
    // The slowest second of game time, in wall-clock milliseconds, and where.
    double worstMsPerGameSecond = 0;
    std::string worstScene;
};

class Monkey {
public:
    Monkey(engine::Application& app, std::vector<Stop> stops, uint64_t seed);

    // Sends the game to a stop and plays there for `seconds` of game time.
    // A game that leaves the stop (a home button, a finished activity) is
    // brought back after a while, so each stop gets most of its time.
    void playAt(size_t stop, double seconds);
    // Plays `count` scene changes to random stops, `seconds` at each.
    void hop(uint64_t count, double seconds);

    // Called after every frame, when the director has stepped.
    void onEachFrame(std::function<void()> observer) { afterFrame_ = std::move(observer); }

    const std::vector<Stop>& stops() const { return stops_; }
    const Report& report() const { return report_; }

private:
    void go(size_t stop);
    void frame();
    void startGesture();
    void event();
    engine::Vec2 point();
    std::string runningScene() const;

    engine::Application& app_;
    std::vector<Stop> stops_;
    std::function<void()> afterFrame_;
    std::mt19937_64 random_;
    Report report_;

    // What the fingers do over the coming frames: one list of actions a frame.
    std::deque<std::vector<std::function<void()>>> pending_;
    size_t nextFinger_ = 1;

    // Wall time of the current second of game time.
    uint64_t secondStartNs_ = 0;
    int framesThisSecond_ = 0;
};

}  // namespace monkey
