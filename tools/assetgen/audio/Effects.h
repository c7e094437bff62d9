// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects: taps, pops, whooshes, snaps, sparkles and cheers. Short,
// soft-edged and never harsh: they answer a small child's every touch.
#pragma once

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

Sound tapClick(Rng& rng);     // a button press: a soft wooden "tock"
Sound softTick(Rng& rng);     // a lighter, higher tick for letter tiles
Sound pickUp(Rng& rng);       // lifting a piece: a rising "bloop"
Sound buttonChime(Rng& rng);  // a two-note chime
Sound bubblePop(Rng& rng);
Sound balloonPop(Rng& rng);
Sound popUp(Rng& rng);  // something springs into view: a bouncy boing
// Twinkling pings spread over `seconds`; rising climbs in pitch as it goes.
Sound sparkle(Rng& rng, double seconds, int pings, bool rising);
Sound thud(Rng& rng);      // a piece set down
Sound snap(Rng& rng);      // a piece clicks into its place, with a ding
Sound dropDown(Rng& rng);  // a piece falls and lands
Sound plop(Rng& rng);      // food dropped onto a plate
Sound whoosh(Rng& rng, double seconds, bool upwards);
Sound blocksEntry(Rng& rng);  // shapes tumble in
Sound panelSlide(Rng& rng);   // a panel slides in and settles
Sound flyUp(Rng& rng);        // a thumbnail flutters up
Sound cardFlip(Rng& rng, bool opening);
// Gentle "not quite" sounds: never a buzzer. variant 0..2.
Sound gentleWrong(Rng& rng, int variant);
Sound slideDown(Rng& rng);  // a piece slides back home
// Children cheering and clapping; a loop (seamless) when `loop` is set.
Sound cheer(Rng& rng, double seconds, bool loop);
Sound claps(Rng& rng);       // two claps within half a second
Sound bellJingle(Rng& rng);  // a shaken bunch of little bells, seamless loop
Sound munch(Rng& rng);       // three happy chomps
Sound spaceChime(Rng& rng);  // the pause between two words when spelling

}  // namespace assetgen::audio
