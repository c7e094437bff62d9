// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/visual/Catalogue.h"

#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Report.h"

namespace assetgen {

// Keeps recipes by file name and runs them on request. Both kinds of picture pass through image(),
// which wraps the drawing in PNG or JPEG encoding, and then file(), which stores it; make() finds
// the entry and calls it with the Sources, from which a recipe may take translated words.
std::string Sources::word(const std::string& context, const std::string& english) const {
    if (!translations) return english;
    const auto it = translations->find({context, english});
    return it == translations->end() ? english : it->second;
}

void Catalogue::picture(const std::string& name, Picture recipe) {
    image(name, [recipe = std::move(recipe)](const Sources&) { return recipe(); });
}

void Catalogue::wordedPicture(const std::string& name, WordedPicture recipe) {
    worded_.push_back(name);
    image(name, std::move(recipe));
}

void Catalogue::image(const std::string& name, WordedPicture recipe) {
    // The length test keeps the start position from wrapping below zero. The match is
    // case-sensitive.
    bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    file(name, [name, jpeg, recipe = std::move(recipe)](const Sources& sources) {
        Image image = recipe(sources);
        if (image.empty()) {
            warn("%s: the picture came out empty", name.c_str());
            return std::string();
        }
        return jpeg ? encodeJpg(image) : encodePng(image);
    });
}

void Catalogue::file(const std::string& name, Bytes recipe) {
    // emplace() keeps the first recipe when a name comes twice; the second is dropped.
    if (!recipes_.emplace(name, std::move(recipe)).second) warn("%s: two recipes for one file", name.c_str());
}

std::string Catalogue::make(const std::string& name, const Sources& sources) const {
    auto it = recipes_.find(name);
    return it == recipes_.end() ? std::string() : it->second(sources);
}

}  // namespace assetgen
