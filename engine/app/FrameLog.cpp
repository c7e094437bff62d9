// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/FrameLog.h"

#include <time.h>

namespace engine {

namespace {
// The double keeps the fraction of a millisecond: 2 s and 500000 ns give 2000.5.
double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}
}  // namespace

bool FrameLog::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        std::fprintf(stderr, "tobbolo: --frame-times: cannot write '%s'\n", path.c_str());
        return false;
    }
    std::fputs("frame,time_ms,interval_ms,cpu_ms,scene,steps\n", file_);
    // One reading serves both, so the first row shows the same time_ms and interval_ms, counted
    // from here.
    start_ = lastShown_ = clockMs(CLOCK_MONOTONIC);
    lastCpu_ = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    return true;
}

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

void FrameLog::frameShown(const std::string& scene, uint32_t steps) {
    if (!file_) return;
    const double now = clockMs(CLOCK_MONOTONIC), cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    std::fprintf(file_, "%llu,%.3f,%.3f,%.3f,%s,%u\n", static_cast<unsigned long long>(++frames_), now - start_,
                 now - lastShown_, cpu - lastCpu_, scene.c_str(), steps);
    // The readings just printed become the new baselines, so time spent writing this row counts
    // towards the next one and the intervals add up to time_ms.
    lastShown_ = now;
    lastCpu_ = cpu;
}

}  // namespace engine
