// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// The threshold TOBBOLO_LOG names; info, with `unknown` set to the value,
// when it names none.
LogLevel levelFromEnvironment(std::string& unknown) {
    // Matching is exact and case-sensitive, so "WARN" counts as unknown, while a variable that is
    // not set gives info without a warning.
    const char* v = std::getenv("TOBBOLO_LOG");
    if (!v) return LogLevel::Info;
    if (!std::strcmp(v, "debug")) return LogLevel::Debug;
    if (!std::strcmp(v, "info")) return LogLevel::Info;
    if (!std::strcmp(v, "warn")) return LogLevel::Warn;
    if (!std::strcmp(v, "error")) return LogLevel::Error;
    if (!std::strcmp(v, "off")) return LogLevel::Off;
    unknown = v;
    return LogLevel::Info;
}

// Built on first use, so code that logs during static initialisation still finds a constructed
// sink.
LogSink& sink() {
    static LogSink s;
    return s;
}

AssertHook& assertHook() {
    static AssertHook h;
    return h;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "";
}

void emit(LogLevel level, const std::string& text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
}

// Reads the environment once, on the first call. The returned reference lets setLogLevel overwrite
// the level; that call initialises it too, so an unknown value is reported even when the program
// sets its own level first.
LogLevel& threshold() {
    static LogLevel level = [] {
        std::string unknown;
        const LogLevel found = levelFromEnvironment(unknown);
        if (!unknown.empty()) {
            // A control character could break up the log line. The cast matters where char is
            // signed: a UTF-8 byte such as 0xC3 would be negative, compare below 0x20 and be
            // replaced as well.
            for (char& c : unknown)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
            // Straight to the sink: the threshold is still being set up.
            emit(LogLevel::Warn,
                 "log: TOBBOLO_LOG=\"" + unknown + "\" is none of debug, info, warn, error, off; logging at info");
        }
        return found;
    }();
    return level;
}

}  // namespace

namespace {

void logv(LogLevel level, const char* format, va_list args) {
    // Off needs its own test: at threshold Off, the comparison Off < Off is false and the line
    // would get through.
    if (level < threshold() || level == LogLevel::Off) return;
    char stackBuffer[512];
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy, which every path from
    // here must end.
    va_copy(again, args);
    int n = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    if (n < 0) {
        va_end(again);
        return;
    }
    std::string text;
    // n leaves out the terminating null: 511 characters fit the buffer, 512 do not and are
    // formatted again into a string with one spare byte, cut off afterwards.
    if (static_cast<size_t>(n) < sizeof stackBuffer) {
        text.assign(stackBuffer, static_cast<size_t>(n));
    } else {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    emit(level, text);
}

}  // namespace

void log(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(level, format, args);
    va_end(args);
}

#define ENGINE_LOG_AT(name, level)       \
    void name(const char* format, ...) { \
        va_list args;                    \
        va_start(args, format);          \
        logv(level, format, args);       \
        va_end(args);                    \
    }
ENGINE_LOG_AT(logDebug, LogLevel::Debug)
ENGINE_LOG_AT(logInfo, LogLevel::Info)
ENGINE_LOG_AT(logWarn, LogLevel::Warn)
ENGINE_LOG_AT(logError, LogLevel::Error)
#undef ENGINE_LOG_AT

void setLogLevel(LogLevel level) { threshold() = level; }
LogLevel logLevel() { return threshold(); }
void setLogSink(LogSink s) { sink() = std::move(s); }
void setAssertHook(AssertHook hook) { assertHook() = std::move(hook); }

// An installed hook may return, and execution then continues after ENGINE_ASSERT, so callers still
// need their own guard against the bad value.
void assertFailed(const char* expr, const char* file, int line, const std::string& message) {
    if (assertHook()) {
        assertHook()(expr, file, line, message);
        return;
    }
    std::fprintf(stderr, "assertion failed: %s (%s:%d): %s\n", expr, file, line, message.c_str());
    std::abort();
}

}  // namespace engine
