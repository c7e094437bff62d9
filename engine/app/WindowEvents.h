// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's events do to the game: the mouse and each finger become
// touches of their own (touch 0 the mouse, 1 and up the fingers), Escape is
// the Back key, F11 and Alt+Enter toggle fullscreen, focus and minimising
// send the program to the background and back, and the close request quits.
//
// A touch that begins on the border around the design area (View.h) goes
// nowhere; one that began on the game is followed wherever it goes.
//
// In kiosk mode the window stays fullscreen (F11 and Alt+Enter do nothing)
// and the close request waits behind the parental gate; Ctrl+Shift+Q, and
// no other key, held for kLeaveChordSeconds of game time quits at once, for
// a grown-up at the keyboard. The window also holds the keyboard, so Alt+Tab
// and the Super key reach the game (which ignores them) rather than the
// desktop, stays on top, and comes back (shown, fullscreen, raised, focused)
// whenever the desktop hides it, minimises it or takes its focus away; what
// the desktop keeps for itself before any window hears it is beyond any
// program.
//
// The screensaver is held off only while a scene plays in a window that is
// shown: paused, minimised, hidden or on a scene that lets the display sleep
// (Scene::letsDisplaySleep), the desktop may blank the screen.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <set>

#include "engine/base/Geometry.h"

namespace engine {

class Application;

constexpr double kLeaveChordSeconds = 3.0;

// The largest 4:3 window that fits a display's usable area (what its panels
// leave), with room for the title bar.
Size firstWindowSize(Size usable);

// Opens the game's window: at `size`, or the first window size of the
// display it opens on; or fullscreen. A fullscreen window is given the
// display's size and place by the program itself, so that it covers the
// display even where no window manager would make it do so. `flags`: SDL's
// window flags besides.
SDL_Window* openGameWindow(bool fullscreen, std::optional<Size> size, Uint32 flags = 0);
// Turns fullscreen on or off the same way; off, the window takes `windowed`
// again, centred. False, with the reason in SDL_GetError, when it cannot.
bool setGameWindowFullscreen(SDL_Window* window, bool fullscreen, Size windowed);

class WindowEvents {
public:
    // `windowed`: the size F11 brings back from fullscreen (--size); by
    // default the window's own, or the display's first window size.
    WindowEvents(Application& app, SDL_Window* window, bool kiosk, std::optional<Size> windowed = std::nullopt);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    void handle(const SDL_Event& event);
    // The window's size as the director's frame size.
    void updateFrameSize();
    bool quitRequested() const { return quit_; }
    bool minimised() const { return minimised_; }
    // Once a frame: brings a kiosk window back if it is still away (again
    // every kComeBackSeconds) and holds the screensaver off or lets it be.
    void keepUp();
    static constexpr double kComeBackSeconds = 0.5;

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleMouse(const SDL_Event& event);
    void showCursor(bool shown);
    void toBackground();
    void toForeground();
    void toggleFullscreen();
    void watchLeaveChord(const SDL_KeyboardEvent& event);
    void comeBack();
    bool away() const { return minimised_ || hidden_ || !focused_; }
    Vec2 designPoint(float windowX, float windowY) const;

    Application& app_;
    SDL_Window* window_;
    const bool kiosk_;
    bool quit_ = false;
    bool background_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool focused_ = true;      // until the desktop says otherwise
    uint32_t cameBackAt_ = 0;  // SDL ticks of the last try
    bool screenSaverHeldOff_ = false;
    bool mouseDown_ = false;
    bool cursorShown_ = true;
    // Every key down now: the chord counts only when exactly its three are,
    // not with an arm across the keyboard.
    std::set<SDL_Keycode> keysDown_;
    bool chordHeld_ = false;
    // Finger ids of SDL, by touch id - 1 (touch id 0 is the mouse).
    std::array<SDL_FingerID, 10> fingers_{};
    std::array<bool, 10> fingerDown_{};
    // The window's size when not fullscreen, for F11 to bring back.
    Size windowed_;
};

}  // namespace engine
