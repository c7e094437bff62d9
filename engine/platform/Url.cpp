#include "engine/platform/Url.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/app/Kiosk.h"
#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {

UrlOpener& opener() {
    static UrlOpener hook;
    return hook;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return s.size() >= n && ::strncasecmp(s.c_str(), prefix, n) == 0;
}

bool acceptable(const std::string& url) {
    const std::size_t schemeLength = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// The refused address as it may be shown in a log line.
std::string printable(const std::string& url) {
    std::string shown = url;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return shown;
}

bool launch(const std::string& url) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The opener starts with no blocked signals, whatever this thread blocks.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
        logError("url: cannot start xdg-open: %s", std::strerror(error));
        return false;
    }
    // Reaped on a side thread so the caller never waits for the browser and
    // no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool openUrl(const std::string& url) {
    if (!acceptable(url)) {
        logWarn("url: refused \"%s\": only http:// and https:// addresses are opened", printable(url).c_str());
        return false;
    }
    // In kiosk mode the address opens only once a grown-up passed the gate.
    if (kioskMode()) {
        throughParentalGate([url] { opener() ? opener()(url) : launch(url); });
        return true;
    }
    if (opener()) return opener()(url);
    return launch(url);
}

void setUrlOpener(UrlOpener hook) { opener() = std::move(hook); }

}  // namespace engine
