// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/app/PlayerProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

PlayerRun runPlayer(const std::string& tag, const std::string& arguments, const std::string& script,
                    const std::string& environment, const std::string& program) {
    fs::path dir = fs::temp_directory_path() / ("tobbolo-player-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "play.txt") << script;
    const std::string command =
        "cd '" + dir.string() + "' && " + environment + " '" + program + "' " + arguments + " > log.txt 2>&1";
    PlayerRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (fs::exists(dir / "state.json")) run.dump = nlohmann::json::parse(std::ifstream(dir / "state.json"));
    std::ifstream log(dir / "log.txt");
    run.log.assign(std::istreambuf_iterator<char>(log), {});
    fs::remove_all(dir);
    return run;
}
