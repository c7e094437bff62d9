// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/SkeletonHelpers.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

// Looks up, builds and drives skeleton animations. The two queue functions work as a pair, one
// testing the track and the other adding to it only when nothing waits, while SetAnimation carries
// a node, a name and a loop flag until its sequence reaches it.
float GetAnimationDuration(SkeletonAnimation* node, const std::string& name) {
    if (!node) return 0.0f;
    const Animation* animation = node->findAnimation(name);
    return animation ? animation->duration : 0.0f;
}

SkeletonAnimation* createSkeletonAnimation(Node* parent, const std::string& skeletonFile, const std::string& atlasFile,
                                           float scale, Vec2 position, int z) {
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(skeletonFile, atlasFile, 1.0f);
    node->setScale(scale);
    node->setPosition(position);
    parent->addChild(node, z);
    return node;
}

SetAnimation* SetAnimation::create(SkeletonAnimation* node, const std::string& name, bool loop) {
    return engine::create<SetAnimation>(node, name, loop);
}

bool SetAnimation::init(SkeletonAnimation* node, const std::string& name, bool loop) {
    // Refused before node_ is set, so the destructor finds it null and releases nothing.
    if (!node) return false;
    node_ = node;
    // The node need not be the action's target, so the action holds its own reference until its
    // destructor.
    node_->retain();
    name_ = name;
    loop_ = loop;
    // Zero length, so the action adds no time to a sequence.
    return initWithDuration(0);
}

SetAnimation::~SetAnimation() {
    if (node_) node_->release();
}

void SetAnimation::update(float) { node_->setAnimation(0, name_, loop_); }

bool HasEntryWaiting(engine::SkeletonAnimation* node, int track) {
    const engine::TrackEntry* current = node->getCurrent(track);
    // An empty track has no current entry and counts as nothing waiting.
    return current && current->getNext();
}

bool QueueIfNoneWaiting(engine::SkeletonAnimation* node, int track, const std::string& name, bool loop) {
    if (HasEntryWaiting(node, track)) return false;
    node->addAnimation(track, name, loop, 0);
    return true;
}
