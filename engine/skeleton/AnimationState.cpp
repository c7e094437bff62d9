// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/AnimationState.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// -- TrackEntry

float TrackEntry::getAnimationTime() const {
    // A looping entry of zero duration yields 0 here, because fmod by zero would give NaN.
    const float duration = animation_->duration;
    if (loop_) return duration == 0 ? 0 : std::fmod(trackTime_, duration);
    return std::min(trackTime_, duration);
}

// Used by addAnimation to turn a delay of zero or less into a start time. Looping with duration 2
// at track time 3 gives 2 * (1 + 1) = 4, the end of the second loop. A non-looping entry already
// past its end gives its present track time, so a follower with delay 0 is due at once.
float TrackEntry::trackComplete() const {
    const float duration = animation_->duration;
    if (duration != 0) {
        if (loop_) return duration * (1 + std::floor(trackTime_ / duration));
        if (trackTime_ < duration) return duration;
    }
    return trackTime_;
}

// -- AnimationState

AnimationState::~AnimationState() {
    // No events from a skeleton that is going away.
    listener_ = nullptr;
    // Still needed without a listener: it moves the entries through the same disposal path as any
    // other clear.
    clearTracks();
}

// Refuses the track after asserting, so setAnimation and addAnimation return null. The upper bound
// also limits how far setCurrent can grow the track list.
bool AnimationState::validTrack(int track) const {
    ENGINE_ASSERT(track >= 0 && track < MaxTracks, "animation track out of range");
    return track >= 0 && track < MaxTracks;
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    if (!validTrack(track)) return nullptr;
    auto entry = std::unique_ptr<TrackEntry>(new TrackEntry(animation, loop));
    TrackEntry* result = entry.get();
    setCurrent(track, std::move(entry));
    drain();
    return result;
}

TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (!validTrack(track)) return nullptr;
    auto entry = std::unique_ptr<TrackEntry>(new TrackEntry(animation, loop));
    TrackEntry* result = entry.get();
    TrackEntry* last = getCurrent(track);
    if (!last) {
        entry->delay_ = delay;
        // With nothing to follow, the entry becomes current immediately and Start is queued now,
        // though apply skips it until update has used up the delay.
        setCurrent(track, std::move(entry));
        drain();
        return result;
    }
    while (last->next_) last = last->next_.get();
    // The delay counts in the previous entry's track time.
    entry->delay_ = delay > 0 ? delay : last->trackComplete() + delay;
    last->next_ = std::move(entry);
    return result;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    // The slot is emptied before drain runs, so a listener told of the End already sees the track
    // as free.
    std::unique_ptr<TrackEntry> current = std::move(tracks_[size_t(track)]);
    queue(TrackEventType::End, current.get());
    dispose(std::move(current));
    drain();
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(int(i));
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].get();
}

std::vector<std::string> AnimationState::currentAnimationNames() const {
    std::vector<std::string> names;
    for (const auto& entry : tracks_) names.push_back(entry ? entry->getAnimationName() : "");
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
}

// Only queues events and leaves drain to the caller. No listener can therefore run and resize the
// track list while `current` refers into it. A replaced entry reports Interrupt, End and Dispose
// before the new one reports Start.
void AnimationState::setCurrent(int track, std::unique_ptr<TrackEntry> entry) {
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    std::unique_ptr<TrackEntry>& current = tracks_[size_t(track)];
    if (current) {
        queue(TrackEventType::Interrupt, current.get());
        queue(TrackEventType::End, current.get());
        dispose(std::move(current));
    }
    current = std::move(entry);
    queue(TrackEventType::Start, current.get());
}

// Takes the whole chain apart, so entries still waiting behind this one get a Dispose event too.
// Ownership moves to the disposed list because pending events hold raw pointers to the entries.
void AnimationState::dispose(std::unique_ptr<TrackEntry> entry) {
    while (entry) {
        std::unique_ptr<TrackEntry> next = std::move(entry->next_);
        queue(TrackEventType::Dispose, entry.get());
        disposed_.push_back(std::move(entry));
        entry = std::move(next);
    }
}

void AnimationState::update(float delta) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* current = tracks_[i].get();
        if (!current) continue;
        // apply records its times in the next... fields and they become the last... fields only
        // here. Applying twice without an update between would report the same event keys again.
        current->animationLast_ = current->nextAnimationLast_;
        current->trackLast_ = current->nextTrackLast_;
        float currentDelta = delta;
        if (current->delay_ > 0) {
            current->delay_ -= currentDelta;
            if (current->delay_ > 0) continue;
            // The part of the frame beyond the delay is played: delay 0.1 with delta 0.25 leaves
            // 0.15.
            currentDelta = -current->delay_;
            current->delay_ = 0;
        }
        if (TrackEntry* next = current->next_.get()) {
            // Switch once the previous frame showed the moment the next entry
            // is due; the time past that moment carries over.
            const float nextTime = current->trackLast_ - next->delay_;
            if (nextTime >= 0) {
                next->delay_ = 0;
                // With the next entry due at 1.0, a last shown time of 1.02 and a delta of 0.016,
                // it starts at 0.036.
                next->trackTime_ += nextTime + delta;
                // Moving the next entry out first detaches it from the old one, so dispose does
                // not take it along.
                setCurrent(int(i), std::move(current->next_));
                continue;
            }
        }
        current->trackTime_ += currentDelta;
    }
    drain();
}

bool AnimationState::apply(Skeleton& skeleton) {
    bool applied = false;
    for (const auto& slot : tracks_) {
        TrackEntry* entry = slot.get();
        if (!entry || entry->delay_ > 0) continue;
        // Reset happens once, before the first track that applies; a second reset would wipe the
        // lower tracks' pose.
        if (!applied) skeleton.resetForAnimation();
        applied = true;
        const Animation& animation = *entry->animation_;
        const float time = entry->getAnimationTime();
        fired_.clear();
        animation.apply(skeleton, entry->animationLast_, time, entry->loop_, &fired_);
        for (const Event* event : fired_) queue(TrackEventType::Event, entry, event);

        const float duration = animation.duration;
        bool complete;
        // A loop is complete when the wrapped time went backwards: duration 1, from 0.9 to 1.1,
        // compares 0.9 with 0.1. A non-looping entry completes once, on the frame that first
        // reaches its duration.
        if (entry->loop_)
            complete = duration == 0 || (entry->trackLast_ >= 0 && std::fmod(entry->trackLast_, duration) >
                                                                       std::fmod(entry->trackTime_, duration));
        else
            complete = time >= duration && entry->animationLast_ < duration;
        if (complete) queue(TrackEventType::Complete, entry);
        entry->nextAnimationLast_ = time;
        entry->nextTrackLast_ = entry->trackTime_;
    }
    drain();
    return applied;
}

// A call made from inside a listener returns at once, and the outer loop delivers what it queued.
// The loop goes by index and copies each item because the list may grow and reallocate during a
// call. Entries are freed only after the last event is out.
void AnimationState::drain() {
    if (draining_) return;
    draining_ = true;
    // Listeners may set or clear animations; what they cause is delivered
    // in the same pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending p = pending_[i];
        if (listener_) listener_(*p.entry, p.type, p.event);
    }
    pending_.clear();
    disposed_.clear();
    draining_ = false;
}

}  // namespace engine
