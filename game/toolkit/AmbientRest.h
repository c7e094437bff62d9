// SPDX-License-Identifier: GPL-3.0-or-later
// Motion that only decorates a screen (tiles pulsing, a title swaying, notes
// drifting, sparkles in the sky) calms down once nobody has touched the
// screen for a while, and the first touch after brings it back. A screen
// left alone then draws nothing, or only what still tells the child
// something (a character breathing, a reminder), and that only every other
// step (Director::setDrawingHalved): it costs the device next to nothing to
// show.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class AmbientRest : public engine::Node {
public:
    static constexpr float IdleSeconds = 8.0f;

    // Added to `screen` above all its children, so that it hears every
    // touch first (and takes none): `rest` runs once the screen has been
    // left alone for IdleSeconds from now or from the last touch, `wake` at
    // the next touch, before the screen's own handling of it. Either may be
    // empty: drawing is halved at rest all the same.
    static AmbientRest* attach(engine::Node* screen, std::function<void()> rest, std::function<void()> wake);
    using Node::init;
    bool init(std::function<void()> rest, std::function<void()> wake);

    bool isResting() const { return resting_; }

private:
    void arm();

    std::function<void()> rest_, wake_;
    bool resting_ = false;
};
