// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/ScenePreloader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/System.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
Scene* behindTransition(Scene* scene) {
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    return transition ? transition->getInScene() : scene;
}

void retain(const Texture* texture) { const_cast<Texture*>(texture)->retain(); }
void release(const Texture* texture) { const_cast<Texture*>(texture)->release(); }
}  // namespace

ScenePreloader::ScenePreloader(SdlRenderer& renderer) : renderer_(renderer) {
    // The image loaders start up here, on the main thread, not racing in
    // the worker's first decode.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (platform::threadsAvailable()) worker_ = std::thread([this] { decodeLoop(); });
}

ScenePreloader::~ScenePreloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    for (const Job& job : takeWaitingJobs()) release(job.texture);
    for (Job& job : done_) {
        if (job.decoded) SDL_FreeSurface(job.decoded);
        release(job.texture);
    }
    for (const Texture* texture : copies_) release(texture);
    if (seen_) seen_->release();
}

void ScenePreloader::decodeLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (stopping_) break;
        Job job = std::move(todo_.front());
        todo_.pop_front();
        busy_ = true;
        lock.unlock();
        job.decoded = Texture::decodePixels(job.encoded);
        if (!job.decoded) job.error = IMG_GetError();
        std::string().swap(job.encoded);
        lock.lock();
        done_.push_back(std::move(job));
        busy_ = false;
        finished_.notify_all();
    }
    // A failed decode left SDL's error text in storage of this thread, which
    // SDL frees by itself only for threads it started.
    SDL_TLSCleanup();
}

std::deque<ScenePreloader::Job> ScenePreloader::takeWaitingJobs() {
    std::deque<Job> waiting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting.swap(todo_);
    }
    decoding_ -= std::min(decoding_, waiting.size());
    return waiting;
}

void ScenePreloader::collectDecoded() {
    std::vector<Job> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(done_);
    }
    for (Job& job : done) {
        // A texture decoded meanwhile by a draw keeps its pixels; this copy goes.
        job.texture->adoptPixels(job.decoded, job.error);
        copies_.push_back(job.texture);  // keeps the job's reference
        if (job.scene == looks_ && decoding_ > 0) --decoding_;
    }
}

void ScenePreloader::look(Scene* incoming) {
    if (incoming == seen_) return;
    // Held so that a later scene made at the same address is not taken
    // for this one.
    if (incoming) incoming->retain();
    if (seen_) seen_->release();
    seen_ = incoming;
    for (const Job& job : takeWaitingJobs()) release(job.texture);
    decoding_ = 0;
    held_ = 0;
    ++looks_;
    if (!incoming) return;
    list_.clear();
    incoming->visit(list_, AffineTransform::identity(), 255, false);
    std::vector<const Texture*> drawn;
    for (const DrawCommand& command : list_.commands()) {
        if (command.texture && std::find(drawn.begin(), drawn.end(), command.texture) == drawn.end())
            drawn.push_back(command.texture);
    }
    std::vector<Job> jobs;
    for (const Texture* texture : drawn) {
        // A picture the renderer has already copied needs nothing, whether
        // or not its pixels were let go.
        if (renderer_.hasCopyOf(texture)) continue;
        retain(texture);
        // A picture the renderer reads in bands is left whole to it: decoded
        // here, it would be held twice while copied.
        if (texture->needsDecoding() && !renderer_.copiesInBands(texture)) {
            jobs.push_back({texture, texture->encoded(), nullptr, looks_, {}});
        } else {
            copies_.push_back(texture);
        }
    }
    decoding_ = jobs.size();
    if (jobs.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Job& job : jobs) todo_.push_back(std::move(job));  // first drawn (the backgrounds) first
    }
    wake_.notify_one();
}

void ScenePreloader::update(double budget) {
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    Scene* next = director->getNextScene();
    look(behindTransition(next ? next : running));
    collectDecoded();
    if (copies_.empty() && decoding_ == 0) return;
    // Already on screen (a plain replace, or a transition past its middle):
    // the draw would do it anyway, so no reason to spread the work any more.
    const auto* transition = dynamic_cast<const TransitionScene*>(running);
    const bool shown = !next && (!transition || transition->showsInScene());
    // What the worker has not started on is decoded here instead, and what
    // it is decoding right now is waited for: nothing is left to the draw.
    // With no worker, everything is decoded here, a budget's worth a frame.
    if (shown || !worker_.joinable()) {
        for (const Job& job : takeWaitingJobs()) copies_.push_back(job.texture);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            finished_.wait(lock, [this] { return !busy_; });
        }
        collectDecoded();
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    const uint64_t deadline = shown ? 0 : start + uint64_t(budget * frequency);
    bool madeOne = false;
    while (!copies_.empty()) {
        if (!shown && madeOne && SDL_GetPerformanceCounter() >= deadline) break;
        const Texture* texture = copies_.front();
        // A large picture read in bands may take several frames' budgets.
        if (!renderer_.prepareUntil(texture, deadline)) break;
        copies_.erase(copies_.begin());
        madeOne = true;
        release(texture);
    }
}

bool ScenePreloader::mayShow(Scene* next) {
    if (dynamic_cast<TransitionScene*>(next)) return true;
    // A transition ending hands over the scene it has been showing.
    auto* transition = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
    if (transition && transition->getInScene() == next) return true;
    if (next != seen_) return true;  // not looked at yet: nothing to wait for
    const bool ready = copies_.empty() && decoding_ == 0;
    return ready || ++held_ > MaxHeldSteps;
}

}  // namespace engine
