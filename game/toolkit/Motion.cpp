// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Motion.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "game/app/ScreenFit.h"

using namespace engine;

// Builds each motion as one tagged action on the node, so that it can be stopped without touching
// the node's other actions.
void PopIn(Node* node, float delay, Vec2 rest, const std::function<void()>& onStart) {
    Action* pop =
        Sequence::create(DelayTime::create(delay), CallFunc::create(onStart ? onStart : [] {}),
                         ScaleTo::create(0.2, POSX() * 1.2f, POSY() * 0.9f),
                         ScaleTo::create(0.2, POSX() * 0.85f, POSY() * 1.05f), ScaleTo::create(0.2, rest.x, rest.y));
    pop->setTag(PopInTag);
    node->runAction(pop);
}

void Wobble(Node* node, float degrees, float stepSeconds, bool throughZero) {
    // Without the stops at zero, a wobble of 10 degrees turns 20 in each step after the first, so
    // it rocks twice as fast for the same stepSeconds.
    FiniteTimeAction* swing =
        throughZero ? Sequence::create(RotateTo::create(stepSeconds, degrees), RotateTo::create(stepSeconds, 0),
                                       RotateTo::create(stepSeconds, -degrees), RotateTo::create(stepSeconds, 0))
                    : Sequence::create(RotateTo::create(stepSeconds, degrees), RotateTo::create(stepSeconds, -degrees));
    Action* wobble = RepeatForever::create(swing);
    wobble->setTag(WobbleTag);
    node->stopActionByTag(WobbleTag);
    node->runAction(wobble);
}

void StopWobble(Node* node) {
    node->stopActionByTag(WobbleTag);
    // Stopping alone would leave the node at whatever angle it had reached.
    node->setRotation(0);
}

void ShakeScreen(Node* layer, Vec2 rest, Vec2 offset, int times, float stepSeconds) {
    layer->stopActionByTag(ShakeTag);
    // A shake cut midway leaves the layer displaced, so it is put back before the new one starts.
    layer->setPosition(rest);
    // Both moves have absolute targets, so repeats cannot drift; with the defaults the shake lasts
    // 10 * 2 * 0.02 = 0.4 s.
    Action* shake =
        Repeat::create(Sequence::create(MoveTo::create(stepSeconds, rest + offset), MoveTo::create(stepSeconds, rest)),
                       unsigned(times));
    shake->setTag(ShakeTag);
    layer->runAction(shake);
}
