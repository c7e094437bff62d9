// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces shared by the builders: eyelids over a picture's eyes.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/common/Image.h"
#include "tools/assetgen/skeletons/Eyes.h"
#include "tools/assetgen/skeletons/Rig.h"

namespace skeletons {

// Adds one eyelid slot per eye ("eyelidL", "eyelidR", or "eyelid" for a
// single eye) on `bone`, over a picture whose centre sits at (cx, cy) in the
// bone's space, and lists them in the rig for blinking. The lids start open
// (nothing shown).
void addEyelids(Rig& rig, const std::string& bone, const assetgen::Image& picture, const std::vector<Eye>& eyes,
                float unitsPerPixel, float cx, float cy);

}  // namespace skeletons
