// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/app/Shutdown.h"
#include "engine/app/StateDump.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

namespace {
// Turns script text into a time-ordered list of commands, then feeds them to the game as touches,
// keys, screenshots and dumps. loadScript checks and reads the file, parseScript builds the list,
// and ScriptPlayer walks it with next_, while started drags live on in drags_ and are merged in by
// time. runDue must be called with a rising clock; runScript does so before each director step, so
// input at a frame's time arrives before that frame is simulated. All touches share this one id.
constexpr int ScriptTouchId = 0;

bool readNumbers(std::istringstream& in, double* out, int count) {
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    return true;
}

// Points far off the window are allowed (a finger lifted beyond its edge);
// past a million units a float turns them into infinity or mush.
bool readPoints(std::istringstream& in, double* out, int count) {
    if (!readNumbers(in, out, count)) return false;
    return std::all_of(out, out + count, [](double v) { return std::abs(v) <= MaxScriptCoordinate; });
}

// Reading a word skips spaces first, so trailing blanks are fine and only real leftover text makes
// this false.
bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}
}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const bool marked = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream lines(marked ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cut before anything is parsed, so a '#' starts a comment even inside a file name.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        // Captures the number by value, so each error names the line being read.
        auto fail = [number](const std::string& message) { return ScriptError{number, message}; };
        if (commands.size() >= MaxScriptCommands)
            return fail("more than " + std::to_string(MaxScriptCommands) + " commands");
        double time = 0;
        if (word != "at" || !(in >> time) || !std::isfinite(time) || time < 0)
            return fail("expected 'at <seconds> <command>'");
        if (time > MaxScriptTime) return fail("a time beyond one week of game time");
        std::string verb;
        if (!(in >> verb)) return fail("missing command after the time");
        ScriptCommand command;
        command.time = time;
        command.line = number;
        double v[5];
        using Kind = ScriptCommand::Kind;
        // The sequence is the index before sorting. A tap adds two commands, say 4 and 5, with the
        // same time, and the down keeps the lower number.
        auto add = [&commands](ScriptCommand c) {
            c.sequence = commands.size();
            commands.push_back(std::move(c));
        };
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            if (!readPoints(in, v, 2) || !atEnd(in))
                return fail(verb + " needs two coordinates from -1000000 to 1000000");
            command.point = Vec2(float(v[0]), float(v[1]));
            if (verb == "tap") {
                command.kind = Kind::Down;
                add(command);
                command.kind = Kind::Up;
            } else {
                command.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            }
            add(command);
        } else if (verb == "drag") {
            // The first four values are coordinates and must pass the coordinate limit; the fifth
            // is a duration, so it is read without that limit and checked against its own range.
            if (!readPoints(in, v, 4) || !readNumbers(in, v + 4, 1) || !atEnd(in) || v[4] < 0 || v[4] > MaxDragSeconds)
                return fail("drag needs x1 y1 x2 y2 (from -1000000 to 1000000) and a duration from 0 to 600 seconds");
            command.kind = Kind::Drag;
            command.point = Vec2(float(v[0]), float(v[1]));
            command.to = Vec2(float(v[2]), float(v[3]));
            command.seconds = v[4];
            add(command);
        } else if (verb == "back" || verb == "quit") {
            if (!atEnd(in)) return fail(verb + " takes no arguments");
            command.kind = verb == "back" ? Kind::Back : Kind::Quit;
            add(command);
        } else if (verb == "screenshot" || verb == "dump") {
            // Takes the rest of the line, so a file name may hold spaces inside; those at either
            // end are dropped.
            std::getline(in >> std::ws, command.file);
            while (!command.file.empty() && std::isspace(static_cast<unsigned char>(command.file.back())))
                command.file.pop_back();
            if (command.file.empty()) return fail(verb + " needs a file name");
            command.kind = verb == "screenshot" ? Kind::Screenshot : Kind::Dump;
            add(command);
        } else {
            return fail("unknown command '" + verb + "'");
        }
    }
    // Lines may be written out of time order. The sort has to be stable, or a tap's up could land
    // before its down, as both have the same time.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return commands;
}

std::variant<std::vector<ScriptCommand>, ScriptError> loadScript(const std::string& path) {
    std::error_code failure;
    const auto status = std::filesystem::status(path, failure);
    if (failure || !std::filesystem::exists(status)) return ScriptError{0, "cannot read '" + path + "'"};
    // Only regular files go on to be read; a directory or a pipe is turned down here, before an
    // open that might block.
    if (!std::filesystem::is_regular_file(status)) return ScriptError{0, "'" + path + "' is not a file"};
    std::ifstream in(path, std::ios::binary);
    // One byte more than the limit, so a file that is too large shows itself without being read
    // whole.
    std::string text(MaxScriptBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets both the end and the fail flag, which is the normal
    // case; only a failure without the end is an error.
    if (in.bad() || (!in && !in.eof())) return ScriptError{0, "cannot read '" + path + "'"};
    text.resize(size_t(in.gcount()));
    if (text.size() > MaxScriptBytes)
        return ScriptError{0, "'" + path + "' is larger than " + std::to_string(MaxScriptBytes >> 20) + " MiB"};
    return parseScript(text);
}

ScriptPlayer::ScriptPlayer(Application& app, std::vector<ScriptCommand> commands, ScriptHooks hooks)
    : app_(app), commands_(std::move(commands)), hooks_(std::move(hooks)) {}

// The strict comparison keeps the earlier entry at a tie. The pointer goes into drags_, so it
// holds only until that vector next changes.
ScriptPlayer::Drag* ScriptPlayer::nextDrag() {
    Drag* first = nullptr;
    for (Drag& drag : drags_)
        if (!first || drag.nextTime() < first->nextTime()) first = &drag;
    return first;
}

double ScriptPlayer::nextTime() const {
    double next = next_ < commands_.size() ? commands_[next_].time : std::numeric_limits<double>::infinity();
    for (const Drag& drag : drags_) next = std::min(next, drag.nextTime());
    return next;
}

bool ScriptPlayer::runDue(double now) {
    const double step = Director::getInstance()->getAnimationInterval();
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    // Rounds each event to the nearest frame. With a step of 0.02, an event at 1.005 runs at 1.00,
    // since 0.995 has passed, while one at 1.015 waits for 1.02. Written as a negated "less than"
    // on the lower edge, it also lets late events through.
    auto due = [&](double time) { return !(now < time - step / 2); };
    // Runs one event a round and chooses again, as each can change what is next: a command may
    // start a drag, and a drag may have several moves overdue.
    for (;;) {
        Drag* drag = nextDrag();
        const bool commandDue = next_ < commands_.size() && due(commands_[next_].time);
        // A drag's event goes first at a tie with a command written after the drag.
        const bool dragFirst =
            drag && due(drag->nextTime()) &&
            (!commandDue || drag->nextTime() < commands_[next_].time ||
             (drag->nextTime() == commands_[next_].time && drag->command.sequence < commands_[next_].sequence));
        if (dragFirst) {
            const ScriptCommand& c = drag->command;
            // The last move and the up share the drag's end time. A drag at 7 for 0.5 seconds with
            // a step of 0.1 has 5 steps: moves at 7.1 to 7.5, each a fifth further along, then the
            // up at 7.5 in the next round.
            if (drag->done == drag->steps) {
                input->touchEnded(ScriptTouchId, c.to);
                // c refers into this entry, so the up is sent before the entry goes. The
                // subtraction turns the pointer back into an index.
                drags_.erase(drags_.begin() + (drag - drags_.data()));
            } else {
                const float along = float(++drag->done) / float(drag->steps);
                input->touchMoved(ScriptTouchId, c.point + (c.to - c.point) * along);
            }
            continue;
        }
        if (!commandDue) break;
        const ScriptCommand& command = commands_[next_++];
        if (command.kind == ScriptCommand::Kind::Quit) {
            // Skips whatever is left, drags under way included, with no up sent for them. With
            // both lists used up, nextTime gives infinity and a later call returns true again.
            next_ = commands_.size();
            drags_.clear();
            return true;
        }
        run(command, now);
    }
    return next_ >= commands_.size() && drags_.empty();
}

void ScriptPlayer::run(const ScriptCommand& command, double now) {
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Down:
            input->touchBegan(ScriptTouchId, command.point);
            break;
        case Kind::Move:
            input->touchMoved(ScriptTouchId, command.point);
            break;
        case Kind::Up:
            input->touchEnded(ScriptTouchId, command.point);
            break;
        case Kind::Drag: {
            input->touchBegan(ScriptTouchId, command.point);
            const double step = director->getAnimationInterval();
            // At least one step, so a drag of 0 seconds still makes one move to its end before the
            // up and the division by steps holds. The command is copied because the drag outlives
            // this call.
            drags_.push_back({command, std::max(1, static_cast<int>(std::lround(command.seconds / step))), 0});
            break;
        }
        case Kind::Back:
            input->keyPressed(KeyCode::Back);
            input->keyReleased(KeyCode::Back);
            break;
        case Kind::Screenshot:
            // A player without a screenshot hook counts the command as failed. Failures set the
            // status but let the script play on.
            if (!hooks_.screenshot || !hooks_.screenshot(command.file)) {
                logError("script: line %d: could not write screenshot '%s'", command.line, command.file.c_str());
                status_ = 1;
            }
            break;
        case Kind::Dump: {
            std::ofstream out(command.file, std::ios::binary | std::ios::trunc);
            // If the file did not open, the stream is already in a failed state, writing does
            // nothing, and the check that follows reports it.
            out << dumpState(app_, now).dump(1) << '\n';
            if (!out) {
                logError("script: line %d: could not write dump '%s'", command.line, command.file.c_str());
                status_ = 1;
            }
            break;
        }
        // Handled in runDue, which returns before it would call run.
        case Kind::Quit:
            break;
    }
}

int runScript(Application& app, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks) {
    Director* director = Director::getInstance();
    const double step = director->getAnimationInterval();
    ScriptPlayer player(app, commands, hooks);
    // The script's clock counts frames, so it runs on while the game is
    // paused (a script may send the game to the background and back).
    for (uint64_t frames = 0; !player.runDue(static_cast<double>(frames) * step) && !stopRequested(); ++frames)
        director->step(step);
    return player.status();
}

}  // namespace engine
