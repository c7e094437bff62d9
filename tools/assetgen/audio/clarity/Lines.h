// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken lines of the manifest, sorted into the kinds a child hears
// side by side, each with the words a listener should make out.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/audio/Plan.h"

namespace clarity {

struct Line {
    std::string file;
    std::string kind;   // "object names", "letters" ...
    std::string text;   // what the synthesiser is given
    std::string words;  // what a listener should hear: lower case, no punctuation
    assetgen::audio::Speaker speaker;
    bool padded;         // stretched with silence to a fixed length
    std::string effect;  // the effect the game starts together with the line
};

// Every file whose content is speech alone (a line mixed into music is left
// out), in manifest order.
std::vector<Line> spokenLines(const std::vector<std::string>& sounds, const assetgen::audio::Catalogue& catalogue);

// The kinds in the order the report lists them.
const std::vector<std::string>& kindOrder();

}  // namespace clarity
