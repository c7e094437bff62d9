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
// minutes (one move a frame). Points are in the 1024 x 768 design window,
// y up. Commands at the same time run in the order written.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Application;

// Beyond these a run would never end, or a drag would fill the memory with
// its moves.
constexpr double MaxScriptTime = 7 * 24 * 3600.0;
constexpr double MaxDragSeconds = 600;

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Back, Screenshot, Dump, Quit };
    Kind kind = Kind::Quit;
    double time = 0;
    Vec2 point;
    std::string file;
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a script; drags and taps become downs, moves and ups at frame
// times. A bad line gives an error naming its number.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text, double frameStep);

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
    // The exit status so far: 0, or 1 when a screenshot or dump failed.
    int status() const { return status_; }

private:
    Application& app_;
    std::vector<ScriptCommand> commands_;
    ScriptHooks hooks_;
    size_t next_ = 0;
    int status_ = 0;
};

// Runs the parsed commands against the started application as fast as the
// machine goes; returns the process exit status (see ScriptPlayer::status).
int runScript(Application& app, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks);

}  // namespace engine
