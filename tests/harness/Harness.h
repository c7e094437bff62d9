// SPDX-License-Identifier: GPL-3.0-or-later
// The headless harness: start an application, advance the clock, tap, drag,
// press Back, then look at the scene graph, the sounds and the settings.
//
// Each harness starts from nothing: a fresh director, a silent recording
// audio engine, a settings store in its own temporary folder, the asset
// folder of the build tree, and a seeded random source.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace harness {

using engine::Vec2;

class Harness {
public:
    explicit Harness(uint64_t seed = 1);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Starts the application (its finish-launching step).
    bool start(std::unique_ptr<engine::Application> app);
    // Ends the running application as a process exit would (what was not
    // flushed is lost) and starts another on the same settings folder (the
    // store's and the parents' file's).
    bool relaunch(std::unique_ptr<engine::Application> app);
    engine::Application* app() const { return app_.get(); }

    // Steps the clock in frames of 1/60 s; a fractional frame rounds up.
    void advance(double seconds);
    void frame();
    double time() const;

    // The window the game runs in, in pixels: 1024 x 768 unless the
    // environment's TOBBOLO_TEST_WINDOW says otherwise ("1280x720"), so the
    // same tests also run on a window of another shape.
    static engine::Size windowSize();

    // Input in design coordinates (y up); one finger. Each point reaches
    // the game as a real one does: as a whole window pixel, mapped back to
    // the design space.
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void tap(Vec2 point);
    // Down, `steps` evenly spaced moves one frame apart, up.
    void drag(Vec2 from, Vec2 to, int steps = 10);
    void back();

    // -- Looking
    engine::Scene* scene() const;
    // The running scene by the name the state dump gives it: its layer's
    // class ("view1", "LevelScreen"), or "transition" while one runs.
    std::string sceneName() const;
    // The running scene's first child, if it is a T.
    template <class T>
    T* layer() const {
        engine::Scene* s = scene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }
    // Every node under the running scene that passes the test, in draw order.
    std::vector<engine::Node*> find(const std::function<bool(const engine::Node&)>& test) const;
    std::vector<engine::Node*> findByFile(const std::string& file) const;
    std::vector<engine::Node*> findByTag(int tag) const;
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (engine::Node* node : find([](const engine::Node& n) { return dynamic_cast<const T*>(&n) != nullptr; }))
            out.push_back(static_cast<T*>(node));
        return out;
    }
    // The design-space centre of a node's box (where a child would tap it).
    static Vec2 centreOf(const engine::Node& node);

    // -- Sounds: files of the effects started so far, in order.
    std::vector<std::string> effectFiles() const;
    size_t countEffect(const std::string& file) const;
    const engine::RecentLog<engine::EffectRecord>& effects() const;
    void clearAudioLog();

    const std::filesystem::path& settingsFolder() const { return settingsFolder_; }
    // Addresses the game asked the system browser to open (none is opened).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    static Vec2 throughWindow(Vec2 point);

    std::unique_ptr<engine::Application> app_;
    std::filesystem::path settingsFolder_;
    std::vector<std::string> openedUrls_;
    static constexpr int TouchId = 0;
};

// A tiny fixture folder file path (tests/fixtures/<name>).
std::string fixture(const std::string& name);

}  // namespace harness
