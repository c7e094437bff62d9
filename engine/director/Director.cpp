// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/director/Director.h"

#include <algorithm>
#include <limits>

#include "engine/actions/ActionManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still
    // reach the services.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {
    // The sound log keeps the game's time, which is the director's.
    Audio::instance().setClock([this] { return totalTime_; });
}

void Director::setDesignResolutionSize(float width, float height) { designSize_ = Size(width, height); }

Vec2 Director::convertToGL(Vec2 pixel) const { return getView().toDesign(pixel); }

void Director::step(double dt) {
    if (next_ && (!gate_ || gate_(next_))) setNextScene();
    if (!paused_) {
        totalTime_ += dt;
        actionManager_->update(dt);
        scheduler_->update(dt);
    }
    Audio::instance().update();
    ++frames_;
    AutoreleasePool::current().drain();
}

double Director::quietTime() const {
    if (next_) return 0;
    if (paused_) return std::numeric_limits<double>::infinity();
    if (actionManager_->hasActionsToStep()) return 0;
    return scheduler_->timeToNextCallback();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "runWithScene: null scene");
    ENGINE_ASSERT(running_ == nullptr, "runWithScene: a scene already runs; use replaceScene");
    replaceScene(scene);
    // Switches at once, without asking the gate or waiting for a step.
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "replaceScene: null scene");
    if (!scene || scene == next_) return;
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

void Director::setNextScene() {
    Scene* old = running_;
    Scene* next = next_;
    if (!next) return;
    next_ = nullptr;
    drawingHalved_ = false;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old);
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition that ends hands over a scene it already entered.
    bool alreadyEntered = oldTransition && oldTransition->getInScene() == next;

    running_ = next;
    if (!nextIsTransition) {
        ++scenesShown_;
        sceneShownAt_ = totalTime_;
    }
    if (old) {
        if (!nextIsTransition) {
            // A transition takes the old scene over and exits it itself.
            if (old->isRunning()) {
                old->onExitTransitionDidStart();
                old->onExit();
            }
            old->cleanup();
        }
        old->release();
    }
    if (!alreadyEntered) next->onEnter();
    next->onEnterTransitionDidFinish();
}

// Seconds after a scene begins at which the border is taken from it again:
// by then what came in with the scene has settled.
constexpr double kBackdropSettles = 1.0;

void Director::render(DrawList& list) {
    list.setViewFit(fit_);
    // Transitions keep the border of the scene before them.
    list.setBackdrop(scenesShown_ * 2 + (totalTime_ - sceneShownAt_ >= kBackdropSettles ? 1 : 0));
    if (running_) running_->visit(list, AffineTransform::identity(), 255, false);
}

void Director::purgeCachedData() { TextureCache::instance().removeAll(); }

void Director::reset() {
    gate_ = nullptr;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    AutoreleasePool::current().drain();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    scheduler_->update(0);  // drops what was unscheduled
    paused_ = false;
    drawingHalved_ = false;
    fit_ = ViewFit::Whole;
    sceneShownAt_ = 0;
    totalTime_ = 0;
    frames_ = 0;
    interval_ = 1.0 / 60;
    AutoreleasePool::current().drain();
}

}  // namespace engine
