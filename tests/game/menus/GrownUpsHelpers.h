// SPDX-License-Identifier: GPL-3.0-or-later
// A grown-up's way in, through the harness: the mark held, the gate passed
// (its button held, the finger lifted, the right sum tapped), the corner.
#pragma once

#include <fstream>
#include <string>

#include "engine/app/ParentalGate.h"
#include "game/menus/GrownUpsCorner.h"
#include "tests/game/MenuHelpers.h"

inline engine::ParentalGate* gateOf(harness::Harness& h) {
    auto gates = h.findAll<engine::ParentalGate>();
    return gates.empty() ? nullptr : gates.front();
}

inline GrownUpsCorner* cornerOf(harness::Harness& h) {
    auto corners = h.findAll<GrownUpsCorner>();
    return corners.empty() ? nullptr : corners.front();
}

// Holds the mark for `seconds` and lifts the finger.
inline void holdMark(harness::Harness& h, double seconds) {
    const auto marks = h.findAll<GrownUpsMark>();
    ASSERT_EQ(marks.size(), 1u);
    const engine::Vec2 at = harness::Harness::centreOf(*marks[0]->mark());
    h.touchDown(at);
    h.advance(seconds);
    h.touchUp(at);
    h.frame();
}

// Holds the gate's button long enough and lifts the finger: the sum is asked.
inline void holdGateButton(harness::Harness& h) {
    engine::ParentalGate* gate = gateOf(h);
    ASSERT_NE(gate, nullptr);
    const engine::Vec2 hold = harness::Harness::centreOf(*gate->holdButton());
    h.touchDown(hold);
    h.advance(engine::ParentalGate::kHoldSeconds + 0.05);
    h.touchUp(hold);
    ASSERT_TRUE(gate->asking());
}

// Taps the sum's digits.
inline void answerGate(harness::Harness& h) {
    engine::ParentalGate* gate = gateOf(h);
    ASSERT_NE(gate, nullptr);
    // The keys listen once the finger has lifted and a pause has passed, again after each.
    const int sum = gate->answer();
    for (int digit : {sum / 10, sum % 10}) {
        h.advance(engine::GateRules::kPauseSeconds + 0.05);
        ASSERT_NE(gate->keyFor(digit), nullptr);
        tapNode(h, gate->keyFor(digit));
    }
    h.frame();
}

inline void passGate(harness::Harness& h) {
    holdGateButton(h);
    answerGate(h);
}

// From the mark to the open corner.
inline GrownUpsCorner* openCorner(harness::Harness& h) {
    holdMark(h, GrownUpsMark::kHoldSeconds + 0.1);
    passGate(h);
    return cornerOf(h);
}

inline void writeParentsFile(const harness::Harness& h, const std::string& text) {
    std::filesystem::create_directories(h.settingsFolder());
    std::ofstream(h.settingsFolder() / "parents.conf") << text;
}
