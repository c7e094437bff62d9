// SPDX-License-Identifier: GPL-3.0-or-later
// Memory cards: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace memory_cards {

inline constexpr ActivityRecord records[] = {
    {.number = 12,
     .conceptName = "memory_cards",
     .reportedName = "MatchMission",
     .tile = "LS_Level12.png",
     .tileGlyph = "🧱"},
};

engine::Scene* createScene();

}  // namespace memory_cards
