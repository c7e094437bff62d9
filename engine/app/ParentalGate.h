// SPDX-License-Identifier: GPL-3.0-or-later
// The gate in front of every way out of the game in kiosk mode: a panel over
// the running scene that only a grown-up passes. Its rules (GateRules.h): a
// hold of the button by one finger, then a sum whose two-digit answer is
// typed on keys that appear away from the button once the finger has lifted.
// A pass runs the way out; a failure, a tap beside the panel or a long wait
// without a touch closes the gate and drops the request. The gate swallows
// every touch while it is up.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/GateRules.h"
#include "engine/scene/Scene.h"

namespace engine {

class Label;
class LayerColor;
class Touch;

// What the gate says: English, unless the game hands over its own words in
// the player's language (setGateTexts, Kiosk.h). The "%name" places take
// the numbers (Placeholders.h); the digits stay digits in every language.
struct GateTexts {
    std::string title = "For grown-ups";
    std::string hold = "Hold";
    std::string wait = "Wait %seconds s";  // on the button, while it takes no press
    std::string notYet = "Not yet: wait, then press and hold the button";
    std::string holdPrompt = "Press and hold the button for %seconds seconds";
    // %typed: the digits typed so far, "_" for each still to come
    std::string question = "What is %first + %second? Tap its digits: %typed";

    // Every text, for a game to translate them all in one loop.
    std::array<std::string*, 6> all() { return {&title, &hold, &wait, &notYet, &holdPrompt, &question}; }
};

class ParentalGate : public Layer {
public:
    static constexpr int kZOrder = 1 << 20;
    static constexpr double kHoldSeconds = GateRules::kHoldSeconds;
    static constexpr double kPatienceSeconds = GateRules::kPatienceSeconds;

    // `history` outlives the gate: the failures of earlier gates lengthen
    // this one's wait.
    static ParentalGate* create(GateHistory& history, const GateTexts& texts, std::function<void()> passed) {
        return engine::create<ParentalGate>(history, texts, std::move(passed));
    }
    using Layer::init;
    bool init(GateHistory& history, const GateTexts& texts, std::function<void()> passed);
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
    GateTexts texts_;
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
