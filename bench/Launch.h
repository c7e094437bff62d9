// SPDX-License-Identifier: GPL-3.0-or-later
// Launching the player from a benchmark: one process per run, timed from
// the outside, with the peak resident memory the kernel accounted for it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace benchlaunch {

// The build's `tobbolo`, or $TOBBOLO_PLAYER.
std::string player();

// A fresh folder under the temporary folder, named after the prefix and
// this process.
std::filesystem::path scratchFolder(const std::string& prefix);

struct Launch {
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

// Runs args[0] with args and TOBBOLO_LOG=info. With waitFor, times it until
// that text appears on its stderr and then closes it with SIGTERM (SDL turns
// it into a quit); without, times it to its exit. ok when it was seen (or
// not asked for) and the process exited with status 0.
Launch launch(const std::vector<std::string>& args, const char* waitFor);

// Runs args[0] with args until `until` seconds after its start, then closes
// it with SIGTERM: the CPU time its threads used from `from` seconds on,
// per second of that wall time (1: a whole core). Negative when it was not
// running at both points.
double cpuShare(const std::vector<std::string>& args, double from, double until);

double median(std::vector<double> values);
// The value below which the given fraction (0..1) of the values lie.
double percentile(std::vector<double> values, double fraction);

}  // namespace benchlaunch
