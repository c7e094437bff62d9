// SPDX-License-Identifier: GPL-3.0-or-later
// Musical instruments named and spelt: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace musical_instruments {

inline constexpr ActivityRecord records[] = {
    {.number = 15,
     .conceptName = "musical_instruments",
     .reportedName = "Phase2",
     .tile = "LS_Level15.png",
     .tileGlyph = "🎸"},
};

engine::Scene* createScene();

}  // namespace musical_instruments
