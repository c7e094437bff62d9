// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the engine's delegate for start-up, background
// and foreground, and the game's own command-line options. It holds no game
// state; that lives in the globals and the settings store.
#pragma once

#include "engine/app/Application.h"
#include "game/app/LanguageList.h"

class AppShell : public engine::Application {
public:
    AppShell();
    void initGLContextAttrs(engine::SurfaceAttributes& attributes) override;
    engine::AppCommandLine commandLine() const override;
    bool applyOption(const std::string& name, const std::string& value, std::string& error) override;
    std::string assetManifest() const override { return "manifest"; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    void describeState(nlohmann::json& state) const override;

private:
    bool muted_ = false;                             // --mute: music and effects start switched off
    bool captions_ = false;                          // --captions: each spoken line shown as text while it plays
    int startActivity_ = 0;                          // --activity N: open it at once, as from the picker
    const languages::Language* language_ = nullptr;  // --language CODE: this run's language
};

// The language table lookup: element LanguageID of the array under key.
std::string ZebMultiLanguageString(const std::string& key);
