// SPDX-License-Identifier: GPL-3.0-or-later
// The gate in front of every way out of the game in kiosk mode: a panel over
// the running scene that only a grown-up passes. Its rules (GateRules.h): a
// hold of the button by one finger, then a sum whose two-digit answer is
// typed on keys that appear away from the button once the finger has lifted.
// A pass runs the way out; a failure, a tap beside the panel or a long wait
// without a touch closes the gate and drops the request. The gate swallows
// every touch while it is up.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/GateRules.h"
#include "engine/scene/Scene.h"

namespace engine {

class Label;
class LayerColor;
class Touch;

class ParentalGate : public Layer {
public:
    static constexpr int kZOrder = 1 << 20;
    static constexpr double kHoldSeconds = GateRules::kHoldSeconds;
    static constexpr double kPatienceSeconds = GateRules::kPatienceSeconds;

    // `history` outlives the gate: the failures of earlier gates lengthen
    // this one's wait.
    static ParentalGate* create(GateHistory& history, std::function<void()> passed) {
        return engine::create<ParentalGate>(history, std::move(passed));
    }
    using Layer::init;
    bool init(GateHistory& history, std::function<void()> passed);
    const char* typeName() const override { return "ParentalGate"; }
    void onEnter() override;

    // What a test (or the state dump) sees: the hold button, and after the
    // hold the sum and the key bearing each digit.
    Node* holdButton() const { return hold_; }
    bool asking() const { return rules_->phase() == GateRules::Phase::Asking; }
    int answer() const { return rules_->answer(); }
    Node* keyFor(int digit) const;
    const std::vector<Node*>& keys() const { return keys_; }
    const GateRules& rules() const { return *rules_; }

private:
    void touch(Touch* touch, void (GateRules::*handler)(int, Vec2, double));
    void refresh();
    void settle();
    void leave();
    Label* text(const std::string& line, float size, Vec2 centre, Node* parent);

    std::unique_ptr<GateRules> rules_;
    std::function<void()> passed_;
    GateRules::Phase shown_ = GateRules::Phase::Holding;
    LayerColor* panel_ = nullptr;
    LayerColor* hold_ = nullptr;
    Label* holdLabel_ = nullptr;
    LayerColor* progress_ = nullptr;
    Label* prompt_ = nullptr;
    std::vector<Node*> keys_;
};

}  // namespace engine
