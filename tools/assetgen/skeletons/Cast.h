// SPDX-License-Identifier: GPL-3.0-or-later
// Every skeleton the game loads: what it shows, how it is built, and the
// animation, slot and skin names the scenes use on it, spelled exactly as
// they play them (names are case-sensitive: "idle" and "Idle" differ).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/skeletons/Rig.h"

namespace skeletons {

struct CastMember {
    std::string name;  // files "<name>.json" and "<name>.atlas"
    std::vector<std::string> animations, slots, skins;
    std::function<Rig()> build;
    std::map<std::string, float> tempo;  // length factors of single animations
    bool shadow = false;                 // drawn as a dark silhouette
};

const std::vector<CastMember>& cast();
const CastMember* findMember(const std::string& name);

// The finished skeleton of a member; problems (an animation name no act
// covers, a required slot the build lacks) are reported and make it false.
bool finish(const CastMember& member, Rig& rig);

}  // namespace skeletons
