// SPDX-License-Identifier: GPL-3.0-or-later
// Shape words to shapes: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace words_to_shapes {

inline constexpr ActivityRecord records[] = {
    {.number = 6,
     .conceptName = "words_to_shapes",
     .reportedName = "phase13_alphatopic",
     .tile = "LS_Level6.png",
     .tileGlyph = "🔷"},
};

engine::Scene* createScene();

}  // namespace words_to_shapes
