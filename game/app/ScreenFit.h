// SPDX-License-Identifier: GPL-3.0-or-later
// Screen fit: the design space is 1024 x 768, stretched to the window. The
// factors POSX and POSY are computed from the window size at each use, so a
// different design resolution would rescale every position consistently.
#pragma once

#include "engine/base/Geometry.h"

class ScreenFit {
public:
    struct Class {
        bool isIphone5 = false;
        bool isIphone6 = false;
        int I5_Width = 0;
        engine::Size My_ScreenSize;
    };
    // The screen class of a physical frame size (exact comparisons).
    static Class classify(float frameWidth, float frameHeight);
};

float POSX();
float POSY();
// The average fit factor s = (POSX + POSY) / 2, for uniform scales.
float AverageFit();
// The design position (x, y) in window units.
engine::Vec2 DesignPosition(float x, float y);
// The window centre.
engine::Vec2 WindowCentre();

namespace engine {
class Node;
}
// The main screen's one-time vertical squeeze: at the first frame with a
// running scene, that scene gets vertical scale ViewSqueeze ("Scale_Ratio").
constexpr float ViewSqueeze = 0.85f;
void ScheduleViewSqueeze(engine::Node* owner);
