// SPDX-License-Identifier: GPL-3.0-or-later
// tobbolo-monkey: random play through the title screen, the picker and every
// registered activity, headless, then a report of what it did.
//
//   tobbolo-monkey [--seed N] [--seconds S] [--rounds R] [--activity N]
//                  [--hops N] [--hop-seconds S] [--settings DIR] [--assets DIR] [--mix 1]
//
// Each round visits the title screen, the picker and each activity in turn,
// S seconds of game time at each (default 180); then come N hops to random
// stops, each played for --hop-seconds (default 0.5). The store lives in a
// fresh temporary folder unless --settings names one. With --mix 1 every
// sound is mixed by the sound-card back end into a buffer, a frame's worth
// after every frame, and the report tells the loudest sample and how many
// reached full scale. Exit status 0 after a full run or --help, 1 when the
// game cannot start (or with --mix, when a sample of the mix reached full
// scale), 2 on a bad option.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/MixCapture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Url.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/shell/AppShell.h"
#include "game/toolkit/ActivityRegistry.h"
#include "tools/monkey/Monkey.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    uint64_t seed = 1;
    double seconds = 180;
    int rounds = 1;
    int activity = 0;  // 0: all of them
    uint64_t hops = 0;
    double hopSeconds = 0.5;
    bool mix = false;
    std::string settings, assets;
};

std::optional<double> number(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Rejects empty text, trailing characters such as "5x", negatives, and NaN, which fails v >= 0
    // and so needs the negated form. The upper limit also rules out infinity and keeps the later
    // casts to int in range; "1e3" is accepted as 1000.
    if (end == text || *end || !(v >= 0) || v > 1e9) return std::nullopt;
    return v;
}

constexpr const char* kUsage =
    "usage: tobbolo-monkey [--seed N] [--seconds S] [--rounds R] [--activity N]\n"
    "                      [--hops N] [--hop-seconds S] [--settings DIR] [--assets DIR] [--mix 1]\n"
    "Random play, headless: R rounds of S seconds at the title, the picker and each\n"
    "activity (or only activity N), then N hops of --hop-seconds to random stops.\n"
    "--mix 1 mixes every sound into a buffer and fails if a sample reaches full scale.\n";

// False with `help` set when the usage was asked for.
bool parse(int argc, char** argv, Options& o, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            help = true;
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tobbolo-monkey: %s needs a value\n", name.c_str());
            return false;
        }
        const char* value = argv[++i];
        if (name == "--settings") {
            o.settings = value;
            continue;
        }
        if (name == "--assets") {
            o.assets = value;
            continue;
        }
        const std::optional<double> v = number(value);
        if (!v) {
            std::fprintf(stderr, "tobbolo-monkey: %s: '%s' is not a number from 0 up\n", name.c_str(), value);
            return false;
        }
        if (name == "--seed")
            o.seed = uint64_t(*v);
        else if (name == "--seconds")
            o.seconds = *v;
        else if (name == "--rounds")
            o.rounds = int(*v);
        else if (name == "--activity")
            o.activity = int(*v);
        else if (name == "--hops")
            o.hops = uint64_t(*v);
        else if (name == "--hop-seconds")
            o.hopSeconds = *v;
        else if (name == "--mix")
            o.mix = *v != 0;
        else {
            std::fprintf(stderr, "tobbolo-monkey: unknown option %s\n", name.c_str());
            return false;
        }
    }
    if (o.activity && !FindActivity(o.activity)) {
        std::fprintf(stderr, "tobbolo-monkey: no activity %d\n", o.activity);
        return false;
    }
    return true;
}

std::vector<monkey::Stop> stops(int onlyActivity) {
    std::vector<monkey::Stop> list = {{"MainScreen", &MainScreen::createScene},
                                      {"LevelScreen", &LevelScreen::createScene}};
    for (const ActivityEntry& entry : RegisteredActivities()) {
        if (onlyActivity && entry.number != onlyActivity) continue;
        const int n = entry.number;
        list.push_back({entry.reportedName, [n] { return CreateActivityScene(n); }});
    }
    return list;
}

void print(const monkey::Report& r, const Options& o, size_t stopCount) {
    std::printf("monkey: seed %llu, %zu stops, %d round(s) of %g s each, %llu hops of %g s\n",
                static_cast<unsigned long long>(o.seed), stopCount, o.rounds, o.seconds,
                static_cast<unsigned long long>(o.hops), o.hopSeconds);
    std::printf("events: %llu (", static_cast<unsigned long long>(r.events));
    // Empty before the first item and a comma after it, so the list has no leading or trailing
    // comma. The map keeps the kinds in alphabetical order.
    const char* separator = "";
    for (const auto& [kind, count] : r.eventsByKind) {
        std::printf("%s%s %llu", separator, kind.c_str(), static_cast<unsigned long long>(count));
        separator = ", ";
    }
    std::printf(")\ngame time: %.0f s (%llu frames), wall time %.1f s\n", double(r.frames) / 60,
                static_cast<unsigned long long>(r.frames), r.wallSeconds);
    std::printf("scenes visited: %zu (", r.scenes.size());
    separator = "";
    for (const auto& [scene, frames] : r.scenes) {
        std::printf("%s%s %.0f s", separator, scene.empty() ? "(none)" : scene.c_str(), double(frames) / 60);
        separator = ", ";
    }
    // On Linux ru_maxrss is in kilobytes, so 204800 prints as 200.0 MiB. It is the peak of the
    // whole process, start-up included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(")\nworst wall time per game second: %.1f ms (in %s)\npeak resident memory: %.1f MiB\n",
                r.worstMsPerGameSecond, r.worstScene.c_str(), double(usage.ru_maxrss) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!parse(argc, argv, options, help)) {
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    if (!std::getenv("TOBBOLO_LOG")) engine::setLogLevel(engine::LogLevel::Warn);

    AppShell app;
    if (!options.assets.empty()) engine::FileUtils::addSearchPathFront(options.assets);
    std::string error;
    if (!engine::findAssetFolder(app.assetManifest(), error)) {
        std::fprintf(stderr, "tobbolo-monkey: %s\n", error.c_str());
        return 1;
    }
    engine::Audio::instance().setSpeech(engine::manifestSection(app.assetManifest(), "speech"));
    const bool ownStore = options.settings.empty();
    const fs::path store = ownStore ? fs::temp_directory_path() / ("tobbolo-monkey-" + std::to_string(getpid()))
                                    : fs::path(options.settings);
    if (ownStore) fs::remove_all(store);
    engine::Settings::instance().useFolder(store);
    engine::seedRandom(options.seed);
    // Nobody is at the screen: an address the game opens goes nowhere.
    engine::setUrlOpener([](const std::string&) { return true; });
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "tobbolo-monkey: the game did not start\n");
        return 1;
    }

    monkey::Monkey player(app, stops(options.activity), options.seed);
    engine::MixFigures mixed;
    if (options.mix) {
        if (!engine::captureMix()) {
            std::fprintf(stderr, "tobbolo-monkey: --mix: no SDL_mixer to decode with\n");
            return 1;
        }
        player.onEachFrame([&mixed] { engine::mixFor(1.0 / 60, mixed); });
    }
    for (int round = 0; round < options.rounds; ++round)
        for (size_t stop = 0; stop < player.stops().size(); ++stop) player.playAt(stop, options.seconds);
    player.hop(options.hops, options.hopSeconds);
    print(player.report(), options, player.stops().size());
    if (options.mix) {
        std::printf("sound: %.0f s mixed, loudest sample %.2f dBFS, %llu samples at full scale\n",
                    double(mixed.frames) / std::max(1, mixed.rate), 20 * std::log10(std::max(1, mixed.peak) / 32767.0),
                    static_cast<unsigned long long>(mixed.atFullScale));
        engine::endMixCapture();
    }

    engine::Director::getInstance()->reset();
    engine::setUrlOpener(nullptr);
    if (ownStore) {
        std::error_code ignored;
        fs::remove_all(store, ignored);
    }
    return mixed.atFullScale ? 1 : 0;
}
