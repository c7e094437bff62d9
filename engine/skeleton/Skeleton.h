// SPDX-License-Identifier: GPL-3.0-or-later
// One posed instance of a skeleton: bones with their local and world
// transforms, slots with colour and attachment, the draw order and the skin.
//
// Skeleton space is the node's space: y up, rotations counter-clockwise in
// degrees, as skeleton files write them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(data), parent_(parent) { setToSetupPose(); }
    const BoneData& data() const { return data_; }
    Bone* parent() const { return parent_; }

    void setToSetupPose();
    // Needs the parent's world transform to be current.
    void updateWorldTransform();

    Vec2 localToWorld(Vec2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    float worldRotationX() const;  // degrees

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: world = (a*x + b*y + worldX, c*x + d*y + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

private:
    const BoneData& data_;
    Bone* parent_;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(data), bone_(bone) {}
    const SlotData& data() const { return data_; }
    Bone& bone() const { return bone_; }

    Color4F getColor() const { return color_; }
    // Also becomes the colour the slot returns to before animations pose it
    // each frame, so a colour set by the game stays until an animation keys
    // that slot's colour or the slots go back to the setup pose.
    void setColor(Color4F color) { color_ = baseColor_ = color; }
    std::optional<Color4F> getDarkColor() const { return dark_; }
    const Attachment* getAttachment() const { return attachment_; }

private:
    friend class Skeleton;
    friend class SlotColorTimeline;
    const SlotData& data_;
    Bone& bone_;
    Color4F color_, baseColor_;
    std::optional<Color4F> dark_;
    std::optional<std::string> attachmentName_;
    const Attachment* attachment_ = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
    // Slots back to front.
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }
    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;

    // Switches to a named skin (false, and no change, if there is none).
    // Slots keep their attachment names; each now shows that name's
    // attachment from the new skin, or from the default skin.
    bool setSkin(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, attachments and draw order; also forgets colours the game set.
    void setSlotsToSetupPose();
    // The pose animations start from each frame: bones, attachments and
    // draw order as set up, slot colours as last set by the game.
    void resetForAnimation();
    void updateWorldTransform();

    // -- Posing, used by the timelines.
    void setAttachment(int slot, const std::optional<std::string>& name);
    void setDrawOrder(const std::vector<int>& order);

    // The box around the world vertices of every attachment shown by a
    // visible slot (alpha above 0), mapped through `transform`; nullopt when
    // nothing is visible.
    std::optional<Rect> bounds(const AffineTransform& transform) const;

private:
    const Attachment* findAttachment(int slot, const std::string& name) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
