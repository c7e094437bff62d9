// SPDX-License-Identifier: GPL-3.0-or-later
// Which animations play on a skeleton, on numbered tracks.
//
// Each track has a current entry and a queue behind it. setAnimation
// replaces the current entry and drops the queue; addAnimation queues an
// entry after the last one: with a positive delay it starts that many
// seconds after the previous entry started, otherwise when the previous
// entry ends (a looping one at the end of its current loop) plus the delay.
// A looping entry wraps; a non-looping one holds its last pose and stays
// current until replaced or cleared.
//
// There is no mixing: each frame the skeleton goes back to its starting
// pose and tracks apply in ascending order, so a higher track overrides
// the properties it keys and a replaced animation leaves nothing behind.
// When no track has anything to apply (all cleared), the pose stays as it
// was.
//
// Track events (start, interrupt, end, complete, dispose, event keys) go
// to one listener after the call or frame that caused them. An entry lives
// until its dispose event has been delivered; do not keep pointers longer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"

namespace engine {

class Skeleton;

class TrackEntry {
public:
    const Animation& getAnimation() const { return *animation_; }
    const std::string& getAnimationName() const { return animation_->name; }
    bool isLoop() const { return loop_; }
    // Seconds played, counted from the moment the entry became current
    // (minus what remains of its delay).
    float getTrackTime() const { return trackTime_; }
    // The entry queued after this one, or null.
    TrackEntry* getNext() const { return next_.get(); }
    // Time inside the animation: wrapped when looping, held at the end
    // otherwise.
    float getAnimationTime() const;

private:
    friend class AnimationState;
    TrackEntry(const Animation& animation, bool loop) : animation_(&animation), loop_(loop) {}
    // When this entry's end (or next loop end) comes, in its track time.
    float trackComplete() const;

    const Animation* animation_;
    bool loop_;
    float delay_ = 0, trackTime_ = 0;
    // Times of the last application; -1 before the first one.
    float trackLast_ = -1, nextTrackLast_ = -1, animationLast_ = -1, nextAnimationLast_ = -1;
    std::unique_ptr<TrackEntry> next_;
};

enum class TrackEventType { Start, Interrupt, End, Complete, Dispose, Event };
using TrackListener = std::function<void(TrackEntry& entry, TrackEventType type, const Event* event)>;

class AnimationState {
public:
    static constexpr int MaxTracks = 32;

    AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
    TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);
    // Removes the entries; the pose is left as it is.
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;
    // The current animation's name per track, "" for an empty track.
    std::vector<std::string> currentAnimationNames() const;

    void update(float delta);
    // Poses the skeleton; false when no track had anything to apply.
    bool apply(Skeleton& skeleton);

    void setListener(TrackListener listener) { listener_ = std::move(listener); }

private:
    struct Pending {
        TrackEventType type;
        TrackEntry* entry;
        const Event* event;
    };
    bool validTrack(int track) const;
    void setCurrent(int track, std::unique_ptr<TrackEntry> entry);
    void dispose(std::unique_ptr<TrackEntry> entry);
    void queue(TrackEventType type, TrackEntry* entry, const Event* event = nullptr) {
        pending_.push_back({type, entry, event});
    }
    void drain();

    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    TrackListener listener_;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<TrackEntry>> disposed_;  // freed once their events are out
    std::vector<const Event*> fired_;
    bool draining_ = false;
};

}  // namespace engine
