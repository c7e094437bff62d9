// SPDX-License-Identifier: GPL-3.0-or-later
// Actions that do their work at once: inside a sequence they happen at an
// exact point of its time line and pass in the same step.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position) { return engine::create<Place>(position); }
    bool init(Vec2 position);
    void update(float) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static Show* create() { return engine::create<Show>(); }
    bool init() { return true; }
    void update(float) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return engine::create<Hide>(); }
    bool init() { return true; }
    void update(float) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create() { return engine::create<ToggleVisibility>(); }
    bool init() { return true; }
    void update(float) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

// Takes the node out of its parent (and, with cleanup, stops everything it
// runs, this action included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true) { return engine::create<RemoveSelf>(cleanup); }
    bool init(bool cleanup);
    void update(float) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    bool cleanup_ = true;
};

// Runs a closure.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function) { return engine::create<CallFunc>(std::move(function)); }
    bool init(std::function<void()> function);
    void update(float) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> function_;
};

// Runs a closure with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function) {
        return engine::create<CallFuncN>(std::move(function));
    }
    bool init(std::function<void(Node*)> function);
    void update(float) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
