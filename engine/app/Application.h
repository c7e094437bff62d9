// The program's side of the lifecycle: the engine calls these as the app
// starts, goes to the background and comes back.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    bool multisampling = false;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void initGLContextAttrs(SurfaceAttributes&) {}
    // Sets up the director and runs the first scene; false aborts start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Extra keys for the state dump (the program's globals, host calls).
    virtual void describeState(nlohmann::json&) const {}
};

}  // namespace engine
