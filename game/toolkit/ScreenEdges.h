// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons a layout puts partly off the screen are drawn whole: moved in by
// the least that shows them whole, and left at their place otherwise.
#pragma once

#include <vector>

namespace engine {
class Node;
}

// Keeps `button` whole on the screen (the design area): each frame, after
// the frame's actions, a button that reaches past an edge is moved back in
// by just that much, so one an activity moves or pulses later stays whole
// too; a hidden one is left alone. `riders` move with it by the same
// amount (a label drawn on it).
void KeepOnScreen(engine::Node* button, std::vector<engine::Node*> riders = {});
