// SPDX-License-Identifier: GPL-3.0-or-later
// The scene graph node.
//
// Position is the anchor point's place in the parent's space; rotation is in
// degrees and turns clockwise on screen; negative scales mirror. Children are
// drawn in local z order (ties keep insertion order): negative z before the
// parent, the rest after. A node in a running scene runs its actions,
// scheduled callbacks and listeners; leaving the scene pauses them, and
// removing a node with cleanup stops them for good.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class DrawList;
class Scene;

// Repeat count meaning "until unscheduled".
constexpr uint32_t RepeatForeverCount = UINT32_MAX;

// What the state dump and tests show of a node beyond its geometry.
struct NodeDescription {
    // The class name reported for the node; empty: its C++ type's name. A
    // type that was renamed keeps reporting the name outside checks know.
    std::string className;
    std::string file;                     // image, skeleton or particle file
    std::string text;                     // labels
    std::vector<std::string> animations;  // skeletons: current animation per track ("" for an empty track)
};

// Everything a node needs to draw itself in one visit.
struct DrawContext {
    DrawList& list;
    AffineTransform transform;  // node space to design space
    uint8_t opacity;            // displayed opacity (after cascading)
    Color3B color;              // displayed colour
};

class Node : public Ref {
public:
    static Node* create() { return engine::create<Node>(); }
    virtual bool init() { return true; }
    ~Node() override;

    // -- Name for dumps and tests; subclasses return their engine type.
    virtual const char* typeName() const { return "Node"; }
    virtual void describe(NodeDescription&) const {}

    // -- Geometry
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale) {
        setScaleX(scale);
        setScaleY(scale);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // When set, the anchor is also the origin of the node's own space (the
    // way scenes and layers behave: they scale about their centre while
    // their position stays at the origin).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // -- Appearance
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // When on, the children's displayed opacity is multiplied by this one's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // -- Identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // -- Tree
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order.
    const std::vector<Node*>& getChildren() const { return sortedChildren(); }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Children in draw order (z, then insertion order).
    const std::vector<Node*>& sortedChildren() const;
    // The scene this node is part of, or null.
    Scene* getScene() const;
    bool isRunning() const { return running_; }

    // -- Space conversion
    // Node space to parent space.
    AffineTransform nodeToParentTransform() const;
    // Node space to design (window) space, through every ancestor.
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    virtual Rect getBoundingBox() const;

    // -- Actions (driven by the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // -- Scheduled callbacks (driven by the director's scheduler)
    using Callback = std::function<void(float)>;
    void schedule(Callback callback, float interval, uint32_t repeat, float delay, const std::string& key);
    void schedule(Callback callback, float interval, const std::string& key) {
        schedule(std::move(callback), interval, RepeatForeverCount, 0, key);
    }
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}

    // Stops and resumes actions, callbacks and listeners of this node only.
    void pause();
    void resume();

    // -- Lifecycle, called as the node joins or leaves a running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, callbacks and listeners of this node and its subtree.
    virtual void cleanup();

    // -- Drawing
    // Draws this node and its children; called by the director.
    void visit(DrawList& list, const AffineTransform& parentTransform, uint8_t parentOpacity, bool parentCascades);
    // Draws this node's own content with the context's transform.
    virtual void draw(const DrawContext&) {}

    Node() = default;

protected:
    // Insertion counter for stable z ties.
    uint64_t orderOfArrival_ = 0;

private:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int localZ_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool reorderDirty_ = false;
    bool running_ = false;
};

}  // namespace engine
