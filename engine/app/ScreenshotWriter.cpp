// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/ScreenshotWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/System.h"

namespace engine {

ScreenshotWriter::ScreenshotWriter() {
    if (platform::threadsAvailable()) worker_ = std::thread([this] { writeLoop(); });
}

ScreenshotWriter::~ScreenshotWriter() {
    // Done before stopping_ is set, so the last frames are written and their results logged while
    // the worker still runs.
    collect(true);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void ScreenshotWriter::save(Shot& shot) {
    // SDL keeps its error text per thread, so it is copied here, on the thread that failed; the
    // collecting thread could not read it.
    if (IMG_SavePNG(shot.frame, shot.path.c_str()) != 0) shot.error = SDL_GetError();
    SDL_FreeSurface(shot.frame);
    shot.frame = nullptr;
}

void ScreenshotWriter::write(SDL_Surface* frame, const std::string& path) {
    Shot shot{frame, path, {}};
    if (!worker_.joinable()) {
        save(shot);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(shot));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        todo_.push_back(std::move(shot));
    }
    wake_.notify_one();
}

void ScreenshotWriter::writeLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (todo_.empty()) break;  // stopping, with nothing left
        Shot shot = std::move(todo_.front());
        todo_.pop_front();
        busy_ = true;
        lock.unlock();
        save(shot);
        lock.lock();
        done_.push_back(std::move(shot));
        busy_ = false;
        finished_.notify_all();
    }
    // SDL keeps a failed write's error text in storage of this thread,
    // which it frees by itself only for threads it started.
    SDL_TLSCleanup();
}

bool ScreenshotWriter::collect(bool wait) {
    std::vector<Shot> done;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wait) finished_.wait(lock, [this] { return todo_.empty() && !busy_; });
        done.swap(done_);
    }
    bool written = true;
    for (const Shot& shot : done) {
        if (shot.error.empty()) {
            logInfo("window: screenshot %s", shot.path.c_str());
        } else {
            logError("screenshot: %s: cannot write: %s", shot.path.c_str(), shot.error.c_str());
            written = false;
        }
    }
    return written;
}

}  // namespace engine
