// SPDX-License-Identifier: GPL-3.0-or-later
// Alphabet words: the activity as the picker, the tools and the
// tests know it. Its scene is made by createScene (in the activity's .cpp).
#pragma once

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

namespace alphabet_words {

inline constexpr ActivityRecord records[] = {
    {.number = 13,
     .conceptName = "alphabet_words",
     .reportedName = "Phase3_Joint_Alphabet",
     .tile = "LS_Level13.png",
     .tileGlyph = "🔤",
     .resets = {"p3_alphabets", "p3_alphabets_Vocl"}},
};

engine::Scene* createScene();

}  // namespace alphabet_words
