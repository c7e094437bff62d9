// SPDX-License-Identifier: GPL-3.0-or-later
// The asset manifest: one literal file name per line, "# section" headers,
// blank lines ignored. Names are kept exactly as written (spaces included).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

class Manifest {
public:
    // Nothing when the file cannot be read (reported).
    static std::optional<Manifest> load(const std::filesystem::path& path);
    static Manifest parse(const std::string& text);

    // Names listed under "# <section>", in file order.
    std::vector<std::string> section(const std::string& name) const;
    // Names of any section that end with the extension (".png"), in file order.
    std::vector<std::string> withExtension(const std::string& extension) const;
    const std::vector<std::string>& all() const { return names_; }
    bool contains(const std::string& name) const;

private:
    std::vector<std::string> names_;
    std::vector<std::string> sections_;  // section of each name
};

}  // namespace assetgen
