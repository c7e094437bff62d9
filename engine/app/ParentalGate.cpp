// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/ParentalGate.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/text/Label.h"
#include "engine/text/Placeholders.h"

namespace engine {
namespace {

// The panel's corner in the 1024 x 768 design space: centred.
constexpr Vec2 kPanelCorner{192, 174};
constexpr float kProgressHeight = 12;
constexpr float kMargin = 40;  // the room a line leaves at the ends of the panel or the button
const Color4B kInk{60, 50, 45, 255};
const Color4B kButton{60, 120, 210, 255};
const Color3B kButtonColour{60, 120, 210};
const Color3B kResting{150, 150, 160};  // a button that takes no press yet
const Color4B kWhite{255, 255, 255, 255};
const char* const kFont = "DejaVu Sans";

// The rect is in the parent's own coordinates, so whatever is built inside panel_ keeps its place
// relative to the panel.
LayerColor* box(Color4B color, Rect rect, Node* parent) {
    LayerColor* layer = LayerColor::create(color);
    layer->setContentSize(rect.size);
    layer->setPosition(rect.origin);
    parent->addChild(layer);
    return layer;
}

// The gate's single clock: the rules are built, touched and advanced with its times, so mixing in
// another clock would spoil the hold and the waits.
double now() { return Director::getInstance()->getTotalTime(); }

// A line whose length the language decides, kept within `width`.
void say(Label* label, const std::string& line, float width) {
    // refresh comes here again and again with mostly unchanged words; only a new line is set, and
    // it is fitted anew because its width may differ.
    if (line == label->getString()) return;
    label->setString(line);
    label->fitWithin(width);
}

}  // namespace

// Builds every part once, the hidden ones too; afterwards refresh only changes words, colours,
// sizes and visibility.
bool ParentalGate::init(GateHistory& history, const GateTexts& texts, std::function<void()> passed) {
    if (!Layer::init()) return false;
    // The rules come before the panel's parts, because the keys below ask them for their digits.
    rules_ = std::make_unique<GateRules>(history, now(), [] { return arc4random(); });
    // Kept as a copy, since refresh reads the words for as long as the gate is up.
    texts_ = texts;
    passed_ = std::move(passed);
    const Size window = Director::getInstance()->getWinSize();
    const Size panel = GateRules::kPanel;
    box(Color4B{0, 0, 0, 200}, Rect(0, 0, window.width, window.height), this);
    panel_ = box(Color4B{255, 248, 232, 255}, Rect(kPanelCorner.x, kPanelCorner.y, panel.width, panel.height), this);
    text(texts_.title, 40, Vec2(panel.width / 2, 385), panel_)->fitWithin(panel.width - kMargin);
    prompt_ = text("", 26, Vec2(panel.width / 2, 335), panel_);

    const Rect hold = GateRules::kHoldButton;
    hold_ = box(kButton, hold, panel_);
    holdLabel_ = text("", 44, Vec2(hold.size.width / 2, hold.size.height / 2), hold_);
    holdLabel_->setTextColor(kWhite);
    // Starts with no width; refresh stretches it to the button's width times the progress of the
    // hold, so 0.5 fills half.
    progress_ = box(kButton, Rect(hold.minX(), hold.maxY() + 6, 0, kProgressHeight), panel_);
    progress_->setVisible(false);
    // Key i takes its place, its digit and its index in keys_ from the same i, and keyFor relies
    // on that. The label is written once, so keyDigit(i) has to give the same answer for the
    // gate's whole life.
    for (int i = 0; i < GateRules::kKeys; ++i) {
        const Rect place = GateRules::keyBox(i);
        LayerColor* key = box(kButton, place, panel_);
        text(std::to_string(rules_->keyDigit(i)), 40, Vec2(place.size.width / 2, place.size.height / 2), key)
            ->setTextColor(kWhite);
        key->setVisible(false);
        keys_.push_back(key);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    // Together with the true that onTouchBegan returns, this claims each touch wherever it lands,
    // so the scene underneath does not react to it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, InputEvent*) {
        touch(t, &GateRules::touchBegan);
        return true;
    };
    listener->onTouchMoved = [this](Touch* t, InputEvent*) { touch(t, &GateRules::touchMoved); };
    listener->onTouchEnded = [this](Touch* t, InputEvent*) { touch(t, &GateRules::touchEnded); };
    // A cancelled touch counts as a lifted finger; otherwise the rules would go on believing that
    // it is down.
    listener->onTouchCancelled = [this](Touch* t, InputEvent*) { touch(t, &GateRules::touchEnded); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    schedule([this](float) { refresh(); }, 0, "rules");
    // The prompt and the hold label were built empty, so they are filled before the gate is first
    // drawn.
    refresh();
    return true;
}

// Scenes may squeeze themselves; the gate keeps its own shape.
void ParentalGate::onEnter() {
    Layer::onEnter();
    // The parent is known only now, not in init. A parent scaled to 0.5 across and 1 down gives
    // the gate 2 and 1, which cancels out; a zero scale has no inverse and is left alone.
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

// Finds the place whose digit matches, then the node at the same index; null when no key bears the
// digit. The keys exist from init on, even while hidden.
Node* ParentalGate::keyFor(int digit) const {
    for (int i = 0; i < GateRules::kKeys; ++i)
        if (rules_->keyDigit(i) == digit) return keys_[size_t(i)];
    return nullptr;
}

// The listener's callbacks differ only in the rule they call, so that rule comes in as a member
// pointer. The location is turned into panel coordinates because the rules' button and key boxes
// are laid out there. A gate that has already ended takes no more touches.
void ParentalGate::touch(Touch* touch, void (GateRules::*handler)(int, Vec2, double)) {
    if (shown_ == GateRules::Phase::Passed || shown_ == GateRules::Phase::Closed) return;
    ((*rules_).*handler)(touch->getId(), panel_->convertToNodeSpace(touch->getLocation()), now());
    settle();
}

// Time moves the rules first, then settle acts on an ending, and only a gate that is still up is
// drawn.
void ParentalGate::refresh() {
    rules_->advance(now());
    settle();
    if (shown_ == GateRules::Phase::Passed || shown_ == GateRules::Phase::Closed) return;
    // One time for the whole drawing, so the countdown, the bar and the keys agree with each
    // other.
    const double t = now();
    const GateRules& rules = *rules_;
    const bool asking = rules.phase() == GateRules::Phase::Asking;
    const float holdRoom = GateRules::kHoldButton.size.width - kMargin, promptRoom = GateRules::kPanel.width - kMargin;
    if (rules.phase() == GateRules::Phase::Waiting) {
        // Rounded up, so 2.1 seconds left reads 3 and the count does not show 0 while some wait
        // remains.
        const int seconds = int(std::ceil(rules.waitLeft(t)));
        say(holdLabel_, fillIn(texts_.wait, {{"seconds", std::to_string(seconds)}}), holdRoom);
        say(prompt_, texts_.notYet, promptRoom);
    } else if (!asking) {
        say(holdLabel_, texts_.hold, holdRoom);
        say(prompt_, fillIn(texts_.holdPrompt, {{"seconds", std::to_string(int(kHoldSeconds))}}), promptRoom);
    } else {
        // The answer has two digits: nothing typed shows "_ _", and a typed 4 shows "4 _".
        const std::string typed = rules.typedCount() == 0 ? "_ _" : std::to_string(rules.typedValue()) + " _";
        say(prompt_,
            fillIn(texts_.question, {{"first", std::to_string(rules.first())},
                                     {"second", std::to_string(rules.second())},
                                     {"typed", typed}}),
            promptRoom);
    }
    // The button and the keys take turns: the button goes when the sum is asked, and the keys
    // appear in the same pass.
    hold_->setVisible(!asking);
    hold_->setColor(rules.phase() == GateRules::Phase::Waiting ? kResting : kButtonColour);
    const float progress = rules.holdProgress(t);
    progress_->setVisible(progress > 0);
    progress_->setContentSize(Size(GateRules::kHoldButton.size.width * progress, kProgressHeight));
    const bool listening = rules.keysListen(t);
    for (Node* key : keys_) {
        key->setVisible(asking);
        key->setColor(listening ? kButtonColour : kResting);
    }
    shown_ = rules.phase();
}

// Passes or closes once the rules say so. The gate leaves from inside its
// own handlers: it stays alive to the end of the frame.
void ParentalGate::settle() {
    // Called after each touch and each advance, but acts once per ending: shown_ takes the final
    // phase here, and touch and refresh then turn back at once.
    const GateRules::Phase phase = rules_->phase();
    if (phase != GateRules::Phase::Passed && phase != GateRules::Phase::Closed) return;
    if (shown_ == phase) return;
    shown_ = phase;
    // Taken out of the member so that it can run at most once. When the gate closed, this local is
    // dropped without being called, and the request goes with it.
    std::function<void()> passed = std::move(passed_);
    passed_ = nullptr;
    if (phase == GateRules::Phase::Closed) {
        if (rules_->failed())
            logInfo("kiosk: the parental gate closed; the next one waits %.0f s", rules_->waitLeft(now()));
        else
            logInfo("kiosk: the parental gate closed; staying in the game");
        leave();
        return;
    }
    logInfo("kiosk: the parental gate passed");
    // The gate leaves the scene before the way out runs, so that function does not find it still
    // attached.
    leave();
    if (passed) passed();
}

void ParentalGate::leave() {
    // The retain is handed to the autorelease pool, which gives it back later. Without it,
    // removeFromParent could drop the last reference and destroy the gate while settle is still
    // running on it.
    retain();
    autorelease();
    removeFromParent();
}

}  // namespace engine
