// SPDX-License-Identifier: GPL-3.0-or-later
// Input delivery to listeners.
//
// Touch listeners are one-by-one: began returns whether the listener claims
// the touch; moved, ended and cancelled go only to listeners that claimed it.
// A swallowing listener that claims a touch hides it from the listeners
// below. Listeners attached to a node hear in scene-graph order: the node
// drawn on top first. A listener hears only while its node is in the running
// scene and not paused, its own enable flag is on, and the dispatcher as a
// whole is enabled; one paused from a handler (a scene frozen by the very
// touch) hears no more of that event. Adding or removing listeners from a
// handler is safe: additions hear from the next event on.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

enum class KeyCode { Unknown, Back, Enter, Space, Menu };

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool paused_ = false;
    bool removed_ = false;
    Node* node_ = nullptr;  // not retained: the node removes its listeners
    int fixedPriority_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() { return engine::create<EventListenerTouchOneByOne>(); }
    bool init() { return true; }

    std::function<bool(Touch*, InputEvent*)> onTouchBegan;
    std::function<void(Touch*, InputEvent*)> onTouchMoved;
    std::function<void(Touch*, InputEvent*)> onTouchEnded;
    std::function<void(Touch*, InputEvent*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;  // ids of touches this listener claimed
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create() { return engine::create<EventListenerKeyboard>(); }
    bool init() { return true; }

    std::function<void(KeyCode, InputEvent*)> onKeyPressed;
    std::function<void(KeyCode, InputEvent*)> onKeyReleased;
};

class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Fixed-priority listeners hear before scene-graph ones when the priority
    // is negative and after them when positive (lower first).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasListenersFor(const Node* node) const;

    // The application-wide switch; off drops every touch and key.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Feeding input (design-space points). Touch ids are the platform's.
    // Each one also ends the director's halved drawing: someone is there.
    void touchBegan(int id, Vec2 point);
    void touchMoved(int id, Vec2 point);
    void touchEnded(int id, Vec2 point);
    void touchCancelled(int id, Vec2 point);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    size_t activeTouchCount() const { return touches_.size(); }
    // Whether the touch `id` is down now (its end may have gone unheard
    // while input was off).
    bool isTouchDown(int id) const { return touches_.count(id) != 0; }

private:
    template <class L>
    std::vector<L*> listenersInOrder() const;
    void endTouch(int id, Vec2 point, bool cancelled);
    void dispatchKey(KeyCode key, bool pressed);
    void purgeRemoved();

    std::vector<EventListener*> listeners_;  // retained
    std::map<int, Touch*> touches_;          // live touches, retained
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace engine
