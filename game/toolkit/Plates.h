// SPDX-License-Identifier: GPL-3.0-or-later
// Words on plates: a label shown on a plate picture of its own, so a word
// stands out from busy scenery and can be grabbed anywhere on its plate.
#pragma once

#include <string>

namespace engine {
class Label;
}

// Puts `label` on the plate picture `plate`: the label's box becomes its
// text's size plus `padX` and `padY` (the text centred in it), at least
// `minWidth` wide, the plate is stretched to that box behind the text, and
// fades and scales with the label. The plate is the label's first child.
void PutOnPlate(engine::Label* label, const std::string& plate, float padX, float padY, float minWidth = 0);
