// SPDX-License-Identifier: GPL-3.0-or-later
// The command line every family generator takes:
//   <prog> --manifest assets/manifest --source assets --out build/assets
#pragma once

#include <filesystem>
#include <optional>

namespace assetgen {

struct Args {
    std::filesystem::path manifest, source, out;
};

// Nothing (with a usage line on stderr) when an option is missing or unknown.
std::optional<Args> parseArgs(int argc, char** argv);

}  // namespace assetgen
