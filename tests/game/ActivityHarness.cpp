// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/ActivityHarness.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/Host.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/MenuHelpers.h"

using engine::Rect;
using engine::Vec2;

HostRecordCleaner::HostRecordCleaner() { Host::instance().clear(); }
HostRecordCleaner::~HostRecordCleaner() { Host::instance().clear(); }

// The cleaner is declared before the harness, so it outlives it and also empties what the
// harness's end records. The second clear drops what starting the game recorded, leaving only
// calls made from the opening of the activity on.
InActivity::InActivity(int number, uint64_t seed) : h(seed) {
    startGame(h);
    Host::instance().clear();
    engine::Scene* scene = OpenActivityFromPicker(number);
    EXPECT_NE(scene, nullptr) << "no activity " << number;
    if (scene) showScene(h, scene);
    SetAllInput(true);
}

bool InActivity::waitUntil(const std::function<bool()>& ready, double seconds) {
    // The condition is tested before the deadline, so one that already holds costs no frame and
    // one that comes true on the last frame still counts.
    const double end = h.time() + seconds;
    while (!ready()) {
        if (h.time() >= end) return false;
        h.frame();
    }
    return true;
}

void InActivity::dragNodeTo(const engine::Node& node, Vec2 to, Vec2 lift, int steps) {
    const Vec2 grip = harness::Harness::centreOf(node);
    const engine::Node* parent = node.getParent();
    // Where the finger must end for the node to arrive at `to`.
    const Vec2 moveBy = parent->convertToWorldSpace(to) - parent->convertToWorldSpace(node.getPosition() + lift);
    // Subtracting two converted points leaves only the parent's scale and rotation. With a parent
    // at scale 0.5, a node at (100, 100), a lift of (0, 100) and a target of (300, 300), the
    // finger travels (100, 50).
    h.drag(grip, grip + moveBy, steps);
}

void InActivity::holdFingerTo(Vec2 from, Vec2 to, int steps) {
    h.touchDown(from);
    for (int s = 1; s <= steps; ++s) {
        h.frame();
        // Counting from 1 makes the last move land exactly on `to`: four steps from x 0 to 100
        // give 25, 50, 75, 100. No frame runs after that last move.
        h.touchMove(from + (to - from) * (float(s) / float(steps)));
    }
}

size_t CountPlayed(const harness::Harness& h, const std::vector<std::string>& files) {
    size_t n = 0;
    for (const std::string& played : h.effectFiles()) n += std::find(files.begin(), files.end(), played) != files.end();
    return n;
}

Rect windowBox(const engine::Node& node) {
    Rect box = node.getBoundingBox();
    Vec2 a = node.getParent()->convertToWorldSpace(Vec2(box.minX(), box.minY()));
    Vec2 b = node.getParent()->convertToWorldSpace(Vec2(box.maxX(), box.maxY()));
    // A mirrored parent swaps the corners, so the smaller coordinates and absolute differences
    // keep the size positive.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

namespace {

// The renderer a frame is saved with, for a person to look at: in software
// as screenshots are, or through OpenGL in a hidden window of its own when
// TOBBOLO_TEST_RENDERER is "opengl" (a display is needed).
SDL_Surface* drawnForAPerson(const engine::DrawList& list, int width, int height) {
    const char* asked = std::getenv("TOBBOLO_TEST_RENDERER");
    if (!asked || std::string(asked) != "opengl") return engine::renderToSurface(list, width, height);
    // Made once and kept to the end of the process, which frees it.
    static engine::SdlRenderer* gl = []() -> engine::SdlRenderer* {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        SDL_Window* window = SDL_CreateWindow("frames", 0, 0, 64, 48, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        return sdl ? new engine::SdlRenderer(sdl) : nullptr;
    }();
    if (!gl) {
        ADD_FAILURE() << "no OpenGL renderer for the frames: " << SDL_GetError();
        return nullptr;
    }
    return engine::renderThrough(*gl, list, width, height);
}

}  // namespace

Frame::Frame(const std::string& folder, const std::string& name) {
    engine::DrawList list;
    engine::Director::getInstance()->render(list);
    // Saved as the screen shows it, border and all; TOBBOLO_FRAMES_DIR
    // gathers them (the contact sheets), else the run on another window
    // size keeps its frames apart.
    const engine::Size window = harness::Harness::windowSize();
    std::filesystem::path dir;
    if (const char* root = std::getenv("TOBBOLO_FRAMES_DIR")) {
        dir = std::filesystem::path(root) / folder;
    } else {
        const std::string size = window == engine::Size(1024, 768) ? ""
                                                                   : "_" + std::to_string(int(window.width)) + "x" +
                                                                         std::to_string(int(window.height));
        dir = std::filesystem::temp_directory_path() / (folder + size);
    }
    std::filesystem::create_directories(dir);
    path = dir / name;
    SDL_Surface* shown = drawnForAPerson(list, int(window.width), int(window.height));
    EXPECT_TRUE(shown && IMG_SavePNG(shown, path.string().c_str()) == 0) << path << ": " << SDL_GetError();
    SDL_FreeSurface(shown);
    // The checks look at the design area itself, at design size.
    surface = engine::renderToSurface(list);
}

Frame::~Frame() { SDL_FreeSurface(surface); }

engine::Color4B Frame::at(int x, int y) const {
    // Surface rows run from the top, so y 0 reads row 767. The point must lie inside 1024 by 768;
    // share() clips its box for that reason.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + (767 - y) * surface->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 255};
}

double Frame::share(Rect box, const std::function<bool(int, int)>& test) const {
    int hits = 0, all = 0;
    // Every second pixel each way is enough: a 10 by 10 box at the origin gives 25 samples. A box
    // wholly outside the window gives none, and the result is then 0.
    for (int y = std::max(0, int(box.minY())); y < std::min(768, int(box.maxY())); y += 2) {
        for (int x = std::max(0, int(box.minX())); x < std::min(1024, int(box.maxX())); x += 2) {
            ++all;
            hits += test(x, y);
        }
    }
    return all ? double(hits) / all : 0;
}

double Frame::dark(Rect box) const {
    return share(box, [&](int x, int y) {
        engine::Color4B c = at(x, y);
        return c.r < 100 && c.g < 100 && c.b < 120;
    });
}

double Frame::changedFrom(const Frame& other, Rect box) const {
    return share(box, [&](int x, int y) {
        engine::Color4B a = at(x, y), b = other.at(x, y);
        // The three channel differences are summed: 20 on each makes 60 and does not count, 21 on
        // each does.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    });
}

namespace {
// The centre of a random visible node of the running scene inside the
// window, or of a random point: a child mostly touches what it sees.
Vec2 somethingToTouch(harness::Harness& h, std::mt19937& child) {
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(child); };
    if (child() % 4 != 0) {
        std::vector<engine::Node*> shown = h.find([](const engine::Node& n) {
            if (!n.isVisible() || !n.getParent()) return false;
            const Rect box = windowBox(n);
            // The limits leave out specks and nodes about as wide as the window, such as full
            // backgrounds.
            return box.size.width > 4 && box.size.width < 900 && box.containsPoint(Vec2(box.midX(), box.midY())) &&
                   Rect(0, 0, 1024, 768).containsPoint(Vec2(box.midX(), box.midY()));
        });
        if (!shown.empty()) return harness::Harness::centreOf(*shown[child() % shown.size()]);
    }
    return Vec2(uniform(0, 1024), uniform(0, 768));
}

// Whether a window point lies on (or just around) a setting panel's home
// button, wherever the activity moved it: the child stays in the activity.
bool onAHomeButton(const harness::Harness& h, Vec2 point) {
    for (const SettingPanel* panel : h.findAll<SettingPanel>()) {
        const Rect box = windowBox(*panel->HomeButton);
        const float margin = 20;
        if (Rect(box.minX() - margin, box.minY() - margin, box.size.width + 2 * margin, box.size.height + 2 * margin)
                .containsPoint(point))
            return true;
    }
    return false;
}
}  // namespace

ChildPlay PlayLikeAChild(harness::Harness& h, std::mt19937& child, double seconds, const std::function<bool()>& check) {
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(child); };
    const Rect homeCorner(0, 620, 150, 148);  // window space
    ChildPlay play;
    const double end = h.time() + seconds;
    while (h.time() < end) {
        const float pick = uniform(0, 1);
        const Vec2 at = somethingToTouch(h, child);
        if (homeCorner.containsPoint(at) || onAHomeButton(h, at)) continue;
        if (pick < 0.45f) {
            h.tap(at);
            ++play.taps;
        } else if (pick < 0.95f) {
            Vec2 to = child() % 3 == 0 ? somethingToTouch(h, child) : Vec2(uniform(0, 1024), uniform(0, 768));
            if (homeCorner.containsPoint(to) || onAHomeButton(h, to)) to = Vec2(512, 384);
            h.drag(at, to, 1 + int(child() % 25));
            ++play.drags;
        } else {
            h.back();
            ++play.backs;
        }
        h.advance(uniform(0.05f, 1.5f));
        if (!check()) break;
    }
    return play;
}
