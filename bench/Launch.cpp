// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace benchlaunch {

// Runs the player as a child process and measures it from the outside. launch and cpuShare both
// start it through spawn: launch reads its stderr to the end and then collects its exit status and
// peak memory, while cpuShare samples its CPU time from /proc at two moments. median and
// percentile sort their own copy of the values, so the caller's order stays. An empty
// TOBBOLO_PLAYER counts as unset.
std::string player() {
    const char* override = std::getenv("TOBBOLO_PLAYER");
    return override && *override ? override : TOBBOLO_PLAYER;
}

// A second call with the same prefix in one process returns the same folder with its contents.
std::filesystem::path scratchFolder(const std::string& prefix) {
    auto path = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
}

namespace {

// Starts the player with its stderr on a pipe (none: on /dev/null); returns
// the pid.
pid_t spawn(const std::vector<std::string>& args, int* stderrRead) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(stderrRead ? pipeEnds[1] : devnull, STDERR_FILENO);
        dup2(devnull, STDOUT_FILENO);
        close(pipeEnds[0]);
        setenv("TOBBOLO_LOG", "info", 1);  // the first-frame line is an info line
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, and the status 127 makes launch report ok as false.
        _exit(127);
    }
    // While the parent held a write end, the read loop in launch would never see the end of the
    // stream.
    close(pipeEnds[1]);
    if (stderrRead) {
        *stderrRead = pipeEnds[0];
    } else {
        close(pipeEnds[0]);
    }
    return pid;
}

// CPU seconds the process's threads have used so far; negative when it is
// gone.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The program name stands in brackets and may itself hold spaces or brackets, so fields are
    // counted from the last closing one.
    const size_t name = stat.rfind(')');
    if (name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    // State is field 3; user and system time are fields 14 and 15.
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    double user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    // The kernel counts in clock ticks: at 100 per second, 250 ticks are 2.5 s.
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

Launch launch(const std::vector<std::string>& args, const char* waitFor) {
    Launch result;
    int output = -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(args, &output);
    if (pid < 0) return result;
    std::string seen;
    char buffer[4096];
    bool found = waitFor == nullptr;
    // Reading goes on after the text was found, so the player cannot block on a full pipe while it
    // shuts down.
    for (ssize_t n; (n = read(output, buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, size_t(n));
        // Searches everything read so far, because the text may be split across two reads.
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

double cpuShare(const std::vector<std::string>& args, double from, double until) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const pid_t pid = spawn(args, nullptr);
    if (pid < 0) return -1;
    auto at = [&](double seconds) {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    std::this_thread::sleep_until(at(from));
    const double first = cpuSeconds(pid);
    // Taken next to the first sample, so the share is divided by the time really spent between the
    // samples, even if a sleep overruns.
    const auto firstAt = Clock::now();
    std::this_thread::sleep_until(at(until));
    const double last = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - firstAt).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return first < 0 || last < 0 ? -1 : (last - first) / wall;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Ten values and 0.5 give index 5, the sixth smallest; a fraction of 1 would point past the
    // end and is held at the last.
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values[index];
}

}  // namespace benchlaunch
