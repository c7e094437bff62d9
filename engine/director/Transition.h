// SPDX-License-Identifier: GPL-3.0-or-later
// Scene transitions. While one runs, it is the running scene and input is
// off for the whole application; when it ends, the new scene takes its place
// and input comes back on.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    const char* typeName() const override { return "TransitionScene"; }
    Scene* getInScene() const { return in_; }
    double getDuration() const { return duration_; }
    // Whether the incoming scene is the one drawn now (the second half).
    bool showsInScene() const { return !showingOutScene(progress()); }

    void onEnter() override;
    void cleanup() override;
    ~TransitionScene() override;

protected:
    bool initWithDuration(double duration, Scene* scene);
    // Draws the outgoing or incoming scene, then the overlay.
    void draw(const DrawContext& context) override;
    // 0..1 through the transition.
    float progress() const;
    virtual void drawOverlay(const DrawContext& context, float progress) = 0;
    // Which scene is visible at this progress: the old one in the first half.
    bool showingOutScene(float progress) const { return progress < 0.5f; }

    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    double duration_ = 0;
    double started_ = 0;

private:
    void finish();
};

// The old scene fades to a colour (black by default), then the new one fades
// in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(double duration, Scene* scene, Color3B color = Color3B::Black) {
        return engine::create<TransitionFade>(duration, scene, color);
    }
    using TransitionScene::init;
    bool init(double duration, Scene* scene, Color3B color);
    const char* typeName() const override { return "TransitionFade"; }

protected:
    void drawOverlay(const DrawContext& context, float progress) override;

private:
    Color3B color_;
};

// A black circle closes over the old scene, then opens on the new one.
class TransitionRoundFade : public TransitionScene {
public:
    static TransitionRoundFade* create(double duration, Scene* scene) {
        return engine::create<TransitionRoundFade>(duration, scene);
    }
    using TransitionScene::init;
    bool init(double duration, Scene* scene) { return initWithDuration(duration, scene); }
    const char* typeName() const override { return "TransitionRoundFade"; }

protected:
    void drawOverlay(const DrawContext& context, float progress) override;
};

}  // namespace engine
