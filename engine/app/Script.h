// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted runs: a list of timed taps, drags, key presses, screenshots and
// state dumps, played on the fixed-step clock: headless as fast as the
// machine goes, in a window in real time.
//
//   at 5.5 tap 556 169
//   at 6.0 down 300 200      # touch down, then moves, then up
//   at 6.1 move 320 260
//   at 6.4 up 320 260
//   at 7 drag 100 200 400 500 0.5   # down, evenly spaced moves, up
//   at 9 back
//   at 10 screenshot shot.png
//   at 10 dump state.json
//   at 12 quit
//
// Times are seconds from start, at most one week; a drag lasts at most ten
// minutes (one move a frame, made as it plays). Points are in the 1024 x 768
// design window, y up, at most a million units off it. Commands at the same
// time run in the order written. A script is at most MaxScriptBytes long and
// holds at most MaxScriptCommands commands; it may begin with a UTF-8
// byte-order mark.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Application;

// Beyond these a run would never end, or the script itself would fill the
// memory.
constexpr double MaxScriptTime = 7 * 24 * 3600.0;
constexpr double MaxDragSeconds = 600;
constexpr double MaxScriptCoordinate = 1e6;
constexpr size_t MaxScriptBytes = 1 << 20;
constexpr size_t MaxScriptCommands = 100000;

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Drag, Back, Screenshot, Dump, Quit };
    Kind kind = Kind::Quit;
    double time = 0;
    Vec2 point;
    Vec2 to;             // a drag's end
    double seconds = 0;  // a drag's length
    std::string file;
    int line = 0;
    size_t sequence = 0;  // the order written, which breaks ties in time
};

struct ScriptError {
    int line = 0;  // 0 when it is about the file as a whole
    std::string message;
};

// Parses a script; a tap becomes a down and an up, a drag stays one command
// until it plays. A bad line gives an error naming its number.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text);

// Reads and parses a script file: a regular file of at most MaxScriptBytes.
std::variant<std::vector<ScriptCommand>, ScriptError> loadScript(const std::string& path);

struct ScriptHooks {
    // Writes the current frame to a PNG; false when it could not.
    std::function<bool(const std::string& path)> screenshot;
};

// Plays parsed commands on a clock its caller keeps: the headless run's
// frame counter, or the window's steps in real time.
class ScriptPlayer {
public:
    ScriptPlayer(Application& app, std::vector<ScriptCommand> commands, ScriptHooks hooks);
    // Runs every command due at now (seconds on the script's clock, within
    // half a step); true once the script is over (played out or quit).
    bool runDue(double now);
    // When the next command or drag move is due (infinity once every one
    // has run).
    double nextTime() const;
    // The exit status so far: 0, or 1 when a screenshot or dump failed.
    int status() const { return status_; }

private:
    // A drag being played: its moves a frame apart, then its up.
    struct Drag {
        ScriptCommand command;
        int steps = 1;
        int done = 0;  // moves made so far
        // The next move's time, or once all are made the up's.
        double nextTime() const {
            return done + 1 >= steps ? command.time + command.seconds
                                     : command.time + command.seconds * (done + 1) / steps;
        }
    };
    void run(const ScriptCommand& command, double now);
    // The drag with the earliest event still to come, or null.
    Drag* nextDrag();

    Application& app_;
    std::vector<ScriptCommand> commands_;
    ScriptHooks hooks_;
    std::vector<Drag> drags_;
    size_t next_ = 0;
    int status_ = 0;
};

// Runs the parsed commands against the started application as fast as the
// machine goes; returns the process exit status (see ScriptPlayer::status).
int runScript(Application& app, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks);

}  // namespace engine
