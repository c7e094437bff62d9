// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/harness/Harness.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/app/ParentsFile.h"
#include "engine/app/Shutdown.h"
#include "engine/app/StateDump.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Url.h"

namespace harness {

using engine::Director;
using engine::Node;

namespace {
// Runs the engine for tests: it puts the shared engine objects into a known state, gives each
// harness its own settings folder and moves time on frame by frame. Director, audio, settings and
// random source are shared by the whole process, so use one harness at a time; the constructor and
// the destructor both reset the director and the audio. Touches are rounded to window pixels
// before they reach the dispatcher returned here. Queries read the outcome by walking the running
// scene's tree or the audio log.
engine::EventDispatcher& input() { return *Director::getInstance()->getEventDispatcher(); }

// Takes a node before its children and the children in their order, so results indexed by tests
// follow the tree.
void collect(Node* node, const std::function<bool(const Node&)>& test, std::vector<Node*>& out) {
    if (test(*node)) out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, test, out);
}
}  // namespace

std::string fixture(const std::string& name) { return std::string(TOBBOLO_TEST_FIXTURES) + "/" + name; }

engine::Size Harness::windowSize() {
    int width = 0, height = 0;
    const char* asked = std::getenv("TOBBOLO_TEST_WINDOW");
    // "800x600" gives 800 by 600. "800" lacks the second number and "0x600" has a zero, so both
    // fall back to the default size.
    if (asked && std::sscanf(asked, "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        return engine::Size(float(width), float(height));
    return engine::Size(1024, 768);
}

Vec2 Harness::throughWindow(Vec2 point) {
    const Director* director = Director::getInstance();
    const Vec2 pixel = director->getView().toScreen(point);
    // Goes to the screen and back, so a test's touch lands on a whole pixel as a pointer's would,
    // even in a scaled window.
    return director->convertToGL(Vec2(std::round(pixel.x), std::round(pixel.y)));
}

Harness::Harness(uint64_t seed) {
    Director::getInstance()->reset();
    Director::getInstance()->setFrameSize(windowSize());
    engine::Audio::instance().setBackend(nullptr);
    engine::Audio::instance().reset();
    // A fixed seed gives the same draws on every run.
    engine::seedRandom(seed);
    engine::FileUtils::resetSearchPaths();
    engine::FileUtils::addSearchPathFront(TOBBOLO_TEST_ASSETS);
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // harnesses within one program apart.
    settingsFolder_ = std::filesystem::temp_directory_path() /
                      ("tobbolo-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so a folder left by an earlier run could otherwise bring old
    // settings in.
    std::filesystem::remove_all(settingsFolder_);
    engine::Settings::instance().useFolder(settingsFolder_);
    engine::ParentsFile::instance().useFolder(settingsFolder_);
    engine::clearStopRequest();
    // The opener holds this harness, so the destructor has to take it back. Returning true reports
    // the address as opened, though it is only noted down.
    engine::setUrlOpener([this](const std::string& url) {
        openedUrls_.push_back(url);
        return true;
    });
}

Harness::~Harness() {
    // The director goes first, so that scenes are taken down while the application still exists.
    Director::getInstance()->reset();
    app_.reset();
    engine::Audio::instance().reset();
    engine::useSystemRandom();
    engine::setUrlOpener(nullptr);
    std::error_code ignored;
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the whole test program.
    std::filesystem::remove_all(settingsFolder_, ignored);
}

bool Harness::start(std::unique_ptr<engine::Application> app) {
    // Kept before the launch, as the manifest is read from it on the next step and the harness
    // owns it from here on.
    app_ = std::move(app);
    // The mix ducks under the spoken lines the asset manifest lists, as the player's does.
    engine::Audio::instance().setSpeech(engine::manifestSection(app_->assetManifest(), "speech"));
    return app_->applicationDidFinishLaunching();
}

bool Harness::relaunch(std::unique_ptr<engine::Application> app) {
    Director::getInstance()->reset();
    engine::Audio::instance().reset();
    app_.reset();
    // The same folder, not emptied, so what the first run saved is there for the second.
    engine::Settings::instance().useFolder(settingsFolder_);
    engine::ParentsFile::instance().useFolder(settingsFolder_);
    return start(std::move(app));
}

void Harness::frame() { Director::getInstance()->step(); }

void Harness::advance(double seconds) {
    double step = Director::getInstance()->getAnimationInterval();
    // A part of a frame counts as a whole one: 0.29 s at 60 frames a second is 17.4 and runs 18.
    // The small subtraction keeps 0.5 s at 30 frames when the division comes out a hair above 30.
    auto frames = static_cast<long>(std::ceil(seconds / step - 1e-6));
    for (long i = 0; i < frames; ++i) frame();
}

double Harness::time() const { return Director::getInstance()->getTotalTime(); }

void Harness::touchDown(Vec2 point) { input().touchBegan(TouchId, throughWindow(point)); }
void Harness::touchMove(Vec2 point) { input().touchMoved(TouchId, throughWindow(point)); }
void Harness::touchUp(Vec2 point) { input().touchEnded(TouchId, throughWindow(point)); }

void Harness::tap(Vec2 point) {
    // No frame passes between down and up. Every touch uses the same id, so there is only one
    // finger.
    touchDown(point);
    touchUp(point);
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    touchDown(from);
    // A frame runs before each move, so the game sees the finger on its way. With 4 steps over 100
    // units it goes to 25, 50, 75 and 100; with none it only lifts at the end point.
    for (int i = 1; i <= steps; ++i) {
        frame();
        touchMove(from + (to - from) * (float(i) / float(steps)));
    }
    touchUp(to);
}

void Harness::back() {
    input().keyPressed(engine::KeyCode::Back);
    input().keyReleased(engine::KeyCode::Back);
}

engine::Scene* Harness::scene() const { return Director::getInstance()->getRunningScene(); }
std::string Harness::sceneName() const { return engine::sceneName(scene()); }

std::vector<Node*> Harness::find(const std::function<bool(const Node&)>& test) const {
    std::vector<Node*> out;
    // Without a running scene the result is empty.
    if (engine::Scene* s = scene()) collect(s, test, out);
    return out;
}

std::vector<Node*> Harness::findByFile(const std::string& file) const {
    return find([&file](const Node& node) {
        engine::NodeDescription description;
        node.describe(description);
        return description.file == file;
    });
}

std::vector<Node*> Harness::findByTag(int tag) const {
    return find([tag](const Node& node) { return node.getTag() == tag; });
}

Vec2 Harness::centreOf(const Node& node) {
    // The box is in the parent's space, so the parent converts it, not the node. A node without a
    // parent needs no conversion.
    engine::Rect box = node.getBoundingBox();
    Vec2 centre(box.midX(), box.midY());
    return node.getParent() ? node.getParent()->convertToWorldSpace(centre) : centre;
}

std::vector<std::string> Harness::effectFiles() const {
    std::vector<std::string> files;
    for (const auto& record : engine::Audio::instance().effects()) files.push_back(record.file);
    return files;
}

size_t Harness::countEffect(const std::string& file) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise; sounds already stopped count too.
    for (const auto& record : engine::Audio::instance().effects()) n += record.file == file;
    return n;
}

const engine::RecentLog<engine::EffectRecord>& Harness::effects() const { return engine::Audio::instance().effects(); }

void Harness::clearAudioLog() { engine::Audio::instance().clearLog(); }

}  // namespace harness
