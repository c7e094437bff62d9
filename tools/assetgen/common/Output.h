// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's files: sources read whole, and generated files written so
// that unchanged content keeps its timestamp (a rebuild that produces the
// same bytes touches nothing).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace assetgen {

// The whole file, or nothing when it cannot be read (the caller says why it
// wanted it).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

enum class WriteResult { Unchanged, Written, Failed };

// Writes through a temporary file renamed over the target, creating folders
// as needed; compares with the existing file first. Failures are reported.
WriteResult writeIfChanged(const std::filesystem::path& path, std::string_view bytes);

// Counts of the whole run, for the closing summary line.
struct WriteStats {
    int written = 0, unchanged = 0, failed = 0;
};
WriteStats writeStats();

}  // namespace assetgen
