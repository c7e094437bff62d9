// SPDX-License-Identifier: GPL-3.0-or-later
// Animations: timelines of keys that pose bones and slots over time.
//
// A timeline sets its property from the setup pose (rotation and shear are
// added to it, translation added, scale multiplied; colours are absolute),
// so a timeline applied later overrides an earlier one for the properties
// it keys and leaves every other property alone. Before its first key a
// timeline changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

// One event key: the definition's values, overridden per key.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton at `time` (seconds into the animation). Event
    // timelines append the events with lastTime < key time <= time.
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const = 0;
    virtual float lastKeyTime() const = 0;
};

// Keys holding one or more numbers ("channels"), with a curve from each key
// to the next: linear, stepped, or a cubic bezier per channel whose control
// points are absolute (seconds, value).
class CurveTimeline : public Timeline {
public:
    explicit CurveTimeline(int channels) : channels_(channels) {}
    int channels() const { return channels_; }
    float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

    // Keys are added in time order; the new key's curve is linear.
    void addKey(float time, const float* values);
    void setStepped(size_t key);
    // 4 numbers per channel: cx1, cy1, cx2, cy2.
    void setBezier(size_t key, const float* points);

    // The channel values at `time`; false before the first key.
    bool evaluate(float time, float* out) const;

private:
    enum class Curve : uint8_t { Linear, Stepped, Bezier };
    int channels_;
    std::vector<float> times_, values_;
    std::vector<Curve> curves_;
    std::vector<uint32_t> bezierStart_;  // per key: index into bezier_
    std::vector<float> bezier_;
};

enum class BoneProperty { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };

class BoneTimeline : public CurveTimeline {
public:
    BoneTimeline(BoneProperty property, int bone);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;

private:
    BoneProperty property_;
    int bone_;
};

// rgba: r,g,b,a; rgb: r,g,b; alpha: a; rgba2: r,g,b,a, dark r,g,b;
// rgb2: r,g,b, dark r,g,b. Values 0..1.
enum class SlotColorProperty { Rgba, Rgb, Alpha, Rgba2, Rgb2 };

class SlotColorTimeline : public CurveTimeline {
public:
    SlotColorTimeline(SlotColorProperty property, int slot);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;
    static int channelsOf(SlotColorProperty property);

private:
    SlotColorProperty property_;
    int slot_;
};

// Switches a slot's attachment; always stepped.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : slot_(slot) {}
    void addKey(float time, std::optional<std::string> name);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;
    float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slot_;
    std::vector<float> times_;
    std::vector<std::optional<std::string>> names_;  // nullopt: show nothing
};

class DrawOrderTimeline : public Timeline {
public:
    // `order` lists slot indices back to front; empty means the setup order.
    void addKey(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;
    float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    std::vector<float> times_;
    std::vector<std::vector<int>> orders_;
};

class EventTimeline : public Timeline {
public:
    void addKey(Event event);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;
    float lastKeyTime() const override { return events_.empty() ? 0 : events_.back().time; }

private:
    std::vector<Event> events_;
};

struct Animation {
    std::string name;
    float duration = 0;  // the time of the last key of any timeline
    std::vector<std::unique_ptr<Timeline>> timelines;

    // Poses the skeleton at `time`; a looping animation wraps both times
    // into its duration, so events of a loop that just ended still fire.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const Event*>* events) const;
};

}  // namespace engine
