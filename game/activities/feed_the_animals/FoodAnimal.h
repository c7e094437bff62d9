// SPDX-License-Identifier: GPL-3.0-or-later
// The three animals of the feeding activity: how each looks, walks, eats
// and refuses, and where its mouth is. Shared by the scene's set-up and its
// touch handling.
#pragma once

#include "engine/base/Geometry.h"

struct FoodAnimal {
    const char* skeleton;
    const char* atlas;
    float scale;                 // times the average fit (POSX + POSY) / 2
    const char* idle;            // looping on track 1
    engine::Vec2 start, walkTo;  // design units
    const char* greeting;        // queued once on track 1 after the idle, or null
    const char* eating;
    const char* refusal;
    engine::Vec2 mouth;  // the drop zone for the bread
    engine::Vec2 eatingPoint;
    float walkAwayDelay;
    int panelFoods[6];  // the food at each panel place, bottom to top
    const char* expressions[5];
};

// The animal numbered `number` (1 fox, 2 zebra, 3 bear), or null.
const FoodAnimal* FindFoodAnimal(int number);
