// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every node's actions on the director's clock.
//
// Actions may start, stop or remove actions (their own node's or others')
// from inside update: changes made during the walk take effect safely, and a
// removed node's actions never run again.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    size_t numberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Whether the next update would step any action (one on a target that
    // is not paused).
    bool hasActionsToStep() const;

    void update(double dt);

private:
    struct Entry {
        std::vector<Action*> actions;  // retained; null marks a removed slot
        bool paused = false;
    };
    void removeTagged(int tag, Node* target, bool all);
    void compact();

    std::unordered_map<const Node*, Entry> targets_;
    // Targets in the order they first got an action, so updates run in a
    // repeatable order.
    std::vector<const Node*> order_;
    bool updating_ = false;
};

}  // namespace engine
