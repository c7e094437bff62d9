// The player's main loop: command line, set-up, then the window or a
// headless scripted run.
//
//   tobbolo [--fullscreen] [--renderer software|opengl] [--fps]
//           [--headless] [--script FILE] [--seed N] [--settings DIR]
//           [--assets DIR] [--screenshot-at T FILE.png]...
//
// The window runs the game on a fixed 1/60 s step, decoupled from rendering
// (vsync); the headless run plays the script on the same step as fast as
// the machine goes, with no display and no sound card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application;

struct PlayerOptions {
    enum class Renderer { Automatic, Software, OpenGL };
    struct Screenshot {
        double time = 0;
        std::string file;
    };

    bool headless = false;
    bool fullscreen = false;
    bool fps = false;
    bool help = false;
    Renderer renderer = Renderer::Automatic;
    std::string script, settingsDir, assetsDir;
    std::optional<uint64_t> seed;
    std::vector<Screenshot> screenshots;
};

// Parses argv[1..]; false with a message naming the bad option.
bool parsePlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error);

// The usage text --help prints.
const char* playerUsage();

// Runs the application to the end; the process exit status: 0 when it ends
// normally, 1 when start-up or a requested screenshot fails, 2 on a bad
// option or script.
int runApplication(Application& app, int argc, char** argv);

}  // namespace engine
