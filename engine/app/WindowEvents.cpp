// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/WindowEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Kiosk.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

// Translates SDL's window, key, mouse and finger events into the game's touches, Back key and
// background or foreground calls, and opens and resizes the window. handle sorts each event by
// type; the handlers keep small state flags so that presses and releases, or leaving and
// returning, reach the game in pairs. keepUp does the work that no event triggers: it retries
// bringing a kiosk window back and switches the screensaver. Quitting only sets quit_, either from
// the callback given to the parental gate or from the kiosk key chord.
constexpr int kTitleBarRoom = 48;  // pixels left for the window's decorations
const char* const kChordKey = "leave-chord";

}  // namespace

Size firstWindowSize(Size usable) {
    // The largest 4:3 size in whole units that leaves room for the title bar. A free area of 1920
    // x 1040 gives the smaller of 480 and 330.67, so 330 after rounding down and a window of 1320
    // x 990. The floor of 1 keeps a tiny or wrong area from giving an empty window.
    const float unit = std::max(1.0f, std::min(usable.width / 4, (usable.height - kTitleBarRoom) / 3));
    return Size(std::floor(unit) * 4, std::floor(unit) * 3);
}

namespace {

// The desktop fullscreen value includes the bit of plain fullscreen, so this is true for either
// kind.
bool isFullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

Size windowedSize(std::optional<Size> asked) {
    if (asked) return *asked;
    // The first window fills what the display it opens on leaves free, at 4:3.
    SDL_Rect usable{0, 0, 1024, 768 + kTitleBarRoom};
    // If the display cannot be asked, the values above stand and lead to 1024 x 768.
    SDL_GetDisplayUsableBounds(0, &usable);
    return firstWindowSize(Size(float(usable.w), float(usable.h)));
}

SDL_Rect displayBounds(SDL_Window* window) {
    SDL_Rect bounds{0, 0, 1024, 768};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // A window whose display is unknown gives a negative index; the first display is used then, as
    // it is before there is a window.
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
    return bounds;
}

}  // namespace

SDL_Window* openGameWindow(bool fullscreen, std::optional<Size> size, Uint32 flags) {
    const Size windowed = windowedSize(size);
    if (!fullscreen) {
        return SDL_CreateWindow("Tobbolo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(windowed.width),
                                int(windowed.height), SDL_WINDOW_RESIZABLE | flags);
    }
    // Asked for at the display's size: without a window manager to honour
    // the fullscreen request, the window is what it was created as.
    const SDL_Rect display = displayBounds(nullptr);
    return SDL_CreateWindow("Tobbolo", display.x, display.y, display.w, display.h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN_DESKTOP | flags);
}

bool setGameWindowFullscreen(SDL_Window* window, bool fullscreen, Size windowed) {
    if (fullscreen) {
        // Moved and sized to the display first, for the same reason as at
        // the start.
        const SDL_Rect display = displayBounds(window);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    // Fullscreen is left first, so that the size and the centring apply to an ordinary window. On
    // failure the window is left as it was.
    if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
    SDL_SetWindowSize(window, int(windowed.width), int(windowed.height));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(SDL_GetWindowDisplayIndex(window)),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(SDL_GetWindowDisplayIndex(window)));
    return true;
}

WindowEvents::WindowEvents(Application& app, SDL_Window* window, bool kiosk, std::optional<Size> windowed)
    : app_(app), window_(window), kiosk_(kiosk), windowed_(windowedSize(windowed)) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // With no size asked for, the one the window really got is remembered, as that is what leaving
    // fullscreen goes back to. In fullscreen the measured size is the display's, so the computed
    // one is kept.
    if (!windowed && !isFullscreen(window) && width > 0 && height > 0) windowed_ = Size(float(width), float(height));
    // SDL holds the screensaver off from the start; it is held only while
    // the game plays.
    SDL_EnableScreenSaver();
    if (!kiosk_) return;
    SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
}

// The key chord's timer holds a pointer to this object and must not fire after it is gone.
WindowEvents::~WindowEvents() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void WindowEvents::updateFrameSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Without a real size there is nothing to fit the game to, so the last good frame size stays.
    if (width <= 0 || height <= 0) return;
    Director::getInstance()->setFrameSize(Size(float(width), float(height)));
    if (!isFullscreen(window_)) windowed_ = Size(float(width), float(height));
}

Vec2 WindowEvents::designPoint(float windowX, float windowY) const {
    return Director::getInstance()->convertToGL(Vec2(windowX, windowY));
}

void WindowEvents::toBackground() {
    // Minimising usually takes the focus away too, which brings two events for one departure; the
    // flag lets the application hear of it once.
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
}

void WindowEvents::toForeground() {
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
}

void WindowEvents::toggleFullscreen() {
    if (!setGameWindowFullscreen(window_, !isFullscreen(window_), windowed_)) {
        logWarn("window: cannot switch fullscreen (%s)", SDL_GetError());
    }
    // Done even when the switch failed, because the window may have been moved and resized before
    // that.
    updateFrameSize();
}

// A finger hides the pointer, which would only sit where the mouse was left;
// the mouse brings it back.
void WindowEvents::showCursor(bool shown) {
    if (shown == cursorShown_) return;
    cursorShown_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void WindowEvents::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            toBackground();
            break;
        // Only noted, with no background call; keepUp reads it to let the display sleep.
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            toForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            toForeground();
            break;
        default:
            break;
    }
    // Acts at once on the event, without the wait that keepUp puts between its tries.
    if (kiosk_ && away()) comeBack();
}

// What "show desktop", a desktop switch or a click elsewhere undid.
void WindowEvents::comeBack() {
    // Noted before the calls below, so keepUp counts its pause from the start of this attempt.
    cameBackAt_ = SDL_GetTicks();
    SDL_ShowWindow(window_);
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    // A window manager may have dropped any of these states, so fullscreen, staying on top, focus
    // and the keyboard grab are all asked for again.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP))
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
}

void WindowEvents::keepUp() {
    if (kiosk_ && away() && SDL_GetTicks() - cameBackAt_ >= uint32_t(kComeBackSeconds * 1000)) comeBack();
    const Director* director = Director::getInstance();
    const Scene* scene = director->getRunningScene();
    // Losing focus alone does not count here: a window still in view holds the screensaver off
    // unless the game is paused or its scene lets the display sleep.
    const bool playing = !minimised_ && !hidden_ && !director->isPaused() && !(scene && scene->letsDisplaySleep());
    // SDL is called only when the answer changes, not on each call.
    if (playing == screenSaverHeldOff_) return;
    screenSaverHeldOff_ = playing;
    if (playing)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void WindowEvents::watchLeaveChord(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    if (event.type == SDL_KEYDOWN)
        keysDown_.insert(key);
    else
        keysDown_.erase(key);
    // True when exactly one of the pair is down, so holding both Ctrl keys does not count.
    auto one = [this](SDL_Keycode left, SDL_Keycode right) {
        return keysDown_.count(left) + keysDown_.count(right) == 1;
    };
    // Exactly three keys: one Ctrl, one Shift and Q. Any fourth key breaks the chord, which makes
    // it hard to hit by leaning on the keyboard.
    const bool held = keysDown_.size() == 3 && one(SDLK_LCTRL, SDLK_RCTRL) && one(SDLK_LSHIFT, SDLK_RSHIFT) &&
                      keysDown_.count(SDLK_q) == 1;
    // Only a change matters. Events that leave the chord as it was must not start the timer again.
    if (held == chordHeld_) return;
    chordHeld_ = held;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!held) {
        scheduler->unschedule(kChordKey, this);
        return;
    }
    // Runs once the chord has been held for kLeaveChordSeconds; letting go earlier removes it by
    // the same key and target. It sets quit_ directly, without the parental gate.
    scheduler->scheduleOnce(
        [this](float) {
            logInfo("window: kiosk mode left with the key chord");
            quit_ = true;
        },
        this, kLeaveChordSeconds, false, kChordKey);
}

void WindowEvents::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    // Comes before the early return for Escape, so that key also counts among those held and
    // spoils the chord.
    if (kiosk_ && !event.repeat) watchLeaveChord(event);
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (event.repeat) return;
        if (event.type == SDL_KEYDOWN)
            input->keyPressed(KeyCode::Back);
        else
            input->keyReleased(KeyCode::Back);
        return;
    }
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT);
    // Repeats are ignored, or holding the key would flip the window back and forth. A kiosk window
    // cannot be switched at all.
    if (event.type == SDL_KEYDOWN && !event.repeat && (key == SDLK_F11 || altEnter) && !kiosk_) toggleFullscreen();
}

void WindowEvents::handleFinger(const SDL_TouchFingerEvent& event) {
    showCursor(false);
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // SDL gives finger positions as fractions of the window, so they are scaled to its size before
    // the change to design coordinates.
    const Vec2 point = designPoint(event.x * float(width), event.y * float(height));
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    // Touch ids are small numbers, 1 and up, reused as fingers lift.
    size_t slot = 0;
    while (slot < fingers_.size() && !(fingerDown_[slot] && fingers_[slot] == event.fingerId)) ++slot;
    if (event.type == SDL_FINGERDOWN) {
        if (slot < fingers_.size()) return;  // already down
        // Only the start of a touch must lie on the shown area; a finger already down may slide
        // off it and still be followed.
        if (!Director::getInstance()->getView().shows(Vec2(event.x * float(width), event.y * float(height)))) return;
        slot = size_t(std::find(fingerDown_.begin(), fingerDown_.end(), false) - fingerDown_.begin());
        if (slot == fingers_.size()) return;  // more fingers than anyone needs
        fingers_[slot] = event.fingerId;
        fingerDown_[slot] = true;
        // Id 0 belongs to the mouse, so slots are shifted by one. With ids 1 and 2 down, lifting
        // the first frees slot 0, and the next finger becomes 1 again while the other stays 2.
        input->touchBegan(int(slot) + 1, point);
        return;
    }
    // A finger whose start was turned down has no slot, so its moves and its lift are dropped too.
    if (slot == fingers_.size()) return;
    if (event.type == SDL_FINGERMOTION) {
        input->touchMoved(int(slot) + 1, point);
    } else {
        fingerDown_[slot] = false;
        input->touchEnded(int(slot) + 1, point);
    }
}

// Mouse events SDL makes up from fingers carry SDL_TOUCH_MOUSEID; the
// fingers themselves are already touches.
void WindowEvents::handleMouse(const SDL_Event& event) {
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            showCursor(true);
            // mouseDown_ is set only when a touch really began. Moves and the release depend on
            // it, so a press off the shown area stays silent to the end, and a touch that began
            // here is ended wherever the button is released.
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_ &&
                Director::getInstance()->getView().shows(Vec2(float(event.button.x), float(event.button.y)))) {
                mouseDown_ = true;
                input->touchBegan(0, designPoint(float(event.button.x), float(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            showCursor(true);
            if (mouseDown_) input->touchMoved(0, designPoint(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input->touchEnded(0, designPoint(float(event.button.x), float(event.button.y)));
            }
            break;
        default:
            break;
    }
}

void WindowEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throughParentalGate([this] { quit_ = true; });
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            handleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        default:
            break;
    }
}

}  // namespace engine
