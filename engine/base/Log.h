// SPDX-License-Identifier: GPL-3.0-or-later
// Logging and programmer-error checks for the whole engine and game.
//
// Log lines carry a level and, by convention, a module prefix in the text
// ("skeleton: Object.json: ..."). The threshold comes from TOBBOLO_LOG
// (debug, info, warn, error, off; default info). Tests can capture lines by
// installing a sink.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error, Off };

// printf-style, checked by the compiler like printf: a line is a format,
// so a text from outside goes in as an argument (logWarn("%s", text)).
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

void setLogLevel(LogLevel level);
LogLevel logLevel();

// Replaces the default stderr sink; pass an empty function to restore it.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

// Programmer errors (a null parent, an impossible state). The default hook
// prints and aborts; tests may replace it to observe the failure.
using AssertHook = std::function<void(const char* expr, const char* file, int line, const std::string& message)>;
void setAssertHook(AssertHook hook);
void assertFailed(const char* expr, const char* file, int line, const std::string& message);

}  // namespace engine

#define ENGINE_ASSERT(cond, message)                                               \
    do {                                                                           \
        if (!(cond)) ::engine::assertFailed(#cond, __FILE__, __LINE__, (message)); \
    } while (0)
