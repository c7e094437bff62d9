// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Draw order of every node of the running scene: later means on top.
void numberNodes(const Node* node, int& counter, std::unordered_map<const Node*, int>& order) {
    // Children with a negative z are numbered before their parent, the rest after it. With
    // children at z -1 and 0, the first gets 0, the parent 1 and the second 2. The loops rely on
    // sortedChildren() being in ascending z, since the first one stops at the first child that is
    // not negative.
    const auto& children = node->sortedChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberNodes(children[i], counter, order);
    order[node] = counter++;
    for (; i < children.size(); ++i) numberNodes(children[i], counter, order);
}

bool isInRunningScene(const Node* node) {
    Scene* running = Director::getInstance()->getRunningScene();
    return running && node->isRunning() && node->getScene() == running;
}

void forTargets(Node* node, bool recursive, const std::function<void(Node*)>& fn) {
    fn(node);
    if (recursive)
        for (Node* child : node->getChildren()) forTargets(child, true, fn);
}
}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT(listener && node, "addEventListenerWithSceneGraphPriority: null listener or node");
    ENGINE_ASSERT(!listener || !listener->node_, "the listener is already registered");
    // Repeats the asserted conditions because an assert hook may return instead of aborting.
    if (!listener || !node || listener->node_) return;
    listener->retain();
    listener->node_ = node;
    listener->removed_ = false;
    // A listener added to a node that is not running yet stays silent until
    // resumeEventListenersForTarget reaches that node.
    listener->paused_ = !node->isRunning();
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    ENGINE_ASSERT(listener && priority != 0, "fixed priority 0 is reserved for scene-graph listeners");
    // Zero is refused because listenersInOrder takes a listener with priority 0 for a scene-graph
    // one and would look for its node.
    if (!listener || priority == 0) return;
    listener->retain();
    listener->fixedPriority_ = priority;
    listener->removed_ = false;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || listener->removed_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // The mark takes effect at once, since the dispatch loops test it before calling a handler;
    // the list entry and its reference go in purgeRemoved, which waits for a running dispatch to
    // end.
    listener->removed_ = true;
    listener->node_ = nullptr;
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forTargets(node, recursive, [this](Node* target) {
        // Listeners are only marked here; erasing them inside the loop would invalidate its
        // iterator.
        for (EventListener* listener : listeners_)
            if (listener->node_ == target) {
                listener->removed_ = true;
                listener->node_ = nullptr;
            }
    });
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : listeners_) {
        listener->removed_ = true;
        listener->node_ = nullptr;
    }
    purgeRemoved();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forTargets(node, recursive, [this](Node* target) {
        for (EventListener* listener : listeners_)
            if (listener->node_ == target) listener->paused_ = true;
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forTargets(node, recursive, [this](Node* target) {
        for (EventListener* listener : listeners_)
            if (listener->node_ == target) listener->paused_ = false;
    });
}

// Paused and disabled listeners count too; only those marked as removed do not.
bool EventDispatcher::hasListenersFor(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [node](const EventListener* l) { return !l->removed_ && l->node_ == node; });
}

void EventDispatcher::setEnabled(bool enabled) { enabled_ = enabled; }

// Erases marked listeners and gives up the reference taken when they were added. dispatching_ is a
// counter because a handler may cause another dispatch; only the outermost one, back at zero,
// purges, so the listener pointers held by outer loops stay valid.
void EventDispatcher::purgeRemoved() {
    if (dispatching_ > 0) return;
    std::vector<EventListener*> removed;
    std::erase_if(listeners_, [&removed](EventListener* l) {
        if (!l->removed_) return false;
        removed.push_back(l);
        return true;
    });
    // Released only after the list is settled, since the last release runs a destructor.
    for (EventListener* listener : removed) listener->release();
}

// Listeners of one kind that can hear now, in the order they hear: negative
// fixed priorities, then scene-graph listeners from the top node down, then
// positive fixed priorities.
template <class L>
std::vector<L*> EventDispatcher::listenersInOrder() const {
    // The result is a snapshot: a handler may add listeners while it is walked, and they first
    // hear the next event.
    std::vector<L*> fixedBefore, graph, fixedAfter;
    std::unordered_map<const Node*, int> order;
    if (Scene* running = Director::getInstance()->getRunningScene()) {
        int counter = 0;
        numberNodes(running, counter, order);
    }
    for (EventListener* listener : listeners_) {
        auto* typed = dynamic_cast<L*>(listener);
        if (!typed || listener->removed_ || !listener->enabled_) continue;
        if (listener->fixedPriority_ < 0)
            fixedBefore.push_back(typed);
        else if (listener->fixedPriority_ > 0)
            fixedAfter.push_back(typed);
        else if (!listener->paused_ && listener->node_ && isInRunningScene(listener->node_))
            graph.push_back(typed);
    }
    auto byPriority = [](const L* a, const L* b) { return a->fixedPriority_ < b->fixedPriority_; };
    // Lower numbers hear first, -10 before -5; the stable sort keeps equal priorities in the order
    // they were added.
    std::stable_sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::stable_sort(fixedAfter.begin(), fixedAfter.end(), byPriority);
    // Same node: the listener added last hears first, like a later sibling.
    std::reverse(graph.begin(), graph.end());
    // Sorts by draw number, highest first. With A on node 3, C on node 5 and B on node 3 added in
    // that order, the reversal gives B, C, A and the stable sort C, B, A.
    std::stable_sort(graph.begin(), graph.end(),
                     [&order](const L* a, const L* b) { return order[a->node_] > order[b->node_]; });
    fixedBefore.insert(fixedBefore.end(), graph.begin(), graph.end());
    fixedBefore.insert(fixedBefore.end(), fixedAfter.begin(), fixedAfter.end());
    return fixedBefore;
}

void EventDispatcher::touchBegan(int id, Vec2 point) {
    Director::getInstance()->setDrawingHalved(false);
    // The id is still down from an earlier touch, so that one is cancelled first; its claimants
    // get their closing call and its map entry is free again.
    if (touches_.count(id)) endTouch(id, point, true);
    auto* touch = new Touch();
    touch->begin(id, point);
    // The map owns the creation reference until endTouch. With input disabled the touch is still
    // recorded, but nobody is offered it, so nobody claims it.
    touches_[id] = touch;
    if (!enabled_) return;
    ++dispatching_;
    // A handler may end this very touch, which releases the map's reference; this one keeps the
    // object alive through the loop.
    touch->retain();
    InputEvent event;
    for (auto* listener : listenersInOrder<EventListenerTouchOneByOne>()) {
        // Tested again although the snapshot was filtered, because an earlier handler may have
        // removed, paused or disabled this listener.
        if (listener->removed_ || listener->paused_ || !listener->enabled_ || !listener->onTouchBegan) continue;
        if (listener->onTouchBegan(touch, &event)) {
            // Returning true claims the touch: only claimants hear its moves and its end. A
            // claimant that does not swallow lets listeners further down claim it as well.
            listener->claimed_.push_back(id);
            if (listener->swallow_) break;
        }
        if (event.isStopped()) break;
    }
    touch->release();
    --dispatching_;
    purgeRemoved();
}

void EventDispatcher::touchMoved(int id, Vec2 point) {
    Director::getInstance()->setDrawingHalved(false);
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch* touch = it->second;
    // The position is kept current even while input is disabled.
    touch->moveTo(point);
    if (!enabled_) return;
    ++dispatching_;
    touch->retain();
    InputEvent event;
    for (auto* listener : listenersInOrder<EventListenerTouchOneByOne>()) {
        auto& claimed = listener->claimed_;
        if (listener->removed_ || listener->paused_ || std::find(claimed.begin(), claimed.end(), id) == claimed.end())
            continue;
        if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
        if (listener->swallow_ || event.isStopped()) break;
    }
    touch->release();
    --dispatching_;
    purgeRemoved();
}

void EventDispatcher::touchEnded(int id, Vec2 point) { endTouch(id, point, false); }
void EventDispatcher::touchCancelled(int id, Vec2 point) { endTouch(id, point, true); }

void EventDispatcher::endTouch(int id, Vec2 point, bool cancelled) {
    Director::getInstance()->setDrawingHalved(false);
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch* touch = it->second;
    // Taken out of the map before any handler runs, so a nested end of the same id finds nothing
    // and cannot release the touch twice. The map's reference is now held here and released at the
    // bottom.
    touches_.erase(it);
    touch->moveTo(point);
    ++dispatching_;
    InputEvent event;
    // Cleared instead of leaving the loop, so that listeners after a swallowing one still drop
    // their claim without being called.
    bool deliver = enabled_;
    for (auto* listener : listenersInOrder<EventListenerTouchOneByOne>()) {
        auto& claimed = listener->claimed_;
        auto found = std::find(claimed.begin(), claimed.end(), id);
        if (found == claimed.end()) continue;
        claimed.erase(found);
        if (!deliver || listener->removed_ || listener->paused_) continue;
        auto& handler = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (handler) handler(touch, &event);
        if (listener->swallow_ || event.isStopped()) deliver = false;
    }
    // Listeners that can't hear now still forget the touch.
    for (EventListener* listener : listeners_)
        if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener))
            std::erase(touchListener->claimed_, id);
    touch->release();
    --dispatching_;
    purgeRemoved();
}

void EventDispatcher::keyPressed(KeyCode key) { dispatchKey(key, true); }

void EventDispatcher::keyReleased(KeyCode key) { dispatchKey(key, false); }

// Keys have no claims: press and release are each offered to whoever can hear at that moment,
// until a handler stops the event. A key let go while input is disabled is therefore never
// reported as released.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    Director::getInstance()->setDrawingHalved(false);
    if (!enabled_) return;
    ++dispatching_;
    InputEvent event;
    for (auto* listener : listenersInOrder<EventListenerKeyboard>()) {
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!listener->removed_ && !listener->paused_ && listener->enabled_ && handler) handler(key, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    purgeRemoved();
}

}  // namespace engine
