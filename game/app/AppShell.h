// The application object: the engine's delegate for start-up, background
// and foreground. It holds no state; everything lives in the globals and
// the settings store.
#pragma once

#include "engine/app/Application.h"

class AppShell : public engine::Application {
public:
    AppShell();
    void initGLContextAttrs(engine::SurfaceAttributes& attributes) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void describeState(nlohmann::json& state) const override;
};

// The language table lookup: element LanguageID of the array under key.
std::string ZebMultiLanguageString(const std::string& key);
