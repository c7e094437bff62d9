// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/monkey/Monkey.h"

#include <algorithm>
#include <chrono>

#include "engine/app/Application.h"
#include "engine/app/StateDump.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace monkey {

namespace {

using engine::Director;
using engine::Vec2;

// Game time is counted in frames: 60 calls of frame() make a game second, however long they really
// take.
constexpr int FramesPerSecond = 60;
// A game that wandered off its stop is sent back after this long.
constexpr double SecondsAwayFromAStop = 15;
// Window shapes of real devices and desktops, and a few odd ones.
const engine::Size WindowSizes[] = {{1024, 768}, {2048, 1536}, {1920, 1080}, {1280, 720}, {1136, 640},
                                    {568, 320},  {800, 1280},  {333, 777},   {1, 1},      {4000, 200}};

engine::EventDispatcher& input() { return *Director::getInstance()->getEventDispatcher(); }

// A steady clock, because only differences are used and setting the system's time must not disturb
// them.
uint64_t nowNs() {
    return uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Every node drawn on screen, with its box in design space.
void visibleBoxes(const engine::Node& node, std::vector<engine::Rect>& out) {
    // Returning here leaves out the children as well, so nothing under a hidden node is offered as
    // a target.
    if (!node.isVisible()) return;
    // A bounding box is given in the parent's space, so the parent's transform is the one to
    // apply. The scene at the root has no parent and adds no box of its own.
    if (const engine::Node* parent = node.getParent()) {
        engine::Rect box = parent->nodeToWorldTransform().applyToRect(node.getBoundingBox());
        if (box.size.width > 0 && box.size.height > 0) out.push_back(box);
    }
    for (const engine::Node* child : node.getChildren()) visibleBoxes(*child, out);
}

}  // namespace

// Every choice draws from this one generator. The draws also depend on what is on screen, since
// point() takes more of them when it picks a box.
Monkey::Monkey(engine::Application& app, std::vector<Stop> stops, uint64_t seed)
    : app_(app), stops_(std::move(stops)), random_(seed) {}

std::string Monkey::runningScene() const { return engine::sceneName(Director::getInstance()->getRunningScene()); }

// Counts single inputs as they are delivered, while eventsByKind counts whole gestures as they are
// planned.
void Monkey::event() { ++report_.events; }

// About half the points fall inside the box of a randomly picked visible node, so that touches
// often meet something. The rest, and all of them when there is no box, lie between -20 and 1044
// across and -20 and 788 up.
Vec2 Monkey::point() {
    std::uniform_real_distribution<float> unit(0, 1);
    if (unit(random_) < 0.5f) {
        std::vector<engine::Rect> boxes;
        if (const engine::Scene* scene = Director::getInstance()->getRunningScene()) visibleBoxes(*scene, boxes);
        if (!boxes.empty()) {
            const engine::Rect& box = boxes[random_() % boxes.size()];
            return {box.origin.x + box.size.width * unit(random_), box.origin.y + box.size.height * unit(random_)};
        }
    }
    // Anywhere, a little past the edges too.
    return {-20 + 1064 * unit(random_), -20 + 808 * unit(random_)};
}

// Plans one gesture into pending_, a queue with one list of actions for each coming frame, and
// sends nothing itself. frame() takes one list off per step and calls here again only once the
// queue is empty, so gestures don't overlap.
void Monkey::startGesture() {
    // Grows the queue as far as needed; frames left without actions are simply waited through.
    // Actions of the same frame run in the order they were added.
    auto at = [this](size_t frame, std::function<void()> action) {
        if (pending_.size() <= frame) pending_.resize(frame + 1);
        pending_[frame].push_back(std::move(action));
    };
    auto between = [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); };
    // Ids go round from 9 back to 1. A gesture uses at most four, so its fingers never share one.
    auto finger = [this] {
        const int id = int(nextFinger_);
        nextFinger_ = nextFinger_ % 9 + 1;
        return id;
    };
    auto down = [this](int id, Vec2 p) {
        event();
        input().touchBegan(id, p);
    };
    auto move = [this](int id, Vec2 p) {
        event();
        input().touchMoved(id, p);
    };
    auto up = [this](int id, Vec2 p, bool cancelled) {
        event();
        if (cancelled)
            input().touchCancelled(id, p);
        else
            input().touchEnded(id, p);
    };
    // One finger going from `from` to `to` over `frames` frames, from `start`.
    auto stroke = [&](int id, Vec2 from, Vec2 to, size_t start, int frames, bool cancelled) {
        // The actions run after this function has returned, so they hold copies of the ids, points
        // and helpers.
        at(start, [=] { down(id, from); });
        // The last step lands exactly on the end point: over 4 frames from x = 0 to 100 the moves
        // go to 25, 50, 75 and 100.
        for (int i = 1; i <= frames; ++i) {
            Vec2 p = from + (to - from) * (float(i) / float(frames));
            at(start + size_t(i), [=] { move(id, p); });
        }
        // Shares the frame of the last move but is added after it, so the finger arrives before it
        // lifts.
        at(start + size_t(frames), [=] { up(id, to, cancelled); });
    };

    // The weights add up to 100, so each is a percentage. Their positions are the case numbers,
    // and the eighth belongs to the default; a new kind needs both its weight and its case in the
    // same position.
    const int kind = std::discrete_distribution<int>({30, 8, 22, 10, 4, 2, 2, 22})(random_);
    switch (kind) {
        case 0: {  // tap
            ++report_.eventsByKind["tap"];
            const int id = finger();
            const Vec2 p = point();
            at(0, [=] { down(id, p); });
            // With 0 the finger lifts in the frame it went down, still after the touch began, as
            // that was added first.
            at(size_t(between(0, 4)), [=] { up(id, p, false); });
            break;
        }
        case 1: {  // press and hold
            ++report_.eventsByKind["press"];
            const int id = finger();
            const Vec2 p = point();
            at(0, [=] { down(id, p); });
            // 24 to 150 frames are 0.4 to 2.5 seconds of game time.
            at(size_t(between(24, 150)), [=] { up(id, p, false); });
            break;
        }
        case 2: {  // drag, sometimes to the spot of something drawn
            ++report_.eventsByKind["drag"];
            const Vec2 from = point(), to = point();
            stroke(finger(), from, to, 0, between(2, 90), between(0, 9) == 0);
            break;
        }
        case 3: {  // several fingers at once
            ++report_.eventsByKind["fingers"];
            const int fingers = between(2, 4);
            // The strokes share the queue, so their steps interleave frame by frame. Starts differ
            // by up to 6 frames, and about one finger in five ends cancelled rather than lifted.
            for (int i = 0; i < fingers; ++i) {
                const Vec2 from = point(), to = point();
                stroke(finger(), from, to, size_t(between(0, 6)), between(1, 40), between(0, 4) == 0);
            }
            break;
        }
        case 4:  // the Back key
            ++report_.eventsByKind["back"];
            at(0, [this] {
                event();
                input().keyPressed(engine::KeyCode::Back);
                input().keyReleased(engine::KeyCode::Back);
            });
            break;
        case 5: {  // the window changes size
            ++report_.eventsByKind["resize"];
            const engine::Size size = WindowSizes[random_() % std::size(WindowSizes)];
            at(0, [this, size] {
                event();
                Director::getInstance()->setFrameSize(size);
            });
            break;
        }
        case 6:  // to the background and back
            ++report_.eventsByKind["background"];
            at(0, [this] {
                event();
                app_.applicationDidEnterBackground();
            });
            // Planned together with the going away, so the return is already queued and no other
            // gesture begins in between. Frames go on being stepped meanwhile.
            at(size_t(between(1, 120)), [this] {
                event();
                app_.applicationWillEnterForeground();
            });
            break;
        default:  // a pause to watch
            // The queue is empty when a gesture is planned, so this leaves only frames without
            // actions, at most three seconds of them.
            pending_.resize(size_t(between(5, 180)));
            break;
    }
}

// Input goes in before the step, so the game meets it in this same frame; the hook and the scene
// count see the state after it.
void Monkey::frame() {
    if (pending_.empty()) startGesture();
    if (!pending_.empty()) {
        std::vector<std::function<void()>> now = std::move(pending_.front());
        pending_.pop_front();
        for (const auto& action : now) action();
    }
    Director::getInstance()->step();
    if (afterFrame_) afterFrame_();
    ++report_.frames;
    ++report_.scenes[runningScene()];
    // Measured once per 60 frames, so a last stretch shorter than that is missing from
    // wallSeconds. The worst second is put down to the scene running at its end.
    if (++framesThisSecond_ == FramesPerSecond) {
        const uint64_t now = nowNs();
        const double ms = double(now - secondStartNs_) / 1e6;
        if (ms > report_.worstMsPerGameSecond) {
            report_.worstMsPerGameSecond = ms;
            report_.worstScene = runningScene();
        }
        report_.wallSeconds += ms / 1000;
        secondStartNs_ = now;
        framesThisSecond_ = 0;
    }
}

void Monkey::go(size_t stop) {
    ++report_.eventsByKind["scene change"];
    event();
    // When open() gives no scene the current one stays, though the change has been counted.
    if (engine::Scene* scene = stops_[stop].open()) Director::getInstance()->replaceScene(scene);
}

// Stays at one stop for the given game time, going back there if the game strays too long. Actions
// still queued at the end carry over into the next call.
void Monkey::playAt(size_t stop, double seconds) {
    // Zero means the clock hasn't started. Starting it before go() counts the opening of the first
    // scene in the first second.
    if (secondStartNs_ == 0) secondStartNs_ = nowNs();
    go(stop);
    const std::string& home = stops_[stop].className;
    const auto frames = uint64_t(seconds * FramesPerSecond);
    uint64_t away = 0;
    for (uint64_t i = 0; i < frames; ++i) {
        frame();
        const std::string now = runningScene();
        // A running transition counts as being at home, so only an unbroken stay in another scene
        // adds up.
        away = now == home || now == "transition" ? 0 : away + 1;
        // The limit is 15 * 60 = 900 frames. Waiting for an empty queue lets a gesture finish
        // first, so no finger stays down and no return from the background is left over when the
        // scene is replaced.
        if (away > uint64_t(SecondsAwayFromAStop * FramesPerSecond) && pending_.empty()) {
            go(stop);
            away = 0;
        }
    }
}

// Unlike playAt, this changes scene without waiting for the queue, so a gesture may begin in one
// scene and end in the next. It needs at least one stop, for the remainder below.
void Monkey::hop(uint64_t count, double seconds) {
    if (secondStartNs_ == 0) secondStartNs_ = nowNs();
    const auto frames = uint64_t(seconds * FramesPerSecond);
    for (uint64_t n = 0; n < count; ++n) {
        go(random_() % stops_.size());
        for (uint64_t i = 0; i < frames; ++i) frame();
    }
}

}  // namespace monkey
