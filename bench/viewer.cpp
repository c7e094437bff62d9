// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's heavy scene in the real player loop, for looking at the
// window and its frame times: `tobbolo_viewer [player options]`, e.g.
// `xvfb-run tobbolo_viewer --renderer opengl --fps`. A touch moves the
// marker there and logs it; Back logs too, so input can be checked by hand.
#include <memory>

#include "bench/HeavyScene.h"
#include "engine/app/Application.h"
#include "engine/app/Runner.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Sets up one scene at launch, hands it to the director and leaves the rest to the engine's loop.
// After that the viewer acts only through callbacks: touch and key listeners tied to the marker
// sprite, and the two application callbacks that pause and resume the director.
class Viewer : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        using namespace engine;
        // Made before the scene is built and kept in a member, so it outlives this method and
        // stays for as long as the viewer does.
        files_ = std::make_unique<bench::HeavySceneFiles>();
        // The fixed seed comes before the scene is created, so draws from this generator while
        // building it repeat from run to run.
        seedRandom(42);
        Scene* scene = bench::createHeavyScene();
        Sprite* marker = Sprite::create("bench_spark.png");
        marker->setScale(3);
        marker->setPosition(512, 384);
        scene->addChild(marker, 10);

        auto* touches = EventListenerTouchOneByOne::create();
        // There is no hit test: a touch anywhere is accepted and the marker jumps to it. The
        // marker is captured as a plain pointer, so this callback must not run once the sprite is
        // gone.
        touches->onTouchBegan = [marker](Touch* touch, InputEvent*) {
            marker->setPosition(touch->getLocation());
            logInfo("viewer: touch %d began at %.0f,%.0f", touch->getId(), touch->getLocation().x,
                    touch->getLocation().y);
            return true;
        };
        touches->onTouchMoved = [marker](Touch* touch, InputEvent*) { marker->setPosition(touch->getLocation()); };
        touches->onTouchEnded = [](Touch* touch, InputEvent*) {
            logInfo("viewer: touch %d ended at %.0f,%.0f", touch->getId(), touch->getLocation().x,
                    touch->getLocation().y);
        };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [](KeyCode key, InputEvent*) {
            if (key == KeyCode::Back) logInfo("viewer: back");
        };
        EventDispatcher* input = Director::getInstance()->getEventDispatcher();
        input->addEventListenerWithSceneGraphPriority(touches, marker);
        input->addEventListenerWithSceneGraphPriority(keys, marker);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::logInfo("viewer: background");
        engine::Director::getInstance()->pause();
    }
    void applicationWillEnterForeground() override {
        engine::logInfo("viewer: foreground");
        engine::Director::getInstance()->resume();
    }

private:
    std::unique_ptr<bench::HeavySceneFiles> files_;
};

}  // namespace

int main(int argc, char** argv) {
    // Declared outside the call so that the viewer, and the files it owns, last until the run has
    // returned.
    Viewer viewer;
    return engine::runApplication(viewer, argc, argv);
}
