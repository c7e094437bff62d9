// SPDX-License-Identifier: GPL-3.0-or-later
// Pair-finding boards: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace matching_pairs_boards {

inline constexpr ActivityRecord records[] = {
    {.number = 9,
     .conceptName = "matching_pairs_boards",
     .reportedName = "Find_the_objects",
     .tile = "LS_Level9.png",
     .tileGlyph = "🎁",
     .resets = {"fnd_obj_level", "firstLoad"}},
};

engine::Scene* createScene();

}  // namespace matching_pairs_boards
