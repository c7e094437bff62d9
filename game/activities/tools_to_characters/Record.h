// SPDX-License-Identifier: GPL-3.0-or-later
// Tools to the characters by their shadows: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace tools_to_characters {

inline constexpr ActivityRecord records[] = {
    {.number = 7,
     .conceptName = "tools_to_characters",
     .reportedName = "Level_9",
     .tile = "LS_Level7.png",
     .tileGlyph = "🔨"},
};

engine::Scene* createScene();

}  // namespace tools_to_characters
