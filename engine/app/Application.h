// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of the lifecycle: the engine calls these as the app
// starts, goes to the background and comes back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Who an option is for: --help and the man page list a parent's options
// first and the rest under a heading for developers.
enum class OptionAudience { Parents, Developers };

// What the program adds to the player's command line and its --help.
struct AppCommandLine {
    struct Option {
        std::string name;      // "--mute"
        std::string argument;  // what the value is ("N"), or "" for a flag
        std::string help;      // one sentence, wrapped to the terminal's 80 columns
        OptionAudience audience = OptionAudience::Developers;
    };
    std::vector<Option> options;
    // Environment variables the program reads, with what each does.
    std::vector<std::pair<std::string, std::string>> environment;
};

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    bool multisampling = false;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void initGLContextAttrs(SurfaceAttributes&) {}
    // The program's own options; the player parses them with its own.
    virtual AppCommandLine commandLine() const { return {}; }
    // Each of the program's options given, in order, before start-up (value
    // "" for a flag); false refuses the run with the message (exit status 2).
    virtual bool applyOption(const std::string& /*name*/, const std::string& /*value*/, std::string& /*error*/) {
        return true;
    }
    // The file every usable asset folder holds: one name per line, "#"
    // lines and blank lines aside. Empty: the program brings its own files.
    virtual std::string assetManifest() const { return {}; }
    // Sets up the director and runs the first scene; false aborts start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The run is ending in order (a quit, a signal, the end of a script):
    // the last chance to write what the program keeps.
    virtual void applicationWillTerminate() {}
    // Extra keys for the state dump (the program's globals, host calls).
    virtual void describeState(nlohmann::json&) const {}
};

}  // namespace engine
