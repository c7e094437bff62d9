// SPDX-License-Identifier: GPL-3.0-or-later
// A private asset folder for one fuzzing process: each input is written to a
// file there so it goes through the same loading path as a real asset.
// libFuzzer ends without running static destructors, so the folder is
// removed after every input instead of at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

class FuzzFolder {
public:
    FuzzFolder() {
        engine::setLogLevel(engine::LogLevel::Off);
        folder_ = std::filesystem::temp_directory_path() / ("tobbolo-fuzz-" + std::to_string(getpid()));
        engine::FileUtils::resetSearchPaths();
        engine::FileUtils::addSearchPathFront(folder_.string());
    }

    void write(const std::string& name, const uint8_t* data, size_t size) {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    void clear() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};
