// SPDX-License-Identifier: GPL-3.0-or-later
// A window another program destroys is a close. On X the next call SDL makes
// on the window fails as a bad window, and Xlib's default answer to that ends
// the process with status 1 before anything is written. Here such an error
// about the game's own window becomes a stop request instead (Shutdown.h): the
// stores are flushed and the player exits 0. Any other X error goes to the
// handler that was there before; other video drivers are left as they are.
#pragma once

struct SDL_Window;

namespace engine {

// Watches the window from now on (again after a renderer has made it anew).
void treatDestroyedWindowAsClose(SDL_Window* window);

// Destroys the window and hears X's answers to that while the watch holds:
// SDL puts Xlib's default handler back before it closes the display.
void destroyWatchedWindow(SDL_Window* window);

}  // namespace engine
