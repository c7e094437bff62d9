// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {
// Looks up the parts of a loaded skeleton by exact name. Bones, slots and animations are stored by
// value and share one linear search; skins and events sit behind unique_ptr and have their own
// loops. A skin keeps its attachments in nested maps, by slot and then by name. A lookup that
// matches nothing returns null, and whatever is found stays owned by its container.
template <class T>
const T* findByName(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}
}  // namespace

void Skin::add(int slot, std::unique_ptr<Attachment> attachment) {
    std::string key = attachment->name;
    attachments_[slot][std::move(key)] = std::move(attachment);
}

const Attachment* Skin::find(int slot, const std::string& name) const {
    // An unused slot and an unknown name both give null. Using find keeps the lookup from
    // inserting an empty entry.
    auto bySlot = attachments_.find(slot);
    if (bySlot == attachments_.end()) return nullptr;
    auto it = bySlot->second.find(name);
    return it == bySlot->second.end() ? nullptr : it->second.get();
}

// The pointer goes into the bones vector, so adding a bone can leave it dangling; keep the index
// instead.
const BoneData* SkeletonData::findBone(const std::string& name) const { return findByName(bones, name); }
const SlotData* SkeletonData::findSlot(const std::string& name) const { return findByName(slots, name); }
const Animation* SkeletonData::findAnimation(const std::string& name) const { return findByName(animations, name); }

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins)
        if (skin->name() == name) return skin.get();
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const auto& event : events)
        if (event->name == name) return event.get();
    return nullptr;
}

}  // namespace engine
