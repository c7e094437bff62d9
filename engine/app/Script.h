// Scripted headless runs: a list of timed taps, drags, key presses,
// screenshots and state dumps, played on the fixed-step clock as fast as the
// machine goes.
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
#include <variant>
#include <string>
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

// Runs the parsed commands against the started application; returns the
// process exit status (0, or 1 when a screenshot or dump failed).
int runScript(Application& app, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks);

}  // namespace engine
