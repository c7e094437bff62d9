// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/particles/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles/EmbeddedImage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Simulates and draws a particle emitter as a scene node. init copies the description's settings,
// picks a texture and sizes a pool whose first count_ slots are the live particles. update ages
// those, adds new ones through emit and unschedules or removes the node once it has stopped and
// emptied; draw turns each live slot into one quad. A particle's position stays an offset from the
// emitter, and only draw joins it to a world point chosen by the position type.
constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180;

float unit(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN-safe clamp to 0..1

// Each channel draws its own random number, in the order r, g, b, a, so the hue can shift as well
// as the brightness. The sum is clamped: base 0.9 with variance 0.3 and a spread of 1 gives 1.2,
// stored as 1.
Color4F varied(const Color4F& base, const Color4F& var, float (*spread)()) {
    return {unit(base.r + var.r * spread()), unit(base.g + var.g * spread()), unit(base.b + var.b * spread()),
            unit(base.a + var.a * spread())};
}

// Adding 0.5 rounds instead of truncating: 0.5 becomes 128, and 1 becomes 255.5, cut to 255. The
// clamp comes first because converting an out-of-range float to an integer is undefined.
uint8_t byte(float v) { return static_cast<uint8_t>(unit(v) * 255 + 0.5f); }

// The turning and scaling part of a transform, applied to an offset.
Vec2 linear(const AffineTransform& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

}  // namespace

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

// Returns true even when the description cannot be loaded, so the caller still gets a node, one
// that emits nothing.
bool ParticleSystem::init(const std::string& plistFile) {
    file_ = plistFile;
    std::shared_ptr<const ParticleDescription> description = loadParticleDescription(plistFile);
    if (description) {
        loaded_ = true;
        settings_ = description->settings;
        setPosition(settings_.sourcePosition);
        loadTexture(*description);
    } else {
        // active_ starts out true, so a failed load has to switch it off. loaded_ stays false, and
        // resetSystem copies it, so a reset cannot start emission either.
        active_ = false;
    }
    // emit checks no bounds; it relies on the pool holding totalParticles slots.
    pool_.resize(size_t(settings_.totalParticles));
    return true;
}

void ParticleSystem::loadTexture(const ParticleDescription& d) {
    TextureCache& cache = TextureCache::instance();
    // The texture sits next to the description; older files name it from
    // the asset root.
    std::string path = d.directory + d.textureFileName;
    if (!d.directory.empty() && !FileUtils::exists(path) && FileUtils::exists(d.textureFileName))
        path = d.textureFileName;
    if (!d.textureFileName.empty() && FileUtils::exists(path)) {
        texture_ = cache.get(path);
    } else if (!d.textureImageData.empty()) {
        // Keyed by the description, as two files may embed different
        // pictures under the same texture name.
        std::string key = d.file + "#textureImageData";
        texture_ = cache.find(key);
        if (!texture_) {
            if (SDL_Surface* surface = decodeEmbeddedImage(d.textureImageData, d.file)) {
                texture_ = Texture::createWithSurface(key, surface);
                cache.add(key, texture_);
            }
        }
    }
    // A missing picture shows as the cache's placeholder, logged by name.
    if (!texture_ && !d.textureFileName.empty()) texture_ = cache.get(path);
    // Whichever branch found the texture, the node takes one reference here, and the destructor
    // gives it back.
    if (texture_) texture_->retain();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    active_ = loaded_;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
    // update unschedules itself when the system finishes, so a reset must schedule it again.
    // Outside a running scene, onEnter does this later.
    if (isRunning()) scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Keeps the setting, the pool size and count_ in step. Lowering the limit drops the live particles
// at the end: with 200 alive, a limit of 50 keeps the first 50 slots.
void ParticleSystem::setTotalParticles(int count) {
    count = std::clamp(count, 0, EmitterSettings::MaxParticlesCap);
    settings_.totalParticles = count;
    pool_.resize(size_t(count));
    count_ = std::min(count_, count);
}

// Maps 0 to -1 and 4294967295 to 1. The division is done in double, as a float cannot hold every
// 32-bit integer.
float ParticleSystem::spread() { return static_cast<float>(arc4random() / 4294967295.0 * 2.0 - 1.0); }

void ParticleSystem::update(float dt) {
    // A dead particle's slot takes the last live one, which has not been aged yet, so i stays put
    // to visit it. With 5 alive and slot 2 dying, slot 4 moves to slot 2, count_ becomes 4 and
    // slot 2 is processed again. This does not keep the particles' order.
    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            p = pool_[size_t(--count_)];
        }
    }

    if (active_) {
        if (settings_.emissionRate > 0) {
            // At 20 particles a second the interval is 0.05 s. With frames of 0.016 s the first
            // particle comes on the fourth frame, at 0.064 s, and the remaining 0.014 s counts
            // towards the next.
            double interval = 1.0 / settings_.emissionRate;
            // A full pool does not bank time, or a burst would follow.
            if (count_ < settings_.totalParticles) emitCounter_ += dt;
            if (count_ < settings_.totalParticles && emitCounter_ >= interval) {
                Vec2 origin =
                    settings_.positionType == ParticlePositionType::Free ? convertToWorldSpace({0, 0}) : getPosition();
                while (count_ < settings_.totalParticles && emitCounter_ >= interval) {
                    emit(origin);
                    emitCounter_ -= interval;
                }
            }
        }
        // Time is added after emitting, so a duration of 0 still gets one update in which
        // particles may be born.
        elapsed_ += dt;
        if (settings_.duration != EmitterSettings::Forever && elapsed_ >= settings_.duration) stopSystem();
    }

    if (!isFinished()) return;
    if (autoRemove_ && getParent()) {
        // Keep this object alive until the frame ends: the parent may hold
        // the last reference.
        retain();
        removeFromParent();
        autorelease();
        return;
    }
    // Nothing moves until the next resetSystem: without an update a screen
    // whose sparkles have died away can sleep.
    unscheduleUpdate();
}

// The caller must have checked that the pool has a free slot. The slot may hold a dead particle's
// values, so each field the current mode reads is set here. The order of the spread() calls
// decides what a seeded run replays: adding or moving one changes the values after it.
void ParticleSystem::emit(const Vec2& origin) {
    const EmitterSettings& s = settings_;
    Particle& p = pool_[size_t(count_++)];
    p.timeToLive = std::max(0.f, s.life + s.lifeVar * spread());
    // Turns a change over the whole life into a rate: size 10 to 30 over 2 s grows by 10 a second.
    // A life of 0 gets rate 0 instead of a division by zero.
    float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.origin = origin;
    p.pos = {s.sourcePositionVar.x * spread(), s.sourcePositionVar.y * spread()};

    Color4F start = varied(s.startColor, s.startColorVar, spread);
    Color4F end = varied(s.endColor, s.endColorVar, spread);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    float startSize = std::max(0.f, s.startSize + s.startSizeVar * spread());
    p.size = startSize;
    if (s.endSize == EmitterSettings::KeepStartSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.f, s.endSize + s.endSizeVar * spread());
        p.deltaSize = (endSize - startSize) * perSecond;
    }

    float startSpin = s.startSpin + s.startSpinVar * spread();
    float endSpin = s.endSpin + s.endSpinVar * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    float angle = (s.angle + s.angleVar * spread()) * RadiansPerDegree;
    if (s.mode == EmitterMode::Gravity) {
        float speed = s.speed + s.speedVar * spread();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = s.radialAccel + s.radialAccelVar * spread();
        p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * spread();
        // Node rotation turns clockwise, the direction angle counter-clockwise.
        if (s.rotationIsDir) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / RadiansPerDegree;
    } else {
        // In radius mode a particle travels from maxRadius to minRadius. Both random numbers are
        // drawn even when the start radius is kept, unlike the end size above, which skips its
        // draw.
        float startRadius = s.maxRadius + s.maxRadiusVar * spread();
        float endRadius = s.minRadius + s.minRadiusVar * spread();
        p.radius = startRadius;
        p.deltaRadius = s.minRadius == EmitterSettings::KeepStartRadius ? 0 : (endRadius - startRadius) * perSecond;
        p.angle = angle;
        p.radiansPerSecond = (s.rotatePerSecond + s.rotatePerSecondVar * spread()) * RadiansPerDegree;
        // Replaces the offset drawn from sourcePositionVar above, so that variance has no effect
        // in radius mode.
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
}

// Gravity is read from the current settings, so changing it bends particles already in flight; the
// other rates were fixed at birth.
void ParticleSystem::advance(Particle& p, float dt) const {
    if (settings_.mode == EmitterMode::Gravity) {
        // Radial acceleration pushes away from the source, tangential turns
        // counter-clockwise around it.
        Vec2 radial;
        float distance = p.pos.length();
        // A particle exactly on the source has no direction to be pushed in, and normalising its
        // offset would divide by zero.
        if (distance > 0) radial = p.pos / distance;
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = settings_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.velocity += acceleration * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    // A negative size would turn the quad inside out, so shrinking stops at 0.
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::draw(const DrawContext& context) {
    if (count_ == 0) return;
    const AffineTransform& toWorld = context.transform;
    Vec2 here = toWorld.apply({0, 0});
    AffineTransform parentToWorld = getParent() ? getParent()->nodeToWorldTransform() : AffineTransform::identity();
    float opacity = context.opacity / 255.f;
    float tintR = context.color.r / 255.f, tintG = context.color.g / 255.f, tintB = context.color.b / 255.f;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[size_t(i)];
        // The world point the particle's offset hangs from.
        Vec2 anchor = here;
        // A free particle hangs from its birth point in the world. A relative one keeps its birth
        // point in the parent: if the node has moved from x 100 to 130, the offset is -30, so the
        // particle stays behind but follows the parent. Otherwise it moves with the node.
        if (settings_.positionType == ParticlePositionType::Free)
            anchor = p.origin;
        else if (settings_.positionType == ParticlePositionType::Relative)
            anchor = here + linear(parentToWorld, p.origin - getPosition());

        float half = p.size / 2;
        float radians = p.rotation * RadiansPerDegree;
        float c = std::cos(radians) * half, s = std::sin(radians) * half;
        Vec2 ax(c, -s), ay(s, c);  // the quad's half axes, turned clockwise
        Color4B colour{byte(p.color.r * tintR), byte(p.color.g * tintG), byte(p.color.b * tintB),
                       byte(p.color.a * opacity)};
        // The node's rotation and scale apply to the offset and the quad in each position type;
        // only the anchor differs.
        auto corner = [&](Vec2 offset, Vec2 uv) {
            return DrawVertex{anchor + linear(toWorld, p.pos + offset), uv, colour};
        };
        // The corners on the -ay side take v = 1 and the opposite ones v = 0.
        const DrawVertex quad[4] = {corner(-ax - ay, {0, 1}), corner(ax - ay, {1, 1}), corner(-ax + ay, {0, 0}),
                                    corner(ax + ay, {1, 0})};
        context.list.addQuad(texture_, settings_.blend, quad);
    }
}

}  // namespace engine
