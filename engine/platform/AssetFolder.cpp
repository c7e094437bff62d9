// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/AssetFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Decides which search path is the asset folder by comparing its manifest with the files on disk,
// and reads lists of names out of a manifest. findAssetFolder lets the first folder that has the
// manifest decide: countFiles tallies what is missing, and a majority missing is an error, not a
// reason to try the next folder. manifestSection works separately and finds its manifest through
// FileUtils.
struct Count {
    size_t listed = 0, missing = 0;
    std::string firstMissing;
};

// One pass over the folder instead of a file-system lookup per listed name:
// the manifest lists some sixteen hundred files, and this runs before the
// first frame.
Count countFiles(const fs::path& folder, const fs::path& manifest) {
    std::unordered_set<std::string> present;
    std::error_code failure;
    // The listing does not descend into subfolders and ends at the first error. Names it did not
    // collect, such as "lang/de/a.png", get a lookup of their own below, so they are not
    // miscounted as missing.
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end; entry.increment(failure)) {
        if (entry->is_regular_file(failure)) present.insert(entry->path().filename().string());
    }
    Count count;
    std::ifstream in(manifest);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        ++count.listed;
        // A name that leaves the folder is no file of it.
        if (!FileUtils::isAssetName(line) ||
            (!present.contains(line) && !fs::is_regular_file(folder / line, failure))) {
            // The old value is tested, so only the first missing name is kept for the message.
            if (count.missing++ == 0) count.firstMissing = line;
        }
    }
    return count;
}

// A damaged manifest holds any bytes; the message shows them escaped.
std::string printable(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            // Four characters and the terminator fit easily: a tab becomes \x09. The unsigned loop
            // variable keeps bytes from 0x80 up from turning negative and printing as more digits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> findAssetFolder(const std::string& manifest, std::string& error) {
    std::string looked;
    std::error_code failure;
    for (const std::string& folder : FileUtils::searchPaths()) {
        looked += (looked.empty() ? "" : ", ") + folder;
        const fs::path list = fs::path(folder) / manifest;
        if (!fs::is_regular_file(list, failure)) continue;
        const Count count = countFiles(folder, list);
        // Of 10 listed files, 5 missing still pass and 6 do not. A manifest that lists nothing is
        // accepted.
        if (count.listed > 0 && count.missing * 2 > count.listed) {
            error = "the asset folder " + folder + " lacks " + std::to_string(count.missing) + " of the " +
                    std::to_string(count.listed) + " files its " + manifest + " lists (\"" +
                    printable(count.firstMissing) + "\" first)";
            return std::nullopt;
        }
        return folder;
    }
    error = "no asset folder found (looked for \"" + manifest + "\" in " + (looked.empty() ? "no folder" : looked) +
            "); install the game, or name the folder with --assets or TOBBOLO_ASSETS";
    return std::nullopt;
}

std::vector<std::string> manifestSection(const std::string& manifest, const std::string& section) {
    std::vector<std::string> names;
    const std::optional<std::string> text = FileUtils::readFile(manifest);
    if (!text) return names;
    std::istringstream in(*text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("#")) {
            // Leading hashes and spaces are skipped and the rest must match exactly, so "## fonts"
            // opens "fonts" but a trailing space prevents it. Another line starting with # closes
            // the section, and a repeated header adds to the same list.
            const size_t start = line.find_first_not_of("# ");
            inside = start != std::string::npos && line.compare(start, std::string::npos, section) == 0;
        } else if (inside && !line.empty()) {
            names.push_back(line);
        }
    }
    return names;
}

}  // namespace engine
