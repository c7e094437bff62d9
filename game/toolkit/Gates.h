// SPDX-License-Identifier: GPL-3.0-or-later
// The gates every scene uses: input switched off for a moment, per listener
// or for the whole application, and sounds heard only while the audio
// switches allow them.
#pragma once

#include <string>

namespace engine {
class EventListener;
class Node;
}  // namespace engine

// -- Input

// Switches `listener` off now and on again `seconds` later. The switch-on
// belongs to `owner` under `key`: holding again re-arms it, and it goes
// away with the owner.
void HoldListenerOff(engine::Node* owner, engine::EventListener* listener, float seconds,
                     const std::string& key = "HoldTouchOff");

// The application-wide input switch (off: every touch and key is dropped).
void SetAllInput(bool on);
// All input off now and on again `seconds` later. The switch-on is an
// action of `owner` (tagged HoldAllInputOffTag; holding again replaces a
// pending one), so the owner counts as busy until then. Whatever stops the
// owner's actions (the home button, a scene change) leaves input to the
// next scene's transition, which switches it on when it ends.
constexpr int HoldAllInputOffTag = 7301;
void HoldAllInputOff(engine::Node* owner, float seconds);

// -- Sounds

// Plays the effect only while `music` is on; its id, or 0.
int PlayIfMusic(const std::string& file);
// Plays the vocal only while `effects` is on; its id, or 0.
int SpeakIfEffects(const std::string& file);
