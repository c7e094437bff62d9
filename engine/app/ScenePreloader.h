// SPDX-License-Identifier: GPL-3.0-or-later
// Readies the textures of the scene about to be shown while the one before
// it is still on screen, so a scene's first frame costs what its others do.
//
// After each frame's steps the window asks it to work: it finds the incoming
// scene (the one asked for with replaceScene, or the one a transition leads
// to) and lists the textures that scene draws (sprites, skeleton atlas
// pages, labels: whatever a visit of it puts in a draw list). Their pixels
// are decoded on a worker thread; the main thread makes the renderer copies
// of the decoded ones, a few milliseconds' worth a frame, while the outgoing
// scene is still shown, and whatever is left at once when the incoming scene
// comes on screen (what is not decoded by then is decoded there, as a draw
// would).
// Where the platform allows no threads (a browser page), the main thread
// decodes them too, within the same few milliseconds a frame.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Surface;

namespace engine {

class Scene;
class SdlRenderer;
class Texture;

class ScenePreloader {
public:
    explicit ScenePreloader(SdlRenderer& renderer);
    ~ScenePreloader();
    ScenePreloader(const ScenePreloader&) = delete;
    ScenePreloader& operator=(const ScenePreloader&) = delete;

    // Spends up to budget seconds making renderer copies (at least one when
    // any is ready), or as long as it takes when the incoming scene is
    // already shown.
    void update(double budget);

    // The director's scene-change gate: whether a plain replace by `next`
    // may happen now. It waits (the old scene plays on) until next's
    // textures are ready, for at most MaxHeldSteps steps; a transition
    // starts at once, its first half hiding the work.
    bool mayShow(Scene* next);
    static constexpr int MaxHeldSteps = 15;

private:
    // Texture pointers here are retained until the job or copy is done with.
    struct Job {
        const Texture* texture = nullptr;
        std::string encoded;
        SDL_Surface* decoded = nullptr;
        uint64_t scene = 0;  // the look it was made for
        std::string error;   // why it did not decode, read on the worker's thread
    };

    void look(Scene* incoming);
    void collectDecoded();
    std::deque<Job> takeWaitingJobs();
    void decodeLoop();

    SdlRenderer& renderer_;
    Scene* seen_ = nullptr;               // retained
    std::vector<const Texture*> copies_;  // waiting for a renderer copy (decoded, or decoded then)
    size_t decoding_ = 0;                 // jobs of the current scene not yet collected
    uint64_t looks_ = 0;                  // scenes looked at so far
    int held_ = 0;                        // steps the current scene has been held back
    DrawList list_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;  // the worker put down a job
    bool busy_ = false;                 // the worker is decoding a job
    std::deque<Job> todo_;
    std::vector<Job> done_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
