// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Output.h"

#include <algorithm>
#include <sstream>

#include "tools/assetgen/common/Report.h"

namespace assetgen {

// Turns manifest text into a list of names, each paired with the section header above it. load()
// reads the file and passes its text to parse(), which fills two parallel vectors. section() walks
// both by index, while withExtension() and contains() look only at the names. Matching is exact
// and case-sensitive, and duplicate names are kept.
std::optional<Manifest> Manifest::load(const std::filesystem::path& path) {
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) {
        warn("%s: cannot read the manifest", path.c_str());
        return std::nullopt;
    }
    return parse(*text);
}

Manifest Manifest::parse(const std::string& text) {
    Manifest m;
    std::string section;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Only a Windows line end is stripped: trailing spaces belong to names.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            // Skips the whole run of leading marks and spaces, so "## a b" names the section "a
            // b"; a bare "#" goes back to the unnamed section.
            size_t start = line.find_first_not_of("# ");
            section = start == std::string::npos ? std::string() : line.substr(start);
            continue;
        }
        // Both vectors must grow together, since section() pairs them by index.
        m.names_.push_back(line);
        m.sections_.push_back(section);
    }
    return m;
}

std::vector<std::string> Manifest::section(const std::string& name) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < names_.size(); ++i)
        if (sections_[i] == name) out.push_back(names_[i]);
    return out;
}

std::vector<std::string> Manifest::withExtension(const std::string& extension) const {
    std::vector<std::string> out;
    for (const auto& n : names_)
        if (n.size() >= extension.size() && n.compare(n.size() - extension.size(), extension.size(), extension) == 0)
            out.push_back(n);
    return out;
}

bool Manifest::contains(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace assetgen
