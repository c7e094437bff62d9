// SPDX-License-Identifier: GPL-3.0-or-later
// A finger (or the mouse) on the screen, in design space (y up).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // For the event dispatcher: a touch begins at a point and moves.
    void begin(int id, Vec2 point) {
        id_ = id;
        start_ = previous_ = location_ = point;
    }
    void moveTo(Vec2 point) {
        previous_ = location_;
        location_ = point;
    }

private:
    friend class EventDispatcher;
    Touch() = default;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

// The event a handler receives alongside its touch or key; a handler can
// stop it from reaching listeners further down.
class InputEvent {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace engine
