// SPDX-License-Identifier: GPL-3.0-or-later
// The gate in front of every way out of the game in kiosk mode: a panel over
// the running scene that only a grown-up passes. First its button must be
// held down for kHoldSeconds without sliding off; then a small sum is asked
// and the answer tapped among three numbers. A toddler's taps never get past
// the hold, and a lucky hold still meets the sum. A wrong answer, a tap
// beside the panel or kPatienceSeconds without an answer closes the gate and
// drops the request. The gate swallows every touch while it is up.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Touch;

class ParentalGate : public Layer {
public:
    static constexpr int kZOrder = 1 << 20;
    static constexpr double kHoldSeconds = 3.0;
    static constexpr double kPatienceSeconds = 20.0;

    static ParentalGate* create(std::function<void()> passed) {
        return engine::create<ParentalGate>(std::move(passed));
    }
    using Layer::init;
    bool init(std::function<void()> passed);
    const char* typeName() const override { return "ParentalGate"; }
    void onEnter() override;

    // What a test (or the state dump) sees: the hold button, and after the
    // hold the three numbers to tap and the right one among them.
    Node* holdButton() const { return hold_; }
    bool asking() const { return !choices_.empty(); }
    const std::vector<Node*>& choices() const { return choices_; }
    int answer() const { return answer_; }

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void stopHolding();
    void ask();
    void close();
    void pass();
    void leave();
    Label* text(const std::string& line, float size, Vec2 centre, Node* parent);

    std::function<void()> passed_;
    LayerColor* panel_ = nullptr;
    LayerColor* hold_ = nullptr;
    LayerColor* progress_ = nullptr;
    Label* prompt_ = nullptr;
    std::vector<Node*> choices_;
    std::vector<int> numbers_;
    int answer_ = 0;
    int holdingTouch_ = -1;
    float held_ = 0;  // seconds the button has been held so far
};

}  // namespace engine
