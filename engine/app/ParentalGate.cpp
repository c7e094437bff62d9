// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/ParentalGate.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

// The panel in the 1024 x 768 design space.
constexpr Size kPanel{640, 420};
constexpr Vec2 kPanelCorner{192, 174};
constexpr Size kHoldButton{320, 120};
constexpr Size kChoice{150, 120};
const Color4B kInk{60, 50, 45, 255};
const Color4B kButton{60, 120, 210, 255};
const char* const kFont = "DejaVu Sans";

LayerColor* box(Color4B color, Size size, Vec2 corner, Node* parent) {
    LayerColor* layer = LayerColor::create(color);
    layer->setContentSize(size);
    layer->setPosition(corner);
    parent->addChild(layer);
    return layer;
}

bool hits(const Node* node, Vec2 point) { return node->isVisible() && node->getBoundingBox().containsPoint(point); }

}  // namespace

bool ParentalGate::init(std::function<void()> passed) {
    if (!Layer::init()) return false;
    passed_ = std::move(passed);
    const Size window = Director::getInstance()->getWinSize();
    box(Color4B{0, 0, 0, 200}, window, Vec2(0, 0), this);
    panel_ = box(Color4B{255, 248, 232, 255}, kPanel, kPanelCorner, this);
    text("For grown-ups", 40, Vec2(kPanel.width / 2, 360), panel_);
    prompt_ = text("Press and hold the button for 3 seconds", 26, Vec2(kPanel.width / 2, 290), panel_);

    const Vec2 holdCorner((kPanel.width - kHoldButton.width) / 2, 90);
    hold_ = box(kButton, kHoldButton, holdCorner, panel_);
    text("Hold", 44, Vec2(kHoldButton.width / 2, kHoldButton.height / 2), hold_)->setTextColor({255, 255, 255, 255});
    progress_ = box(kButton, Size(0, 12), Vec2(holdCorner.x, holdCorner.y - 30), panel_);
    progress_->setVisible(false);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, InputEvent*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, InputEvent*) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, InputEvent*) { touchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch, InputEvent*) { touchEnded(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleOnce([this](float) { close(); }, float(kPatienceSeconds), "patience");
    return true;
}

// Scenes may squeeze themselves; the gate keeps its own shape.
void ParentalGate::onEnter() {
    Layer::onEnter();
    if (Node* parent = getParent(); parent && parent->getScaleX() != 0 && parent->getScaleY() != 0)
        setScale(1 / parent->getScaleX(), 1 / parent->getScaleY());
}

Label* ParentalGate::text(const std::string& line, float size, Vec2 centre, Node* parent) {
    Label* label = Label::createWithSystemFont(line, kFont, size);
    label->setTextColor(kInk);
    label->setPosition(centre);
    parent->addChild(label, 1);
    return label;
}

bool ParentalGate::touchBegan(Touch* touch) {
    const Vec2 point = panel_->convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, kPanel.width, kPanel.height).containsPoint(point)) {
        close();
        return true;
    }
    if (asking()) {
        for (size_t i = 0; i < choices_.size(); ++i) {
            if (!hits(choices_[i], point)) continue;
            if (numbers_[i] == answer_)
                pass();
            else
                close();
            return true;
        }
    } else if (holdingTouch_ < 0 && hits(hold_, point)) {
        holdingTouch_ = touch->getId();
        held_ = 0;
        schedule(
            [this](float dt) {
                held_ += dt;
                progress_->setVisible(true);
                progress_->setContentSize(Size(kHoldButton.width * std::min(1.0f, held_ / float(kHoldSeconds)), 12));
                if (held_ >= float(kHoldSeconds) - 1e-4f) ask();
            },
            0, "hold");
    }
    return true;
}

void ParentalGate::touchMoved(Touch* touch) {
    if (touch->getId() != holdingTouch_) return;
    if (!hits(hold_, panel_->convertToNodeSpace(touch->getLocation()))) stopHolding();
}

void ParentalGate::touchEnded(Touch* touch) {
    if (touch->getId() == holdingTouch_) stopHolding();
}

void ParentalGate::stopHolding() {
    holdingTouch_ = -1;
    unschedule("hold");
    progress_->setVisible(false);
}

void ParentalGate::ask() {
    stopHolding();
    hold_->setVisible(false);
    const int a = 2 + int(arc4random() % 8), b = 2 + int(arc4random() % 8);
    answer_ = a + b;
    prompt_->setString("What is " + std::to_string(a) + " + " + std::to_string(b) + "? Tap the answer.");
    // Two near misses around the answer, in a random order.
    numbers_ = {answer_, answer_ + 1 + int(arc4random() % 3), answer_ - 1 - int(arc4random() % 3)};
    for (size_t i = numbers_.size() - 1; i > 0; --i) std::swap(numbers_[i], numbers_[arc4random() % (i + 1)]);
    const float gap = (kPanel.width - 3 * kChoice.width) / 4;
    for (size_t i = 0; i < numbers_.size(); ++i) {
        LayerColor* choice = box(kButton, kChoice, Vec2(gap + float(i) * (kChoice.width + gap), 90), panel_);
        text(std::to_string(numbers_[i]), 52, Vec2(kChoice.width / 2, kChoice.height / 2), choice)
            ->setTextColor({255, 255, 255, 255});
        choices_.push_back(choice);
    }
}

// The gate leaves from inside its own handlers: it stays alive to the end
// of the frame.
void ParentalGate::leave() {
    retain();
    autorelease();
    removeFromParent();
}

void ParentalGate::close() {
    logInfo("kiosk: the parental gate closed; staying in the game");
    passed_ = nullptr;
    leave();
}

void ParentalGate::pass() {
    logInfo("kiosk: the parental gate passed");
    std::function<void()> passed = std::move(passed_);
    leave();
    if (passed) passed();
}

}  // namespace engine
