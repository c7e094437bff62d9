// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the run in order from outside the game's own input. SIGTERM,
// SIGINT and SIGHUP (the system shutting down, a session manager, a
// grown-up at a terminal) end it at the next frame in every mode, kiosk
// included: they are not a child's. The game may ask the same (the rest
// screen's way out). Either way the player tells the program it is ending,
// so its stores are flushed, and exits with status 0. A second signal while
// the first is being handled ends the process at once.
#pragma once

namespace engine {

// Installs the handlers; the player does this once, before it starts.
void catchStopSignals();
void requestStop();
bool stopRequested();
// Forgets a request (a harness starting another run).
void clearStopRequest();

}  // namespace engine
