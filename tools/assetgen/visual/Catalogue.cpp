// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/visual/Catalogue.h"

#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Report.h"

namespace assetgen {

void Catalogue::picture(const std::string& name, Picture recipe) {
    bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    file(name, [name, jpeg, recipe = std::move(recipe)](const Sources&) {
        Image image = recipe();
        if (image.empty()) {
            warn("%s: the picture came out empty", name.c_str());
            return std::string();
        }
        return jpeg ? encodeJpg(image) : encodePng(image);
    });
}

void Catalogue::file(const std::string& name, Bytes recipe) {
    if (!recipes_.emplace(name, std::move(recipe)).second) warn("%s: two recipes for one file", name.c_str());
}

std::string Catalogue::make(const std::string& name, const Sources& sources) const {
    auto it = recipes_.find(name);
    return it == recipes_.end() ? std::string() : it->second(sources);
}

}  // namespace assetgen
