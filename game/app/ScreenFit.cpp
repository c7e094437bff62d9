// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/ScreenFit.h"

#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"

namespace {
engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }
}  // namespace

// A portrait window is measured against 768 across and any other against 1024, so the design turns
// with the window. A 1280 x 720 window gives POSX 1.25 and POSY 0.9375. A square one fails the
// strict comparison in both functions and takes 1024 on each axis.
float POSX() {
    engine::Size s = windowSize();
    return s.width / (s.width < s.height ? 768.0f : 1024.0f);
}

float POSY() {
    engine::Size s = windowSize();
    return s.height / (s.width > s.height ? 768.0f : 1024.0f);
}

float AverageFit() { return (POSX() + POSY()) / 2; }

engine::Vec2 DesignPosition(float x, float y) { return {POSX() * x, POSY() * y}; }

engine::Vec2 WindowCentre() {
    engine::Size s = windowSize();
    return {s.width / 2, s.height / 2};
}

// Only the listed pixel sizes match; any other keeps the 1024 x 768 design (turned for portrait),
// an I5_Width of 0 and both flags false. The isIphone6 sizes set isIphone5 too: 1334 x 750 gives
// both flags, I5_Width 120 and 480 x 320.
ScreenFit::Class ScreenFit::classify(float x, float y) {
    Class result;
    bool portrait = x < y;
    result.My_ScreenSize = portrait ? engine::Size(768, 1024) : engine::Size(1024, 768);
    auto is = [x, y](float w, float h) { return x == w && y == h; };
    bool wide = portrait ? is(320, 568) || is(640, 1136) : is(568, 320) || is(1136, 640);
    bool six = portrait ? is(1242, 2208) || is(750, 1334) : is(2208, 1242) || is(1334, 750);
    if (wide || six) {
        result.isIphone5 = true;
        result.I5_Width = 120;
        result.My_ScreenSize = portrait ? engine::Size(320, 480) : engine::Size(480, 320);
    }
    result.isIphone6 = six;
    return result;
}

void ScheduleViewSqueeze(engine::Node* owner) {
    owner->schedule(
        [owner](float) {
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            if (!running) return;
            // Interval 0 runs this every frame. The key is dropped only once a scene is running,
            // so earlier frames try again and the squeeze happens once.
            owner->unschedule("ViewSqueeze");
            running->setScaleY(ViewSqueeze);
            engine::Settings::instance().setFloat("Scale_Ratio", ViewSqueeze);
            engine::Settings::instance().flush();
        },
        0, "ViewSqueeze");
}
