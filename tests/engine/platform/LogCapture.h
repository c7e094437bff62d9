// SPDX-License-Identifier: GPL-3.0-or-later
// Collects log lines for the lifetime of the object, so a test can check
// that a failure was reported and how.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warn) lines.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string all() const {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }

    std::vector<std::string> lines;  // warnings and errors only
};
