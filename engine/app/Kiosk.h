// SPDX-License-Identifier: GPL-3.0-or-later
// Lock-down mode for a child: the player's --kiosk, or "kiosk = on" in the
// parents' file (ParentsFile.h) so that a parent sets it once. The window stays fullscreen,
// and every way out of the game (the close request, opening an address)
// waits behind the parental gate.
#pragma once

#include <functional>

namespace engine {

struct GateTexts;

void setKioskMode(bool on);
bool kioskMode();

// Runs `leave` at once outside kiosk mode. In kiosk mode it shows the
// parental gate over the running scene and runs `leave` only when a grown-up
// passes it; a failed or abandoned gate drops it. While one gate is up,
// further requests are dropped too.
void throughParentalGate(std::function<void()> leave);

// Shows the parental gate over the running scene in every mode, for what
// only a grown-up may reach (the grown-ups' corner); `passed` runs when one
// passes it. Dropped while a gate is up.
void askParentalGate(std::function<void()> passed);

// The words of every gate from now on, in the player's language.
void setGateTexts(const GateTexts& texts);

}  // namespace engine
