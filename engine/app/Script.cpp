// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/Script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/Shutdown.h"
#include "engine/app/StateDump.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

namespace {
constexpr int ScriptTouchId = 0;

bool readNumbers(std::istringstream& in, double* out, int count) {
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    return true;
}

bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}
}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text, double frameStep) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        auto fail = [number](const std::string& message) { return ScriptError{number, message}; };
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
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            if (!readNumbers(in, v, 2) || !atEnd(in)) return fail(verb + " needs two coordinates");
            command.point = Vec2(float(v[0]), float(v[1]));
            if (verb == "tap") {
                command.kind = Kind::Down;
                commands.push_back(command);
                command.kind = Kind::Up;
            } else {
                command.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            }
            commands.push_back(command);
        } else if (verb == "drag") {
            if (!readNumbers(in, v, 5) || !atEnd(in) || v[4] < 0 || v[4] > MaxDragSeconds)
                return fail("drag needs x1 y1 x2 y2 and a duration from 0 to 600 seconds");
            Vec2 from{float(v[0]), float(v[1])}, to{float(v[2]), float(v[3])};
            command.kind = Kind::Down;
            command.point = from;
            commands.push_back(command);
            int steps = std::max(1, static_cast<int>(std::lround(v[4] / frameStep)));
            for (int i = 1; i <= steps; ++i) {
                float f = float(i) / float(steps);
                command.kind = Kind::Move;
                command.time = time + v[4] * f;
                command.point = from + (to - from) * f;
                commands.push_back(command);
            }
            command.kind = Kind::Up;
            commands.push_back(command);
        } else if (verb == "back" || verb == "quit") {
            if (!atEnd(in)) return fail(verb + " takes no arguments");
            command.kind = verb == "back" ? Kind::Back : Kind::Quit;
            commands.push_back(command);
        } else if (verb == "screenshot" || verb == "dump") {
            std::getline(in >> std::ws, command.file);
            while (!command.file.empty() && std::isspace(static_cast<unsigned char>(command.file.back())))
                command.file.pop_back();
            if (command.file.empty()) return fail(verb + " needs a file name");
            command.kind = verb == "screenshot" ? Kind::Screenshot : Kind::Dump;
            commands.push_back(command);
        } else {
            return fail("unknown command '" + verb + "'");
        }
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return commands;
}

ScriptPlayer::ScriptPlayer(Application& app, std::vector<ScriptCommand> commands, ScriptHooks hooks)
    : app_(app), commands_(std::move(commands)), hooks_(std::move(hooks)) {}

bool ScriptPlayer::runDue(double now) {
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    const double step = director->getAnimationInterval();
    for (; next_ < commands_.size() && !(now < commands_[next_].time - step / 2); ++next_) {
        const ScriptCommand& command = commands_[next_];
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
            case Kind::Back:
                input->keyPressed(KeyCode::Back);
                input->keyReleased(KeyCode::Back);
                break;
            case Kind::Screenshot:
                if (!hooks_.screenshot || !hooks_.screenshot(command.file)) {
                    logError("script: line %d: could not write screenshot '%s'", command.line, command.file.c_str());
                    status_ = 1;
                }
                break;
            case Kind::Dump: {
                std::ofstream out(command.file, std::ios::binary | std::ios::trunc);
                out << dumpState(app_, now).dump(1) << '\n';
                if (!out) {
                    logError("script: line %d: could not write dump '%s'", command.line, command.file.c_str());
                    status_ = 1;
                }
                break;
            }
            case Kind::Quit:
                next_ = commands_.size();
                return true;
        }
    }
    return next_ >= commands_.size();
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
