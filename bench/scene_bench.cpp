// SPDX-License-Identifier: GPL-3.0-or-later
// Every real scene, played in a window in real time the way a child plays
// it, on each renderer: the title screen left alone, the picker reached by
// the play button, and every activity in the game's registry (so one
// registered later is measured without a change here), opened with
// --activity N and played with drags sweeping the screen and taps.
//
// Each run is one player process with --script and --frame-times; per
// scene it reports the frames drawn per second, the CPU time the process
// spent per frame (p50, p99), the interval between frames (p50, p99), the
// longest interval of the scene's first three frames (the hitch of a scene
// change), and the peak resident memory of the run. A step that changes
// nothing draws no frame: an interval after such steps counts only from
// the last of them.
//
// Then the same scenes at rest: opened and left alone until their entrance
// has played and their decorations have come to rest (AmbientRest.h), with
// the CPU the process takes per second of wall time
// (100 %: a whole core), beside a plain SDL window showing one picture and
// waiting for events (bench/raw_startup.cpp), the floor. Needs a display:
// run under xvfb-run, on the 2-core slice for bench/README.md's figures.
//
//   scene_bench [--seconds S] [--rest S] [--renderer software|opengl] [--only NAME]
//
// --seconds is the play time measured in each scene (default 8), --rest the
// time at rest (default 10; 0 leaves that table out).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Launch.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/AmbientRest.h"

namespace {

using benchlaunch::percentile;

std::filesystem::path scratch() {
    static const std::filesystem::path folder = benchlaunch::scratchFolder("tobbolo-scenes");
    return folder;
}

struct Scene {
    std::string name;                // as the frame log names it
    std::vector<std::string> extra;  // player options
    double from = 0;                 // when its play begins (the scene is up)
    bool play = false;               // drags and taps, or left alone
};

// Seconds from the start at which the main screen takes touches; the play
// button's centre; the picker's tile 1 is not needed (activities open
// directly).
constexpr double TitleReady = 5.2;
constexpr float PlayX = 557, PlayY = 201;

std::string script(const Scene& scene, double seconds) {
    std::ostringstream out;
    if (scene.name == "LevelScreen") out << "at " << TitleReady << " tap " << PlayX << ' ' << PlayY << '\n';
    if (scene.play) {
        // Drags from a 4 x 3 grid of points to the point across the centre,
        // 0.4 s each, with a tap between: pieces get picked up, dropped on
        // their places or back, and answers tapped.
        int i = 0;
        for (double t = scene.from; t < scene.from + seconds - 0.6; t += 0.6, ++i) {
            const float x = 128 + 256 * float(i % 4), y = 160 + 224 * float((i / 4) % 3);
            out << "at " << t << " drag " << x << ' ' << y << ' ' << 1024 - x << ' ' << 768 - y << " 0.4\n";
            out << "at " << t + 0.5 << " tap " << 1024 - x << ' ' << y << '\n';
        }
    }
    out << "at " << scene.from + seconds << " quit\n";
    return out.str();
}

struct Frame {
    double interval = 0, cpu = 0;
    std::string scene;
    int steps = 1;
};

std::vector<Frame> readFrames(const std::filesystem::path& path) {
    std::vector<Frame> frames;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string frame, time, interval, cpu, scene;
        std::getline(fields, frame, ',');
        std::getline(fields, time, ',');
        std::getline(fields, interval, ',');
        std::getline(fields, cpu, ',');
        std::getline(fields, scene, ',');
        std::string steps;
        std::getline(fields, steps);
        frames.push_back(
            {std::atof(interval.c_str()), std::atof(cpu.c_str()), scene, std::max(1, std::atoi(steps.c_str()))});
    }
    return frames;
}

void measure(const Scene& scene, const char* renderer, double seconds) {
    static int run = 0;
    const std::filesystem::path folder = scratch() / std::to_string(++run);
    std::filesystem::create_directories(folder);
    const std::filesystem::path scriptFile = folder / "play.txt", frameFile = folder / "frames.csv";
    std::ofstream(scriptFile) << script(scene, seconds);
    std::vector<std::string> args = {benchlaunch::player(),
                                     "--renderer",
                                     renderer,
                                     "--seed",
                                     "1",
                                     "--settings",
                                     (folder / "settings").string(),
                                     "--script",
                                     scriptFile.string(),
                                     "--frame-times",
                                     frameFile.string()};
    args.insert(args.end(), scene.extra.begin(), scene.extra.end());
    const benchlaunch::Launch launched = benchlaunch::launch(args, nullptr);
    const std::vector<Frame> frames = readFrames(frameFile);
    std::vector<double> intervals, cpu;
    double hitch = 0, shown = 0;
    int sinceEntry = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].scene != scene.name) {
            sinceEntry = 0;
            continue;
        }
        // Steps that changed nothing drew no frame; the interval counts
        // from the last of them.
        const double interval = frames[i].interval - (frames[i].steps - 1) * 1000.0 / 60;
        if (sinceEntry++ < 3) hitch = std::max(hitch, interval);
        intervals.push_back(interval);
        cpu.push_back(frames[i].cpu);
        shown += frames[i].interval;
    }
    if (launched.ok && intervals.empty()) {
        // Its first frame shown, nothing the play did changed the picture.
        std::printf("| %s | %s | (still: one frame) | | | | | | %.0f |\n", scene.name.c_str(), renderer,
                    double(launched.peakKilobytes) / 1024);
        return;
    }
    if (!launched.ok) {
        std::printf("| %s | %s | did not run cleanly (see %s) |\n", scene.name.c_str(), renderer, folder.c_str());
        return;
    }
    std::printf("| %s | %s | %.1f | %.2f | %.2f | %.1f | %.1f | %.1f | %.0f |\n", scene.name.c_str(), renderer,
                double(intervals.size()) * 1000 / shown, percentile(cpu, 0.5), percentile(cpu, 0.99),
                percentile(intervals, 0.5), percentile(intervals, 0.99), hitch, double(launched.peakKilobytes) / 1024);
}

// The CPU share of a scene left alone: the player opened on it and played
// to `from` seconds (the title's and the activities' entrances, the tap that
// opens the picker, the time its decorations take to rest and their last
// sparkles to die away), then measured for `seconds`.
void measureRest(const Scene& scene, const char* renderer, double seconds) {
    static int run = 0;
    const std::filesystem::path folder = scratch() / ("rest" + std::to_string(++run));
    std::filesystem::create_directories(folder);
    const std::filesystem::path scriptFile = folder / "rest.txt";
    const double from = scene.from + AmbientRest::IdleSeconds + 4;
    std::ofstream(scriptFile) << script({scene.name, scene.extra, from, false}, seconds + 5);
    std::vector<std::string> args = {
        benchlaunch::player(),          "--renderer", renderer,           "--seed", "1", "--settings",
        (folder / "settings").string(), "--script",   scriptFile.string()};
    args.insert(args.end(), scene.extra.begin(), scene.extra.end());
    const double share = benchlaunch::cpuShare(args, from, from + seconds);
    std::printf("| %s | %s | %.1f %% |\n", scene.name.c_str(), renderer, share * 100);
}

void measureFloor(const char* renderer, double seconds) {
    const std::string splash = std::string(TOBBOLO_ASSET_DIR) + "/Splash.png";
    const double share = benchlaunch::cpuShare({RAW_STARTUP, renderer, splash}, 1, 1 + seconds);
    std::printf("| plain SDL window, one picture | %s | %.1f %% |\n", renderer, share * 100);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 8, rest = 10;
    std::vector<const char*> renderers = {"software", "opengl"};
    const char* only = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rest") == 0)
            rest = std::max(0.0, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--renderer") == 0)
            renderers = {argv[i + 1]};
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "scene_bench: no display (run under xvfb-run)\n");
        return 1;
    }
    std::vector<Scene> scenes = {
        {"MainScreen", {}, 1.5, false},
        {"LevelScreen", {}, TitleReady + 1.5, false},
    };
    for (const ActivityEntry& entry : RegisteredActivities())
        scenes.push_back({entry.reportedName, {"--activity", std::to_string(entry.number)}, 2.0, true});
    std::printf("%.0f s of play a scene; CPU is the whole process's, per frame\n\n", seconds);
    std::printf(
        "| scene | renderer | frames/s | CPU p50 ms | CPU p99 ms | interval p50 ms | interval p99 ms |"
        " first frames max ms | peak RSS MiB |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const char* renderer : renderers) {
        for (const Scene& scene : scenes) {
            if (!only || scene.name == only) measure(scene, renderer, seconds);
        }
    }
    if (rest > 0) {
        std::printf("\n%.0f s at rest a scene; CPU is the whole process's, per second of wall time\n\n", rest);
        std::printf("| scene | renderer | CPU at rest |\n|---|---|---|\n");
        for (const char* renderer : renderers) {
            if (!only) measureFloor(renderer, rest);
            for (const Scene& scene : scenes) {
                if (!only || scene.name == only) measureRest(scene, renderer, rest);
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch(), ignored);
    return 0;
}
