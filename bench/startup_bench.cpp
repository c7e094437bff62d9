// Start-up of the player to its first frame, next to a raw SDL program
// doing the same (bench/raw_startup.cpp: open the window, load the splash,
// draw, present), launched in turn, pair by pair, so the ratio holds when
// the machine's speed drifts. Prints, per launch kind, the medians of the
// time to the first frame, of the ratio ours / raw, and of the peak
// resident memory of each process.
//
//   headless: `tobbolo --headless --screenshot-at 0 F` runs to the first
//             frame, writes it and exits (timed to its exit);
//   window:   `tobbolo --renderer R` is timed until it logs its first frame,
//             then closed with SIGTERM (SDL turns it into a quit). Needs a
//             display: run under xvfb-run.
//
//   startup_bench [PAIRS]     (default 11)
//
// The player is the build's `tobbolo`, or $TOBBOLO_PLAYER.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
std::string player() {
    const char* override = std::getenv("TOBBOLO_PLAYER");
    return override && *override ? override : TOBBOLO_PLAYER;
}

std::filesystem::path scratch() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("tobbolo-startup-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

struct Launch {
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

// Starts the player with its stderr on a pipe; returns the pid.
pid_t spawn(const std::vector<std::string>& args, int& stderrRead) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        close(pipeEnds[0]);
        setenv("TOBBOLO_LOG", "info", 1);  // the first-frame line is an info line
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    stderrRead = pipeEnds[0];
    return pid;
}

Launch launch(const std::vector<std::string>& args, const char* waitFor) {
    Launch result;
    int output = -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(args, output);
    if (pid < 0) return result;
    std::string seen;
    char buffer[4096];
    bool found = waitFor == nullptr;
    for (ssize_t n; (n = read(output, buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, size_t(n));
        if (!found && seen.find(waitFor) != std::string::npos) {
            found = true;
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            kill(pid, SIGTERM);
        }
    }
    close(output);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!waitFor) result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKilobytes = usage.ru_maxrss;
    result.ok = found && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
            std::printf("%-20s %s did not start and stop cleanly\n", kind.name, a.ok ? "the raw program" : "the player");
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
        {"headless", {player(), "--settings", settings, "--headless", "--screenshot-at", "0", first},
         {RAW_STARTUP, "headless", splash, first}, nullptr, nullptr},
    };
    if (std::getenv("DISPLAY")) {
        for (const char* renderer : {"software", "opengl"}) {
            kinds.push_back({renderer, {player(), "--settings", settings, "--renderer", renderer},
                             {RAW_STARTUP, renderer, splash}, "window: first frame", "raw: first frame"});
        }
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
