// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a window's screenshots as PNG files away from the frame loop.
//
// Encoding a design-size frame takes a good part of a second on a busy
// machine, and the write may wait on a disk that other work keeps busy for
// far longer; the game must play on meanwhile. Frames are written in the
// order handed over, by one worker; each result is logged on the main
// thread when it is collected. Where the platform allows no threads (a
// browser page), a frame is written at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class ScreenshotWriter {
public:
    ScreenshotWriter();
    ~ScreenshotWriter();  // waits for the frames handed over
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Takes the frame (freed once written).
    void write(SDL_Surface* frame, const std::string& path);
    // Logs the frames written since the last call; false when any of them
    // could not be written. With wait, first waits for all of them.
    bool collect(bool wait);

private:
    struct Shot {
        SDL_Surface* frame = nullptr;
        std::string path;
        std::string error;  // empty once written
    };
    static void save(Shot& shot);
    void writeLoop();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Shot> todo_;
    std::vector<Shot> done_;
    bool busy_ = false, stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
