// SPDX-License-Identifier: GPL-3.0-or-later
// Activities through the harness: open one by its number as the picker
// does, wait for a moment of play, drag a piece, read the sound log, look at
// a frame, and play at random like a child.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/game/GameHarness.h"

namespace engine {
class Node;
}

// The host's record outlives a harness; every test starts and ends with it
// empty.
struct HostRecordCleaner {
    HostRecordCleaner();
    ~HostRecordCleaner();
};

// A fresh game, started, with activity `number` opened as from its tile on
// the picker (its progress globals reset, its own globals set, input on as
// at the end of the picker's transition).
struct InActivity {
    explicit InActivity(int number, uint64_t seed = 1);

    HostRecordCleaner cleaner;
    harness::Harness h;

    // Steps the clock a frame at a time until `ready` holds, at most
    // `seconds`; whether it held.
    bool waitUntil(const std::function<bool()>& ready, double seconds);
    // A finger on the node's centre, moved a frame a step until the node's
    // position would be `to` (in the node's parent's space, the piece riding
    // `lift` above the finger), then lifted there.
    void dragNodeTo(const engine::Node& node, engine::Vec2 to, engine::Vec2 lift = {}, int steps = 10);
    // A finger down at `from` and moved a frame a step to `to` (window
    // space), still held there: the test lifts it when it has looked.
    void holdFingerTo(engine::Vec2 from, engine::Vec2 to, int steps = 8);
};

// -- The sound log
// How many of the effects started so far are any of `files`.
size_t CountPlayed(const harness::Harness& h, const std::vector<std::string>& files);
template <size_t N>
size_t CountPlayed(const harness::Harness& h, const std::string (&files)[N]) {
    return CountPlayed(h, std::vector<std::string>(files, files + N));
}

// -- Frames
// A node's bounding box in window space.
engine::Rect windowBox(const engine::Node& node);

// The running scene drawn headless: saved as a PNG under the temporary
// folder (`folder`/`name`) for a person to look at, and kept in memory to
// check where a fault would show.
struct Frame {
    Frame(const std::string& folder, const std::string& name);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The pixel at window point (x, y), y up.
    engine::Color4B at(int x, int y) const;
    // The share of pixels inside a window-space box that pass the test.
    double share(engine::Rect box, const std::function<bool(int x, int y)>& test) const;
    double dark(engine::Rect box) const;
    double changedFrom(const Frame& other, engine::Rect box) const;

    std::filesystem::path path;
    SDL_Surface* surface = nullptr;
};

// -- A child at play
struct ChildPlay {
    int taps = 0, drags = 0, backs = 0;
};
// Random play for `seconds` of game time, as a child plays: taps and drags
// that mostly start on something shown, anywhere but on the home button
// (its corner, or wherever the activity moved it), and now and then the
// Back key. `check` runs after every move; a false return stops the play.
ChildPlay PlayLikeAChild(harness::Harness& h, std::mt19937& child, double seconds, const std::function<bool()>& check);
