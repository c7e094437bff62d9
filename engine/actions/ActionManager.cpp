// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace engine {

// Keeps a list of running actions for each node and steps them once per update. The map holds each
// node's slots and paused flag, while a separate list keeps the nodes in the order they were
// added, which is the order update walks. Each filled slot owns one reference to its action.
// Removal empties the slot, stops the action and releases it; compact later closes the gaps, but
// does nothing during an update, so the indices of the walk stay valid.
ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action && target, "addAction: null action or target");
    if (!action || !target) return;
    // The paused argument counts only for a node not yet listed. Adding with paused true to a node
    // that is already running leaves it running.
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        order_.push_back(target);
    }
    ENGINE_ASSERT(std::find(it->second.actions.begin(), it->second.actions.end(), action) == it->second.actions.end(),
                  "addAction: the action already runs");
    // The list takes its reference and holds the action before starting it, so code run by the
    // start already finds it here.
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [target, entry] : targets_)
        for (Action*& slot : entry.actions)
            if (slot == action) {
                slot = nullptr;
                action->stop();
                action->release();
                // Compacting may erase the entry both loops are standing on, so the method must
                // return straight after it.
                compact();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeTagged(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { removeTagged(tag, target, true); }

// With all false only the earliest added match goes: from tags 7, 3, 7, removing 7 leaves 3, 7.
// Compacting waits until after the loop, because erasing slots inside it would upset the
// iteration.
void ActionManager::removeTagged(int tag, Node* target, bool all) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Action*& slot : it->second.actions)
        if (slot && slot->getTag() == tag) {
            Action* action = slot;
            slot = nullptr;
            action->stop();
            action->release();
            if (!all) break;
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Take the actions out first: stopping one may run code that touches
    // this target's list again.
    std::vector<Action*> actions;
    for (Action*& slot : it->second.actions) {
        if (slot) actions.push_back(slot);
        slot = nullptr;
    }
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
    compact();
}

void ActionManager::removeAllActions() {
    // Walks a copy, since removing a node's actions can erase that node from the original list.
    std::vector<const Node*> order = order_;
    for (const Node* target : order) removeAllActionsFromTarget(const_cast<Node*>(target));
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Action* action : it->second.actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return 0;
    // Slots emptied during an update stay until it ends, so the vector's size would count too
    // many.
    return static_cast<size_t>(std::count_if(it->second.actions.begin(), it->second.actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::numberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [target, entry] : targets_) count += numberOfRunningActions(target);
    return count;
}

// Has no effect on a node without an entry, and the request is not remembered: a later addAction
// goes by its own paused argument.
void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

bool ActionManager::hasActionsToStep() const {
    return std::any_of(targets_.begin(), targets_.end(), [](const auto& target) {
        const Entry& entry = target.second;
        return !entry.paused && std::any_of(entry.actions.begin(), entry.actions.end(),
                                            [](const Action* action) { return action != nullptr; });
    });
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Targets and actions added during the walk wait for the next frame; a
    // slot emptied during the walk is skipped.
    const size_t targetCount = order_.size();
    for (size_t t = 0; t < targetCount; ++t) {
        auto it = targets_.find(order_[t]);
        if (it == targets_.end() || it->second.paused) continue;
        const size_t actionCount = it->second.actions.size();
        for (size_t a = 0; a < actionCount; ++a) {
            // Looked up again for each action, because the previous step may have paused this
            // node; its remaining actions then wait.
            auto found = targets_.find(order_[t]);
            if (found == targets_.end() || found->second.paused) break;
            Action* action = found->second.actions[a];
            if (!action) continue;
            // Holds the action through its own step. If the step removes it, the list's reference
            // is dropped, and the isDone check and the final release still need a live object.
            action->retain();
            action->step(dt);
            // The step may have removed the action (or the whole target).
            found = targets_.find(order_[t]);
            if (found != targets_.end() && a < found->second.actions.size() && found->second.actions[a] == action &&
                action->isDone()) {
                found->second.actions[a] = nullptr;
                action->stop();
                action->release();
            }
            action->release();
        }
    }
    // Must be cleared before compact, which otherwise returns at once and leaves the emptied slots
    // in place.
    updating_ = false;
    compact();
}

// Slots A, null, B become A, B, keeping their order. A node left with no actions leaves both the
// map and the order list, which must name the same nodes, and its paused flag goes with it.
void ActionManager::compact() {
    if (updating_) return;
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& actions = it->second.actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            // Erased from the order list first, as the key is read from the map entry that the
            // next line destroys.
            order_.erase(std::find(order_.begin(), order_.end(), it->first));
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
