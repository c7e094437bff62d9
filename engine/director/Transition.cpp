// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/director/Transition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/DrawList.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(double duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    duration_ = std::max(0.0, duration);
    in_ = scene;
    in_->retain();
    out_ = Director::getInstance()->getRunningScene();
    if (out_) out_->retain();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    // Input stays off until the new scene is in place.
    director->getEventDispatcher()->setEnabled(false);
    started_ = director->getTotalTime();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    scheduleOnce([this](float) { finish(); }, static_cast<float>(duration_), "finish");
}

void TransitionScene::finish() {
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        out_->cleanup();
        out_->release();
        out_ = nullptr;
    }
    Director* director = Director::getInstance();
    director->replaceScene(in_);
    director->getEventDispatcher()->setEnabled(true);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Replaced before it finished: the scene it was bringing in never shows.
    if (in_ && Director::getInstance()->getRunningScene() != in_) {
        if (in_->isRunning()) in_->onExit();
        in_->cleanup();
    }
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        out_->cleanup();
    }
}

float TransitionScene::progress() const {
    if (duration_ <= 0) return 1;
    double t = (Director::getInstance()->getTotalTime() - started_) / duration_;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void TransitionScene::draw(const DrawContext& context) {
    float p = progress();
    Scene* shown = showingOutScene(p) && out_ ? out_ : in_;
    shown->visit(context.list, AffineTransform::identity(), 255, false);
    drawOverlay(context, p);
}

bool TransitionFade::init(double duration, Scene* scene, Color3B color) {
    color_ = color;
    return initWithDuration(duration, scene);
}

void TransitionFade::drawOverlay(const DrawContext& context, float p) {
    // Up to full colour at the midpoint, then back down.
    float amount = p < 0.5f ? p * 2 : (1 - p) * 2;
    Color4B color{color_.r, color_.g, color_.b, static_cast<uint8_t>(std::lround(255 * amount))};
    Size size = Director::getInstance()->getWinSize();
    DrawVertex corners[4] = {{{0, 0}, {0, 1}, color},
                             {{size.width, 0}, {1, 1}, color},
                             {{0, size.height}, {0, 0}, color},
                             {{size.width, size.height}, {1, 0}, color}};
    context.list.addQuad(nullptr, BlendFunc::normal(), corners);
}

void TransitionRoundFade::drawOverlay(const DrawContext& context, float p) {
    // Black everywhere outside a circle about the window centre; the circle
    // shrinks to nothing by the midpoint and grows back after it.
    Size size = Director::getInstance()->getWinSize();
    Vec2 centre(size.width / 2, size.height / 2);
    float full = std::hypot(centre.x, centre.y) + 1;
    float radius = full * (p < 0.5f ? 1 - p * 2 : (p - 0.5f) * 2);
    const Color4B black{0, 0, 0, 255};
    // Plain black rectangles outside the circle's square: a software
    // renderer fills those fast, where it walks every pixel of a
    // triangle's bounding box, so the triangles stay inside the square.
    auto rectangle = [&](float left, float bottom, float right, float top) {
        left = std::max(left, 0.0f), bottom = std::max(bottom, 0.0f);
        right = std::min(right, size.width), top = std::min(top, size.height);
        if (left >= right || bottom >= top) return;
        const DrawVertex corners[4] = {{{left, bottom}, {0, 0}, black},
                                       {{right, bottom}, {0, 0}, black},
                                       {{left, top}, {0, 0}, black},
                                       {{right, top}, {0, 0}, black}};
        context.list.addQuad(nullptr, BlendFunc::normal(), corners);
    };
    rectangle(0, centre.y + radius, size.width, size.height);
    rectangle(0, 0, size.width, centre.y - radius);
    rectangle(0, centre.y - radius, centre.x - radius, centre.y + radius);
    rectangle(centre.x + radius, centre.y - radius, size.width, centre.y + radius);
    if (radius <= 0) return;
    // A ring from the circle out to a little beyond its square (so no seam
    // shows where the ring meets the rectangles); the segment count is a
    // multiple of 8, so the square's corners are among the outer points.
    constexpr int Segments = 64;
    DrawVertex vertices[Segments * 2];
    uint16_t indices[Segments * 6];
    for (int i = 0; i < Segments; ++i) {
        double angle = 2 * std::numbers::pi * i / Segments;
        Vec2 direction(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        const float toSquare = (radius + 1.5f) / std::max(std::fabs(direction.x), std::fabs(direction.y));
        vertices[i * 2] = {centre + direction * radius, {0, 0}, black};
        vertices[i * 2 + 1] = {centre + direction * toSquare, {0, 0}, black};
        uint16_t a = static_cast<uint16_t>(i * 2), b = static_cast<uint16_t>(((i + 1) % Segments) * 2);
        uint16_t* tri = indices + i * 6;
        tri[0] = a;
        tri[1] = static_cast<uint16_t>(a + 1);
        tri[2] = b;
        tri[3] = b;
        tri[4] = static_cast<uint16_t>(a + 1);
        tri[5] = static_cast<uint16_t>(b + 1);
    }
    context.list.addMesh(nullptr, BlendFunc::normal(), vertices, Segments * 2, indices, Segments * 6);
}

}  // namespace engine
