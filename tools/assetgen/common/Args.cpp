// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Args.h"

#include <cstdio>
#include <string_view>

namespace assetgen {

namespace {

// Turns the command line into an Args by matching option names one by one. An unknown option, a
// missing value or an absent required folder ends in usage(), whose empty result parseArgs passes
// straight back.
std::optional<Args> usage(const char* program) {
    std::fprintf(stderr, "usage: %s --manifest FILE --source DIR --out DIR [--po DIR] [--language CODE]\n", program);
    return std::nullopt;
}

}  // namespace

std::optional<Args> parseArgs(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "assetgen";
    Args args;
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        // Kept apart because it fills a string, not a path; as the last argument it falls through
        // to the usage error.
        if (option == "--language" && i + 1 < argc) {
            args.language = argv[++i];
            continue;
        }
        std::filesystem::path* target = option == "--manifest" ? &args.manifest
                                        : option == "--source" ? &args.source
                                        : option == "--out"    ? &args.out
                                        : option == "--po"     ? &args.po
                                                               : nullptr;
        if (!target || i + 1 >= argc) return usage(program);
        *target = argv[++i];
    }
    // An empty value counts as missing here, while po and language may stay empty.
    if (args.manifest.empty() || args.source.empty() || args.out.empty()) return usage(program);
    return args;
}

}  // namespace assetgen
