// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/System.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Replaces a file by writing a temporary one beside it, syncing it and renaming it over the
// target. Each step runs only if the earlier ones succeeded, and a failure after the temporary
// file is made removes it again.
std::string errorText() { return std::strerror(errno); }

// write may take only part of the text, so the loop goes on from where it stopped. An interrupted
// call is repeated; a result of 0 counts as failure, so the loop cannot spin.
bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing that the
// rename has not already made visible, so it is not reported.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const fs::path& path, const std::string& text, std::string& error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + " (" + ec.message() + ")";
        return false;
    }
    // The same folder means the same file system, which rename needs. mkstemp fills in the X's in
    // place, so temp then holds the real name.
    std::string temp = path.string() + "." + std::string(kTemporarySuffixLength, 'X');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write in " + folder.string() + " (" + errorText() + ")";
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is closed even when writing failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = "cannot write " + path.string() + " (" + errorText() + ")";
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    platform::folderWritten(folder.string());
    return true;
}

}  // namespace engine
