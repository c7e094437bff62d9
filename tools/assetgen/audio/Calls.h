// SPDX-License-Identifier: GPL-3.0-or-later
// Animal and character calls, made by a small source-filter voice (a pitched
// buzz and breath through two moving formants) plus a few special shapes
// (chirps, hisses, bubbles). They stand in for recordings: friendly
// caricatures a toddler recognises, never scary.
#pragma once

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

enum class Call {
    Meow,
    Purr,
    Moo,
    Woof,
    Quack,
    Baa,
    Bleat,
    Cluck,
    Neigh,
    Oink,
    Sniff,
    Tweet,
    Trill,
    Squeak,
    Hiss,
    Roar,
    Growl,
    ElephantTrumpet,
    HeeHaw,
    HippoGrunt,
    Blub,
    WhaleSong,
    CockADoodle,
    KiwiCall,
    Chatter,
    Monkey,
    ChickCheep,
    EggWobble,
    GiggleGirl,
    GiggleBoy,
    Crunch,
    Boing,
    Squish,
    Rain,
    ShipHorn,
    Waves,
    Plod,
    Stretch,
};

Sound call(Call kind, Rng& rng);

}  // namespace assetgen::audio
