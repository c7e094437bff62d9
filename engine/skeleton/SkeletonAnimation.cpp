// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/FileCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

namespace {

using CacheKey = std::tuple<std::string, std::string, float>;

// Connects skeleton data to the scene graph: it loads and shares the data, advances the animations
// and emits the draw calls. init fetches a SkeletonData through this cache and builds the node's
// own Skeleton on it. On each update the animation state moves on, poses the skeleton and has its
// world transforms refreshed; draw then reads that pose without changing it. When loading fails
// skeleton_ stays null, and the methods that use it test for that first.
FileCache<CacheKey, SkeletonData>& dataCache() {
    static FileCache<CacheKey, SkeletonData> cache(32);
    return cache;
}

// Different spellings that resolve to the same full path share one cache entry. A file that can't
// be resolved keeps the name it was given, so it still has a usable key.
std::string cacheName(const std::string& file) {
    std::string path = FileUtils::fullPath(file);
    return path.empty() ? file : path;
}

// The scale is part of the key because it is passed to the JSON loader, so the same files at two
// scales are two sets of data. If the atlas fails, the JSON isn't loaded at all and the result is
// null.
std::shared_ptr<const SkeletonData> loadData(const std::string& json, const std::string& atlasFile, float scale) {
    return dataCache().get(CacheKey{cacheName(json), cacheName(atlasFile), scale},
                           [&]() -> std::shared_ptr<const SkeletonData> {
                               std::shared_ptr<const Atlas> atlas = Atlas::load(atlasFile);
                               return atlas ? loadSkeletonJson(json, atlas, scale) : nullptr;
                           });
}

// Premultiplied colours already contain their alpha, so Additive adds them with factor one, where
// straight colours still need the source alpha. Multiply and Screen use the same factors for both
// kinds.
BlendFunc blendFor(SlotBlend blend, bool premultiplied) {
    switch (blend) {
        case SlotBlend::Additive:
            return {premultiplied ? BlendOne : BlendSrcAlpha, BlendOne};
        case SlotBlend::Multiply:
            return {BlendDstColor, BlendOneMinusSrcAlpha};
        case SlotBlend::Screen:
            return {BlendOne, BlendOneMinusSrcColor};
        case SlotBlend::Normal:
            break;
    }
    return premultiplied ? BlendFunc::premultiplied() : BlendFunc::normal();
}

// Channels past 0..1 (or not a number, after extreme curves) are clamped.
uint8_t toByte(float channel) { return channel > 0 ? uint8_t(std::min(channel, 1.0f) * 255 + 0.5f) : 0; }

}  // namespace

bool SkeletonAnimation::init(const std::string& json, const std::string& atlas, float scale) {
    jsonFile_ = json;
    if (std::shared_ptr<const SkeletonData> data = loadData(json, atlas, scale))
        skeleton_ = std::make_unique<Skeleton>(std::move(data));
    // Succeeds even when loading failed: the node then exists without a skeleton, and callers can
    // tell by isLoaded.
    return true;
}

void SkeletonAnimation::purgeDataCache() { dataCache().clear(); }

void SkeletonAnimation::describe(NodeDescription& description) const {
    description.file = jsonFile_;
    description.animations = currentAnimationNames();
}

// -- Animations

const Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return skeleton_ ? skeleton_->data().findAnimation(name) : nullptr;
}

const std::vector<Animation>& SkeletonAnimation::getAnimations() const {
    // Static, so that the returned reference stays valid when there is no skeleton.
    static const std::vector<Animation> none;
    return skeleton_ ? skeleton_->data().animations : none;
}

const Animation* SkeletonAnimation::animationNamed(const std::string& name) const {
    const Animation* animation = findAnimation(name);
    // Once per file and name: some callers retry every frame.
    static std::set<std::pair<std::string, std::string>> reported;
    // insert reports true only the first time a pair is added, and it is reached only for a
    // missing animation. The set is shared by all nodes, so a second node with the same file stays
    // quiet too.
    if (!animation && reported.insert({jsonFile_, name}).second)
        logWarn("skeleton: %s: no animation '%s'", jsonFile_.c_str(), name.c_str());
    return animation;
}

// Null covers both a node without a skeleton and an unknown name; in neither case is the animation
// state touched.
TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!skeleton_) return nullptr;
    const Animation* animation = animationNamed(name);
    return animation ? state_.setAnimation(track, *animation, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!skeleton_) return nullptr;
    const Animation* animation = animationNamed(name);
    return animation ? state_.addAnimation(track, *animation, loop, delay) : nullptr;
}

void SkeletonAnimation::clearTrack(int track) { state_.clearTrack(track); }
void SkeletonAnimation::clearTracks() { state_.clearTracks(); }
TrackEntry* SkeletonAnimation::getCurrent(int track) const { return state_.getCurrent(track); }
std::vector<std::string> SkeletonAnimation::currentAnimationNames() const { return state_.currentAnimationNames(); }
void SkeletonAnimation::setTrackListener(TrackListener listener) { state_.setListener(std::move(listener)); }

// -- Pose

Slot* SkeletonAnimation::findSlot(const std::string& name) const {
    return skeleton_ ? skeleton_->findSlot(name) : nullptr;
}

Bone* SkeletonAnimation::findBone(const std::string& name) const {
    return skeleton_ ? skeleton_->findBone(name) : nullptr;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    if (!skeleton_) return false;
    if (skeleton_->setSkin(name)) return true;
    logWarn("skeleton: %s: no skin '%s'", jsonFile_.c_str(), name.c_str());
    return false;
}

void SkeletonAnimation::setToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setToSetupPose();
    // Skeleton::setToSetupPose resets only local bone values, so the matrices are brought up to
    // date here. setSlotsToSetupPose needs no such step, as slots don't affect bone transforms.
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    if (skeleton_) skeleton_->setSlotsToSetupPose();
}

Rect SkeletonAnimation::getBoundingBox() const {
    const AffineTransform toParent = nodeToParentTransform();
    if (skeleton_) {
        if (std::optional<Rect> box = skeleton_->bounds(toParent)) return *box;
    }
    // Nothing visible: a box of zero size where the node's own origin lands in the parent's space.
    Vec2 origin = toParent.apply(Vec2());
    return Rect(origin.x, origin.y, 0, 0);
}

// -- Clock and drawing

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    if (!skeleton_) return;
    // A track listener may remove this node from its parent.
    retain();
    state_.update(dt);
    // The matrices are recomputed only when apply returns true. The release must stay last, since
    // both calls here still use members of this node.
    if (state_.apply(*skeleton_)) skeleton_->updateWorldTransform();
    release();
}

void SkeletonAnimation::draw(const DrawContext& context) {
    if (!skeleton_) return;
    const Atlas* atlas = skeleton_->data().atlas.get();
    if (!atlas) return;
    const Color4F node{context.color.r / 255.0f, context.color.g / 255.0f, context.color.b / 255.0f,
                       context.opacity / 255.0f};
    for (const Slot* slot : skeleton_->drawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        // An attachment without a region still counts in the bounding box, but it has no page to
        // draw from.
        if (!attachment || !attachment->region()) continue;
        const Color4F s = slot->getColor(), a = attachment->color;
        const float alpha = node.a * s.a * a.a;
        if (alpha <= 0) continue;
        const AtlasPage& page = atlas->pages()[size_t(attachment->region()->page)];
        // On a premultiplied page the vertex colour has to carry the alpha as well. With alpha 0.5
        // and full red, the bytes are red 128 and alpha 128; on a straight page red stays 255.
        const float tint = page.premultipliedAlpha ? alpha : 1;
        const Color4B color{toByte(node.r * s.r * a.r * tint), toByte(node.g * s.g * a.g * tint),
                            toByte(node.b * s.b * a.b * tint), toByte(alpha)};
        const BlendFunc blend = blendFor(slot->data().blend, page.premultipliedAlpha);

        // Resizes the scratch vector to this attachment's vertex count, in the same order as uvs,
        // so one index serves both below. Keeping the two vectors as members lets their storage be
        // reused from slot to slot and frame to frame.
        attachment->computeWorldVertices(*skeleton_, *slot, worldVertices_);
        const std::vector<Vec2>& uvs = attachment->uvs();
        drawVertices_.resize(worldVertices_.size());
        for (size_t i = 0; i < worldVertices_.size(); ++i)
            drawVertices_[i] = {context.transform.apply(worldVertices_[i]), uvs[i], color};
        if (attachment->type() == Attachment::Type::Region) {
            // The corners keep the order set by RegionAttachment: bottom-left, bottom-right,
            // top-left, top-right. A mesh brings its own triangle indices instead.
            const DrawVertex corners[4] = {drawVertices_[0], drawVertices_[1], drawVertices_[2], drawVertices_[3]};
            context.list.addQuad(page.texture.get(), blend, corners);
        } else {
            const auto& triangles = static_cast<const MeshAttachment*>(attachment)->triangles;
            if (triangles.empty()) continue;
            context.list.addMesh(page.texture.get(), blend, drawVertices_.data(), uint32_t(drawVertices_.size()),
                                 triangles.data(), uint32_t(triangles.size()));
        }
    }
}

}  // namespace engine
