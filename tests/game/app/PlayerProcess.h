// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the player binary itself, as a user or a desktop would start it.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct PlayerRun {
    int status = -1;
    nlohmann::json dump;  // "state.json" of the run's folder, if written
    std::string log;      // stdout and stderr together
};

// Runs `environment program arguments` (shell words) in a fresh temporary
// folder holding `script` as "play.txt"; relative paths name files there.
PlayerRun runPlayer(const std::string& tag, const std::string& arguments, const std::string& script = "",
                    const std::string& environment = "", const std::string& program = TOBBOLO_PLAYER);

// The shell's exit status of `command` (-1 when it did not exit).
int shell(const std::string& command);
bool onPath(const std::string& program);
std::string readAll(const std::filesystem::path& file);
// Share of a PNG's pixels brighter than near-black (0 when unreadable).
double litShare(const std::filesystem::path& png);
