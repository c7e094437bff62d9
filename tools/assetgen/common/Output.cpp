// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Output.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "tools/assetgen/common/Report.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Reads whole files and replaces generated ones only when their bytes differ. writeIfChanged()
// asks sameContent() first, then writes a temporary file and renames it over the target. Each call
// adds to exactly one of these three counters, with fail() covering the error paths. They are
// atomic for parallel writers, but writeStats() reads them one after another, so the totals belong
// together only once writing has finished.
std::atomic<int> written{0}, unchanged{0}, failed{0};

bool sameContent(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // Comparing sizes first avoids reading most changed files; a missing file or an error counts
    // as different and leads to a write.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != bytes.size() || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::string existing(bytes.size(), '\0');
    in.read(existing.data(), static_cast<std::streamsize>(existing.size()));
    return in && existing == bytes;
}

WriteResult fail(const fs::path& path, const char* why) {
    warn("%s: %s", path.c_str(), why);
    ++failed;
    return WriteResult::Failed;
}

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

WriteResult writeIfChanged(const fs::path& path, std::string_view bytes) {
    if (sameContent(path, bytes)) {
        ++unchanged;
        return WriteResult::Unchanged;
    }
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) return fail(path, "cannot create the folder");
    // The temporary name is unique per thread, so parallel writers never share one.
    std::ostringstream suffix;
    suffix << ".tmp-" << std::this_thread::get_id();
    // The suffix is added to the full target path, so the temporary file sits in the same folder
    // and the rename stays within one file system.
    fs::path temp = path;
    temp += suffix.str();
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fs::remove(temp, ec);
            return fail(path, "cannot write the file");
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return fail(path, "cannot replace the file");
    }
    ++written;
    return WriteResult::Written;
}

WriteStats writeStats() { return {written.load(), unchanged.load(), failed.load()}; }

}  // namespace assetgen
