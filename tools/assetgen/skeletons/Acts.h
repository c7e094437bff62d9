// SPDX-License-Identifier: GPL-3.0-or-later
// The animations the game asks for, by name. The names differ from one
// skeleton to the next ("Idle", "idle", "normal"; "Tap", "Tap1", "Tap_1"), but
// they mean a small set of acts, and every act is written once against the
// standard bones of Rig.h; parts a rig lacks are simply left still.
#pragma once

#include <string>

#include "tools/assetgen/skeletons/Rig.h"

namespace skeletons {

// Adds the animation `name`; `tempo` scales its length (1 = natural).
// False when the name is not one the generator knows.
bool addAct(Rig& rig, const std::string& name, float tempo = 1);

}  // namespace skeletons
