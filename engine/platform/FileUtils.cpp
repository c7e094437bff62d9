// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folder of the running program, so that a copied or installed tree
// finds its assets wherever it was put.
fs::path programFolder() {
    std::error_code failure;
    // On failure the result is an empty path, which the callers test before joining anything to
    // it.
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    return failure ? fs::path() : self.parent_path();
}

// A relative folder is resolved once, against the working folder of the
// moment: a path found in it must name the same file when looked up again.
std::string absoluteFolder(const std::string& dir) {
    std::error_code failure;
    const fs::path absolute = fs::absolute(dir, failure);
    return failure ? dir : absolute.lexically_normal().string();
}

// The order is the priority, since fullPath returns the first match. An empty variable counts as
// unset. The folders are not checked for existence; one that is missing simply matches nothing.
std::vector<std::string> defaultSearchPaths() {
    std::vector<std::string> paths;
    if (const char* env = std::getenv("TOBBOLO_ASSETS"); env && *env) paths.push_back(absoluteFolder(env));
    if (const fs::path program = programFolder(); !program.empty()) {
        paths.push_back((program / TOBBOLO_DATA_FROM_PROGRAM).lexically_normal().string());
        paths.push_back((program / "assets").string());
    }
    return paths;
}

// Built on first use, so the environment is read then; a later change to it shows only after
// resetSearchPaths.
std::vector<std::string>& paths() {
    static std::vector<std::string> list = defaultSearchPaths();
    return list;
}

// Compares whole components: "a/../b" climbs out, "a..b" does not.
bool climbsOut(const fs::path& name) {
    for (const fs::path& part : name)
        if (part == "..") return true;
    return false;
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

void FileUtils::addSearchPathFront(const std::string& dir) { paths().insert(paths().begin(), absoluteFolder(dir)); }

void FileUtils::resetSearchPaths() {
    paths() = defaultSearchPaths();
    languageFolder().clear();
}

const std::vector<std::string>& FileUtils::searchPaths() { return paths(); }

std::string FileUtils::documentPath(const std::string& name) {
    const fs::path program = programFolder();
    if (program.empty()) return {};
    for (const fs::path& candidate : {program / TOBBOLO_DOC_FROM_PROGRAM / name, program / name}) {
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

bool FileUtils::isAssetName(const std::string& name) {
    const fs::path p(name);
    // On POSIX the two root tests agree; on Windows "/x" has a root directory without being
    // absolute.
    return !name.empty() && !p.is_absolute() && !p.has_root_directory() && !climbsOut(p);
}

std::string FileUtils::fullPath(const std::string& name) {
    if (name.empty()) return {};
    const fs::path p(name);
    // An absolute name skips the search paths and the language folder and comes back unchanged.
    if (p.is_absolute()) return isRegularFile(p) ? name : std::string();
    if (climbsOut(p)) {
        // Each refused name is logged once; a scene may ask for it every frame.
        static std::set<std::string> refused;
        if (refused.insert(name).second) logWarn("file: %s: a name with \"..\" is refused", name.c_str());
        return {};
    }
    for (const std::string& dir : paths()) {
        // The language folder is tried inside each search path, not across all of them first: a
        // plain file in an earlier path wins over a translated one in a later path.
        if (!languageFolder().empty()) {
            fs::path own = fs::path(dir) / languageFolder() / p;
            if (isRegularFile(own)) return own.string();
        }
        fs::path candidate = fs::path(dir) / p;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return {};
}

std::string& FileUtils::languageFolder() {
    static std::string folder;
    return folder;
}

void FileUtils::setLanguageFolder(const std::string& folder) {
    const fs::path p(folder);
    // An unsuitable folder switches the language folder off instead of keeping the previous one.
    languageFolder() = p.is_absolute() || climbsOut(p) ? std::string() : folder;
}

std::optional<std::string> FileUtils::readFile(const std::string& name) {
    const std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    // The pointer closes the file on each return below, and does not call fclose when fopen gave
    // null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[1 << 16];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    // After an error the bytes read so far are dropped, so a caller does not get a truncated file,
    // while an empty file gives an empty string.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace engine
