// SPDX-License-Identifier: GPL-3.0-or-later
// The command line every family generator takes:
//   <prog> --manifest assets/manifest --source assets --out build/assets
// and, for the generators that read translations, --po po and, for one
// language's run, --language CODE.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace assetgen {

struct Args {
    std::filesystem::path manifest, source, out;
    std::filesystem::path po;  // the folder of the .po files; empty: none given
    std::string language;      // empty: English
};

// Nothing (with a usage line on stderr) when an option is missing or unknown.
std::optional<Args> parseArgs(int argc, char** argv);

}  // namespace assetgen
