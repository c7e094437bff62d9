// SPDX-License-Identifier: GPL-3.0-or-later
// An example seventeenth activity that only the game's tests carry: the
// proof that a folder with a record is all a new activity needs.
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace example_activity {

inline constexpr ActivityRecord records[] = {
    {.number = 17,
     .conceptName = "example_activity",
     .reportedName = "ExampleActivity",
     .tile = "LS_Level1.png",
     .tileGlyph = "⭐",
     .resets = {"Total_ViewPlay"}},
};

engine::Scene* createScene();

}  // namespace example_activity
