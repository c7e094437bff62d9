// SPDX-License-Identifier: GPL-3.0-or-later
// The player's command line: its own options and the program's.
//
// Long options take their value as `--option value` or `--option=value`;
// -f, -h and -V are short for --fullscreen, --help and --version.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"

namespace engine {

struct PlayerOptions {
    enum class Renderer { Automatic, Software, OpenGL };
    struct Screenshot {
        double time = 0;
        std::string file;
    };

    bool headless = false;
    bool fullscreen = false;
    bool kiosk = false;
    bool stretch = false;  // the design area stretched to fill the window, out of shape
    bool fps = false;
    bool help = false;
    bool version = false;
    Renderer renderer = Renderer::Automatic;
    std::string script, settingsDir, assetsDir;
    std::string frameTimes;  // --frame-times FILE (window runs only)
    std::optional<uint64_t> seed;
    // --size W x H: the window's size, and the screenshots' (headless: the
    // screen the run draws for); 0 when not given.
    int width = 0, height = 0;
    std::vector<Screenshot> screenshots;
    // The program's options given, by name, with their values ("" for a flag).
    std::vector<std::pair<std::string, std::string>> appOptions;
};

// Parses argv[1..]; false with a message naming the bad option.
bool parsePlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error,
                        const AppCommandLine& program = {});

// The text --help prints, within 80 columns: a parent's options, the keys
// and the files, then under "For developers" the other options and the
// environment variables.
std::string playerUsage(const AppCommandLine& program = {});

// The same as man page sections (roff, from .SH OPTIONS to the end of
// .SH ENVIRONMENT), for the build to put into the man page.
std::string playerManual(const AppCommandLine& program = {});

// "tobbolo 1.2.0", what --version prints.
std::string playerVersion();

}  // namespace engine
