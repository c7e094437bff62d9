// Start-up of the player to its first frame, one launch per repetition
// (report the median of 10), and the peak resident memory of each launch.
//
//   headless: `tobbolo --headless --screenshot-at 0 F` runs to the first
//             frame, writes it and exits;
//   window:   `tobbolo --renderer R` is timed until it logs its first frame,
//             then closed with SIGTERM (SDL turns it into a quit). Needs a
//             display: run under xvfb-run.
//
// The player is the build's `tobbolo`, or $TOBBOLO_PLAYER.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

Launch launch(const std::vector<std::string>& extra, const char* waitFor) {
    std::vector<std::string> args = {player(), "--settings", (scratch() / "settings").string()};
    args.insert(args.end(), extra.begin(), extra.end());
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

void report(benchmark::State& state, const Launch& launched) {
    if (!launched.ok) {
        state.SkipWithError("the player did not start and stop cleanly");
        return;
    }
    state.SetIterationTime(launched.seconds);
    state.counters["peak_rss_MiB"] = double(launched.peakKilobytes) / 1024;
}

void BM_StartupHeadless(benchmark::State& state) {
    for (auto _ : state) {
        report(state, launch({"--headless", "--screenshot-at", "0", (scratch() / "first.png").string()}, nullptr));
    }
}
BENCHMARK(BM_StartupHeadless)->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupWindow(benchmark::State& state, const char* renderer) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) report(state, launch({"--renderer", renderer}, "window: first frame"));
}
BENCHMARK_CAPTURE(BM_StartupWindow, software, "software")
    ->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupWindow, opengl, "opengl")
    ->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(scratch(), ignored);
    return 0;
}
