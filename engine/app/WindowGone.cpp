// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/WindowGone.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/app/Shutdown.h"
#include "engine/base/Log.h"

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's own: X error codes (X.h) and the handler's type.
constexpr unsigned char kBadWindow = 3, kBadDrawable = 9;
using ErrorHandler = int (*)(Display*, XErrorEvent*);

unsigned long watched = 0;
Display* display = nullptr;
ErrorHandler previous = nullptr;
int (*syncDisplay)(Display*, int) = nullptr;

// Called by Xlib; it may make no X request of its own.
int onError(Display* on, XErrorEvent* error) {
    if (error->resourceid == watched && (error->error_code == kBadWindow || error->error_code == kBadDrawable)) {
        if (!stopRequested()) {
            logWarn("window: the window was destroyed from outside; ending as if it were closed");
            requestStop();
        }
        return 0;
    }
    return previous ? previous(on, error) : 0;
}

}  // namespace

void treatDestroyedWindowAsClose(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL loaded Xlib itself; its functions are taken from there, so the
    // player needs no link to Xlib of its own.
    void* xlib = SDL_LoadObject("libX11.so.6");
    auto setHandler =
        xlib ? reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(SDL_LoadFunction(xlib, "XSetErrorHandler")) : nullptr;
    syncDisplay = xlib ? reinterpret_cast<int (*)(Display*, int)>(SDL_LoadFunction(xlib, "XSync")) : nullptr;
    if (!setHandler || !syncDisplay) return;
    watched = info.info.x11.window;
    display = info.info.x11.display;
    ErrorHandler before = setHandler(onError);
    if (before != onError) previous = before;
}

void destroyWatchedWindow(SDL_Window* window) {
    SDL_DestroyWindow(window);
    if (display && syncDisplay) syncDisplay(display, 0);
    watched = 0;
    display = nullptr;
}
#else
void treatDestroyedWindowAsClose(SDL_Window*) {}
void destroyWatchedWindow(SDL_Window* window) { SDL_DestroyWindow(window); }
#endif

}  // namespace engine
