// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Gates.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "game/app/Globals.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

// Input holds switch off at once and leave the switch-on to a timer or action of the owner, while
// the sound functions check a global flag before they play.
void HoldListenerOff(Node* owner, EventListener* listener, float seconds, const std::string& key) {
    listener->setEnabled(false);
    owner->scheduleOnce([listener](float) { listener->setEnabled(true); }, seconds, key);
}

void SetAllInput(bool on) { Director::getInstance()->getEventDispatcher()->setEnabled(on); }

void HoldAllInputOff(Node* owner, float seconds) {
    // Without this, a 3 s hold renewed after 2 s would end at 3 s, when the first switch-on fires,
    // instead of at 5 s.
    owner->stopActionByTag(HoldAllInputOffTag);
    SetAllInput(false);
    Action* on = Sequence::create(DelayTime::create(seconds), CallFunc::create([] { SetAllInput(true); }));
    on->setTag(HoldAllInputOffTag);
    owner->runAction(on);
}

int PlayIfMusic(const std::string& file) { return music != 0 ? PlayEffect(file) : 0; }

int SpeakIfEffects(const std::string& file) { return effects != 0 ? PlayEffect(file) : 0; }
