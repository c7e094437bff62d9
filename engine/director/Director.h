// SPDX-License-Identifier: GPL-3.0-or-later
// The director owns the clock, the running scene and the engine services.
//
// One frame (`step`) is: switch to a scene asked for since the last frame,
// run per-frame updates, timers and actions for dt seconds (nothing while
// paused), then drain the autorelease pool. The design space is 1024 x 768,
// shown whole on the window (or stretched to it): the view (View.h).
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/render/View.h"

namespace engine {

class ActionManager;
class DrawList;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();

    // -- Design space and window
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setDesignResolutionSize(float width, float height);
    // The window's size in pixels; the design space is shown on it as the
    // view fit says (whole by default; reset() brings that back).
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size getFrameSize() const { return frameSize_; }
    void setViewFit(ViewFit fit) { fit_ = fit; }
    ViewFit getViewFit() const { return fit_; }
    View getView() const { return View::fit(designSize_, frameSize_, fit_); }
    // A window pixel (y down, origin top-left) to a design point (y up).
    Vec2 convertToGL(Vec2 windowPixel) const;

    // -- Clock
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Seconds of game time run so far (stops while paused).
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return frames_; }
    void step(double dt);
    void step() { step(interval_); }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Seconds of the clock over which steps would change nothing: no scene
    // change is waiting, no action runs, no per-frame update is scheduled,
    // until the next timer fires (infinity: until something from outside,
    // a touch or a key, makes work). 0 when the next step may change
    // something. The window sleeps through such a stretch.
    double quietTime() const;
    void setDisplayStats(bool) {}

    // -- Drawing at rest
    // While halved, the window draws a frame at most every other step: for a
    // screen left alone, where what still moves (a character breathing)
    // moves slowly, so that half the frames cost the device nothing. Steps,
    // timers and actions run as ever. Any touch or key, any change of scene
    // and reset() end it, before the frame that shows their effect.
    void setDrawingHalved(bool halved) { drawingHalved_ = halved; }
    bool isDrawingHalved() const { return drawingHalved_; }
    // Whether a frame is drawn after `stepsUndrawn` steps whose frames were
    // not (the one drawn then shows what all of them changed).
    bool drawsFrameAfter(uint64_t stepsUndrawn) const { return !drawingHalved_ || stepsUndrawn >= 2; }

    // -- Scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The scene shown now: during a transition, the transition scene.
    Scene* getRunningScene() const { return running_; }
    // The scene asked for with replaceScene that the next step will switch
    // to, or null.
    Scene* getNextScene() const { return next_; }
    // Asked before each switch to a replaced scene; while it says no, the
    // running scene plays on (the window holds a scene back until its
    // textures are ready). None by default; reset() removes it.
    void setSceneChangeGate(std::function<bool(Scene* next)> gate) { gate_ = std::move(gate); }

    // Draws the running scene into a list, with the view fit and the
    // backdrop the border is taken from (DrawList.h).
    void render(DrawList& list);

    // -- Services
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    void purgeCachedData();

    // Ends the running scene and drops every service's state, so the next
    // run starts from nothing (tests, or the player's shutdown).
    void reset();

private:
    Director();
    void setNextScene();

    Size designSize_{1024, 768};
    Size frameSize_{1024, 768};
    ViewFit fit_ = ViewFit::Whole;
    // Scenes run so far (not counting transitions), and when the last began.
    uint64_t scenesShown_ = 0;
    double sceneShownAt_ = 0;
    double interval_ = 1.0 / 60;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    bool drawingHalved_ = false;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    std::function<bool(Scene*)> gate_;
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
};

}  // namespace engine
