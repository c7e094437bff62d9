// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/particles/ParticleDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/platform/FileCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace engine {

namespace {

// Turns the property list of a particle editor into a ParticleDescription. Text first has its
// blank integers filled, is then parsed into a Value tree, and a Reader pulls each field out of
// that tree with a default and a bound. Unusable fields cost a warning and fall back, while a root
// that is not a particle dictionary fails the whole read. Loading by file name goes through a
// shared cache in front of these steps.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Editors write "<integer></integer>" for fields they left blank; the strict
// plist reader refuses it, so such elements become 0 before parsing.
std::string fillEmptyIntegers(const std::string& bytes, bool& changed) {
    // The input before copied has already been written to out, and at is where the search goes on.
    // Only blank elements are rewritten; the text between them is copied over unchanged.
    static const std::string open = "<integer", close = "</integer>";
    changed = false;
    std::string out;
    size_t copied = 0, at = 0;
    while ((at = bytes.find(open, at)) != std::string::npos) {
        size_t p = at + open.size();
        while (p < bytes.size() && isSpace(bytes[p])) ++p;
        size_t end = std::string::npos;
        // Both blank forms are caught, "<integer/>" and "<integer> </integer>", with whitespace
        // allowed inside. p and q never pass bytes.size(), which compare accepts as a start
        // position.
        if (bytes.compare(p, 2, "/>") == 0) {
            end = p + 2;
        } else if (p < bytes.size() && bytes[p] == '>') {
            size_t q = p + 1;
            while (q < bytes.size() && isSpace(bytes[q])) ++q;
            if (bytes.compare(q, close.size(), close) == 0) end = q + close.size();
        }
        if (end == std::string::npos) {
            // For an element with content, such as "<integer>5</integer>", the search moves past
            // the tag name but copied stays, so the text goes out with the next piece.
            at = p;
            continue;
        }
        out.append(bytes, copied, at - copied);
        out += "<integer>0</integer>";
        copied = at = end;
        changed = true;
    }
    if (!changed) return bytes;
    out.append(bytes, copied, std::string::npos);
    return out;
}

// Keeps references to the root and the file name, so both must outlive the Reader.
class Reader {
public:
    Reader(const Value& root, const std::string& file) : root_(root), file_(file) {}

    // The first of the keys present with a usable number, bounded to
    // ±NumberLimit; def when none is.
    float number(std::initializer_list<const char*> keys, float def) {
        // Several keys cover the spellings different files use for one field. A key whose value
        // cannot be used is passed over and the next one tried.
        for (const char* key : keys) {
            std::optional<double> v = read(key);
            if (!v) continue;
            return static_cast<float>(
                std::clamp(*v, -double(EmitterSettings::NumberLimit), double(EmitterSettings::NumberLimit)));
        }
        return def;
    }

    // Each channel has its own key, "startColor" giving "startColorRed" and so on, and falls back
    // on its own to the matching channel of def.
    Color4F colour(const std::string& prefix, Color4F def) {
        Color4F c;
        c.r = channel(prefix + "Red", def.r);
        c.g = channel(prefix + "Green", def.g);
        c.b = channel(prefix + "Blue", def.b);
        c.a = channel(prefix + "Alpha", def.a);
        return c;
    }

    bool clampedColours() const { return clampedColours_; }

private:
    std::optional<double> read(const char* key) {
        const Value& v = root_[key];
        if (v.isNumber()) return v.asDouble();
        if (v.isString()) {
            std::string s = v.asString();
            auto first = std::find_if_not(s.begin(), s.end(), isSpace);
            auto last = std::find_if_not(s.rbegin(), s.rend(), isSpace).base();
            // A string of nothing but whitespace counts as absent, without a warning.
            if (first >= last) return std::nullopt;
            std::string text(first, last);
            char* end = nullptr;
            double d = std::strtod(text.c_str(), &end);
            // The whole text must be consumed, so "12px" is refused rather than read as 12, and
            // "1e999" is refused because it overflows to infinity.
            if (end == text.c_str() + text.size() && std::isfinite(d)) return d;
        }
        if (!v.isNull()) logWarn("particles: %s: \"%s\" is not a number; using the default", file_.c_str(), key);
        return std::nullopt;
    }

    // 1.5 becomes 1 and -0.2 becomes 0. The flag is only remembered here, so the caller can log
    // one warning for all the colours instead of one per channel.
    float channel(const std::string& key, float def) {
        float v = number({key.c_str()}, def);
        if (v >= 0 && v <= 1) return v;
        clampedColours_ = true;
        return v > 0 ? 1.f : 0.f;
    }

    const Value& root_;
    const std::string& file_;
    bool clampedColours_ = false;
};

// Only an exact match with a listed factor is accepted, so a fractional or unlisted number gives
// nullopt and never reaches the blend state.
std::optional<BlendFactor> blendFactor(float value) {
    static const BlendFactor known[] = {BlendZero,     BlendOne,
                                        BlendSrcColor, BlendOneMinusSrcColor,
                                        BlendSrcAlpha, BlendOneMinusSrcAlpha,
                                        BlendDstAlpha, BlendOneMinusDstAlpha,
                                        BlendDstColor, BlendOneMinusDstColor};
    for (BlendFactor f : known)
        if (value == float(f)) return f;
    return std::nullopt;
}

}  // namespace

// The presence of maxParticles is what marks a dictionary as a particle description; the other
// fields may be missing.
std::optional<ParticleDescription> readParticleDescription(const Value& root, const std::string& file) {
    if (!root.isDict()) {
        logError("particles: %s: the root is not a dictionary", file.c_str());
        return std::nullopt;
    }
    if (!root.has("maxParticles")) {
        logError("particles: %s: not a particle description (no maxParticles)", file.c_str());
        return std::nullopt;
    }
    Reader in(root, file);
    ParticleDescription d;
    d.file = file;
    size_t slash = file.rfind('/');
    // The slash is kept, so "fx/fire.plist" gives "fx/", and a name without a folder gives "".
    d.directory = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    EmitterSettings& s = d.settings;

    float maxParticles = in.number({"maxParticles"}, 0);
    if (maxParticles > EmitterSettings::MaxParticlesCap)
        logWarn("particles: %s: maxParticles %.0f capped at %d", file.c_str(), maxParticles,
                EmitterSettings::MaxParticlesCap);
    // 2500 becomes 2000 and a negative count becomes 0; a fraction is cut off, 12.7 giving 12. The
    // clamp comes before the cast, and the emission rate below relies on the result.
    s.totalParticles = static_cast<int>(std::clamp(maxParticles, 0.f, float(EmitterSettings::MaxParticlesCap)));

    float duration = in.number({"duration"}, EmitterSettings::Forever);
    // Any negative duration means endless, so it is folded into the one value Forever.
    s.duration = duration < 0 ? EmitterSettings::Forever : duration;

    float type = in.number({"emitterType"}, 0);
    if (type != 0 && type != 1) logWarn("particles: %s: unknown emitterType %g; using gravity", file.c_str(), type);
    s.mode = type == 1 ? EmitterMode::Radius : EmitterMode::Gravity;

    float positionType = in.number({"positionType"}, 0);
    // Values other than 1 and 2 mean Free, without a warning.
    s.positionType = positionType == 1   ? ParticlePositionType::Relative
                     : positionType == 2 ? ParticlePositionType::Grouped
                                         : ParticlePositionType::Free;

    s.angle = in.number({"angle"}, 0);
    s.angleVar = in.number({"angleVariance"}, 0);
    s.life = in.number({"particleLifespan"}, 0);
    s.lifeVar = in.number({"particleLifespanVariance"}, 0);
    s.sourcePosition = {in.number({"sourcePositionx"}, 0), in.number({"sourcePositiony"}, 0)};
    s.sourcePositionVar = {in.number({"sourcePositionVariancex"}, 0), in.number({"sourcePositionVariancey"}, 0)};
    s.startSize = in.number({"startParticleSize"}, 0);
    s.startSizeVar = in.number({"startParticleSizeVariance"}, 0);
    // A missing finish size means the particle keeps its start size, which differs from a stored
    // 0, where it shrinks to nothing.
    s.endSize = in.number({"finishParticleSize"}, EmitterSettings::KeepStartSize);
    // Both capitalisations are looked up, the lower-case one first.
    s.endSizeVar = in.number({"finishParticleSizeVariance", "FinishParticleSizeVariance"}, 0);
    s.startSpin = in.number({"rotationStart"}, 0);
    s.startSpinVar = in.number({"rotationStartVariance"}, 0);
    s.endSpin = in.number({"rotationEnd"}, 0);
    s.endSpinVar = in.number({"rotationEndVariance"}, 0);

    s.startColor = in.colour("startColor", {1, 1, 1, 1});
    s.startColorVar = in.colour("startColorVariance", {0, 0, 0, 0});
    s.endColor = in.colour("finishColor", {1, 1, 1, 0});
    s.endColorVar = in.colour("finishColorVariance", {0, 0, 0, 0});
    // Asked only after all four colours are read, since the flag gathers over the calls above.
    if (in.clampedColours()) logWarn("particles: %s: colour values outside 0..1 were clamped", file.c_str());

    // Both factors must be known. If either is not, s.blend keeps the normal blending it was
    // initialised with, rather than mixing one file value with a default.
    std::optional<BlendFactor> src = blendFactor(in.number({"blendFuncSource"}, BlendSrcAlpha));
    std::optional<BlendFactor> dst = blendFactor(in.number({"blendFuncDestination"}, BlendOneMinusSrcAlpha));
    if (src && dst)
        s.blend = {*src, *dst};
    else
        logWarn("particles: %s: unknown blend function; using normal blending", file.c_str());

    s.gravity = {in.number({"gravityx"}, 0), in.number({"gravityy"}, 0)};
    s.speed = in.number({"speed"}, 0);
    s.speedVar = in.number({"speedVariance"}, 0);
    s.radialAccel = in.number({"radialAcceleration"}, 0);
    s.radialAccelVar = in.number({"radialAccelVariance", "radialAccelerationVariance"}, 0);
    s.tangentialAccel = in.number({"tangentialAcceleration"}, 0);
    s.tangentialAccelVar = in.number({"tangentialAccelVariance", "tangentialAccelerationVariance"}, 0);
    const Value& rotationIsDir = root["rotationIsDir"];
    // The flag may be stored as a boolean or as a number; for a number, anything but 0 means true.
    s.rotationIsDir = rotationIsDir.isBool() ? rotationIsDir.asBool() : in.number({"rotationIsDir"}, 0) != 0;

    s.maxRadius = in.number({"maxRadius"}, 0);
    s.maxRadiusVar = in.number({"maxRadiusVariance"}, 0);
    s.minRadius = in.number({"minRadius"}, 0);
    s.minRadiusVar = in.number({"minRadiusVariance"}, 0);
    s.rotatePerSecond = in.number({"rotatePerSecond"}, 0);
    s.rotatePerSecondVar = in.number({"rotatePerSecondVariance"}, 0);

    // An editor may store its own rate; otherwise the pool refills once per
    // lifespan. Without a lifespan nothing would ever die, so nothing emits.
    float rate = in.number({"emissionRate"}, 0);
    // With 200 particles and a lifespan of 2 the rate is 100 per second. The count used is the
    // capped one, and the variance of the lifespan plays no part.
    s.emissionRate = rate > 0 ? rate : s.life > 0 ? float(s.totalParticles) / s.life : 0;

    d.textureFileName = root.getString("textureFileName");
    if (!d.textureFileName.empty() && !FileUtils::isAssetName(d.textureFileName)) {
        logWarn("particles: %s: texture name '%s' leaves the asset folders; not used", file.c_str(),
                d.textureFileName.c_str());
        // Only the name is dropped; the rest of the description, embedded image data included, is
        // still used.
        d.textureFileName.clear();
    }
    // Stays base64 text here; nothing is decoded or checked while the description is read.
    d.textureImageData = root.getString("textureImageData");
    return d;
}

std::optional<ParticleDescription> parseParticleDescription(const std::string& bytes, const std::string& file) {
    bool filled = false;
    // filled is set during this call, and the warning about it waits until parsing has succeeded.
    Value root = parsePlist(fillEmptyIntegers(bytes, filled), file);
    if (root.isNull()) return std::nullopt;
    if (filled) logWarn("particles: %s: empty <integer> elements read as 0", file.c_str());
    return readParticleDescription(root, file);
}

namespace {
// Built on first use, and reached by both loading and clearing, so they work on the same cache.
FileCache<std::string, ParticleDescription>& cache() {
    static FileCache<std::string, ParticleDescription> descriptions(64);
    return descriptions;
}
}  // namespace

std::shared_ptr<const ParticleDescription> loadParticleDescription(const std::string& file) {
    // The lambda does the reading and parsing for a file; a missing or bad one gives null instead
    // of a description. The result is const because callers share it.
    return cache().get(file, [&file]() -> std::shared_ptr<const ParticleDescription> {
        std::optional<std::string> bytes = FileUtils::readFile(file);
        if (!bytes) {
            logError("particles: %s: file not found", file.c_str());
            return nullptr;
        }
        std::optional<ParticleDescription> d = parseParticleDescription(*bytes, file);
        return d ? std::make_shared<const ParticleDescription>(std::move(*d)) : nullptr;
    });
}

// Descriptions already handed out stay valid, since their holders share ownership.
void clearParticleDescriptionCache() { cache().clear(); }

}  // namespace engine
