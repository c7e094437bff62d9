// SPDX-License-Identifier: GPL-3.0-or-later
// Runs independent jobs on all cores.
#pragma once

#include <functional>
#include <vector>

namespace assetgen {

// Runs every job once, on min(jobs, hardware threads) worker threads; returns
// when all have finished.
void runParallel(const std::vector<std::function<void()>>& jobs);

}  // namespace assetgen
