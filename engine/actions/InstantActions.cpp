// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

// Actions that do their whole work in a single update and ignore the fraction they are given.
// Those that change the node do nothing without a target. Each clone is built from the stored
// settings alone, so it carries no state from a run.
bool Place::init(Vec2 position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }
// The node's earlier position is not recorded, so the reverse places it at the same spot again.
Place* Place::reverse() const { return clone(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Toggling undoes itself, so the reverse is simply another toggle.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float) {
    // An empty function is skipped, since calling one would throw std::bad_function_call.
    if (function_) function_();
}

// The closure is copied with its captures: values become separate, while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(function_); }
CallFunc* CallFunc::reverse() const { return clone(); }

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

void CallFuncN::update(float) {
    // target_ is handed over unchecked, so the closure sees whatever it holds, null included.
    if (function_) function_(target_);
}

CallFuncN* CallFuncN::clone() const { return create(function_); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace engine
