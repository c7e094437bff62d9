// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/app/PlayerProcess.h"

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Runs programs through the shell and collects what they leave for tests to check. A player run
// gets a folder named by tag and process id; its log and state dump are read into the result
// before the folder goes. The remaining helpers run plain commands, read files and measure how
// much of a picture is lit.
PlayerRun runPlayer(const std::string& tag, const std::string& arguments, const std::string& script,
                    const std::string& environment, const std::string& program) {
    fs::path dir = fs::temp_directory_path() / ("tobbolo-player-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the player starts.
    std::ofstream(dir / "play.txt") << script;
    const std::string command =
        "cd '" + dir.string() + "' && " + environment + " '" + program + "' " + arguments + " > log.txt 2>&1";
    PlayerRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Without a dump the field stays null, which callers can test for.
    if (fs::exists(dir / "state.json")) run.dump = nlohmann::json::parse(std::ifstream(dir / "state.json"));
    std::ifstream log(dir / "log.txt");
    run.log.assign(std::istreambuf_iterator<char>(log), {});
    fs::remove_all(dir);
    return run;
}

int shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool onPath(const std::string& program) { return shell("command -v " + program + " > /dev/null 2>&1") == 0; }

double litShare(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return 0;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return 0;
    size_t lit = 0;
    const auto* pixels = static_cast<const uint8_t*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            // Rows are stepped by pitch, since SDL may pad them beyond four bytes a pixel.
            const uint8_t* p = pixels + y * picture->pitch + x * 4;
            // The channels are summed and alpha ignored: (20, 20, 20) gives 60 and stays dark,
            // (21, 20, 20) counts as lit.
            if (p[0] + p[1] + p[2] > 60) ++lit;
        }
    const double share = double(lit) / (double(picture->w) * picture->h);
    SDL_FreeSurface(picture);
    return share;
}
