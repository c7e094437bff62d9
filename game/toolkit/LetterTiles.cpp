// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/LetterTiles.h"

#include "engine/actions/IntervalActions.h"
#include "game/app/ScreenFit.h"

using namespace engine;

// Jiggles a node with a tagged scale-and-hop sequence that can be cut short, and turns character
// codes into sound file names.
void BouncingJelly(Node* sprite, float d, float delay) {
    Action* jelly =
        Sequence::create(DelayTime::create(delay), ScaleTo::create(d, 1.2f * POSX(), 0.9f * POSY()),
                         ScaleTo::create(d, 0.85f * POSX(), POSY()), JumpBy::create(2 * d, Vec2(0, 0), 25 * POSY(), 1),
                         ScaleTo::create(d, POSX(), POSY()));
    jelly->setTag(JellyTag);
    sprite->runAction(jelly);
}

void StopJelly(Node* sprite) {
    sprite->stopAllActionsByTag(JellyTag);
    sprite->setScale(POSX(), POSY());
}

std::string LetterSound(int code) {
    // Checked as an int, before the narrowing: 321 would otherwise become 65 in an 8-bit char and
    // name the sound of A.
    if (code < ' ' || code > '~') return {};
    return std::string("1") + char(code) + ".mp3";
}
