// SPDX-License-Identifier: GPL-3.0-or-later
// A scene is the root of what the director shows; a layer fills the window.
// Both scale about the window centre while their position stays at the
// origin.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create() { return engine::create<Scene>(); }
    bool init() override;
    const char* typeName() const override { return "Scene"; }

    // A scene where nothing happens for a long while (a rest) lets the
    // display blank while it runs; every other scene holds it awake.
    void setLetsDisplaySleep(bool lets) { letsDisplaySleep_ = lets; }
    bool letsDisplaySleep() const { return letsDisplaySleep_; }

private:
    bool letsDisplaySleep_ = false;
};

class Layer : public Node {
public:
    static Layer* create() { return engine::create<Layer>(); }
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color) { return engine::create<LayerColor>(color); }
    using Layer::init;
    bool init(Color4B color);
    const char* typeName() const override { return "LayerColor"; }
    void draw(const DrawContext& context) override;
};

}  // namespace engine
