// SPDX-License-Identifier: GPL-3.0-or-later
// The real window back end on SDL's offscreen video driver, fed pushed SDL
// finger, mouse, key and quit events: touches per finger, mapping through a
// window that is not 1024 x 768, the cursor, fullscreen keys, and kiosk mode.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/Kiosk.h"
#include "engine/app/ParentalGate.h"
#include "engine/app/WindowEvents.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Feeds made-up SDL events to a WindowEvents on a real SDL window and checks what comes of them:
// the touches a listener hears, the window's flags, the screensaver and the quit request. The
// fixture's helpers build an event, push sends it through SDL's queue to WindowEvents::handle, and
// touches then travel through the Director's dispatcher into the heard list. A test calls open
// before it sends anything, and sets the window size and view fit before that, because open is
// what measures the window. Holds and waits run on the harness clock, moved on by h.advance.
struct Heard {
    char phase;  // 'b'egan, 'm'oved, 'e'nded
    // The mouse is touch 0; fingers are numbered from 1, whatever id SDL gives them.
    int id;
    // In design units, 1024 x 768 with the origin at the bottom left, while SDL counts y from the
    // top.
    Vec2 point;
};

// WindowEvents is built with an application, but nothing here depends on what the application
// does, so its callbacks are empty.
class NoApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class WindowBackEnd : public rendertest::RenderTest {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // 800 x 600 has the same 4:3 shape as the design area, so there is no border and both axes
        // scale by 1024 / 800 = 1.28.
        window = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        show();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, InputEvent*) {
            heard.push_back({'b', t->getId(), t->getLocation()});
            // Claims the touch, so that its moves and its end are reported as well.
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, InputEvent*) {
            heard.push_back({'m', t->getId(), t->getLocation()});
        };
        listener->onTouchEnded = [this](Touch* t, InputEvent*) {
            heard.push_back({'e', t->getId(), t->getLocation()});
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override {
        // The back end holds the window's pointer, so it goes before the window is destroyed.
        // Kiosk mode is global and would otherwise carry over into the next test.
        events.reset();
        setKioskMode(false);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // Sets the global mode and the back end's own flag together, so that they agree.
    // updateFrameSize takes in the window's size as it is now; a test that wants another size
    // changes it first.
    void open(bool kiosk) {
        setKioskMode(kiosk);
        events = std::make_unique<WindowEvents>(app, window, kiosk);
        events->updateFrameSize();
    }
    // Pushes through SDL's queue and hands over what comes out, as the loop does.
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error, so anything but 1 would mean the back end never saw the
        // event.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event out;
        while (SDL_PollEvent(&out)) events->handle(out);
    }
    // x and y are fractions of the window, measured from its top left, as SDL reports fingers.
    // Values outside 0 to 1 stand for a finger beyond the edge.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window);
        push(e);
    }
    // x and y are window pixels from the top left, unlike a finger's fractions. Passing
    // SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a finger.
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window);
        push(e);
    }
    void mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(window);
        push(e);
    }
    void key(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        // The scancode is derived from the key code, so the two agree whichever of them the back
        // end looks at.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        e.key.keysym.mod = mod;
        e.key.windowID = SDL_GetWindowID(window);
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window);
        push(e);
    }
    bool flagged(Uint32 flag) const { return (SDL_GetWindowFlags(window) & flag) != 0; }
    void quitRequest() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        push(e);
    }
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and shares one with plain
    // fullscreen, so this is true for either kind.
    bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    size_t gates() const { return h.findAll<ParentalGate>().size(); }

    // A member, so it is set before SetUp starts SDL's video, which is when the driver is chosen,
    // and is undone after TearDown has shut video down.
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    NoApp app;
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowEvents> events;
    std::vector<Heard> heard;
};

TEST_F(WindowBackEnd, EachFingerIsATouchOfItsOwnMappedThroughTheWindow) {
    open(false);
    finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 777, 0.75f, 0.25f);  // a second finger, the first still down
    finger(SDL_FINGERMOTION, 777, 0.5f, 0.75f);
    finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 777, 1.25f, -0.5f);  // lifted beyond the window's edge
    // x is the fraction times 1024 and y is (1 - fraction) times 768: (0.25, 0.5) gives (256,
    // 384). The lift at (1.25, -0.5) gives (1280, 1152), so points beyond the edge are not
    // clamped.
    ASSERT_EQ(heard.size(), 5u);
    const Heard expected[] = {
        {'b', 1, {256, 384}}, {'b', 2, {768, 576}}, {'m', 2, {512, 192}}, {'e', 1, {256, 384}}, {'e', 2, {1280, 1152}}};
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].phase, expected[i].phase) << i;
        EXPECT_EQ(heard[i].id, expected[i].id) << i;
        EXPECT_NEAR(heard[i].point.x, expected[i].point.x, 0.01) << i;
        EXPECT_NEAR(heard[i].point.y, expected[i].point.y, 0.01) << i;
    }
    // Both lifted: the next finger starts again at touch 1.
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    EXPECT_EQ(heard.back().id, 1);
}

TEST_F(WindowBackEnd, MouseEventsMadeUpFromFingersAreIgnored) {
    open(false);
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_TOUCH_MOUSEID);
    mouseMotion(410, 300, SDL_TOUCH_MOUSEID);
    mouseButton(SDL_MOUSEBUTTONUP, 410, 300, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    // Just the finger's own beginning and end. Were the made-up mouse events let through, the same
    // finger would also act as touch 0.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].id, 1);
    EXPECT_EQ(heard[1].id, 1);
}

TEST_F(WindowBackEnd, TheMouseIsTouchZeroAndBringsTheCursorBack) {
    open(false);
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "a finger hides the pointer";
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    mouseMotion(200, 150);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    mouseButton(SDL_MOUSEBUTTONDOWN, 200, 150);
    mouseMotion(600, 450);
    mouseButton(SDL_MOUSEBUTTONUP, 600, 450);
    // The finger gives the first two entries. The motion before the button went down is a hover
    // and adds none, so the mouse's press, move and release are entries 2 to 4. The press at (200,
    // 150) maps to 200 x 1.28 = 256 and (600 - 150) x 1.28 = 576.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[2].phase, 'b');
    EXPECT_EQ(heard[2].id, 0);
    EXPECT_NEAR(heard[2].point.x, 256, 0.01);
    EXPECT_NEAR(heard[2].point.y, 576, 0.01);
    EXPECT_EQ(heard[4].phase, 'e');
    EXPECT_NEAR(heard[4].point.x, 768, 0.01);
}

TEST_F(WindowBackEnd, OnAWideWindowATouchOnTheBorderReachesNothing) {
    // 1920 x 1080: the design area is 1440 x 1080 from x = 240.
    SDL_SetWindowSize(window, 1920, 1080);
    open(false);
    // 0.05 x 1920 = 96 pixels, left of the game's edge at 240. The mouse press at 1800 is past the
    // right edge at 240 + 1440 = 1680. Both then move onto the game, which must not turn them into
    // touches halfway.
    finger(SDL_FINGERDOWN, 5, 0.05f, 0.5f);
    finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, 1800, 540);
    mouseMotion(960, 540);
    mouseButton(SDL_MOUSEBUTTONUP, 960, 540);
    EXPECT_TRUE(heard.empty()) << heard.size() << " touch events from the border";

    // On the game: mapped through the same whole view; a finger that
    // slides off onto the border is still followed, and lifts.
    finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 6, 0.125f, 0.0f);
    finger(SDL_FINGERUP, 6, 0.0f, 0.0f);
    mouseButton(SDL_MOUSEBUTTONDOWN, 240, 1079);
    mouseButton(SDL_MOUSEBUTTONUP, 240, 1079);
    // 0.125 x 1920 = 240 pixels is the game's left edge, so x = 0. At pixel 0 it is (0 - 240) x
    // 1024 / 1440 = -170.67. The mouse at y = 1079 is one pixel above the bottom: 768 / 1080 =
    // 0.71.
    const Heard expected[] = {{'b', 1, {512, 384}},
                              {'m', 1, {0, 768}},
                              {'e', 1, {-170.67f, 768}},
                              {'b', 0, {0, 0.71f}},
                              {'e', 0, {0, 0.71f}}};
    ASSERT_EQ(heard.size(), std::size(expected));
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].phase, expected[i].phase) << i;
        EXPECT_EQ(heard[i].id, expected[i].id) << i;
        EXPECT_NEAR(heard[i].point.x, expected[i].point.x, 0.01) << i;
        EXPECT_NEAR(heard[i].point.y, expected[i].point.y, 0.01) << i;
    }
}

TEST_F(WindowBackEnd, WithTheStretchFitTheWholeWindowIsTheGame) {
    Director::getInstance()->setViewFit(ViewFit::Stretch);
    SDL_SetWindowSize(window, 1920, 1080);
    open(false);
    finger(SDL_FINGERDOWN, 5, 0.05f, 0.5f);
    finger(SDL_FINGERUP, 5, 0.05f, 0.5f);
    ASSERT_EQ(heard.size(), 2u);
    // The same point was on the border in the whole fit. Stretched, the window's full width is the
    // game, so x = 0.05 x 1024 = 51.2.
    EXPECT_NEAR(heard[0].point.x, 51.2f, 0.01);
    EXPECT_NEAR(heard[0].point.y, 384, 0.01);
}

TEST_F(WindowBackEnd, OutsideKioskModeF11TogglesAndCloseQuits) {
    open(false);
    key(SDL_KEYDOWN, SDLK_F11);
    EXPECT_TRUE(fullscreen());
    key(SDL_KEYUP, SDLK_F11);
    // Alt+Enter is the second toggle and undoes what F11 did, so one pass covers both shortcuts
    // and both directions.
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(fullscreen());
    quitRequest();
    EXPECT_TRUE(events->quitRequested());
}

TEST_F(WindowBackEnd, InKioskModeTheCloseRequestAndFullscreenKeysAreIgnored) {
    open(true);
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(fullscreen());
    quitRequest();
    quitRequest();
    EXPECT_FALSE(events->quitRequested());
    EXPECT_EQ(gates(), 1u) << "the close request waits behind one gate";
    // Taps do not get through the gate, nor past it.
    const Vec2 hold = harness::Harness::centreOf(*h.findAll<ParentalGate>()[0]->holdButton());
    // The taps and pauses add up to more than four seconds. The gate must not sum up short touches
    // as if they were one long hold.
    for (int i = 0; i < 20; ++i) {
        h.tap(hold);
        h.advance(0.2);
    }
    EXPECT_FALSE(h.findAll<ParentalGate>()[0]->asking());
    EXPECT_TRUE(heard.empty()) << "the gate let a touch through to the game";
    EXPECT_FALSE(events->quitRequested());
}

TEST_F(WindowBackEnd, TheLeaveChordHeldThreeSecondsQuitsKioskMode) {
    open(true);
    key(SDL_KEYDOWN, SDLK_LCTRL);
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    key(SDL_KEYDOWN, SDLK_q);
    // Half a second short of the time needed. The second after the release takes the clock past
    // that time, but with Q up it must not count.
    h.advance(kLeaveChordSeconds - 0.5);
    key(SDL_KEYUP, SDLK_q);  // let go too soon
    h.advance(1);
    EXPECT_FALSE(events->quitRequested());
    key(SDL_KEYDOWN, SDLK_q);
    // Ctrl and Shift are still down, so pressing Q completes the chord again and the count starts
    // from zero: 0.1 seconds short does not quit, and 0.2 more does.
    h.advance(kLeaveChordSeconds - 0.1);
    EXPECT_FALSE(events->quitRequested());
    h.advance(0.2);
    EXPECT_TRUE(events->quitRequested());
}

TEST_F(WindowBackEnd, OnlyAKioskWindowHoldsTheKeyboard) {
    open(false);
    EXPECT_FALSE(flagged(SDL_WINDOW_KEYBOARD_GRABBED));
    // Dropped explicitly, because open builds the new back end before the assignment would delete
    // the old one, and the old one's destructor would then run last on the same window.
    events.reset();
    open(true);
    EXPECT_TRUE(flagged(SDL_WINDOW_KEYBOARD_GRABBED)) << "Alt+Tab and the Super key would reach the desktop";
    // The keys the desktop would act on reach the game, which does nothing.
    for (SDL_Keycode code : {SDLK_TAB, SDLK_LGUI, SDLK_F4}) {
        key(SDL_KEYDOWN, code, code == SDLK_TAB || code == SDLK_F4 ? KMOD_LALT : KMOD_NONE);
        key(SDL_KEYUP, code);
    }
    EXPECT_FALSE(events->quitRequested());
    EXPECT_TRUE(heard.empty());
}

// What "show desktop", a desktop switch or a click on another window does.
TEST_F(WindowBackEnd, AKioskWindowTheDesktopPutsAwayComesBackFullscreenAndGrabbed) {
    enum class Away { Hidden, Minimised, FocusLost };
    for (bool kiosk : {true, false}) {
        for (Away away : {Away::Hidden, Away::Minimised, Away::FocusLost}) {
            open(kiosk);
            // Fullscreen and the grab are taken away by hand, so the checks below can pass in
            // kiosk mode only if handling the event puts them back.
            SDL_SetWindowFullscreen(window, 0);
            SDL_SetWindowKeyboardGrab(window, SDL_FALSE);
            if (away == Away::Hidden) {
                SDL_HideWindow(window);
                push(SDL_Event{SDL_USEREVENT});  // hands over the HIDDEN event SDL queued
            } else {
                // These two are just reported to the back end; the window itself is not minimised,
                // so it still counts as shown outside kiosk mode. Hiding is done for real.
                windowEvent(away == Away::Minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_FOCUS_LOST);
            }
            const std::string which = std::string(kiosk ? "kiosk, " : "") + std::to_string(int(away));
            EXPECT_EQ(flagged(SDL_WINDOW_SHOWN), kiosk || away != Away::Hidden) << which;
            EXPECT_EQ(fullscreen(), kiosk) << which;
            EXPECT_EQ(flagged(SDL_WINDOW_KEYBOARD_GRABBED), kiosk) << which;
            // Puts the window back in view and tells the back end so while it still exists, so
            // that the next case starts from a visible, focused window.
            SDL_ShowWindow(window);
            windowEvent(SDL_WINDOWEVENT_RESTORED);
            windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            events.reset();
        }
    }
}

TEST_F(WindowBackEnd, TheScreensaverIsHeldOffOnlyWhileASceneIsPlayingInView) {
    open(false);
    // The screensaver is brought into line by keepUp, so each change of state below is followed by
    // a call before the check.
    events->keepUp();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    events->keepUp();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "minimised";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    events->keepUp();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Director::getInstance()->pause();
    events->keepUp();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "paused";
    Director::getInstance()->resume();
    events->keepUp();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Director::getInstance()->getRunningScene()->setLetsDisplaySleep(true);
    events->keepUp();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "a resting scene";
}

// An arm across the keyboard holds the chord's keys among many others.
TEST_F(WindowBackEnd, TheLeaveChordCountsOnlyWithExactlyItsThreeKeys) {
    open(true);
    const SDL_Keycode others[] = {SDLK_a, SDLK_s, SDLK_d, SDLK_w, SDLK_e, SDLK_z, SDLK_x, SDLK_SPACE};
    for (SDL_Keycode k : others) key(SDL_KEYDOWN, k);
    key(SDL_KEYDOWN, SDLK_LCTRL);
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    key(SDL_KEYDOWN, SDLK_q);
    h.advance(kLeaveChordSeconds + 0.5);
    EXPECT_FALSE(events->quitRequested()) << "eight other keys held too";
    for (SDL_Keycode k : others) key(SDL_KEYUP, k);
    // The eight keys are up again, but the clock has not moved since, so the chord had no time to
    // count before this fourth key spoils it.
    key(SDL_KEYDOWN, SDLK_RCTRL);  // both Ctrl keys: four keys
    h.advance(kLeaveChordSeconds + 0.5);
    EXPECT_FALSE(events->quitRequested()) << "both Ctrl keys held";
    key(SDL_KEYUP, SDLK_LCTRL);  // now exactly right Ctrl, left Shift and Q
    h.advance(kLeaveChordSeconds - 0.1);
    EXPECT_FALSE(events->quitRequested());
    // Pressed and released with no time passing in between, so the restart has to come from the
    // key press itself and not from a look at which keys are down at the next step.
    key(SDL_KEYDOWN, SDLK_a);  // another key lands: the count starts over
    key(SDL_KEYUP, SDLK_a);
    h.advance(kLeaveChordSeconds - 0.1);
    EXPECT_FALSE(events->quitRequested());
    h.advance(0.2);
    EXPECT_TRUE(events->quitRequested());
}

TEST(FirstWindow, FitsTheUsableAreaAtFourToThree) {
    // In the first two cases the height is the limit: 50 of it is left free (1040 - 990, 740 -
    // 690) and the width is 4/3 of the rest, 990 x 4 / 3 = 1320. On the portrait screen the width
    // is the limit, taken in full: 800 x 3 / 4 = 600.
    const std::pair<Size, Size> cases[] = {
        {{1920, 1040}, {1320, 990}},  // a full-HD desktop with a panel
        {{1366, 740}, {920, 690}},    // a small laptop
        {{800, 1280}, {800, 600}},    // a portrait tablet
    };
    for (const auto& [usable, expected] : cases) {
        const Size size = firstWindowSize(usable);
        EXPECT_EQ(size.width, expected.width) << usable.width << "x" << usable.height;
        EXPECT_EQ(size.height, expected.height) << usable.width << "x" << usable.height;
    }
}

}  // namespace
