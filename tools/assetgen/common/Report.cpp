// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Report.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace assetgen {

namespace {
// Prints each warning as one prefixed line on stderr, holding a mutex so that lines from parallel
// jobs do not mix, and sets a flag that stays set for anyWarnings().
std::atomic<bool> warned{false};
std::mutex outputMutex;
}  // namespace

void warn(const char* format, ...) {
    warned = true;
    std::lock_guard lock(outputMutex);
    std::fputs("assetgen: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

bool anyWarnings() { return warned; }

}  // namespace assetgen
