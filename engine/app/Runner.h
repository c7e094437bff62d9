// SPDX-License-Identifier: GPL-3.0-or-later
// The player's main loop: command line (PlayerOptions.h), set-up, then the
// window or a headless scripted run.
//
// The window runs the game on a fixed 1/60 s step in real time and draws a
// frame after each step that ran (a script, if given, plays on that clock);
// the headless run plays the script on the same step as fast as the machine
// goes, with no display and no sound card.
#pragma once

#include "engine/app/PlayerOptions.h"

namespace engine {

class Application;

// Runs the application to the end; the process exit status: 0 when it ends
// normally or after --help and --version, 1 when start-up (no display, no
// asset folder) or a requested screenshot fails, 2 on a bad option or script.
int runApplication(Application& app, int argc, char** argv);

}  // namespace engine
