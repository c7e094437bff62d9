// SPDX-License-Identifier: GPL-3.0-or-later
// Matching dish pairs: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace dish_pairs {

inline constexpr ActivityRecord records[] = {
    {.number = 2,
     .conceptName = "dish_pairs",
     .reportedName = "Phase_17_Plate_Matching_View",
     .tile = "LS_Level2.png",
     .tileGlyph = "🍽️"},
};

engine::Scene* createScene();

}  // namespace dish_pairs
