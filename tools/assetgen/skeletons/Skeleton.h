// SPDX-License-Identifier: GPL-3.0-or-later
// A skeleton as the generator builds it: bones, slots, region attachments,
// skins and animations, written out as skeleton JSON in the 4.1 layout
// (skins as an array, Bezier curves as four absolute numbers per channel).
// Animations key bones and switch attachments; they never key slot colours,
// which stay the game's to set (the object holder hides pictures by alpha).
//
// Coordinates follow the file format: y up, rotation in degrees
// counter-clockwise. Every region attachment names its picture in the atlas;
// the pictures themselves travel with the skeleton to the atlas packer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/common/Image.h"

namespace skeletons {

struct Bone {
    std::string name, parent;  // parent empty only for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct Slot {
    std::string name, bone;
    std::string attachment;  // shown in the setup pose; empty shows nothing
};

// A picture on a slot. width and height are the picture's pixel size; scaleX
// and scaleY turn pixels into skeleton units, so textures can be drawn at the
// resolution they are shown at whatever the skeleton's own size.
struct Region {
    std::string slot, name;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    assetgen::Image picture;
};

// How a key eases into the next one.
enum class Ease { Linear, InOut, In, Out };

struct Key {
    float time = 0;
    std::vector<float> values;  // one per channel (rotate 1, translate and scale 2)
    Ease ease = Ease::InOut;
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // nothing hides the slot
};

struct Animation {
    std::string name;
    // bone name -> timeline type ("rotate", "translate", "scale") -> keys
    std::map<std::string, std::map<std::string, std::vector<Key>>> bones;
    std::map<std::string, std::vector<AttachmentKey>> attachments;  // by slot

    float duration() const;
};

class Skeleton {
public:
    // Adds a bone under `parent` (empty for the root); parents come first.
    Bone& addBone(const std::string& name, const std::string& parent, float x = 0, float y = 0);
    // Slots draw in the order they are added.
    Slot& addSlot(const std::string& name, const std::string& bone);
    // A picture on an existing slot; the first one added becomes the slot's
    // setup attachment unless the slot already shows one.
    Region& addRegion(const std::string& slot, const std::string& name, assetgen::Image picture, float x, float y,
                      float unitsPerPixel = 1);
    Animation& addAnimation(const std::string& name);
    // Names of extra skins that carry the same attachments as "default".
    void addSkinAlias(const std::string& name) { skinAliases_.push_back(name); }

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<Region>& regions() const { return regions_; }
    std::vector<Region>& regions() { return regions_; }
    const std::vector<Animation>& animations() const { return animations_; }
    Bone* bone(const std::string& name);
    Slot* slot(const std::string& name);
    Animation* animation(const std::string& name);

    // The skeleton JSON text; `hash` distinguishes versions of the file.
    std::string json(const std::string& hash) const;

private:
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Region> regions_;
    std::vector<Animation> animations_;
    std::vector<std::string> skinAliases_;
};

}  // namespace skeletons
