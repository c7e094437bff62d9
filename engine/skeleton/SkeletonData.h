// SPDX-License-Identifier: GPL-3.0-or-later
// A loaded skeleton file: the setup pose, the skins and the animations.
// Shared read-only by every skeleton node made from the same files.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

// How a bone takes its parent's transform.
enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of a bone that comes earlier; -1 for the root
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::optional<Color4F> dark;            // two-colour tint (parsed; drawn as plain tint)
    std::optional<std::string> attachment;  // shown in the setup pose
    SlotBlend blend = SlotBlend::Normal;
};

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void add(int slot, std::unique_ptr<Attachment> attachment);
    const Attachment* find(int slot, const std::string& name) const;

private:
    std::string name_;
    std::map<int, std::map<std::string, std::unique_ptr<Attachment>>> attachments_;  // by slot, then name
};

struct SkeletonData {
    std::string name;  // the JSON file, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<Animation> animations;
    std::shared_ptr<const Atlas> atlas;  // keeps the regions the attachments point at

    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    // Names are case-sensitive: "idle" does not find "Idle".
    const Animation* findAnimation(const std::string& name) const;
};

}  // namespace engine
