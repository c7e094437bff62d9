// SPDX-License-Identifier: GPL-3.0-or-later
// Find the missing shape: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace missing_shape {

inline constexpr ActivityRecord records[] = {
    {.number = 5,
     .conceptName = "missing_shape",
     .reportedName = "phase3_find_the_shape",
     .tile = "LS_Level5.png",
     .tileGlyph = "🕐",
     .resets = {"phase3_find_shape_level"}},
};

engine::Scene* createScene();

}  // namespace missing_shape
