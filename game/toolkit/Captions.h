// SPDX-License-Identifier: GPL-3.0-or-later
// Captions: each spoken line as text in the chosen language, on a dark plate
// at the bottom of the screen for as long as the line plays, for a child who
// hears little and for a parent playing with the sound off. Lines heard at
// once stack, the newest at the bottom; the plates stay in the lowest strip
// of the screen, clear of the home button (top left) and of every piece a
// child must reach.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

class Captions : public engine::Node {
public:
    // From now on every scene that runs shows captions (on) or none (off).
    static void show(bool on);
    static bool shown();

    static Captions* create() { return engine::create<Captions>(); }
    bool init() override;
    const char* typeName() const override { return "Captions"; }
    void update(float) override;

    static constexpr int MaxPlates = 2;       // more at once keep the newest
    static constexpr float PlateHeight = 46;  // design units
    static constexpr float Gap = 6;
    static constexpr float MaxWidth = 900;  // a longer line wraps

private:
    std::vector<int> showing_;  // ids of the lines whose plates are up
};
