// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the player to its first frame, next to a raw SDL program
// doing the same (bench/raw_startup.cpp: open the window, load the splash,
// draw, present), launched in turn, pair by pair, so the ratio holds when
// the machine's speed drifts. Prints, per launch kind, the medians of the
// time to the first frame, of the ratio ours / raw, and of the peak
// resident memory of each process.
//
//   headless: `tobbolo --headless --screenshot-at 0 F` runs to the first
//             frame, writes it and exits (timed to its exit);
//   window:   `tobbolo --renderer R` (and with none) is timed until it logs
//             its first frame, then closed with SIGTERM (SDL turns it into
//             a quit). Needs a display: run under xvfb-run.
//
//   startup_bench [PAIRS]     (default 11)
//
// The player is the build's `tobbolo`, or $TOBBOLO_PLAYER.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Launch.h"

namespace {
std::filesystem::path scratch() {
    static const std::filesystem::path folder = benchlaunch::scratchFolder("tobbolo-startup");
    return folder;
}

using benchlaunch::launch;
using benchlaunch::Launch;
using benchlaunch::median;
using benchlaunch::player;

struct Kind {
    const char* name;
    std::vector<std::string> ours, raw;
    const char* oursLine;  // null: timed to the exit
    const char* rawLine;
};

void measure(const Kind& kind, int pairs) {
    std::vector<double> ours, raw, ratios, oursRss, rawRss;
    launch(kind.ours, kind.oursLine);  // warm the file cache for both
    launch(kind.raw, kind.rawLine);
    for (int i = 0; i < pairs; ++i) {
        const Launch a = launch(kind.ours, kind.oursLine);
        const Launch b = launch(kind.raw, kind.rawLine);
        if (!a.ok || !b.ok) {
            std::printf("%-20s %s did not start and stop cleanly\n", kind.name,
                        a.ok ? "the raw program" : "the player");
            return;
        }
        ours.push_back(a.seconds * 1000);
        raw.push_back(b.seconds * 1000);
        ratios.push_back(a.seconds / b.seconds);
        oursRss.push_back(double(a.peakKilobytes) / 1024);
        rawRss.push_back(double(b.peakKilobytes) / 1024);
    }
    std::printf("%-20s %8.1f ms %8.1f ms %7.2f %9.1f MiB %9.1f MiB\n", kind.name, median(ours), median(raw),
                median(ratios), median(oursRss), median(rawRss));
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::string settings = (scratch() / "settings").string();
    const std::string splash = std::string(TOBBOLO_ASSET_DIR) + "/Splash.png";
    const std::string first = (scratch() / "first.png").string();
    std::vector<Kind> kinds = {
        {"headless",
         {player(), "--settings", settings, "--headless", "--screenshot-at", "0", first},
         {RAW_STARTUP, "headless", splash, first},
         nullptr,
         nullptr},
    };
    if (std::getenv("DISPLAY")) {
        for (const char* renderer : {"software", "opengl"}) {
            kinds.push_back({renderer,
                             {player(), "--settings", settings, "--renderer", renderer},
                             {RAW_STARTUP, renderer, splash},
                             "window: first frame",
                             "raw: first frame"});
        }
        // No renderer named: the player's own choice (software where OpenGL
        // draws on the CPU, as under Xvfb), beside the raw program drawing
        // in software.
        kinds.push_back({"default",
                         {player(), "--settings", settings},
                         {RAW_STARTUP, "software", splash},
                         "window: first frame",
                         "raw: first frame"});
    } else {
        std::printf("no display: window launches skipped (run under xvfb-run)\n");
    }
    std::printf("%d pairs, medians\n%-20s %11s %11s %7s %13s %13s\n", pairs, "launch", "ours", "raw SDL", "ratio",
                "ours RSS", "raw RSS");
    for (const Kind& kind : kinds) measure(kind, pairs);
    std::error_code ignored;
    std::filesystem::remove_all(scratch(), ignored);
    return 0;
}
