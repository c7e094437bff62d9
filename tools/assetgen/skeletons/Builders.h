// SPDX-License-Identifier: GPL-3.0-or-later
// The three kinds of character the generator can build. Each returns a rig
// with the standard bones (see Rig.h) in its setup pose, ready for motions.
//
// Sizes are in skeleton units; `ppu` is the texture resolution in pixels per
// unit, chosen from how large the game shows the character.
#pragma once

#include <string>

#include "tools/assetgen/common/Colour.h"
#include "tools/assetgen/common/Image.h"
#include "tools/assetgen/skeletons/Eyes.h"
#include "tools/assetgen/skeletons/Rig.h"

namespace skeletons {

// A head for a character: an emoji face and where on it to look for eyes.
struct Head {
    const char* glyph = nullptr;
    Area eyeArea{0.1f, 0.4f, 0.9f, 0.75f};
    int eyes = 2;
    bool mirror = false;  // the glyph looks left; mirrored it looks right
    bool grey = false;    // drained of colour (a donkey from a horse)
};

// Upright characters: children and grown-ups, and animals that stand like
// them. Feet at the origin, head on top.
struct FigureLook {
    Head head;
    enum class Outfit { Trousers, Shorts, Dress, Fur } outfit = Outfit::Trousers;
    assetgen::Colour top, bottom, skin, shoes;
    assetgen::Colour belt;         // waistband; transparent: the bottom colour
    assetgen::Colour marks;        // stripes on fur; transparent: none
    const char* emblem = nullptr;  // small emoji on the shirt
    const char* prop = nullptr;    // emoji held in front, shown only by the animations that use it
    // An animal's own tail: a fox's brush with its white tip, a bear's
    // stub, a monkey's curl, a zebra's or a donkey's tuft, a dog's wag.
    enum class Tail { None, Brush, Stub, Curl, Tuft, Wag } tail = Tail::None;
    bool longEars = false;
    float headScale = 1;  // relative to the usual head
    float headShift = 0;  // sideways, in hundredths of the height
};
Rig buildFigure(const FigureLook& look, float height, float ppu);
// Where the head's centre lies, in hundredths of the figure's height, and
// how tall the head is (both as buildFigure draws them).
float figureHeadCentre(const FigureLook& look);
float figureHeadHeight(const FigureLook& look);

// Four-legged animals seen from the side (and two-legged birds), head at
// the front end; `facing` -1 looks left, +1 right.
struct CritterLook {
    Head head;
    int facing = -1;
    bool bird = false;
    assetgen::Colour body, belly, legs, feet, tail;
    enum class Coat { Plain, Patches, Stripes, Spots, Fluffy } coat = Coat::Plain;
    assetgen::Colour marks;
    bool longEars = false;
    float headSize = 1;
    // Its own tail: a cat's whip, a cow's or a donkey's tuft, a horse's
    // hair, a pig's curl, a rabbit's pom-pom, a dog's wag.
    enum class Tail { Whip, Tuft, Hair, Curl, Pom, Wag } tailKind = Tail::Whip;
    bool hooves = false;  // hooves (horse, cow, donkey, zebra) rather than paws
    bool hopper = false;  // a rabbit: round and high at the back, long hind feet
};
Rig buildCritter(const CritterLook& look, float height, float ppu);

// One picture that moves as a whole: emoji animals, fruit, toys and
// instruments. The picture stands on the origin, or its centre sits at
// `centre` when the caller needs a fixed place.
struct PropLook {
    assetgen::Image picture;  // already drawn at its final pixel size
    float unitsPerPixel = 1;
    bool widen = true;         // false for pictures drawn already widened
    Area eyeArea{0, 0, 0, 0};  // search for eyes here; empty: none
    int eyes = 1;
    bool paintEyes = false;  // paint friendly eyes at (eyeX, eyeY)
    float eyeX = 0.5f, eyeY = 0.45f, eyeSize = 0.12f;
    bool wings = false;  // flapping wings (birds)
    assetgen::Colour wingColour;
    assetgen::Image tool;        // a beater, mallet or stick that swings
    float toolX = 0, toolY = 0;  // its pivot, fractions of the picture
    bool hasCentre = false;
    float centreY = 0;
};
Rig buildProp(PropLook look);

// An emoji (or nothing) `height` units high at `ppu`, cropped to its pixels.
assetgen::Image emojiPicture(const Head& head, float height, float ppu);

}  // namespace skeletons
