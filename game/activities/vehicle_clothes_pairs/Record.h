// SPDX-License-Identifier: GPL-3.0-or-later
// Vehicle and clothes pairs (two questions, one scene): the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace vehicle_clothes_pairs {

inline constexpr ActivityRecord records[] = {
    {.number = 3,
     .conceptName = "vehicle_clothes_pairs",
     .reportedName = "matchingView",
     .tile = "LS_Level3.png",
     .tileGlyph = "🚗",
     .opensWith = {{"WhichQuestion", 1}}},
    {.number = 4,
     .conceptName = "vehicle_clothes_pairs",
     .reportedName = "matchingView",
     .tile = "LS_Level4.png",
     .tileGlyph = "👕",
     .opensWith = {{"WhichQuestion", 2}}},
};

engine::Scene* createScene();

}  // namespace vehicle_clothes_pairs
