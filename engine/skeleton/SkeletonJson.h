// SPDX-License-Identifier: GPL-3.0-or-later
// Reading skeleton JSON files.
//
// The layout is worked out from the file itself: skins as an object (up to
// 3.7) or an array (3.8 on); curves as a normalized 4-number array (up to
// 3.7), a number with c2..c4 (3.8), or 4 absolute numbers per channel (4.x);
// both spellings of the colour timelines. An unknown major version (5 or
// more) is refused. Unknown bone, slot, attachment and event names in skins
// and animations are skipped with a warning; anything malformed (bad JSON,
// wrong types, missing names, keys out of time order, wrong curve lengths,
// bad indices, absurd counts) refuses the whole file.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Null (with one log line "skeleton: <name>: reason") when the file cannot
// be used. `atlas` may be null: attachments then have geometry but no image.
std::shared_ptr<SkeletonData> readSkeletonJson(const std::string& text, const std::string& name,
                                               std::shared_ptr<const Atlas> atlas, float scale);
std::shared_ptr<SkeletonData> loadSkeletonJson(const std::string& file, std::shared_ptr<const Atlas> atlas,
                                               float scale);

}  // namespace engine
