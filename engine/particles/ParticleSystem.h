// SPDX-License-Identifier: GPL-3.0-or-later
// A particle emitter node made from a particle description file.
//
// The node starts at the description's source position and emits from the
// moment it is created; it runs on the director's clock once it is in a
// running scene. stopSystem ends emission and lets live particles finish;
// resetSystem kills them and starts again from t = 0. A system that has
// stopped and emptied stays in the tree drawing nothing, unless auto-removal
// is switched on. A missing or bad file gives an empty system (logged) that
// never emits, so callers need no checks.
//
// Random spreads come from engine::arc4random(), so a seeded run replays the
// same particles. The pool is allocated up front: emitting and drawing
// allocate nothing.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/ParticleDescription.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile) { return engine::create<ParticleSystem>(plistFile); }
    using Node::init;
    bool init(const std::string& plistFile);
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }
    void describe(NodeDescription& description) const override { description.file = file_; }

    // The description file this system was made from.
    const std::string& getFile() const { return file_; }
    // False when the file was missing or not a particle description.
    bool isLoaded() const { return loaded_; }

    // -- Running
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    // Stopped and empty: nothing more will be drawn until a reset.
    bool isFinished() const { return !active_ && count_ == 0; }
    int getParticleCount() const { return count_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // -- Emitter properties (start from the description)
    const EmitterSettings& getSettings() const { return settings_; }
    // The most particles alive at once, capped at EmitterSettings::MaxParticlesCap.
    void setTotalParticles(int count);
    int getTotalParticles() const { return settings_.totalParticles; }
    void setDuration(float seconds) { settings_.duration = seconds < 0 ? EmitterSettings::Forever : seconds; }
    float getDuration() const { return settings_.duration; }
    void setEmissionRate(float perSecond) { settings_.emissionRate = std::max(0.f, perSecond); }
    float getEmissionRate() const { return settings_.emissionRate; }
    void setLife(float seconds) { settings_.life = seconds; }
    float getLife() const { return settings_.life; }
    void setLifeVar(float seconds) { settings_.lifeVar = seconds; }
    float getLifeVar() const { return settings_.lifeVar; }
    void setStartSize(float size) { settings_.startSize = size; }
    float getStartSize() const { return settings_.startSize; }
    void setStartSizeVar(float size) { settings_.startSizeVar = size; }
    // EmitterSettings::KeepStartSize keeps each particle at its start size.
    void setEndSize(float size) { settings_.endSize = size; }
    float getEndSize() const { return settings_.endSize; }
    void setEndSizeVar(float size) { settings_.endSizeVar = size; }
    void setAngle(float degrees) { settings_.angle = degrees; }
    void setAngleVar(float degrees) { settings_.angleVar = degrees; }
    void setSpeed(float speed) { settings_.speed = speed; }
    void setSpeedVar(float speed) { settings_.speedVar = speed; }
    void setGravity(Vec2 gravity) { settings_.gravity = gravity; }
    void setPosVar(Vec2 variance) { settings_.sourcePositionVar = variance; }
    Vec2 getPosVar() const { return settings_.sourcePositionVar; }
    void setStartColor(Color4F color) { settings_.startColor = color; }
    void setEndColor(Color4F color) { settings_.endColor = color; }
    void setPositionType(ParticlePositionType type) { settings_.positionType = type; }
    ParticlePositionType getPositionType() const { return settings_.positionType; }
    void setBlendFunc(BlendFunc blend) { settings_.blend = blend; }
    BlendFunc getBlendFunc() const { return settings_.blend; }
    // Null draws plain coloured squares.
    Texture* getTexture() const { return texture_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(const DrawContext& context) override;

private:
    struct Particle {
        Vec2 pos;     // offset from the emitter's origin, in its own space
        Vec2 origin;  // the emitter's origin at birth: world point (free) or parent point (relative)
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // gravity mode
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        // radius mode
        float angle, radiansPerSecond, radius, deltaRadius;
    };

    void loadTexture(const ParticleDescription& description);
    void emit(const Vec2& origin);
    void advance(Particle& p, float dt) const;
    // A uniform random number in [-1, 1].
    static float spread();

    std::string file_;
    bool loaded_ = false;
    EmitterSettings settings_;
    Texture* texture_ = nullptr;
    std::vector<Particle> pool_;
    int count_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
