// SPDX-License-Identifier: GPL-3.0-or-later
// Particle descriptions: the property lists particle editors write, read into
// the numbers an emitter runs on.
//
// Numbers are accepted as <real>, <integer> or numeric <string>, and an empty
// <integer></integer> reads as 0, because real exported files contain all of
// them. Colours outside 0..1 are clamped and logged. Every number is bounded
// (NumberLimit), so no file can push the simulation into infinities.
// A file is parsed once; later loads share the parsed description.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/Value.h"
#include "engine/render/DrawList.h"

namespace engine {

enum class EmitterMode { Gravity, Radius };

// Where live particles are kept relative to their emitter.
enum class ParticlePositionType {
    Free,      // in the world: moving the emitter leaves them in place
    Relative,  // in the world, but following the emitter's parent
    Grouped,   // attached to the emitter
};

// The emitter's parameters; "Var" fields are the ± variances.
struct EmitterSettings {
    static constexpr int MaxParticlesCap = 2000;
    static constexpr float Forever = -1;
    static constexpr float KeepStartSize = -1;
    static constexpr float KeepStartRadius = -1;
    static constexpr float NumberLimit = 1e6f;

    EmitterMode mode = EmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;
    int totalParticles = 0;
    float duration = Forever;
    float emissionRate = 0;  // particles per second
    float angle = 0, angleVar = 0;
    float life = 0, lifeVar = 0;
    Vec2 sourcePosition, sourcePositionVar;
    float startSize = 0, startSizeVar = 0, endSize = KeepStartSize, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    BlendFunc blend = BlendFunc::normal();

    // Gravity mode
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode
    float maxRadius = 0, maxRadiusVar = 0;
    float minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

struct ParticleDescription {
    std::string file;       // the name it was loaded by
    std::string directory;  // folder part of that name ("" or ending in '/')
    EmitterSettings settings;
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip stream holding an image
};

// Reads a description from a parsed property list; nullopt (logged, naming
// the file) when the root is not a particle description.
std::optional<ParticleDescription> readParticleDescription(const Value& root, const std::string& file);

// Parses property-list text into a description, with the empty-integer
// leniency; nullopt (logged) on any failure.
std::optional<ParticleDescription> parseParticleDescription(const std::string& bytes, const std::string& file);

// The description for a file found through the asset search paths, parsed
// on first use; null (logged once) when the file is missing or bad.
std::shared_ptr<const ParticleDescription> loadParticleDescription(const std::string& file);

// Forgets every parsed description (tests that swap asset folders).
void clearParticleDescriptionCache();

}  // namespace engine
