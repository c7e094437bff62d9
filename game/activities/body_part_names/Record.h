// SPDX-License-Identifier: GPL-3.0-or-later
// Body-part names: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace body_part_names {

inline constexpr ActivityRecord records[] = {
    {.number = 10,
     .conceptName = "body_part_names",
     .reportedName = "Phase_3",
     .tile = "LS_Level10.png",
     .tileGlyph = "👦"},
};

engine::Scene* createScene();

}  // namespace body_part_names
