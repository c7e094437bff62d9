// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's heavy scene, shared by the frame benchmark and the viewer:
// a full-screen opaque background, 100 turning alpha sprites, 10 particle
// emitters with 300 live particles between them, 4 skeletons of 30 bones
// waving, and 20 labels. Everything it needs (images, the particle
// description, the skeleton and its atlas) is made in code into a temporary
// folder, so it runs without the game's assets and the same on every
// machine.
#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace bench {

class HeavySceneFiles {
public:
    // Writes the files and puts their folder first on the search paths.
    HeavySceneFiles();
    ~HeavySceneFiles();
    HeavySceneFiles(const HeavySceneFiles&) = delete;
    HeavySceneFiles& operator=(const HeavySceneFiles&) = delete;

private:
    std::filesystem::path folder_;
};

// Builds the scene (seed the random source first for a repeatable one).
engine::Scene* createHeavyScene();

// Seconds to run before measuring, so the emitters reach their steady
// particle count.
constexpr double WarmUpSeconds = 2.0;

}  // namespace bench
