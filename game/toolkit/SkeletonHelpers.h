// SPDX-License-Identifier: GPL-3.0-or-later
// Skeleton nodes in one call, their animation lengths, and an action that
// sets an animation at an exact point of a sequence.
#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

// The duration of the animation named exactly `name`, or 0.0.
float GetAnimationDuration(engine::SkeletonAnimation* node, const std::string& name);

// Whether an entry waits on `track` after the one it plays: the rule of the
// idle queues, for a caller that must know before it draws what to queue.
bool HasEntryWaiting(engine::SkeletonAnimation* node, int track);

// Queues `name` after what `track` plays, unless an entry already waits
// there: a random expression that comes round faster than the animations
// end must not grow the queue without end. Whether it queued.
bool QueueIfNoneWaiting(engine::SkeletonAnimation* node, int track, const std::string& name, bool loop);

// A skeleton (skeleton scale 1.0) with the node scale and position, added to
// the parent at z.
engine::SkeletonAnimation* createSkeletonAnimation(engine::Node* parent, const std::string& skeletonFile,
                                                   const std::string& atlasFile, float scale, engine::Vec2 position,
                                                   int z);

// On its update, sets the named animation on track 0 of the stored node
// (not the action's target).
class SetAnimation : public engine::ActionInterval {
public:
    static SetAnimation* create(engine::SkeletonAnimation* node, const std::string& name, bool loop);
    bool init(engine::SkeletonAnimation* node, const std::string& name, bool loop);
    ~SetAnimation() override;
    void update(float) override;
    SetAnimation* clone() const override { return create(node_, name_, loop_); }
    SetAnimation* reverse() const override { return clone(); }

private:
    engine::SkeletonAnimation* node_ = nullptr;
    std::string name_;
    bool loop_ = false;
};
