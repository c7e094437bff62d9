// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton JSON reader: set-up pose, skins and attachments.
// Animations are read in SkeletonJsonAnimation.cpp.
#include "engine/skeleton/SkeletonJson.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonJsonDetail.h"

namespace engine {

namespace detail {

namespace {
// Turns skeleton JSON text into a SkeletonData. loadSkeletonJson reads the file and passes the
// text to readSkeletonJson, which parses it and runs a SkeletonReader over the root. The reader
// fills the data in a fixed order (header, bones, slots, events, skins, linked meshes,
// animations), because later sections look up names and indices stored by earlier ones. Small
// helpers in detail check the values and throw SkeletonJsonError with a text naming the spot.
// readSkeletonJson catches that, logs the reason and returns null instead of a half-filled
// skeleton.
constexpr size_t MaxBones = 500;
constexpr size_t MaxMeshVertices = 65535;  // meshes are drawn with 16-bit indices
// How far maxKeyTime goes down into nested JSON. The value passed in is depth 0; anything below
// depth 16 is ignored, not refused.
constexpr int MaxDepth = 16;

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }
}  // namespace

// An explicit null counts as a missing key, so readers fall back to their default for both. The
// result points into the object and lasts no longer than it does.
const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// Leaves out untouched when it returns false, so callers must check the result before using the
// number. Strings holding digits are not converted.
bool toFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    // The limit is tested on the double, because converting a value beyond the float range is
    // undefined. 1e39 is refused, since FLT_MAX is about 3.4e38.
    if (!std::isfinite(d) || std::abs(d) > FLT_MAX) return false;
    out = float(d);
    return true;
}

// The fallback covers a missing or null key only. A value of the wrong type or out of range
// throws, so a mistake in the file does not hide behind a default.
float readFloat(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    float result;
    if (!toFloat(*value, result)) throw SkeletonJsonError(where + ": '" + key + "' is not a number in range");
    return result;
}

// Handles the three ways the JSON library stores a number: 3 and 3.0 both give 3, while 3.5 and
// 3000000000 reach the throw at the end.
int readInt(const Json& value, const std::string& where) {
    // Unsigned has to be tested first, because is_number_integer is true for unsigned values too.
    // 18446744073709551615 read as a long long would come out as -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto v = value.get<unsigned long long>();
        if (v <= INT32_MAX) return int(v);
    } else if (value.is_number_integer()) {
        auto v = value.get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX) return int(v);
    } else if (value.is_number_float()) {
        double v = value.get<double>();
        // The range is tested before the cast, since casting a double that does not fit an int is
        // undefined.
        if (v == std::floor(v) && v >= INT32_MIN && v <= INT32_MAX) return int(v);
    }
    throw SkeletonJsonError(where + ": expected a whole number");
}

// nullopt means the key is missing or null. An empty string comes back as a value, so callers that
// need a real name also test for empty.
std::optional<std::string> readString(const Json& object, const char* key, const std::string& where) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) throw SkeletonJsonError(where + ": '" + key + "' is not a string");
    return value->get<std::string>();
}

Color4F readColor(const Json& object, const char* key, Color4F fallback, const std::string& where) {
    std::optional<std::string> hex = readString(object, key, where);
    if (!hex) return fallback;
    // Alpha starts at 255, so six digits give an opaque colour: "ff8000" becomes 255, 128, 0, 255
    // and then 1, 0.502, 0, 1.
    uint8_t channels[4] = {0, 0, 0, 255};
    bool ok = hex->size() == 6 || hex->size() == 8;
    for (size_t i = 0; ok && i < hex->size() / 2; ++i) {
        const char* start = hex->data() + 2 * i;
        auto [end, error] = std::from_chars(start, start + 2, channels[i], 16);
        // from_chars reports success after a single good digit, so "1g" is caught only by checking
        // that both characters were used.
        ok = error == std::errc() && end == start + 2;
    }
    if (!ok) throw SkeletonJsonError(where + ": '" + key + "' is not a colour (" + *hex + ")");
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

namespace {
// Finds the largest "time" anywhere inside a value without knowing its layout: [{"time": 0.5},
// {"time": 2}] gives 2. The result starts at 0, so missing, negative and non-numeric times do not
// change it.
float maxKeyTime(const Json& value, int depth) {
    float result = 0;
    if (depth > MaxDepth || !(value.is_object() || value.is_array())) return result;
    if (value.is_object()) {
        auto time = value.find("time");
        float t;
        if (time != value.end() && toFloat(*time, t)) result = std::max(result, t);
    }
    for (const Json& child : value) result = std::max(result, maxKeyTime(child, depth + 1));
    return result;
}
}  // namespace

float maxKeyTime(const Json& value) { return maxKeyTime(value, 0); }

}  // namespace detail

namespace {

using namespace detail;

// A linked mesh borrows its geometry from a mesh that may come later in
// the file, so it is filled in once every skin is read.
struct LinkedMesh {
    MeshAttachment* mesh;
    // The slot the linked mesh sits in. The parent is looked up in this same slot.
    int slot;
    std::string parent;
    std::optional<std::string> parentSkin;  // default skin when absent
    // Kept for the warnings, because the link is resolved long after this spot in the file was
    // read.
    std::string where;
};

// Reads one file into one SkeletonData by appending. The data must start out empty, because a
// bone's or slot's index is the length of its list at the moment it is read. The data and the
// atlas are only referenced and must outlive the reader.
class SkeletonReader {
public:
    SkeletonReader(SkeletonData& data, const Atlas* atlas, float scale) : data_(data), atlas_(atlas), scale_(scale) {}

    void read(const Json& root) {
        if (!root.is_object()) throw SkeletonJsonError("the file is not a JSON object");
        Layout layout = readHeader(root);
        readBones(root);
        readSlots(root);
        readEvents(root);
        // Needs the slots, to turn slot names into indices, and the bones, to check the bone
        // indices of weighted meshes.
        readSkins(root);
        // Has to follow readSkins, which collects the links and sets the default skin that links
        // without a skin name use.
        resolveLinkedMeshes();
        // Comes last because timelines look up bones, slots, events and the attachments in the
        // skins. A file without animations is still valid.
        if (const Json* animations = member(root, "animations")) {
            if (!animations->is_object()) throw SkeletonJsonError("'animations' is not an object");
            readAnimations(*animations, ReadContext{data_, atlas_, layout, scale_});
        }
    }

private:
    // Picks the layout from the version when it starts with a number, and from the shape of
    // 'skins' otherwise. "3.7" gives Legacy, "3.8" gives V38, "4.2" gives V4, and a major of 5 or
    // more throws.
    Layout readHeader(const Json& root) {
        const Json* skins = member(root, "skins");
        const bool skinsAsObject = skins && skins->is_object();
        // The rest of the header (hash, setup bounds, fps, folders) is for the editor.
        const Json* skeleton = member(root, "skeleton");
        if (skeleton && !skeleton->is_object()) throw SkeletonJsonError("'skeleton' is not an object");
        const std::string version = skeleton ? readString(*skeleton, "spine", "skeleton").value_or("") : "";
        // A major of -1 stands for no usable version. The minor stays 0 when it is missing or
        // unreadable, so a plain "3" is read as Legacy.
        int major = -1, minor = 0;
        if (!version.empty()) {
            const char* text = version.c_str();
            const char* end = text + version.size();
            // Parsing stops at the first character that is not a digit and reports its place. That
            // is how the dot is found; text after the minor is ignored.
            auto [afterMajor, error] = std::from_chars(text, end, major);
            if (error != std::errc()) {
                logWarn("skeleton: %s: version '%s' is not a number; reading by structure", data_.name.c_str(), text);
                major = -1;
            } else if (afterMajor < end && *afterMajor == '.') {
                std::from_chars(afterMajor + 1, end, minor);
            }
        }
        if (major >= 5) throw SkeletonJsonError("unknown version " + version);
        if (major == 4) {
            if (minor > 2)
                logInfo("skeleton: %s: version %s is newer than 4.2; reading it as 4.2", data_.name.c_str(),
                        version.c_str());
            return Layout::V4;
        }
        if (major == 3 && minor >= 8) return Layout::V38;
        // Majors below 3, and major 3 with a minor below 8, end up here.
        if (major >= 0) return Layout::Legacy;
        // No usable version: 3.8 and later write skins as an array; a file
        // with skins as an array and no version is taken as the newest.
        return skinsAsObject ? Layout::Legacy : Layout::V4;
    }

    // A bone's index is its place in the list, and its parent must already be listed. So parent is
    // less than index throughout, and code that walks the bones front to back meets a parent
    // before its children. A bone without a parent keeps -1.
    void readBones(const Json& root) {
        const Json* bones = member(root, "bones");
        if (!bones || !bones->is_array() || bones->empty()) throw SkeletonJsonError("no bones");
        if (bones->size() > MaxBones) throw SkeletonJsonError("more than 500 bones");
        for (const Json& bone : *bones) {
            std::string where = "bone " + std::to_string(data_.bones.size());
            if (!bone.is_object()) throw SkeletonJsonError(where + " is not an object");
            BoneData b;
            b.index = int(data_.bones.size());
            b.name = readString(bone, "name", where).value_or("");
            if (b.name.empty()) throw SkeletonJsonError(where + " has no name");
            if (data_.findBone(b.name)) throw SkeletonJsonError("bone " + inQuotes(b.name) + " appears twice");
            where = "bone " + inQuotes(b.name);
            if (std::optional<std::string> parent = readString(bone, "parent", where)) {
                // The bone itself is not in the list yet, so naming itself as its parent fails as
                // well. Only the index is kept, because the push_back below can move the bones and
                // leave the pointer dangling.
                const BoneData* p = data_.findBone(*parent);
                if (!p) throw SkeletonJsonError(where + ": parent " + inQuotes(*parent) + " is not defined before it");
                b.parent = p->index;
            }
            // Length and position follow the skeleton scale; rotation, scale and shear are not
            // distances and stay as written. With a scale of 0.5, x 100 becomes 50 while rotation
            // 90 stays 90.
            b.length = readFloat(bone, "length", 0, where) * scale_;
            b.x = readFloat(bone, "x", 0, where) * scale_;
            b.y = readFloat(bone, "y", 0, where) * scale_;
            b.rotation = readFloat(bone, "rotation", 0, where);
            b.scaleX = readFloat(bone, "scaleX", 1, where);
            b.scaleY = readFloat(bone, "scaleY", 1, where);
            b.shearX = readFloat(bone, "shearX", 0, where);
            b.shearY = readFloat(bone, "shearY", 0, where);
            // The mode may be under either key. "inherit" wins when both are there, and
            // "transform" is then not looked at.
            std::optional<std::string> inherit = readString(bone, "inherit", where);
            if (!inherit) inherit = readString(bone, "transform", where);
            b.inherit = readInherit(inherit.value_or("normal"), where);
            data_.bones.push_back(std::move(b));
        }
    }

    // The match is case-sensitive, and an unknown name refuses the file instead of turning into
    // Normal, which would pose the bone differently without a word.
    static Inherit readInherit(const std::string& name, const std::string& where) {
        if (name == "normal") return Inherit::Normal;
        if (name == "onlyTranslation") return Inherit::OnlyTranslation;
        if (name == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
        if (name == "noScale") return Inherit::NoScale;
        if (name == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
        throw SkeletonJsonError(where + ": unknown inheritance " + inQuotes(name));
    }

    // Unlike bones, slots may be missing altogether. The order in the array sets the slot indices,
    // which draw order offsets are later counted from.
    void readSlots(const Json& root) {
        const Json* slots = member(root, "slots");
        if (!slots) return;
        if (!slots->is_array()) throw SkeletonJsonError("'slots' is not an array");
        for (const Json& slot : *slots) {
            std::string where = "slot " + std::to_string(data_.slots.size());
            if (!slot.is_object()) throw SkeletonJsonError(where + " is not an object");
            SlotData s;
            s.index = int(data_.slots.size());
            s.name = readString(slot, "name", where).value_or("");
            if (s.name.empty()) throw SkeletonJsonError(where + " has no name");
            if (data_.findSlot(s.name)) throw SkeletonJsonError("slot " + inQuotes(s.name) + " appears twice");
            where = "slot " + inQuotes(s.name);
            std::optional<std::string> bone = readString(slot, "bone", where);
            // A missing bone key and an unknown bone name both give null here; the message below
            // tells them apart by whether the string was there.
            const BoneData* b = bone ? data_.findBone(*bone) : nullptr;
            if (!b) throw SkeletonJsonError(where + (bone ? ": no bone " + inQuotes(*bone) : " has no bone"));
            s.bone = b->index;
            s.color = readColor(slot, "color", Color4F{}, where);
            // Tested with member first, so that a slot without a dark colour keeps an empty
            // optional and does not get the fallback colour.
            if (member(slot, "dark")) s.dark = readColor(slot, "dark", Color4F{}, where);
            // The name cannot be checked against the skins here, because they are read after the
            // slots.
            s.attachment = readString(slot, "attachment", where);
            s.blend = readBlend(readString(slot, "blend", where).value_or("normal"), where);
            data_.slots.push_back(std::move(s));
        }
    }

    static SlotBlend readBlend(const std::string& name, const std::string& where) {
        if (name == "normal") return SlotBlend::Normal;
        if (name == "additive") return SlotBlend::Additive;
        if (name == "multiply") return SlotBlend::Multiply;
        if (name == "screen") return SlotBlend::Screen;
        throw SkeletonJsonError(where + ": unknown blend mode " + inQuotes(name));
    }

    // The values stored here are defaults: an event key in an animation that leaves one out takes
    // it from this entry.
    void readEvents(const Json& root) {
        const Json* events = member(root, "events");
        if (!events) return;
        if (!events->is_object()) throw SkeletonJsonError("'events' is not an object");
        for (const auto& [name, event] : events->items()) {
            std::string where = "event " + inQuotes(name);
            if (!event.is_object()) throw SkeletonJsonError(where + " is not an object");
            // The event is held by unique_ptr so that its address stays the same when the vector
            // grows. Event keys in the animations keep a raw pointer to it.
            auto e = std::make_unique<EventData>();
            e->name = name;
            if (const Json* value = member(event, "int")) e->intValue = readInt(*value, where);
            e->floatValue = readFloat(event, "float", 0, where);
            e->stringValue = readString(event, "string", where).value_or("");
            e->audioPath = readString(event, "audio", where).value_or("");
            e->volume = readFloat(event, "volume", 1, where);
            e->balance = readFloat(event, "balance", 0, where);
            data_.events.push_back(std::move(e));
        }
    }

    // Both spellings end in readSkin with the same shape: slot name, then attachment key, then
    // attachment. In an object the key is the skin's name; in an array the name and the
    // attachments are members of each entry.
    void readSkins(const Json& root) {
        const Json* skins = member(root, "skins");
        if (!skins) return;
        if (skins->is_object()) {
            for (const auto& [name, slots] : skins->items()) readSkin(name, slots);
        } else if (skins->is_array()) {
            for (const Json& skin : *skins) {
                if (!skin.is_object()) throw SkeletonJsonError("a skin is not an object");
                std::optional<std::string> name = readString(skin, "name", "skin");
                if (!name) throw SkeletonJsonError("a skin has no name");
                // Skin-specific bones and constraints are not used: every bone is always active.
                const Json* attachments = member(skin, "attachments");
                // A skin without attachments is read as an empty one, so it still exists and can
                // be found by name.
                readSkin(*name, attachments ? *attachments : Json::object());
            }
        } else {
            throw SkeletonJsonError("'skins' is neither an object nor an array");
        }
        // Stays null when no skin has this name. Linked meshes that name no skin then find no
        // parent.
        data_.defaultSkin = data_.findSkin("default");
    }

    // An unknown slot costs only its own attachments and a warning, while a wrong type or a
    // repeated skin name refuses the file. The skin joins the list once it is complete.
    void readSkin(const std::string& name, const Json& slots) {
        const std::string where = "skin " + inQuotes(name);
        if (!slots.is_object()) throw SkeletonJsonError(where + ": attachments are not an object");
        if (data_.findSkin(name)) throw SkeletonJsonError(where + " appears twice");
        auto skin = std::make_unique<Skin>(name);
        for (const auto& [slotName, attachments] : slots.items()) {
            const SlotData* slot = data_.findSlot(slotName);
            if (!slot) {
                logWarn("skeleton: %s: %s: no slot '%s'; its attachments are skipped", data_.name.c_str(),
                        where.c_str(), slotName.c_str());
                continue;
            }
            if (!attachments.is_object())
                throw SkeletonJsonError(where + ": slot " + inQuotes(slotName) + " attachments are not an object");
            for (const auto& [key, attachment] : attachments.items()) {
                std::string at = where + ", slot " + inQuotes(slotName) + ", attachment " + inQuotes(key);
                // Null stands for an attachment of a type that is not kept, so it is left out of
                // the skin.
                if (auto a = readAttachment(key, attachment, slot->index, at)) skin->add(slot->index, std::move(a));
            }
        }
        data_.skins.push_back(std::move(skin));
    }

    // A null result is not an error. Without an atlas it is expected and silent; with one, a
    // missing region is worth a warning. The region belongs to the atlas, which the skeleton data
    // keeps alive.
    const AtlasRegion* findRegion(const std::string& path, const std::string& where) const {
        if (!atlas_) return nullptr;
        const AtlasRegion* region = atlas_->findRegion(path);
        if (!region)
            logWarn("skeleton: %s: %s: the atlas has no region '%s'; it draws nothing", data_.name.c_str(),
                    where.c_str(), path.c_str());
        return region;
    }

    // Returns null for types that are not kept and throws for malformed input. The slot is needed
    // only for linked meshes, which must remember where to look for their parent.
    std::unique_ptr<Attachment> readAttachment(const std::string& key, const Json& json, int slot,
                                               const std::string& where) {
        if (!json.is_object()) throw SkeletonJsonError(where + " is not an object");
        const std::string type = readString(json, "type", where).value_or("region");
        const std::string name = readString(json, "name", where).value_or(key);
        // The defaults chain from key to name to path. With key "head" and nothing else all three
        // are "head"; with name "boy/head" added, the path becomes "boy/head" too.
        const std::string path = readString(json, "path", where).value_or(name);
        if (type == "region") {
            auto region = std::make_unique<RegionAttachment>();
            region->name = name;
            region->path = path;
            region->color = readColor(json, "color", Color4F{}, where);
            // Checked ahead of the reads below, whose fallback would otherwise turn a missing size
            // into 0.
            if (!member(json, "width") || !member(json, "height"))
                throw SkeletonJsonError(where + ": a region needs a width and a height");
            region->x = readFloat(json, "x", 0, where) * scale_;
            region->y = readFloat(json, "y", 0, where) * scale_;
            region->rotation = readFloat(json, "rotation", 0, where);
            region->scaleX = readFloat(json, "scaleX", 1, where);
            region->scaleY = readFloat(json, "scaleY", 1, where);
            region->width = readFloat(json, "width", 0, where) * scale_;
            region->height = readFloat(json, "height", 0, where) * scale_;
            region->setRegion(findRegion(path, where));
            return region;
        }
        if (type == "mesh" || type == "linkedmesh") {
            auto mesh = std::make_unique<MeshAttachment>();
            mesh->name = name;
            mesh->path = path;
            mesh->color = readColor(json, "color", Color4F{}, where);
            if (type == "mesh") {
                // The geometry is in place before the region is set; resolveLinkedMeshes keeps the
                // same order.
                readMesh(json, *mesh, where);
                mesh->setRegion(findRegion(path, where));
            } else {
                // A linked mesh leaves here with a name, path and colour but no geometry and no
                // region. Both are filled in by resolveLinkedMeshes.
                std::optional<std::string> parent = readString(json, "parent", where);
                if (!parent) throw SkeletonJsonError(where + ": a linked mesh needs a parent");
                linked_.push_back({mesh.get(), slot, *parent, readString(json, "skin", where), where});
            }
            return mesh;
        }
        // These types are known but not kept, so they are dropped without the warning that an
        // unknown type gets.
        if (type == "boundingbox" || type == "path" || type == "point" || type == "clipping") return nullptr;
        logWarn("skeleton: %s: %s: unknown attachment type '%s'; skipped", data_.name.c_str(), where.c_str(),
                type.c_str());
        return nullptr;
    }

    // Triangle indices pass through here as floats too and are turned back by whole(). Nothing is
    // lost, as a float holds whole numbers exactly up to 16777216, far above the 65535 vertex
    // limit.
    std::vector<float> readNumbers(const Json& json, const char* key, const std::string& where) const {
        const Json* array = member(json, key);
        if (!array || !array->is_array()) throw SkeletonJsonError(where + ": '" + key + "' is missing or not an array");
        std::vector<float> numbers;
        numbers.reserve(array->size());
        for (const Json& n : *array) {
            float number;
            if (!toFloat(n, number))
                throw SkeletonJsonError(where + ": '" + key + "' holds something other than numbers in range");
            numbers.push_back(number);
        }
        return numbers;
    }

    // The bound of 1e9 keeps the cast inside int, which ends near 2.1e9. Negative numbers pass, so
    // callers check the sign and the range themselves.
    static int whole(float value, const std::string& where) {
        if (value != std::floor(value) || std::abs(value) > 1e9f)
            throw SkeletonJsonError(where + ": expected a whole number, not " + std::to_string(value));
        return int(value);
    }

    // The uvs set the vertex count; the vertices and triangles are then checked against it, so a
    // mesh that is accepted has no index pointing outside its arrays.
    void readMesh(const Json& json, MeshAttachment& mesh, const std::string& where) const {
        std::vector<float> uvs = readNumbers(json, "uvs", where);
        std::vector<float> vertices = readNumbers(json, "vertices", where);
        std::vector<float> triangles = readNumbers(json, "triangles", where);
        if (uvs.size() % 2 != 0) throw SkeletonJsonError(where + ": odd number of uvs");
        const size_t count = uvs.size() / 2;
        if (count > MaxMeshVertices) throw SkeletonJsonError(where + ": more than 65535 vertices");
        for (size_t i = 0; i < count; ++i) mesh.imageUvs.emplace_back(uvs[2 * i], uvs[2 * i + 1]);

        // Equal lengths mean plain x, y pairs, and mesh.bones stays empty. Weighted data cannot be
        // mistaken for this: it takes at least 5 numbers per vertex against 2 uvs, so 4 vertices
        // have 8 uvs but 20 or more weighted numbers.
        if (vertices.size() == uvs.size()) {
            for (float& v : vertices) v *= scale_;
            mesh.vertices = std::move(vertices);
        } else {
            // Per vertex: the weight count, then (bone, x, y, weight) per weight.
            size_t i = 0;
            for (size_t v = 0; v < count; ++v) {
                if (i >= vertices.size()) throw SkeletonJsonError(where + ": weighted vertices end early");
                int weights = whole(vertices[i++], where);
                // Makes sure that all four numbers of every weight are there, so the loop below
                // can index without further checks.
                if (weights < 1 || size_t(weights) > data_.bones.size() || i + 4 * size_t(weights) > vertices.size())
                    throw SkeletonJsonError(where + ": bad weight count " + std::to_string(weights));
                // The weight count and the bone indices go to mesh.bones, the rest to
                // mesh.vertices. At scale 1 the vertex 2, 0, 10, 5, 0.75, 3, -2, 4, 0.25 adds 2,
                // 0, 3 to bones and 10, 5, 0.75, -2, 4, 0.25 to vertices.
                mesh.bones.push_back(weights);
                for (int w = 0; w < weights; ++w, i += 4) {
                    int bone = whole(vertices[i], where);
                    if (bone < 0 || size_t(bone) >= data_.bones.size())
                        throw SkeletonJsonError(where + ": bone index " + std::to_string(bone) + " out of range");
                    mesh.bones.push_back(bone);
                    // The offsets from the bone follow the skeleton scale; the weight is a share
                    // and must not.
                    mesh.vertices.insert(mesh.vertices.end(),
                                         {vertices[i + 1] * scale_, vertices[i + 2] * scale_, vertices[i + 3]});
                }
            }
            // Left-over numbers mean that the weight counts and the uvs disagree about how many
            // vertices there are.
            if (i != vertices.size()) throw SkeletonJsonError(where + ": extra numbers after the weighted vertices");
        }

        if (triangles.size() % 3 != 0) throw SkeletonJsonError(where + ": triangles are not in threes");
        for (float t : triangles) {
            int index = whole(t, where);
            // Being below count, which is at most 65535, the index also fits the 16 bits it is
            // stored in.
            if (index < 0 || size_t(index) >= count)
                throw SkeletonJsonError(where + ": triangle index " + std::to_string(index) + " out of range");
            mesh.triangles.push_back(uint16_t(index));
        }
    }

    // Gives the linked meshes the geometry of their parents. A link without a usable parent is
    // warned about and left empty, and the rest of the file still loads.
    void resolveLinkedMeshes() {
        for (const LinkedMesh& link : linked_) {
            // A named skin that does not exist gives null and does not fall back to the default
            // skin.
            const Skin* skin = link.parentSkin ? data_.findSkin(*link.parentSkin) : data_.defaultSkin;
            const Attachment* parent = skin ? skin->find(link.slot, link.parent) : nullptr;
            // The type has to be checked here, since the static_cast below does not check it.
            if (!parent || parent->type() != Attachment::Type::Mesh) {
                logWarn("skeleton: %s: %s: no parent mesh '%s'; it draws nothing", data_.name.c_str(),
                        link.where.c_str(), link.parent.c_str());
                continue;
            }
            const auto& source = static_cast<const MeshAttachment&>(*parent);
            // The numbers were scaled when the parent was read and must not be scaled again. The
            // linked mesh gets its own copy and keeps its own colour and path.
            link.mesh->vertices = source.vertices;
            link.mesh->bones = source.bones;
            link.mesh->imageUvs = source.imageUvs;
            link.mesh->triangles = source.triangles;
            link.mesh->setRegion(findRegion(link.mesh->path, link.where));
        }
    }

    SkeletonData& data_;
    const Atlas* atlas_;
    float scale_;
    std::vector<LinkedMesh> linked_;
};

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string plainMessage(const char* what) {
    // "[json.exception.parse_error.101] parse error" becomes "parse error". A message without that
    // prefix is returned whole.
    std::string message = what;
    size_t bracket = message.find("] ");
    return message.starts_with("[json.exception") && bracket != std::string::npos ? message.substr(bracket + 2)
                                                                                  : message;
}

}  // namespace

std::shared_ptr<SkeletonData> readSkeletonJson(const std::string& text, const std::string& name,
                                               std::shared_ptr<const Atlas> atlas, float scale) {
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    // Copied and not moved, because atlas.get() is still needed below. This reference also keeps
    // the regions alive that the attachments point at.
    data->atlas = atlas;
    try {
        // NaN would slip past the comparison alone, so isfinite is tested as well. Throwing inside
        // the try gives a bad scale the same log line and null result as a bad file.
        if (!std::isfinite(scale) || scale <= 0) throw SkeletonJsonError("the skeleton scale must be above 0");
        SkeletonReader(*data, atlas.get(), scale).read(Json::parse(text));
    } catch (const Json::exception& e) {
        logError("skeleton: %s: %s", name.c_str(), plainMessage(e.what()).c_str());
        return nullptr;
    } catch (const SkeletonJsonError& e) {
        logError("skeleton: %s: %s", name.c_str(), e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> loadSkeletonJson(const std::string& file, std::shared_ptr<const Atlas> atlas,
                                               float scale) {
    std::optional<std::string> text = FileUtils::readFile(file);
    if (!text) {
        logError("skeleton: %s: cannot read the file", file.c_str());
        return nullptr;
    }
    // The file path also serves as the skeleton's name in log messages.
    return readSkeletonJson(*text, file, std::move(atlas), scale);
}

}  // namespace engine
