// SPDX-License-Identifier: GPL-3.0-or-later
// Animal names spelt: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace animal_names {

inline constexpr ActivityRecord records[] = {
    {.number = 14,
     .conceptName = "animal_names",
     .reportedName = "ALL_ANIMALS",
     .tile = "LS_Level14.png",
     .tileGlyph = "🐄",
     .resets = {"animal"}},
};

engine::Scene* createScene();

}  // namespace animal_names
