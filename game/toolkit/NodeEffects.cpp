// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/NodeEffects.h"

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFit.h"

using namespace engine;

namespace {
// Builds pulses from one shared two-step scale sequence, and sprites through overloads that end in
// the same three-argument createSprite.
double averageFit() { return (double(POSX()) + double(POSY())) / 2; }

// Scale to 1.1 s, then back to s, each in `half` seconds.
Sequence* pulse(double half) {
    // Both targets are absolute: with POSX 1 and POSY 0.8, s is 0.9 and the peak 0.99, whatever
    // the node's scale was before.
    double s = averageFit();
    auto up = static_cast<float>(1.1 * s);
    return Sequence::create(ScaleTo::create(half, up), ScaleTo::create(half, static_cast<float>(s)));
}
}  // namespace

void ScaleInOutEffect(Node* node) {
    Action* forever = RepeatForever::create(pulse(0.5));
    forever->setTag(ScaleEffectTag);
    node->runAction(forever);
}

void ScaleInOutEffectOnce(Node* node) {
    Action* once = pulse(0.2);
    once->setTag(ScaleEffectTag);
    node->runAction(once);
}

// Carries no tag, so stopping ScaleEffectTag does not end this one.
void TapEffect(Node* node) { node->runAction(EaseBackOut::create(pulse(0.2))); }

Sprite* createSprite(Node* parent, const std::string& file, Vec2 position) {
    ENGINE_ASSERT(parent != nullptr, "createSprite: null parent");
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    // A sprite directly on a layer takes the fit factors itself; under another parent it keeps its
    // own scale, and the parent's scale applies to it.
    if (dynamic_cast<Layer*>(parent)) sprite->setScale(POSX(), POSY());
    parent->addChild(sprite);
    return sprite;
}

Sprite* createSprite(Node* parent, const std::string& file, Vec2 position, int z) {
    Sprite* sprite = createSprite(parent, file, position);
    sprite->setLocalZOrder(z);
    return sprite;
}

Sprite* createSprite(Node* parent, const std::string& file, float x, float y, int z) {
    return createSprite(parent, file, Vec2(x, y), z);
}
