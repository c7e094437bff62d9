// SPDX-License-Identifier: GPL-3.0-or-later
// Jigsaw pieces to their shadows: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace jigsaw_pieces {

inline constexpr ActivityRecord records[] = {
    {.number = 11,
     .conceptName = "jigsaw_pieces",
     .reportedName = "Jigsaw_Puzzal_2",
     .tile = "LS_Level11.png",
     .tileGlyph = "🧩"},
};

engine::Scene* createScene();

}  // namespace jigsaw_pieces
