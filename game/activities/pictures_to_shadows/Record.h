// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures to their shadows: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace pictures_to_shadows {

inline constexpr ActivityRecord records[] = {
    {.number = 16,
     .conceptName = "pictures_to_shadows",
     .reportedName = "Phase1",
     .tile = "LS_Level16.png",
     .tileGlyph = "🐘"},
};

engine::Scene* createScene();

}  // namespace pictures_to_shadows
