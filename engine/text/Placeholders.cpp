// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/Placeholders.h"

namespace engine {

std::string fillIn(std::string text, std::initializer_list<std::pair<std::string, std::string>> values) {
    // The search goes on after the value put in: a value is never filled in itself.
    for (const auto& [name, value] : values) {
        const std::string place = "%" + name;
        for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size()))
            text.replace(at, place.size(), value);
    }
    return text;
}

}  // namespace engine
