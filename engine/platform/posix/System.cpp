// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop back end: xdg-open, fontconfig, ALSA's messages, a plain
// sleeping frame loop.
#include "engine/platform/System.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

extern char** environ;

namespace engine::platform {

// True means only that the process was started; whether a page then appeared is not known here.
bool launchBrowser(const std::string& url) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The opener starts with no blocked signals, whatever this thread blocks.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    // argv takes mutable char pointers, so the name is kept in a string of its own rather than a
    // literal.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. The "p" form searches PATH for the program.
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
        // A signal can interrupt the wait before the child has ended, so EINTR tries again; any
        // other error ends the thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::string documentUrl(const std::string& name) {
    const std::string path = FileUtils::documentPath(name);
    if (path.empty()) return "";
    // Unreserved characters and slashes as they are, the rest escaped.
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            url += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

namespace {

// ALSA's error handler, as its header declares it (the library is loaded
// by SDL when it opens the card; this program does not link it).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logDebug("audio: ALSA %s:%d (%s): %s%s%s", file, line, function, text, error ? ": " : "",
             error ? std::strerror(error < 0 ? -error : error) : "");
}

}  // namespace

void routeSoundLibraryMessages() {
    // The handle is kept: the handler must outlive every use of the library.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsaMessage);
}

std::string systemFontFile(const std::string& family) {
    // A static initialiser runs once, so fontconfig is started by the first call and a failed
    // start is remembered.
    static const bool ready = FcInit();
    if (!ready) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Both substitutions must come before the match: the first applies the user's configuration,
    // the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // This finds the closest font, so an unknown family may still give the file of another one.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The string belongs to match, so it is copied into path before match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

void folderWritten(const std::string&) {}

bool threadsAvailable() { return true; }

void offerState(StateSource) {}

void runFrames(Frame frame, std::function<void()> ended) {
    // The loop tests whether a wait is present, not its value: an answer of 0 calls the next frame
    // at once, and only an empty answer ends it.
    while (std::optional<double> wait = frame())
        if (*wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(*wait));
    ended();
}

bool framesFollowDisplay() { return false; }

}  // namespace engine::platform
