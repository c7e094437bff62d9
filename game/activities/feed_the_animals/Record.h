// SPDX-License-Identifier: GPL-3.0-or-later
// Feed the animals: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace feed_the_animals {

inline constexpr ActivityRecord records[] = {
    {.number = 8,
     .conceptName = "feed_the_animals",
     .reportedName = "P7_food_view",
     .tile = "LS_Level8.png",
     .tileGlyph = "🦊",
     .resets = {"animal", "isFirst"}},
};

engine::Scene* createScene();

}  // namespace feed_the_animals
