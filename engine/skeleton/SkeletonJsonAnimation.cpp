// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton JSON reader, part two: animations, their timelines and curves.
#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonJsonDetail.h"

namespace engine::detail {

namespace {

// Builds a skeleton's Animation objects from JSON. readAnimations runs one AnimationReader per
// entry, which turns key arrays into timelines and passes them to add, where the duration grows to
// cover them. Bone and slot colour timelines share readCurveKeys, which gathers times and values,
// adds the keys and then sets the curves; a ValueReader pulls the numbers out of a key. Names are
// resolved through the context's SkeletonData, so bones, slots, events and skins must have been
// read before.
constexpr size_t MaxKeys = 100000;

using ValueReader = std::function<void(const Json& key, float* out, const std::string& where)>;

// Ties a timeline's name in the JSON to the property it drives and to how its numbers are read.
// readBones skips a name that has no row in the table below.
struct BoneTimelineKind {
    const char* name;
    BoneProperty property;
    float fallback;  // value of a missing channel
    bool scaled;     // positions follow the skeleton scale
};

// A missing channel must leave the bone as it was: 0 does that for rotation, position and shear,
// but scale needs 1, since 0 would flatten the bone.
constexpr BoneTimelineKind boneTimelineKinds[] = {
    {"rotate", BoneProperty::Rotate, 0, false},        {"translate", BoneProperty::Translate, 0, true},
    {"translatex", BoneProperty::TranslateX, 0, true}, {"translatey", BoneProperty::TranslateY, 0, true},
    {"scale", BoneProperty::Scale, 1, false},          {"scalex", BoneProperty::ScaleX, 1, false},
    {"scaley", BoneProperty::ScaleY, 1, false},        {"shear", BoneProperty::Shear, 0, false},
    {"shearx", BoneProperty::ShearX, 0, false},        {"sheary", BoneProperty::ShearY, 0, false},
};

struct SlotTimelineKind {
    const char* name;
    SlotColorProperty property;
};

// Both spellings of a timeline lead to the same property, "color" and "rgba" for one, "twoColor"
// and "rgba2" for another, so the layout does not have to be asked.
constexpr SlotTimelineKind slotTimelineKinds[] = {
    {"color", SlotColorProperty::Rgba},  {"rgba", SlotColorProperty::Rgba},      {"rgb", SlotColorProperty::Rgb},
    {"alpha", SlotColorProperty::Alpha}, {"twoColor", SlotColorProperty::Rgba2}, {"rgba2", SlotColorProperty::Rgba2},
    {"rgb2", SlotColorProperty::Rgb2},
};

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

// One reader builds one animation. It keeps the context by reference, so the context must outlive
// it, and where_ is the start of its messages.
class AnimationReader {
public:
    AnimationReader(const ReadContext& context, const std::string& name) : c_(context) {
        animation_.name = name;
        where_ = "animation " + inQuotes(name);
    }

    Animation read(const Json& json) {
        if (!json.is_object()) throw SkeletonJsonError(where_ + " is not an object");
        for (const auto& [key, value] : json.items()) {
            if (key == "bones")
                readBones(value);
            else if (key == "slots")
                readSlots(value);
            else if (key == "drawOrder" || key == "draworder")
                readDrawOrder(value);
            else if (key == "events")
                readEvents(value);
            // Constraints, deforms and physics are not played; their keys
            // still count towards the duration.
            else
                skip(value);
        }
        // Moves the result out, so a reader is used up after one read.
        return std::move(animation_);
    }

private:
    void skip(const Json& value) { extendDuration(maxKeyTime(value)); }
    void extendDuration(float time) { animation_.duration = std::max(animation_.duration, time); }

    // Takes over the timeline. The last key time has to be asked for before the move, which leaves
    // the pointer null.
    void add(std::unique_ptr<Timeline> timeline) {
        extendDuration(timeline->lastKeyTime());
        animation_.timelines.push_back(std::move(timeline));
    }

    void warnSkipped(const char* what, const std::string& name) const {
        logWarn("skeleton: %s: %s: no %s '%s'; its timelines are skipped", c_.data.name.c_str(), where_.c_str(), what,
                name.c_str());
    }

    // Hands the value back after the check, so that the check can stand right in the head of a
    // loop.
    static const Json& object(const Json& value, const std::string& where) {
        if (!value.is_object()) throw SkeletonJsonError(where + " is not an object");
        return value;
    }

    // The limit is per timeline and is checked before readCurveKeys sizes its arrays by the key
    // count.
    static const Json& keyArray(const Json& value, const std::string& where) {
        if (!value.is_array()) throw SkeletonJsonError(where + ": keys are not an array");
        if (value.size() > MaxKeys) throw SkeletonJsonError(where + ": more than 100000 keys");
        return value;
    }

    // A key's time: 0 when missing, never negative, never before the last one.
    static float keyTime(const Json& key, size_t index, float previous, const std::string& where) {
        const std::string at = where + " key " + std::to_string(index);
        if (!key.is_object()) throw SkeletonJsonError(at + " is not an object");
        float time = readFloat(key, "time", 0, at);
        if (time < 0) throw SkeletonJsonError(at + ": negative time");
        // Equal times are allowed, so two keys may share one moment. A later key without a time
        // counts as 0 and is refused once an earlier key lies past 0.
        if (index > 0 && time < previous) throw SkeletonJsonError(at + ": keys out of time order");
        return time;
    }

    // -- Curves

    void readCurveKeys(const Json& keys, CurveTimeline& timeline, const std::string& where, const ValueReader& values,
                       bool rotation, float valueScale) const {
        const int channels = timeline.channels();
        const size_t count = keyArray(keys, where).size();
        // numbers is one flat array in which channel ch of key i sits at i * channels + ch; with
        // two channels, the y of key 3 is at 7. It gets its full size at once, so the value
        // readers can write straight into it.
        std::vector<float> times, numbers(count * size_t(channels));
        for (size_t i = 0; i < count; ++i) {
            times.push_back(keyTime(keys[i], i, times.empty() ? 0 : times.back(), where));
            values(keys[i], &numbers[i * size_t(channels)], where + " key " + std::to_string(i));
        }
        // A rotation timeline has one channel, which is why numbers[i] below is the whole value of
        // key i. V4 angles are taken as written.
        if (rotation && c_.layout != Layout::V4) {
            // Older exports turn the short way between keys; store the keys
            // unwrapped so plain interpolation does the same.
            for (size_t i = 1; i < count; ++i) {
                // Brings the step into the range from -180 up to but not including 180. From 350
                // to 10 delta is -340, floor(-0.44) is -1, the step becomes 20 and the key is
                // stored as 370. The next key is compared with that 370, so full turns add up.
                float delta = numbers[i] - numbers[i - 1];
                numbers[i] = numbers[i - 1] + (delta - 360 * std::floor(delta / 360 + 0.5f));
            }
        }
        for (size_t i = 0; i < count; ++i) timeline.addKey(times[i], &numbers[i * size_t(channels)]);
        // Runs after all keys are added and unwrapped, because a curve is worked out from key i
        // and key i + 1 together.
        for (size_t i = 0; i < count; ++i) readCurve(keys[i], timeline, i, count, times, numbers, valueScale, where);
    }

    // Sets the curve of the stretch from key i to key i + 1; a key without one is left as addKey
    // made it. The last key has no stretch after it, so its curve is checked for errors and then
    // dropped.
    void readCurve(const Json& key, CurveTimeline& timeline, size_t i, size_t count, const std::vector<float>& times,
                   const std::vector<float>& numbers, float valueScale, const std::string& where) const {
        const Json* curve = member(key, "curve");
        if (!curve) return;
        const std::string at = where + " key " + std::to_string(i);
        const size_t channels = size_t(timeline.channels());
        const bool last = i + 1 == count;
        float normalized[4];
        if (curve->is_string()) {
            if (curve->get<std::string>() != "stepped") throw SkeletonJsonError(at + ": unknown curve");
            if (!last) timeline.setStepped(i);
            return;
        } else if (curve->is_number()) {
            // In this form the key holds the four numbers under separate names, and c2 to c4 may
            // be missing. A lone "curve": 0.25 gives the control points (0.25, 0) and (1, 1).
            normalized[0] = readFloat(key, "curve", 0, at);
            normalized[1] = readFloat(key, "c2", 0, at);
            normalized[2] = readFloat(key, "c3", 1, at);
            normalized[3] = readFloat(key, "c4", 1, at);
        } else if (curve->is_array()) {
            // V4 gives two control points, four numbers, for each channel, so a translate key
            // needs 8. The older layouts share one set of 4 among all channels.
            const size_t expected = c_.layout == Layout::V4 ? 4 * channels : 4;
            if (curve->size() != expected)
                throw SkeletonJsonError(at + ": curve has " + std::to_string(curve->size()) + " numbers, expected " +
                                        std::to_string(expected));
            std::vector<float> points;
            for (const Json& n : *curve) {
                float number;
                if (!toFloat(n, number)) throw SkeletonJsonError(at + ": curve holds something other than numbers");
                points.push_back(number);
            }
            if (last) return;
            if (c_.layout == Layout::V4) {
                // Control points in V4 are absolute and still in the file's units, while the key
                // values are already scaled. Entries 1 and 3 are values and follow; 0 and 2 are
                // times and stay. At scale 0.5 the set 1, 100, 2, 200 becomes 1, 50, 2, 100.
                for (size_t ch = 0; ch < channels; ++ch) {
                    points[4 * ch + 1] *= valueScale;
                    points[4 * ch + 3] *= valueScale;
                }
                timeline.setBezier(i, points.data());
                return;
            }
            // The length check above let through exactly 4 numbers for these layouts, which is
            // what normalized holds.
            std::copy(points.begin(), points.end(), normalized);
        } else {
            throw SkeletonJsonError(at + ": curve is neither \"stepped\", a number nor an array");
        }
        // The last key has to leave here, as times[i + 1] below would run past the end.
        if (last) return;
        // Normalized control points shape time and every channel alike.
        const float t0 = times[i], dt = times[i + 1] - t0;
        std::vector<float> points(4 * channels);
        for (size_t ch = 0; ch < channels; ++ch) {
            // These numbers were scaled, and unwrapped for rotation, when the keys were read, so
            // valueScale must not be applied a second time.
            const float v0 = numbers[i * channels + ch], dv = numbers[(i + 1) * channels + ch] - v0;
            // With keys at times 1 and 3, values 10 and 20 and the curve 0.25, 0, 0.75, 1, the
            // control points become (1.5, 10) and (2.5, 20).
            points[4 * ch + 0] = t0 + normalized[0] * dt;
            points[4 * ch + 1] = v0 + normalized[1] * dv;
            points[4 * ch + 2] = t0 + normalized[2] * dt;
            points[4 * ch + 3] = v0 + normalized[3] * dv;
        }
        timeline.setBezier(i, points.data());
    }

    // -- Bones

    void readBones(const Json& bones) {
        for (const auto& [boneName, timelines] : object(bones, where_ + " bones").items()) {
            const BoneData* bone = c_.data.findBone(boneName);
            if (!bone) {
                warnSkipped("bone", boneName);
                // The times still count, so the animation keeps its length although this bone is
                // not moved.
                skip(timelines);
                continue;
            }
            const std::string where = where_ + ", bone " + inQuotes(boneName);
            for (const auto& [name, keys] : object(timelines, where).items()) {
                const BoneTimelineKind* kind = nullptr;
                for (const BoneTimelineKind& k : boneTimelineKinds)
                    if (name == k.name) kind = &k;
                // An unlisted timeline name is passed over without a warning, unlike an unknown
                // bone, and its times still count.
                if (!kind) {
                    skip(keys);
                    continue;
                }
                auto timeline = std::make_unique<BoneTimeline>(kind->property, bone->index);
                // The same factor goes to the value reader and to readCurveKeys, so that keys and
                // absolute curve points end up in one unit.
                const float scale = kind->scaled ? c_.scale : 1;
                const float fallback = kind->fallback;
                ValueReader values;
                // Rotation may be stored under "value" or "angle". "value" wins when both are
                // there, and a key with neither means 0.
                if (kind->property == BoneProperty::Rotate) {
                    values = [](const Json& key, float* out, const std::string& at) {
                        out[0] = member(key, "value") ? readFloat(key, "value", 0, at) : readFloat(key, "angle", 0, at);
                    };
                } else if (timeline->channels() == 2) {
                    // x comes before y, the same order as the channels in a V4 curve array. Either
                    // may be missing: a scale key with only x 2 gives 2, 1. The captures are
                    // copies, so the reader depends on no local variable.
                    values = [scale, fallback](const Json& key, float* out, const std::string& at) {
                        out[0] = readFloat(key, "x", fallback, at) * scale;
                        out[1] = readFloat(key, "y", fallback, at) * scale;
                    };
                } else {
                    values = [scale, fallback](const Json& key, float* out, const std::string& at) {
                        out[0] = readFloat(key, "value", fallback, at) * scale;
                    };
                }
                readCurveKeys(keys, *timeline, where + " " + name, values, kind->property == BoneProperty::Rotate,
                              scale);
                add(std::move(timeline));
            }
        }
    }

    // -- Slots

    bool attachmentExists(int slot, const std::string& name) const {
        // A timeline is not tied to one skin, so it is enough that some skin has the attachment in
        // this slot.
        for (const auto& skin : c_.data.skins)
            if (skin->find(slot, name)) return true;
        return false;
    }

    void readSlots(const Json& slots) {
        for (const auto& [slotName, timelines] : object(slots, where_ + " slots").items()) {
            const SlotData* slot = c_.data.findSlot(slotName);
            if (!slot) {
                warnSkipped("slot", slotName);
                skip(timelines);
                continue;
            }
            const std::string where = where_ + ", slot " + inQuotes(slotName);
            for (const auto& [name, keys] : object(timelines, where).items()) {
                // Attachment keys hold names, which cannot be interpolated, so they bypass
                // readCurveKeys and the curves.
                if (name == "attachment") {
                    readAttachmentKeys(keys, *slot, where + " attachment");
                    continue;
                }
                const SlotTimelineKind* kind = nullptr;
                for (const SlotTimelineKind& k : slotTimelineKinds)
                    if (name == k.name) kind = &k;
                if (!kind) {
                    skip(keys);
                    continue;
                }
                auto timeline = std::make_unique<SlotColorTimeline>(kind->property, slot->index);
                // Colours are neither unwrapped like angles nor tied to the skeleton scale, hence
                // false and 1.
                readCurveKeys(keys, *timeline, where + " " + name, colorReader(kind->property), false, 1);
                add(std::move(timeline));
            }
        }
    }

    // Makes the reader for one colour property. It must write exactly as many floats as the
    // timeline has channels, because readCurveKeys leaves room for just that many per key.
    static ValueReader colorReader(SlotColorProperty property) {
        return [property](const Json& key, float* out, const std::string& at) {
            // Captures out by reference, so each call moves it forward and the dark colour lands
            // right behind the light one. Rgba2 writes r, g, b, a and then r, g, b, 7 floats in
            // all; Rgb2 writes 6.
            auto put = [&out](Color4F c, bool alpha) {
                *out++ = c.r;
                *out++ = c.g;
                *out++ = c.b;
                if (alpha) *out++ = c.a;
            };
            switch (property) {
                case SlotColorProperty::Rgba:
                    put(readColor(key, "color", Color4F{}, at), true);
                    break;
                case SlotColorProperty::Rgb:
                    put(readColor(key, "color", Color4F{}, at), false);
                    break;
                case SlotColorProperty::Alpha:
                    out[0] = readFloat(key, "value", 1, at);
                    break;
                case SlotColorProperty::Rgba2:
                    put(readColor(key, "light", Color4F{}, at), true);
                    put(readColor(key, "dark", Color4F{}, at), false);
                    break;
                case SlotColorProperty::Rgb2:
                    put(readColor(key, "light", Color4F{}, at), false);
                    put(readColor(key, "dark", Color4F{}, at), false);
                    break;
            }
        };
    }

    // A key without a name is stored with an empty optional. A name that no skin has in this slot
    // drops the whole timeline, not just that key.
    void readAttachmentKeys(const Json& keys, const SlotData& slot, const std::string& where) {
        auto timeline = std::make_unique<AttachmentTimeline>(slot.index);
        float previous = 0;
        for (size_t i = 0; i < keyArray(keys, where).size(); ++i) {
            previous = keyTime(keys[i], i, previous, where);
            std::optional<std::string> name = readString(keys[i], "name", where + " key " + std::to_string(i));
            if (name && !attachmentExists(slot.index, *name)) {
                warnSkipped("attachment", *name);
                // Keys read so far are discarded with the timeline, but the times of the full
                // array still count towards the duration.
                skip(keys);
                return;
            }
            // previous already holds this key's own time here, as keyTime returned it above.
            timeline->addKey(previous, std::move(name));
        }
        add(std::move(timeline));
    }

    // -- Draw order and events

    void readDrawOrder(const Json& keys) {
        const std::string where = where_ + " draw order";
        const size_t slotCount = c_.data.slots.size();
        auto timeline = std::make_unique<DrawOrderTimeline>();
        float previous = 0;
        for (size_t i = 0; i < keyArray(keys, where).size(); ++i) {
            const std::string at = where + " key " + std::to_string(i);
            previous = keyTime(keys[i], i, previous, where);
            const Json* offsets = member(keys[i], "offsets");
            if (!offsets) {
                // A key without offsets stores an empty order instead of a list of all slots.
                timeline->addKey(previous, {});
                continue;
            }
            if (!offsets->is_array()) throw SkeletonJsonError(at + ": offsets are not an array");
            // Listed slots move to setup index + offset; the others keep
            // their setup order in the places left free.
            std::vector<int> order(slotCount, -1);
            // order[p] is the slot drawn at place p, or -1 while that place is free; moved marks
            // the slots that already have a place.
            std::vector<bool> moved(slotCount, false);
            for (const Json& entry : *offsets) {
                if (!entry.is_object()) throw SkeletonJsonError(at + ": an offset is not an object");
                std::optional<std::string> name = readString(entry, "slot", at);
                const SlotData* slot = name ? c_.data.findSlot(*name) : nullptr;
                if (!slot) {
                    warnSkipped("slot", name.value_or(""));
                    skip(keys);
                    // An unknown slot ends the whole draw order timeline, because the places of
                    // the other slots depend on every entry being applied.
                    return;
                }
                const Json* offset = member(entry, "offset");
                // Added up as long long, since an index plus an offset near the int limit would
                // overflow an int.
                long long target = (long long)slot->index + (offset ? readInt(*offset, at) : 0);
                if (moved[size_t(slot->index)])
                    throw SkeletonJsonError(at + ": slot " + inQuotes(*name) + " moves twice");
                // The range is tested first, so order is not indexed with a bad target. Together
                // with the check above this keeps the free places equal in number to the unmoved
                // slots, which the filling below relies on.
                if (target < 0 || target >= (long long)slotCount || order[size_t(target)] != -1)
                    throw SkeletonJsonError(at + ": slot " + inQuotes(*name) + " moves out of range or onto another");
                order[size_t(target)] = slot->index;
                moved[size_t(slot->index)] = true;
            }
            // With 4 slots and slot 0 moved by 2, order starts as -1, -1, 0, -1. The unmoved slots
            // 1, 2 and 3 then fill the gaps in turn, giving 1, 2, 0, 3.
            size_t next = 0;
            for (int& place : order) {
                if (place != -1) continue;
                while (moved[next]) ++next;
                place = int(next++);
            }
            timeline->addKey(previous, std::move(order));
        }
        add(std::move(timeline));
    }

    void readEvents(const Json& keys) {
        const std::string where = where_ + " events";
        auto timeline = std::make_unique<EventTimeline>();
        float previous = 0;
        for (size_t i = 0; i < keyArray(keys, where).size(); ++i) {
            const std::string at = where + " key " + std::to_string(i);
            previous = keyTime(keys[i], i, previous, where);
            std::optional<std::string> name = readString(keys[i], "name", at);
            const EventData* data = name ? c_.data.findEvent(*name) : nullptr;
            if (!data) {
                logWarn("skeleton: %s: %s: no event '%s'; key skipped", c_.data.name.c_str(), at.c_str(),
                        name.value_or("").c_str());
                // An unknown event loses just this one key; the others are still read. Its time
                // counts all the same.
                extendDuration(previous);
                continue;
            }
            Event event;
            // Points at the event held by the skeleton data, so the animation must not be used
            // after that data is gone.
            event.data = data;
            event.time = previous;
            const Json* intValue = member(keys[i], "int");
            // A value in the key overrides the event's default. readInt has no fallback of its
            // own, so the missing case is handled here; the reads below pass the default along.
            event.intValue = intValue ? readInt(*intValue, at) : data->intValue;
            event.floatValue = readFloat(keys[i], "float", data->floatValue, at);
            event.stringValue = readString(keys[i], "string", at).value_or(data->stringValue);
            event.volume = readFloat(keys[i], "volume", data->volume, at);
            event.balance = readFloat(keys[i], "balance", data->balance, at);
            timeline->addKey(std::move(event));
        }
        add(std::move(timeline));
    }

    const ReadContext& c_;
    Animation animation_;
    std::string where_;
};

}  // namespace

// An error in one animation is not caught here, so it refuses the whole file instead of dropping
// that animation.
void readAnimations(const Json& animations, const ReadContext& context) {
    for (const auto& [name, animation] : animations.items())
        context.data.animations.push_back(AnimationReader(context, name).read(animation));
}

}  // namespace engine::detail
