// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Holds the pose of one skeleton instance and derives world geometry from it. Setup data or
// animations write local bone values and slot state; updateWorldTransform then turns the local
// values into matrices, parents before children, and bounds reads those matrices through the
// attachments. Changing a local value therefore has no visible effect until the world transforms
// are updated. Slots remember an attachment name as well as the resolved pointer, so a change of
// skin can look the same name up again.
constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180;

float cosDeg(float degrees) { return std::cos(degrees * DegreesToRadians); }
float sinDeg(float degrees) { return std::sin(degrees * DegreesToRadians); }
float atan2Deg(float y, float x) { return std::atan2(y, x) / DegreesToRadians; }

}  // namespace

// -- Bone

void Bone::setToSetupPose() {
    x = data_.x;
    y = data_.y;
    rotation = data_.rotation;
    scaleX = data_.scaleX;
    scaleY = data_.scaleY;
    shearX = data_.shearX;
    shearY = data_.shearY;
}

void Bone::updateWorldTransform() {
    // The Y axis stands 90 degrees ahead of the X axis. (a, c) is where the bone's X axis points
    // and (b, d) its Y axis: rotation 90 with unit scale and no shear gives a 0, c 1, b -1, d 0.
    const float rotationY = rotation + 90 + shearY;
    if (!parent_) {
        a = cosDeg(rotation + shearX) * scaleX;
        b = cosDeg(rotationY) * scaleY;
        c = sinDeg(rotation + shearX) * scaleX;
        d = sinDeg(rotationY) * scaleY;
        worldX = x;
        worldY = y;
        return;
    }
    float pa = parent_->a, pb = parent_->b, pc = parent_->c, pd = parent_->d;
    // The position uses the parent's whole matrix in every inherit mode; the switch below decides
    // only a, b, c and d. This has to come first because one case overwrites the local copies pa
    // to pd.
    worldX = pa * x + pb * y + parent_->worldX;
    worldY = pc * x + pd * y + parent_->worldY;

    switch (data_.inherit) {
        case Inherit::Normal: {
            float la = cosDeg(rotation + shearX) * scaleX, lb = cosDeg(rotationY) * scaleY;
            float lc = sinDeg(rotation + shearX) * scaleX, ld = sinDeg(rotationY) * scaleY;
            a = pa * la + pb * lc;
            b = pa * lb + pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        }
        case Inherit::OnlyTranslation:
            a = cosDeg(rotation + shearX) * scaleX;
            b = cosDeg(rotationY) * scaleY;
            c = sinDeg(rotation + shearX) * scaleX;
            d = sinDeg(rotationY) * scaleY;
            return;
        case Inherit::NoRotationOrReflection: {
            // Keep the parent's scale and shear but take its rotation out.
            float s = pa * pa + pc * pc, parentRotation;
            if (s > 0.0001f) {
                // Rebuilds the parent's Y axis at right angles to its X axis, and abs drops any
                // mirroring. For a parent turned 90 degrees with scales 2 and 3, the determinant
                // is 6 and s is 6 / 4 = 1.5, so pb becomes 3 and pd 0. An unrotated child then
                // gets a 3 and d 2: scaled, but not turned.
                s = std::abs(pa * pd - pb * pc) / s;
                pb = pc * s;
                pd = pa * s;
                parentRotation = atan2Deg(pc, pa);
            } else {
                // The parent's X axis has almost no length, so its angle means nothing and
                // dividing by s would blow up. The angle comes from the Y axis instead; an upright
                // one gives 90 - 90 = 0.
                pa = pc = 0;
                parentRotation = 90 - atan2Deg(pd, pb);
            }
            float rx = rotation + shearX - parentRotation, ry = rotation + shearY - parentRotation + 90;
            float la = cosDeg(rx) * scaleX, lb = cosDeg(ry) * scaleY;
            float lc = sinDeg(rx) * scaleX, ld = sinDeg(ry) * scaleY;
            a = pa * la - pb * lc;
            b = pa * lb - pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        }
        case Inherit::NoScale:
        case Inherit::NoScaleOrReflection: {
            // The parent's rotation applied to a unit frame: its scale drops out.
            float cr = cosDeg(rotation), sr = sinDeg(rotation);
            float za = pa * cr + pb * sr, zc = pc * cr + pd * sr;
            float s = std::sqrt(za * za + zc * zc);
            // The guard keeps a collapsed parent from causing a division by zero. Past it, (za,
            // zc) has length 1, so the s computed again below is about 1 and serves as the length
            // of the Y axis.
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            s = std::sqrt(za * za + zc * zc);
            // A negative determinant means the parent is mirrored. NoScale keeps that by flipping
            // the Y axis, while NoScaleOrReflection leaves it out.
            if (data_.inherit == Inherit::NoScale && pa * pd - pb * pc < 0) s = -s;
            float r = std::numbers::pi_v<float> / 2 + std::atan2(zc, za);
            float zb = std::cos(r) * s, zd = std::sin(r) * s;
            float la = cosDeg(shearX) * scaleX, lb = cosDeg(90 + shearY) * scaleY;
            float lc = sinDeg(shearX) * scaleX, ld = sinDeg(90 + shearY) * scaleY;
            a = za * la + zb * lc;
            b = za * lb + zb * ld;
            c = zc * la + zd * lc;
            d = zc * lb + zd * ld;
            return;
        }
    }
}

float Bone::worldRotationX() const { return atan2Deg(c, a); }

// -- Skeleton

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // A parent must come before its children in the data, since its Bone is looked up in the part
    // of bones_ already built. The same order lets updateWorldTransform finish in a single pass.
    for (const BoneData& bone : data_->bones)
        bones_.push_back(std::make_unique<Bone>(bone, bone.parent < 0 ? nullptr : bones_[size_t(bone.parent)].get()));
    for (const SlotData& slot : data_->slots)
        slots_.push_back(std::make_unique<Slot>(slot, *bones_[size_t(slot.bone)]));
    // Must precede the setup pose, which resolves attachment names through skin_.
    skin_ = data_->defaultSkin;
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) const {
    for (const auto& bone : bones_)
        if (bone->data().name == name) return bone.get();
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) const {
    for (const auto& slot : slots_)
        if (slot->data().name == name) return slot.get();
    return nullptr;
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    skin_ = skin;
    // Passes each slot its own name again, so only the resolved pointer can change; a slot without
    // a name stays empty.
    for (const auto& slot : slots_) setAttachment(slot->data().index, slot->attachmentName_);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (const auto& bone : bones_) bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (const auto& slot : slots_) {
        slot->color_ = slot->baseColor_ = slot->data().color;
        slot->dark_ = slot->data().dark;
        setAttachment(slot->data().index, slot->data().attachment);
    }
    setDrawOrder({});
}

void Skeleton::resetForAnimation() {
    setBonesToSetupPose();
    for (const auto& slot : slots_) {
        // Unlike setSlotsToSetupPose, this reads baseColor_ and leaves it as it is, so a colour
        // given through Slot::setColor survives the reset.
        slot->color_ = slot->baseColor_;
        slot->dark_ = slot->data().dark;
        setAttachment(slot->data().index, slot->data().attachment);
    }
    setDrawOrder({});
}

void Skeleton::updateWorldTransform() {
    for (const auto& bone : bones_) bone->updateWorldTransform();
}

const Attachment* Skeleton::findAttachment(int slot, const std::string& name) const {
    if (skin_) {
        if (const Attachment* attachment = skin_->find(slot, name)) return attachment;
    }
    // The second test avoids searching the default skin twice when it is also the current one.
    if (data_->defaultSkin && data_->defaultSkin != skin_) return data_->defaultSkin->find(slot, name);
    return nullptr;
}

void Skeleton::setAttachment(int slotIndex, const std::optional<std::string>& name) {
    Slot& slot = *slots_[size_t(slotIndex)];
    // The name is kept even when no attachment is found, so that a later setSkin can still resolve
    // it.
    slot.attachmentName_ = name;
    slot.attachment_ = name ? findAttachment(slotIndex, *name) : nullptr;
}

void Skeleton::setDrawOrder(const std::vector<int>& order) {
    drawOrder_.clear();
    // An empty order stands for the slots' own order. Otherwise the list is taken as given: an
    // index left out means that slot is neither drawn nor counted in bounds.
    if (order.empty()) {
        for (const auto& slot : slots_) drawOrder_.push_back(slot.get());
    } else {
        for (int index : order) drawOrder_.push_back(slots_[size_t(index)].get());
    }
}

std::optional<Rect> Skeleton::bounds(const AffineTransform& transform) const {
    std::vector<Vec2> vertices;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Slot* slot : drawOrder_) {
        const Attachment* attachment = slot->getAttachment();
        // A slot faded to nothing shows nothing, and nothing of it is hit.
        if (!attachment || slot->getColor().a <= 0) continue;
        attachment->computeWorldVertices(*this, *slot, vertices);
        for (Vec2 v : vertices) {
            // Each vertex is mapped before boxing, which keeps the box tight under a rotating
            // transform; mapping a finished box would enlarge it.
            Vec2 p = transform.apply(v);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // The limits start inverted, so they are still crossed only if no vertex was taken in.
    if (minX > maxX) return std::nullopt;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
