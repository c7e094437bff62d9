// SPDX-License-Identifier: GPL-3.0-or-later
// --frame-times: one CSV line per frame the window draws, for benchmarks
// that need every frame rather than the --fps averages.
//
//   frame,time_ms,interval_ms,cpu_ms,scene,steps
//
// time_ms is when the frame was presented, from the start of the run;
// interval_ms the time since the previous frame was presented; cpu_ms the
// CPU time every thread of the process spent since then (the game, the
// renderer's threads, the texture decoder); scene as the state dump names it;
// steps the game steps run since the previous frame (1 while every step
// changes the picture, 2 on a screen at rest, whose drawing is halved; a
// step that changes nothing draws no frame).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class FrameLog {
public:
    // False (and a message on stderr) when the file cannot be created.
    bool open(const std::string& path);
    ~FrameLog();
    bool isOpen() const { return file_ != nullptr; }
    // Call right after each present.
    void frameShown(const std::string& scene, uint32_t steps);

private:
    std::FILE* file_ = nullptr;
    uint64_t frames_ = 0;
    double start_ = 0, lastShown_ = 0, lastCpu_ = 0;
};

}  // namespace engine
