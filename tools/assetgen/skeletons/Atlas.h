// SPDX-License-Identifier: GPL-3.0-or-later
// Packs a skeleton's pictures onto page images and writes the texture atlas
// that tells the runtime where each one lies (the 4.x text syntax: "bounds"
// per region, one block per page).
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/common/Image.h"
#include "tools/assetgen/skeletons/Skeleton.h"

namespace skeletons {

constexpr int kMaxPageSize = 2048;

struct Page {
    std::string file;  // page image name, relative to the atlas
    assetgen::Image image;
};

struct PackedAtlas {
    std::string text;
    std::vector<Page> pages;
};

// Every region of the skeleton, by name, on as few pages as fit within
// kMaxPageSize; page files are "<pageBase>.png", "<pageBase>_2.png" ...
// Regions sharing a name are packed once.
PackedAtlas packAtlas(const Skeleton& skeleton, const std::string& pageBase);

}  // namespace skeletons
