// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
// Keeps a tree of nodes: parents own their children, order them for drawing, pass entering and
// leaving the scene down to them, and combine transforms and opacity on the way to the draw list.
// Actions, scheduled callbacks and listeners live in the director's managers with the node as
// their target; running_ decides whether new actions and callbacks start paused, and onEnter and
// onExit resume and pause them. This counter is shared by the whole program and gives each
// attached or re-ordered node a later number, which settles the order among equal z values.
uint64_t nextOrderOfArrival = 1;

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
}  // namespace

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node, so its link to the parent must
        // be cleared.
        child->parent_ = nullptr;
        child->release();
    }
    // A node may be destroyed without a cleanup (never added, or removed
    // with cleanup off); nothing may keep calling it.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

// -- Tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child != nullptr, "addChild: null child");
    ENGINE_ASSERT(child == nullptr || child->parent_ == nullptr, "addChild: the child already has a parent");
    // A node has one parent at most; to move it, remove it from the old one first.
    if (!child || child->parent_) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // The parent holds one reference for each child, given back in detachChild or the destructor.
    child->retain();
    child->parent_ = this;
    child->localZ_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    reorderDirty_ = true;
    // Under a running parent the child enters at once; otherwise it waits for the parent's own
    // onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // The exit calls and the cleanup run while the child is still linked, so they can still reach
    // its parent and scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and callbacks, paused by onExit, and they go on
    // when it enters a scene again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // This comes last, as it may destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    // A node that is not a direct child is ignored.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Only direct children are searched. If several share the tag, the first in the list wins, and
    // that order can change when sortedChildren sorts.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    // A node whose z changes goes in front of its new equals, as if re-added.
    orderOfArrival_ = nextOrderOfArrival++;
    // The list is only marked here, so many changes cost one sort at the next sortedChildren call.
    if (parent_) parent_->reorderDirty_ = true;
}

const std::vector<Node*>& Node::sortedChildren() const {
    if (reorderDirty_) {
        // std::sort does not keep equal elements in order, so arrival numbers decide ties.
        // Children with (z, arrival) of (0, 5), (-1, 7) and (0, 6) come out as 7, 5, 6.
        std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->orderOfArrival_ < b->orderOfArrival_;
        });
        reorderDirty_ = false;
    }
    return children_;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // Null when the topmost node is not a Scene, as for a branch not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// -- Space conversion

AffineTransform Node::nodeToParentTransform() const {
    // Scale and rotate about the anchor, which sits at `position` in the
    // parent (or at position + anchor when the anchor is ignored).
    Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Vec2 at = ignoreAnchor_ ? position_ + anchorPoints : position_;
    double radians = rotation_ * std::numbers::pi / 180.0;
    float cosR = static_cast<float>(std::cos(radians)), sinR = static_cast<float>(std::sin(radians));
    // Rotation is clockwise on screen with y up: x' = x cos + y sin, y' = -x sin + y cos.
    AffineTransform t;
    // Scale is applied before rotation. At 90 degrees and scale 1, the point (1, 0) goes to (0,
    // -1), a clockwise turn.
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // The shift is chosen so that the anchor lands exactly on `at`. A 100x50 node with anchor
    // (0.5, 0.5), scale 2 and position (200, 100) gets tx = 200 - 100 and ty = 100 - 50, so its
    // corner lies at (100, 50).
    t.tx = at.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = at.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Goes from the nearest parent to the root, applying each ancestor after what is already
    // combined; the order matters once rotation or scale is involved.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

// Needs a non-zero scale on this node and its ancestors, since a flattened transform has no
// inverse.
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverted().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// -- Actions

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "runAction: null action");
    if (!action) return nullptr;
    // An action given to a node outside a running scene starts paused, and onEnter sets it going
    // through resume.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().numberOfRunningActions(this); }

// -- Scheduling

void Node::schedule(Callback callback, float interval, uint32_t repeat, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key) {
    scheduler().scheduleOnce(std::move(callback), this, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to the node, so it relies on the destructor to unschedule
    // the target.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

// Reaches this node's own actions, callbacks and listeners, not its children's.
void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// -- Lifecycle

void Node::onEnter() {
    // Set before the children enter: one added during this loop is missing from the copy below,
    // but insertChild sees running_ and enters it itself.
    running_ = true;
    // Children may be added or removed by their own onEnter.
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        // Keeps the child alive if its own onEnter removes it; the parent check skips one that has
        // already been moved elsewhere.
        child->retain();
        if (child->parent_ == this) child->onEnter();
        child->release();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a node added by one of their onExit calls does not
    // enter.
    running_ = false;
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        child->retain();
        if (child->parent_ == this) child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // The whole branch loses its actions, callbacks and listeners, though the nodes stay linked.
    for (Node* child : children_) child->cleanup();
}

// -- Drawing

void Node::visit(DrawList& list, const AffineTransform& parentTransform, uint8_t parentOpacity, bool parentCascades) {
    // A hidden node hides its whole branch.
    if (!visible_) return;
    AffineTransform transform = parentTransform.after(nodeToParentTransform());
    // With cascading, 128 under a parent's 128 gives 128 * 128 / 255 = 64; without it, the node's
    // own value stands.
    uint8_t opacity = parentCascades ? static_cast<uint8_t>(opacity_ * parentOpacity / 255) : opacity_;
    DrawContext context{list, transform, opacity, color_};
    // This refers to children_ itself, not a copy, so the list must not change during the walk.
    const std::vector<Node*>& sorted = sortedChildren();
    size_t i = 0;
    // Children with negative z are drawn before the node and so lie behind it; the loop after draw
    // carries on from the same index with the rest.
    for (; i < sorted.size() && sorted[i]->localZ_ < 0; ++i)
        sorted[i]->visit(list, transform, opacity, cascadeOpacity_);
    draw(context);
    for (; i < sorted.size(); ++i) sorted[i]->visit(list, transform, opacity, cascadeOpacity_);
}

}  // namespace engine
