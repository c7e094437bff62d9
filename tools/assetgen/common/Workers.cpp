// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Workers.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace assetgen {

// Shares the jobs out through one atomic counter, each thread taking the next index until none is
// left, so a long job holds up only its own thread. The caller works too: four jobs on eight cores
// start three extra threads.
void runParallel(const std::vector<std::function<void()>>& jobs) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    unsigned count = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 64);
    count = std::min<unsigned>(count, static_cast<unsigned>(std::max<size_t>(jobs.size(), 1)));
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < count; ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
}

}  // namespace assetgen
