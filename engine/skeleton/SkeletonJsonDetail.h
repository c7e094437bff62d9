// SPDX-License-Identifier: GPL-3.0-or-later
// Internals of the skeleton JSON reader, shared by its two source files.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::detail {

using Json = nlohmann::json;

// Thrown inside the reader; readSkeletonJson turns it into one log line.
struct SkeletonJsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Layout {
    Legacy,  // up to 3.7: skins object, normalized curve arrays
    V38,     // 3.8: skins array, curve number + c2..c4
    V4,      // 4.x: curves in absolute time and value, one set per channel
};

struct ReadContext {
    SkeletonData& data;
    const Atlas* atlas;
    Layout layout;
    float scale;
};

// Typed member access: a missing (or null) member gives the fallback, a
// member of the wrong type throws naming `where`.
const Json* member(const Json& object, const char* key);
float readFloat(const Json& object, const char* key, float fallback, const std::string& where);
// A JSON number that fits a float; false for anything else.
bool toFloat(const Json& value, float& out);
int readInt(const Json& value, const std::string& where);
std::optional<std::string> readString(const Json& object, const char* key, const std::string& where);
// "RRGGBBAA", or "RRGGBB" with alpha 1.
Color4F readColor(const Json& object, const char* key, Color4F fallback, const std::string& where);

// The largest key time anywhere below `value`; used for the timelines that
// are skipped, so they still count towards the animation's duration.
float maxKeyTime(const Json& value);

void readAnimations(const Json& animations, const ReadContext& context);

}  // namespace engine::detail
