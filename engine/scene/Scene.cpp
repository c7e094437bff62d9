// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
// Scenes and layers fill the window; they scale about its centre while their
// position stays at the origin.
void fillWindow(Node& node) {
    // Without this flag the centred anchor would put the layer's middle on its position and shift
    // the content by half the window.
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    // The window size is read once, at init; nothing here follows a later change.
    node.setContentSize(Director::getInstance()->getWinSize());
}
}  // namespace

bool Scene::init() {
    fillWindow(*this);
    return true;
}

bool Layer::init() {
    fillWindow(*this);
    return true;
}

bool LayerColor::init(Color4B color) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    // Alpha is stored as the node's opacity, not with the colour, so draw gets it back through
    // context.opacity.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(const DrawContext& context) {
    Size size = getContentSize();
    Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
    const AffineTransform& t = context.transform;
    // Corners run left to right, low y first; v falls from 1 at y = 0 to 0 at full height.
    DrawVertex corners[4] = {{t.apply({0, 0}), {0, 1}, color},
                             {t.apply({size.width, 0}), {1, 1}, color},
                             {t.apply({0, size.height}), {0, 0}, color},
                             {t.apply({size.width, size.height}), {1, 0}, color}};
    context.list.addQuad(nullptr, BlendFunc::normal(), corners);
}

}  // namespace engine
