// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over a long windowed play: the title, the picker reached
// by its play button, activity 1 opened from its tile, then played with
// drags sweeping the screen and taps between them to the end. One player
// process with --script; its resident size is read from /proc once a
// second. Reports the peak the kernel accounted, and the highest size of
// the first and of the second half of the play (flat memory: the two
// within a few MiB). Needs a display: run under xvfb-run.
//
//   memory_bench [--minutes M] [--renderer software|opengl]
//
// Defaults: 10 minutes, opengl.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/Launch.h"

namespace {

// The play button once the title takes touches, tile 1 once the picker
// has unfolded (design points, y up), and when activity 1 is up.
constexpr const char* ToActivityOne = "at 5.2 tap 557 201\nat 8.6 tap 207 572\n";
constexpr double PlayFrom = 12;

std::string script(double seconds) {
    std::string out = ToActivityOne;
    char line[128];
    int i = 0;
    for (double t = PlayFrom; t < PlayFrom + seconds - 0.6; t += 0.6, ++i) {
        const int x = 128 + 256 * (i % 4), y = 160 + 224 * ((i / 4) % 3);
        std::snprintf(line, sizeof line, "at %.2f drag %d %d %d %d 0.4\nat %.2f tap %d %d\n", t, x, y, 1024 - x,
                      768 - y, t + 0.5, 1024 - x, y);
        out += line;
    }
    std::snprintf(line, sizeof line, "at %.2f quit\n", PlayFrom + seconds);
    return out + line;
}

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 10;
    std::string renderer = "opengl";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--minutes") == 0)
            minutes = std::max(1.0, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--renderer") == 0)
            renderer = argv[i + 1];
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "memory_bench: no display (run under xvfb-run)\n");
        return 1;
    }
    const std::filesystem::path folder = benchlaunch::scratchFolder("tobbolo-memory");
    const double seconds = minutes * 60;
    std::ofstream(folder / "play.txt") << script(seconds);
    const std::vector<std::string> args = {benchlaunch::player(),
                                           "--renderer",
                                           renderer,
                                           "--seed",
                                           "1",
                                           "--settings",
                                           (folder / "settings").string(),
                                           "--script",
                                           (folder / "play.txt").string()};
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv2;
        for (const std::string& arg : args) argv2.push_back(const_cast<char*>(arg.c_str()));
        argv2.push_back(nullptr);
        execv(argv2[0], argv2.data());
        _exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<double, long>> samples;  // seconds into the play, KiB
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - PlayFrom;
        if (const long kib = residentKilobytes(pid); kib > 0 && at >= 0) samples.emplace_back(at, kib);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || samples.empty()) {
        std::fprintf(stderr, "memory_bench: the player did not run cleanly\n");
        return 1;
    }
    long firstHalf = 0, secondHalf = 0;
    for (const auto& [at, kib] : samples) {
        long& half = at < seconds / 2 ? firstHalf : secondHalf;
        half = std::max(half, kib);
    }
    std::printf(
        "%s, %.0f min of play: peak RSS %.1f MiB; first half at most %.1f MiB, second half at most %.1f MiB "
        "(%+.1f MiB)\n",
        renderer.c_str(), minutes, double(usage.ru_maxrss) / 1024, double(firstHalf) / 1024, double(secondHalf) / 1024,
        double(secondHalf - firstHalf) / 1024);
    return 0;
}
