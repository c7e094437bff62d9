// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures into the holes of their silhouettes: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace objects_into_shadows {

inline constexpr ActivityRecord records[] = {
    {.number = 1,
     .conceptName = "objects_into_shadows",
     .reportedName = "view1",
     .tile = "LS_Level1.png",
     .tileGlyph = "🧸"},
};

engine::Scene* createScene();

}  // namespace objects_into_shadows
