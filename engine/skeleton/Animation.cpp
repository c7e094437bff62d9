// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// The last key at or before `time`; the caller has checked time >= times[0].
size_t keyAt(const std::vector<float>& times, float time) {
    // With times {0, 0.5, 1} and time 0.5, upper_bound stops at index 2 and the result is 1. Of
    // keys sharing a time the last is chosen. A time before the first key would wrap below zero,
    // hence the callers' check.
    return size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

// One coordinate of a cubic bezier at parameter s: p0 at s = 0, p3 at s = 1, with p1 and p2 as the
// control values.
float cubic(float p0, float p1, float p2, float p3, float s) {
    float r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// The bezier parameter at which the curve's time coordinate reaches `time`.
// Control times are kept within the segment, so the time coordinate only
// grows and bisection finds the one answer.
float solveForTime(float t0, float cx1, float cx2, float t1, float time) {
    cx1 = std::clamp(cx1, t0, t1);
    cx2 = std::clamp(cx2, t0, t1);
    float low = 0, high = 1;
    // Each step halves the range, so 32 steps narrow it to about the limit of float precision at a
    // fixed cost.
    for (int i = 0; i < 32; ++i) {
        float mid = (low + high) / 2;
        if (cubic(t0, cx1, cx2, t1, mid) < time)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2;
}

}  // namespace

// -- CurveTimeline

void CurveTimeline::addKey(float time, const float* values) {
    // Keys must be added in ascending time, since lookup is a binary search. The caller supplies
    // one value per channel, and the segment after the key is linear until setStepped or setBezier
    // changes it.
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
    curves_.push_back(Curve::Linear);
    bezierStart_.push_back(0);
}

void CurveTimeline::setStepped(size_t key) { curves_[key] = Curve::Stepped; }

// Each channel takes four numbers: first control time and value, then second control time and
// value. Times are absolute, on the same scale as the keys. The key must already have been added.
void CurveTimeline::setBezier(size_t key, const float* points) {
    curves_[key] = Curve::Bezier;
    bezierStart_[key] = uint32_t(bezier_.size());
    bezier_.insert(bezier_.end(), points, points + 4 * channels_);
}

bool CurveTimeline::evaluate(float time, float* out) const {
    // Before the first key nothing is written to out, and the false result tells the caller to
    // leave the pose as it is.
    if (times_.empty() || time < times_[0]) return false;
    const size_t key = keyAt(times_, time);
    const float* from = &values_[key * size_t(channels_)];
    // The last key has no segment after it, so its values hold from then on.
    if (key + 1 == times_.size() || curves_[key] == Curve::Stepped) {
        std::copy(from, from + channels_, out);
        return true;
    }
    const float* to = from + channels_;
    // The chosen key satisfies t0 <= time < t1, so the division below never meets a zero-length
    // segment, even with duplicate key times.
    const float t0 = times_[key], t1 = times_[key + 1];
    for (int c = 0; c < channels_; ++c) {
        if (curves_[key] == Curve::Linear) {
            // From 10 at time 1 to 20 at time 3, time 1.5 gives 10 + 10 * 0.5 / 2 = 12.5.
            out[c] = from[c] + (to[c] - from[c]) * (time - t0) / (t1 - t0);
        } else {
            const float* p = &bezier_[bezierStart_[key] + 4 * size_t(c)];
            // The time curve is solved for its parameter first, then the value curve is read at
            // that parameter. Each channel has its own control times, so each is solved
            // separately.
            out[c] = cubic(from[c], p[1], p[3], to[c], solveForTime(t0, p[0], p[2], t1, time));
        }
    }
    return true;
}

// -- BoneTimeline

BoneTimeline::BoneTimeline(BoneProperty property, int bone)
    : CurveTimeline(property == BoneProperty::Translate || property == BoneProperty::Scale ||
                            property == BoneProperty::Shear
                        ? 2
                        : 1),
      property_(property),
      bone_(bone) {}

void BoneTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
    // Two is the most channels the constructor gives a bone timeline; one-channel properties fill
    // only v[0].
    float v[2];
    if (!evaluate(time, v)) return;
    Bone& bone = *skeleton.bones()[size_t(bone_)];
    const BoneData& setup = bone.data();
    switch (property_) {
        case BoneProperty::Rotate:
            // Keys are relative to the setup pose. Starting from setup rather than the current
            // value means applying the same time twice does not add up.
            bone.rotation = setup.rotation + v[0];
            break;
        case BoneProperty::Translate:
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
            break;
        case BoneProperty::TranslateX:
            // Single-axis properties leave the other axis alone, so separate timelines can drive x
            // and y.
            bone.x = setup.x + v[0];
            break;
        case BoneProperty::TranslateY:
            bone.y = setup.y + v[0];
            break;
        case BoneProperty::Scale:
            // Scale keys are factors, not offsets: setup 2 with key 1.5 gives 3, and key 1 keeps
            // the setup scale.
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
            break;
        case BoneProperty::ScaleX:
            bone.scaleX = setup.scaleX * v[0];
            break;
        case BoneProperty::ScaleY:
            bone.scaleY = setup.scaleY * v[0];
            break;
        case BoneProperty::Shear:
            bone.shearX = setup.shearX + v[0];
            bone.shearY = setup.shearY + v[1];
            break;
        case BoneProperty::ShearX:
            bone.shearX = setup.shearX + v[0];
            break;
        case BoneProperty::ShearY:
            bone.shearY = setup.shearY + v[0];
            break;
    }
}

// -- SlotColorTimeline

int SlotColorTimeline::channelsOf(SlotColorProperty property) {
    switch (property) {
        case SlotColorProperty::Rgba:
            return 4;
        case SlotColorProperty::Rgb:
            return 3;
        case SlotColorProperty::Alpha:
            return 1;
        case SlotColorProperty::Rgba2:
            // Four channels for the main colour with alpha, then three for the dark colour, which
            // has no alpha channel.
            return 7;
        case SlotColorProperty::Rgb2:
            return 6;
    }
    return 1;
}

SlotColorTimeline::SlotColorTimeline(SlotColorProperty property, int slot)
    : CurveTimeline(channelsOf(property)), property_(property), slot_(slot) {}

void SlotColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
    // Seven is the largest count channelsOf returns; a property with more channels needs a larger
    // buffer.
    float v[7];
    if (!evaluate(time, v)) return;
    Slot& slot = *skeleton.slots()[size_t(slot_)];
    Color4F& color = slot.color_;
    switch (property_) {
        case SlotColorProperty::Rgba:
            color = {v[0], v[1], v[2], v[3]};
            break;
        case SlotColorProperty::Rgb:
            // The slot's current alpha is kept, so an alpha timeline can run beside this one.
            color = {v[0], v[1], v[2], color.a};
            break;
        case SlotColorProperty::Alpha:
            color.a = v[0];
            break;
        case SlotColorProperty::Rgba2:
            color = {v[0], v[1], v[2], v[3]};
            // The dark colour's alpha is not keyed and is set to 1.
            slot.dark_ = Color4F{v[4], v[5], v[6], 1};
            break;
        case SlotColorProperty::Rgb2:
            color = {v[0], v[1], v[2], color.a};
            slot.dark_ = Color4F{v[3], v[4], v[5], 1};
            break;
    }
}

// -- AttachmentTimeline, DrawOrderTimeline, EventTimeline

void AttachmentTimeline::addKey(float time, std::optional<std::string> name) {
    // The two vectors run in parallel: a key's index in times_ finds its name. Times must ascend
    // for keyAt.
    times_.push_back(time);
    names_.push_back(std::move(name));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
    if (times_.empty() || time < times_[0]) return;
    // Names are not blended. The latest key reached applies whatever the previous time was, so
    // jumping to a time sets the same attachment as playing up to it.
    skeleton.setAttachment(slot_, names_[keyAt(times_, time)]);
}

void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
    if (times_.empty() || time < times_[0]) return;
    // Each key stores a complete order, so no earlier key has to be replayed.
    skeleton.setDrawOrder(orders_[keyAt(times_, time)]);
}

// Events are reported in the order they were added, which should therefore be by time.
void EventTimeline::addKey(Event event) { events_.push_back(std::move(event)); }

void EventTimeline::apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const {
    // A caller that passes no list gets no events, while the other timelines still pose the
    // skeleton.
    if (!events || events_.empty()) return;
    if (lastTime > time) {
        // The loop wrapped: the end of the last pass, then the start of this one.
        apply(skeleton, lastTime, FLT_MAX, events);
        // Starting below zero lets an event at time 0 fire again on each wrap. Going from 0.9 to
        // 0.1 reports events after 0.9 first, then those from 0 through 0.1.
        lastTime = -1;
    }
    // The start is excluded and the end included, so an event exactly on a frame's time fires once
    // and not again next frame. The pointers refer into events_ and hold only while that vector is
    // unchanged.
    for (const Event& event : events_)
        if (event.time > lastTime && event.time <= time) events->push_back(&event);
}

// -- Animation

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop,
                      std::vector<const Event*>* events) const {
    // A zero duration must skip this, because fmod by zero gives NaN.
    if (loop && duration > 0) {
        time = std::fmod(time, duration);
        // With duration 2, going from 1.9 to 2.1 becomes 1.9 to 0.1, and that backward step is how
        // EventTimeline sees the wrap. A negative last time stays negative so events at time 0 can
        // fire on the first pass.
        if (lastTime > 0) lastTime = std::fmod(lastTime, duration);
    }
    // Timelines run in stored order, so where two write the same property the later one wins.
    for (const auto& timeline : timelines) timeline->apply(skeleton, lastTime, time, events);
}

}  // namespace engine
