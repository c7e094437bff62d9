// SPDX-License-Identifier: GPL-3.0-or-later
// A scene node that shows an animated skeleton.
//
// Made from a skeleton JSON file and its atlas with a skeleton scale; the
// loaded data is shared by every node made from the same (json, atlas,
// scale). The node advances its animations with the director's clock while
// it is in a running scene and draws in its own space (the skeleton's
// origin is the node's position). Node opacity and colour tint the whole
// skeleton.
//
// A file that cannot be loaded gives a node that draws nothing, has an
// empty bounding box and refuses every animation; the reason is logged once
// per file ("skeleton: X.json: reason").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    static SkeletonAnimation* createWithJsonFile(const std::string& json, const std::string& atlas, float scale = 1) {
        return engine::create<SkeletonAnimation>(json, atlas, scale);
    }
    using Node::init;
    bool init(const std::string& json, const std::string& atlas, float scale);
    const char* typeName() const override { return "SkeletonAnimation"; }
    void describe(NodeDescription& description) const override;

    // Forgets the loaded skeleton files; nodes that exist keep theirs.
    static void purgeDataCache();

    bool isLoaded() const { return skeleton_ != nullptr; }
    const std::string& getJsonFile() const { return jsonFile_; }

    // -- Animations. An unknown name (names are case-sensitive) gives null
    // and a warning, and changes nothing.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    TrackEntry* getCurrent(int track = 0) const;
    // The current animation's name per track ("" for an empty track).
    std::vector<std::string> currentAnimationNames() const;
    const std::vector<Animation>& getAnimations() const;
    const Animation* findAnimation(const std::string& name) const;
    void setTrackListener(TrackListener listener);

    // -- Pose
    Skeleton* getSkeleton() const { return skeleton_.get(); }
    Slot* findSlot(const std::string& name) const;
    Bone* findBone(const std::string& name) const;
    bool setSkin(const std::string& name);
    void setToSetupPose();
    void setSlotsToSetupPose();

    // The attachments' world vertices, boxed in the parent's space; an
    // empty box at the node's position when nothing is attached.
    Rect getBoundingBox() const override;

    void onEnter() override;
    void update(float dt) override;
    void draw(const DrawContext& context) override;

private:
    // The named animation, or null with a warning (once per file and name).
    const Animation* animationNamed(const std::string& name) const;

    std::string jsonFile_;
    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
    std::vector<Vec2> worldVertices_;  // scratch for drawing
    std::vector<DrawVertex> drawVertices_;
};

}  // namespace engine
