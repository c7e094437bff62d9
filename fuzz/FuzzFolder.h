// A private asset folder for one fuzzing process: each input is written to a
// file there so it goes through the same loading path as a real asset.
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
        std::filesystem::create_directories(folder_);
        engine::FileUtils::resetSearchPaths();
        engine::FileUtils::addSearchPathFront(folder_.string());
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void write(const std::string& name, const uint8_t* data, size_t size) {
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                                static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path folder_;
};
