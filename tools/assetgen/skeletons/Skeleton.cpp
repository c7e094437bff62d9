// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace skeletons {

using Json = nlohmann::ordered_json;

namespace {

// Stores bones, slots, pictures and animations in the order they are added and writes them as
// skeleton JSON. The add methods append to vectors, so a reference or pointer from an add or a
// lookup can dangle after the next add of the same kind. json() first works out world transforms
// to measure the setup pose, then writes each section, walking the slot and bone lists so that
// output follows their order. Numbers that come from floats pass through num() on the way out.
constexpr float kPi = 3.14159265358979f;

// Rounded so the files stay readable and identical from run to run.
double num(float v) {
    // Four decimals are kept: 0.123456 becomes 0.1235, and -0.00001 becomes plain 0.
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// Normalised control points of each ease, as CSS writes them.
struct Handles {
    float x1, y1, x2, y2;
};

// Linear ends at the straight handles below, which keep time and value in step.
Handles handles(Ease ease) {
    switch (ease) {
        case Ease::In:
            return {0.42f, 0, 1, 1};
        case Ease::Out:
            return {0, 0, 0.58f, 1};
        case Ease::InOut:
            return {0.42f, 0, 0.58f, 1};
        case Ease::Linear:
            break;
    }
    return {0, 0, 1, 1};
}

// The 4.x curve of key i: four numbers per channel, in seconds and in the
// channel's own units, for the segment up to key i + 1.
Json curve(const Key& key, const Key& next) {
    // Handles are fractions of the segment. InOut from value 10 at 1 s to 20 at 2 s gives 1.42,
    // 10, 1.58, 20. The next key needs at least as many values as this one.
    Handles h = handles(key.ease);
    Json points = Json::array();
    float dt = next.time - key.time;
    for (size_t c = 0; c < key.values.size(); ++c) {
        float v0 = key.values[c], dv = next.values[c] - v0;
        points.push_back(num(key.time + h.x1 * dt));
        points.push_back(num(v0 + h.y1 * dv));
        points.push_back(num(key.time + h.x2 * dt));
        points.push_back(num(v0 + h.y2 * dv));
    }
    return points;
}

// The caller's name list must cover the values of each key: one name for rotate, two for translate
// and scale.
Json timeline(const std::vector<Key>& keys, const char* const* channelNames) {
    Json out = Json::array();
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& key = keys[i];
        Json k;
        k["time"] = num(key.time);
        for (size_t c = 0; c < key.values.size(); ++c) k[channelNames[c]] = num(key.values[c]);
        bool lastKey = i + 1 == keys.size();
        // The last key has no next one to ease into, and a linear segment is written without a
        // curve.
        if (!lastKey && key.ease != Ease::Linear) k["curve"] = curve(key, keys[i + 1]);
        out.push_back(std::move(k));
    }
    return out;
}

// 2 x 3 affine transform, y up.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    // The right-hand transform acts first, so a child's world transform is parent * local.
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
    }
    void apply(float& px, float& py) const {
        // px must keep its old value until py has been computed from it.
        float nx = a * px + b * py + x;
        py = c * px + d * py + y;
        px = nx;
    }
};

// Scales, then turns, then moves: with 90 degrees and scale 2, the point (1, 0) goes to (x, y +
// 2).
Affine local(float x, float y, float degrees, float sx, float sy) {
    float r = degrees * kPi / 180;
    return {std::cos(r) * sx, -std::sin(r) * sy, std::sin(r) * sx, std::cos(r) * sy, x, y};
}

}  // namespace

// Takes the latest time over both kinds of keys, so they need not be sorted; without keys the
// result is 0.
float Animation::duration() const {
    float end = 0;
    for (const auto& [bone, types] : bones) {
        for (const auto& [type, keys] : types) {
            for (const Key& k : keys) end = std::max(end, k.time);
        }
    }
    for (const auto& [slot, keys] : attachments) {
        for (const AttachmentKey& k : keys) end = std::max(end, k.time);
    }
    return end;
}

Bone& Skeleton::addBone(const std::string& name, const std::string& parent, float x, float y) {
    Bone b;
    b.name = name;
    b.parent = parent;
    b.x = x;
    b.y = y;
    bones_.push_back(b);
    return bones_.back();
}

Slot& Skeleton::addSlot(const std::string& name, const std::string& bone) {
    Slot s;
    s.name = name;
    s.bone = bone;
    slots_.push_back(s);
    return slots_.back();
}

Region& Skeleton::addRegion(const std::string& slot, const std::string& name, assetgen::Image picture, float x, float y,
                            float unitsPerPixel) {
    Slot* s = this->slot(slot);
    // An unknown slot is tolerated here and the region is still stored, but json() will not write
    // it.
    if (s && s->attachment.empty()) s->attachment = name;
    Region r;
    r.slot = slot;
    r.name = name;
    r.x = x;
    r.y = y;
    r.scaleX = r.scaleY = unitsPerPixel;
    r.picture = std::move(picture);
    regions_.push_back(std::move(r));
    return regions_.back();
}

Animation& Skeleton::addAnimation(const std::string& name) {
    animations_.push_back(Animation{});
    animations_.back().name = name;
    return animations_.back();
}

// Returns the first match, so a later bone with the same name can't be reached here; null when
// there is none.
Bone* Skeleton::bone(const std::string& name) {
    auto it = std::find_if(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.name == name; });
    return it == bones_.end() ? nullptr : &*it;
}

Slot* Skeleton::slot(const std::string& name) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.name == name; });
    return it == slots_.end() ? nullptr : &*it;
}

Animation* Skeleton::animation(const std::string& name) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const Animation& a) { return a.name == name; });
    return it == animations_.end() ? nullptr : &*it;
}

std::string Skeleton::json(const std::string& hash) const {
    // World transforms of the setup pose, for the bounding box in the header.
    std::map<std::string, Affine> world;
    for (const Bone& b : bones_) {
        Affine m = local(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        // Parents must come before children: looking up one not yet seen would insert an identity
        // transform and misplace the child.
        world[b.name] = b.parent.empty() ? m : world[b.parent] * m;
    }
    // The box starts inside out, so the first corner sets all four edges.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Slot& s : slots_) {
        for (const Region& r : regions_) {
            // Pictures not shown in the setup pose, such as open eyelids' closed-eye pictures,
            // don't widen the box.
            if (r.slot != s.name || r.name != s.attachment) continue;
            // Corners are in pixels around the picture's centre; the region's scale turns them
            // into units.
            float hw = r.picture.width() * 0.5f, hh = r.picture.height() * 0.5f;
            Affine m = world[s.bone] * local(r.x, r.y, r.rotation, r.scaleX, r.scaleY);
            for (auto [cx, cy] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}) {
                m.apply(cx, cy);
                x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
            }
        }
    }
    // With nothing shown the box is still inside out and would give a nonsense size.
    if (x0 > x1) x0 = x1 = y0 = y1 = 0;

    Json root;
    root["skeleton"] = {{"hash", hash},          {"spine", "4.1.23"},      {"x", num(x0)},   {"y", num(y0)},
                        {"width", num(x1 - x0)}, {"height", num(y1 - y0)}, {"images", "./"}, {"audio", ""}};

    Json bones = Json::array();
    for (const Bone& b : bones_) {
        Json j;
        j["name"] = b.name;
        if (!b.parent.empty()) j["parent"] = b.parent;
        // Values equal to the defaults of Bone are left out, which keeps the file short.
        if (b.x != 0) j["x"] = num(b.x);
        if (b.y != 0) j["y"] = num(b.y);
        if (b.rotation != 0) j["rotation"] = num(b.rotation);
        if (b.scaleX != 1) j["scaleX"] = num(b.scaleX);
        if (b.scaleY != 1) j["scaleY"] = num(b.scaleY);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);

    Json slots = Json::array();
    for (const Slot& s : slots_) {
        Json j;
        j["name"] = s.name;
        j["bone"] = s.bone;
        if (!s.attachment.empty()) j["attachment"] = s.attachment;
        slots.push_back(std::move(j));
    }
    root["slots"] = std::move(slots);

    Json attachments = Json::object();
    for (const Slot& s : slots_) {
        Json forSlot = Json::object();
        // Two regions with the same slot and name share one entry, and the later one wins.
        for (const Region& r : regions_) {
            if (r.slot != s.name) continue;
            Json j;
            if (r.x != 0) j["x"] = num(r.x);
            if (r.y != 0) j["y"] = num(r.y);
            if (r.rotation != 0) j["rotation"] = num(r.rotation);
            if (r.scaleX != 1) j["scaleX"] = num(r.scaleX);
            if (r.scaleY != 1) j["scaleY"] = num(r.scaleY);
            j["width"] = r.picture.width();
            j["height"] = r.picture.height();
            forSlot[r.name] = std::move(j);
        }
        if (!forSlot.empty()) attachments[s.name] = std::move(forSlot);
    }
    Json skins = Json::array();
    skins.push_back({{"name", "default"}, {"attachments", attachments}});
    // An alias repeats the whole attachment set under its own name.
    for (const std::string& alias : skinAliases_) skins.push_back({{"name", alias}, {"attachments", attachments}});
    root["skins"] = std::move(skins);

    static const char* const kRotate[] = {"value"};
    static const char* const kXY[] = {"x", "y"};
    Json animations = Json::object();
    for (const Animation& a : animations_) {
        Json anim = Json::object();
        if (!a.attachments.empty()) {
            Json slotsJson = Json::object();
            // Keys for a slot the skeleton lacks are dropped, since the loop visits its own slots.
            for (const Slot& s : slots_) {
                Json forSlot = Json::object();
                if (auto it = a.attachments.find(s.name); it != a.attachments.end()) {
                    Json keys = Json::array();
                    for (const AttachmentKey& k : it->second) {
                        // A null name hides the slot from that time on.
                        keys.push_back({{"time", num(k.time)}, {"name", k.name ? Json(*k.name) : Json(nullptr)}});
                    }
                    forSlot["attachment"] = std::move(keys);
                }
                if (!forSlot.empty()) slotsJson[s.name] = std::move(forSlot);
            }
            anim["slots"] = std::move(slotsJson);
        }
        if (!a.bones.empty()) {
            Json bonesJson = Json::object();
            for (const Bone& b : bones_) {
                auto it = a.bones.find(b.name);
                if (it == a.bones.end()) continue;
                Json forBone = Json::object();
                // Timelines under any other type name are not written, though duration() still
                // counts their keys.
                for (const char* type : {"rotate", "translate", "scale"}) {
                    auto t = it->second.find(type);
                    if (t == it->second.end()) continue;
                    forBone[type] = timeline(t->second, std::string(type) == "rotate" ? kRotate : kXY);
                }
                bonesJson[b.name] = std::move(forBone);
            }
            anim["bones"] = std::move(bonesJson);
        }
        animations[a.name] = std::move(anim);
    }
    root["animations"] = std::move(animations);
    return root.dump(1, '\t') + "\n";
}

}  // namespace skeletons
