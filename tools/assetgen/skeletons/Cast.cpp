// SPDX-License-Identifier: GPL-3.0-or-later
// The cast, scene by scene. Sizes are chosen from where and how large each
// scene shows the skeleton (its node scale and position, the layer's 0.8
// horizontal squeeze already undone by the widened root):
//
//   mascots        scale 0.7 at the bottom corners, about 250 px tall, each
//                  standing on its ground shadow
//   main screen    girl 0.6, boys 0.8, monkeys 0.3
//   tools (7)      tiny row characters inside 100 px panels; the centre santa
//   feed (8)       fox 1.15, zebra 1.5, bear 0.6; the bread drop zone (their
//                  mouth) lies 398, 320 and 768 units above the feet
//   body parts (10) the boy at 0.47, parts under the arrows (Figure.cpp)
//   alphabet (13)  0.83 x "scale_X" 1.0, feet at the entrance's end point,
//                  raised above the letter tiles where that point is low
//   animals (14)   scale 1 at y = 384 - offset, feet just above the tile row
//   instruments (15) centred 470 above the layer's bottom whatever the
//                  table's position and scale
//   pictures (16)  0.45; the centre sits 120 / 0.45 units above the origin,
//                  where a placed picture covers its shadow
//   objects (1)    0.8; the centre sits 55 / 0.8 units above the origin
//                  (the activity's seating table, which the holes follow)
#include "tools/assetgen/skeletons/Cast.h"

#include <algorithm>
#include <cmath>

#include "assets/layout/PictureSeating.h"
#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Objects.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Silhouette.h"
#include "tools/assetgen/skeletons/Acts.h"
#include "tools/assetgen/skeletons/Builders.h"
#include "tools/assetgen/skeletons/Instruments.h"

namespace skeletons {

using assetgen::hex;
using Outfit = FigureLook::Outfit;
using Coat = CritterLook::Coat;

namespace {

// Textures at a little above the size they are shown at.
float ppuFor(float display) { return std::clamp(display * 1.4f, 0.2f, 1.5f); }

// Skin colours of the emoji skin tones (light to dark).
const assetgen::Colour kTone1 = hex(0xf6d1b8), kTone2 = hex(0xe8b98f), kTone3 = hex(0xc68c60), kTone4 = hex(0x9a6440);

using Names = std::vector<std::string>;

const Names kMascotBoy = {"Idle",
                          "idle",
                          "idle_EB",
                          "Think",
                          "Dance",
                          "cute_smile",
                          "Down_cross_left",
                          "Down_cross_left_talk",
                          "Down_cross_right",
                          "Left_side",
                          "Happy",
                          "say_yes",
                          "up",
                          "up_cross_left",
                          "jump"};
const Names kMascotGirl = {"idle",
                           "idle_EB",
                           "Think",
                           "Dance",
                           "cute_smile",
                           "Down_cross_left",
                           "Down_cross_left_talk",
                           "Down_cross_right",
                           "Down_cross_right_talk",
                           "Left_side",
                           "Right_side",
                           "clap_happy",
                           "up_cross_left",
                           "say_yes",
                           "jump"};
// The mascots queue one random expression a second: these stay under a
// second so the queue never grows.
const std::map<std::string, float> kQueuedEverySecond = {
    {"Idle", 0.47f}, {"idle", 0.47f}, {"idle_EB", 0.47f}, {"Think", 0.47f}, {"Dance", 0.47f}};
const Names kRowCharacter = {"Idle", "Idle_EB", "Happy", "Left", "Right", "Up", "Down"};
const Names kAnimalPage = {"Idle", "Idle_EB", "Tap1"};
const Names kInstrument = {"Idle_EB", "Tap", "Tap_2", "Tap_3"};
const Names kPicture = {"Idle_Eb", "Idle", "Tap_1", "Tap_2"};

Head human(const char* glyph) { return Head{glyph, {0.1f, 0.4f, 0.9f, 0.75f}, 2}; }
Head face(const char* glyph, float y0 = 0.25f, float y1 = 0.6f) { return Head{glyph, {0.1f, y0, 0.9f, y1}, 2}; }
Head side(const char* glyph, Area area) { return Head{glyph, area, 1, true}; }

FigureLook child(Head head, Outfit outfit, std::uint32_t top, std::uint32_t bottom, assetgen::Colour skin,
                 std::uint32_t shoes) {
    FigureLook f;
    f.head = head;
    f.outfit = outfit;
    f.top = hex(top), f.bottom = hex(bottom), f.skin = skin, f.shoes = hex(shoes);
    // A bigger head than the body-part boy's reads friendlier at small sizes.
    f.headScale = 1.35f;
    return f;
}

FigureLook furry(Head head, std::uint32_t fur, std::uint32_t belly, std::uint32_t paws, FigureLook::Tail tail) {
    FigureLook f = child(head, Outfit::Fur, fur, belly, hex(paws), paws);
    f.tail = tail;
    return f;
}

std::function<Rig()> figure(FigureLook look, float height, float display, float ground = 0) {
    return [=] {
        Rig rig = buildFigure(look, height, ppuFor(display));
        rig.skeleton.bone("base")->y += ground;
        return rig;
    };
}

CritterLook critterLook(Head head, int facing, std::uint32_t body, std::uint32_t belly, std::uint32_t legs,
                        std::uint32_t feet, std::uint32_t tail) {
    CritterLook c;
    c.head = head;
    c.facing = facing;
    c.body = hex(body), c.belly = hex(belly), c.legs = hex(legs), c.feet = hex(feet), c.tail = hex(tail);
    return c;
}

CritterLook withTail(CritterLook look, CritterLook::Tail tail) {
    look.tailKind = tail;
    return look;
}

std::function<Rig()> critter(CritterLook look, float height, float display, float ground = 0) {
    return [=] {
        Rig rig = buildCritter(look, height, ppuFor(display));
        rig.skeleton.bone("base")->y += ground;
        return rig;
    };
}

// An emoji standing on the origin (or centred at `centreY` when given),
// `height` units tall.
struct EmojiProp {
    const char* glyph;
    float height, display;
    Area eyes{0, 0, 0, 0};
    int eyeCount = 1;
    bool mirror = false, paint = false, wings = false;
    float centreY = -1;
    float eyeX = 0.5f, eyeY = 0.45f, eyeSize = 0.12f;
    std::uint32_t wingColour = 0;
};

std::function<Rig()> prop(EmojiProp e) {
    return [=] {
        PropLook look;
        look.picture = emojiPicture(Head{e.glyph, {}, 1, e.mirror}, e.height, ppuFor(e.display));
        look.unitsPerPixel = e.height / std::max(1, look.picture.height());
        look.eyeArea = e.eyes;
        look.eyes = e.eyeCount;
        look.paintEyes = e.paint;
        look.eyeX = e.eyeX, look.eyeY = e.eyeY, look.eyeSize = e.eyeSize;
        look.wings = e.wings;
        look.wingColour = hex(e.wingColour);
        look.hasCentre = e.centreY >= 0;
        look.centreY = e.centreY;
        return buildProp(look);
    };
}

// Activity 15: the instrument of table row w, centred at layer height 470
// whatever its position and scale there.
std::function<Rig()> instrument(const char* name, float positionY, float scale) {
    return [=] {
        constexpr float kCentre = 470, kWidth = 420, kHeight = 330;
        float ppu = ppuFor(scale);
        InstrumentArt art = instrumentArt(name, static_cast<int>(kWidth / 1.25f / scale * ppu),
                                          static_cast<int>(kHeight / scale * ppu));
        PropLook look;
        look.unitsPerPixel =
            std::min(kWidth / 1.25f / scale / art.picture.width(), kHeight / scale / art.picture.height());
        look.picture = art.picture;
        look.paintEyes = true;
        look.eyeX = art.eyeX, look.eyeY = art.eyeY, look.eyeSize = art.eyeSize;
        look.tool = art.tool;
        look.toolX = art.toolX, look.toolY = art.toolY;
        look.hasCentre = true;
        look.centreY = (kCentre - positionY) / scale;
        return buildProp(look);
    };
}

// Activity 16: letter picture n as its shadow expects it, eyes found on the
// animals and painted on the things.
std::function<Rig()> letterPicture(int n) {
    return [=] {
        PropLook look;
        look.picture = assetgen::letterPicture(n);
        look.widen = false;
        static const int kPainted[] = {1, 2, 9, 10, 11, 14, 19, 21, 22, 24, 25};
        if (std::find(std::begin(kPainted), std::end(kPainted), n) != std::end(kPainted)) {
            look.paintEyes = true;
            look.eyeSize = 0.13f;
            if (n == 21) look.eyeY = 0.33f;  // on the umbrella's canopy, not beside its handle
        } else {
            look.eyeArea = {0.15f, 0.12f, 0.85f, 0.6f};
            look.eyes = n == 12 || n == 15 || n == 16 || n == 17 ? 2 : 1;
        }
        look.hasCentre = true;
        look.centreY = 120 / 0.45f;
        return buildProp(look);
    };
}

// Activity 1: the sixty pictures on one bone, each in its own slot "1".."60".
Rig objectHolder() {
    Rig rig;
    Skeleton& s = rig.skeleton;
    s.addBone("root", "");
    float h = assetgen::kObjectHeight, centre = PictureSeating::PictureCentreAbove / PictureSeating::DrawnScale;
    s.addBone("base", "root", 0, centre - h / 2);
    s.addBone("body", "base");
    for (int n = 1; n <= assetgen::kObjectCount; ++n) {
        std::string slot = std::to_string(n);
        s.addSlot(slot, "body");
        s.addRegion(slot, "object" + slot, assetgen::objectPicture(n), 0, h / 2);
    }
    rig.height = h;
    return rig;
}

std::vector<CastMember> makeCast() {
    std::vector<CastMember> c;
    auto add = [&](std::string name, Names animations, std::function<Rig()> build) -> CastMember& {
        c.push_back({std::move(name), std::move(animations), {}, {}, std::move(build), {}, false});
        return c.back();
    };

    // Mascot pair (activities 2 to 4).
    {
        FigureLook boy = child(human("👦🏽"), Outfit::Shorts, 0xe74c3c, 0x2c3e8f, kTone3, 0xf5f5f5);
        boy.emblem = "⭐";
        // The boy's ground shadow lies 51 above his node (0.7 scale), the girl's at hers.
        add("boyf", kMascotBoy, figure(boy, 360, 0.7f, 51 / 0.7f)).tempo = kQueuedEverySecond;
        FigureLook girl = child(human("👧🏼"), Outfit::Dress, 0xf7c948, 0xf7c948, kTone2, 0xe84393);
        girl.emblem = "🌼";
        add("girlf1", kMascotGirl, figure(girl, 360, 0.7f)).tempo = kQueuedEverySecond;
    }

    // Main screen: three drumming children and two monkeys.
    {
        FigureLook girl = child(human("👧🏾"), Outfit::Dress, 0xff6fa8, 0xff6fa8, kTone4, 0x7b3fa0);
        girl.prop = "🥁";
        add("GirlM", {"Idle", "Drum"}, figure(girl, 430, 0.6f));
        FigureLook boy2 = child(human("👦🏻"), Outfit::Trousers, 0x3a86ff, 0x34495e, kTone1, 0xe74c3c);
        boy2.prop = "🥁";
        add("Boy2_Front", {"Idle", "Drum"}, figure(boy2, 310, 0.8f));
        FigureLook boy1 = child(human("👦🏾"), Outfit::Shorts, 0x2ecc71, 0xf39c12, kTone4, 0x34495e);
        boy1.prop = "🥁";
        add("Front_Boy_1M", {"Idle", "Drum"}, figure(boy1, 310, 0.8f));
        add("monkey_update", {"Idle", "Tap_1", "Tap_2"},
            figure(furry(face("🐵", 0.3f, 0.62f), 0x9b6a43, 0xf1c27d, 0xf1c27d, FigureLook::Tail::Curl), 570, 0.3f));
    }

    // Activity 1.
    {
        CastMember& m = add("Object", {"Tap", "Idle"}, objectHolder);
        for (int n = 1; n <= assetgen::kObjectCount; ++n) m.slots.push_back(std::to_string(n));
    }

    // Activity 7: four row characters and the santa in the middle. A row
    // character stands in its panel above the frame that holds its tool's
    // shadow (the frame covers the panel's lowest 66 units) and fits under
    // the panel's top: 78 units tall, feet at 68 of the panel, whatever
    // the row's scale and place in it.
    {
        auto inPanel = [](FigureLook look, float scale, float placeY) {
            constexpr float kFeet = 68, kTall = 78;
            return figure(look, kTall / scale, scale, (kFeet - placeY) / scale);
        };
        add("Girl_Stand", kRowCharacter,
            inPanel(child(human("👧🏽"), Outfit::Dress, 0x9b59b6, 0x9b59b6, kTone3, 0xf1c40f), 0.15f, 25));
        add("Animal", kRowCharacter,
            inPanel(furry(face("🐶", 0.25f, 0.56f), 0xf3d3a4, 0xfff4e0, 0x9c6644, FigureLook::Tail::Wag), 0.22f, 7));
        FigureLook granny = child(human("👵🏻"), Outfit::Dress, 0x8e7cc3, 0x8e7cc3, kTone1, 0x6d4c41);
        granny.head.eyeArea = {0.1f, 0.45f, 0.9f, 0.72f};
        add("Granny", kRowCharacter, inPanel(granny, 0.8f, 24));
        add("Kevi", kRowCharacter,
            inPanel(child(human("🧒🏼"), Outfit::Trousers, 0xff9f43, 0x1e3799, kTone2, 0x2d3436), 0.15f, 11));
        FigureLook santa = child(human("🎅🏻"), Outfit::Trousers, 0xd63031, 0xc0392b, kTone1, 0x2d3436);
        santa.head.eyeArea = {0.1f, 0.3f, 0.9f, 0.62f};
        santa.belt = hex(0x2d3436);
        santa.emblem = "🎁";
        add("Character_santa",
            {"idle", "idle_Eb", "idle_Sad", "idle_Happy", "idle_Happy_Eb", "Idle_EB", "Down", "Down_Left", "Left",
             "Right", "Up", "Sneez", "Right_Sad", "Left_Sad"},
            figure(santa, 300, 1));
    }

    // Activity 8: animals standing behind the table. Each stands so that its
    // muzzle is where the scene puts the bread it eats (the eating point),
    // its head over the mouth target the bread is dropped on: a head of 1.6
    // times the usual size, the figure as tall as that needs.
    {
        using Tail = FigureLook::Tail;
        // eat: the eating point from the animal's place, in skeleton units;
        // muzzleX: the muzzle's side offset from the head's centre, in heads.
        auto fed = [](FigureLook look, assetgen::Point eat, float muzzleX, float scale) {
            look.headScale = 1.6f;
            // The muzzle lies a little over a quarter of the head below its centre.
            float height = eat.y / ((figureHeadCentre(look) - 0.27f * figureHeadHeight(look)) / 100);
            float headW = figureHeadHeight(look) * height / 100;
            return [=] {
                Rig rig = buildFigure(look, height, ppuFor(scale));
                rig.skeleton.bone("base")->x = eat.x - muzzleX * headW;
                return rig;
            };
        };
        // The scene's places: fox (739, 60) at 1.15, eating at (747, 418);
        // zebra (819, 60) at 1.5, eating at (663, 436); bear (739, 69) at
        // 0.6, eating at (737, 434). Across, the widened root turns a unit
        // into 1.25 of the layer's.
        auto at = [](float dx, float dy, float scale) {
            return assetgen::Point{dx / scale / assetgen::kWideStretch, dy / scale};
        };
        add("fox", {"idle", "happy", "down", "left", "right", "up", "eat", "ignore_food_sad"},
            fed(furry(face("🦊", 0.3f, 0.62f), 0xf26b21, 0xfbe3cf, 0x3b2a20, Tail::Brush), at(8, 358, 1.15f), 0,
                1.15f));
        FigureLook zebra =
            furry(Head{"🦓", {0.25f, 0.2f, 0.65f, 0.55f}, 1}, 0xf8f8f8, 0xe0e0e0, 0x2d2d2d, Tail::Tuft);
        zebra.marks = hex(0x2d2d2d);
        // Its head looks left: the muzzle is at the head's left side.
        add("zebra",
            {"Idle", "happy", "Idle_Down", "Idle_Left", "Idle_Right", "Idle_Up", "Sad_Idle_Right", "Eat",
             "ingnor_food_sad"},
            fed(zebra, at(-156, 376, 1.5f), -0.36f, 1.5f));
        add("bear", {"normal", "hi", "happy", "down", "left", "right", "up", "eating", "ignore_food_sad"},
            fed(furry(face("🐻", 0.25f, 0.52f), 0x8d5a3b, 0xd9a066, 0x5b3a26, Tail::Stub), at(-2, 365, 0.6f), 0, 0.6f));
    }

    // Activity 10: the boy the arrows point at.
    {
        FigureLook boy = child(human("👦🏼"), Outfit::Trousers, 0xfdcb6e, 0x0984e3, kTone2, 0xd63031);
        boy.headScale = 1;
        add("boys", {"Idle", "Idle2", "Idle_EB", "Happy"}, figure(boy, 935, 0.47f));
    }

    // Activity 13: the twenty-six word characters, at 0.83 of their size.
    {
        const Names dirs = {"Idle_Left", "Idle_Right", "Idle_Down", "Idle_Up"};
        // Feet above the letter tiles (drawn over the character) where the
        // entrance ends low: raised to layer height 300.
        auto raised = [](std::function<Rig()> build, float endY) -> std::function<Rig()> {
            return [=] {
                Rig rig = build();
                rig.skeleton.bone("base")->y += (300 - endY) / 0.83f;
                return rig;
            };
        };
        auto word = [&](const char* name, Names extra, std::function<Rig()> build, bool directional = true) {
            Names names = {"Idle", "Tap_1", "Tap_2"};
            if (directional) names.insert(names.end(), dirs.begin(), dirs.end());
            for (const std::string& e : extra) {
                if (std::find(names.begin(), names.end(), e) == names.end()) names.push_back(e);
            }
            add(std::string("Alphabet_") + name, names, std::move(build));
        };
        constexpr float d = 0.83f;
        word("Apple", {}, prop({"🍎", 260, d, {}, 1, false, true, false, -1, 0.5f, 0.55f, 0.16f}));
        word("Bird", {"Flying"},
             prop({"🐦", 200, d, {0.2f, 0.1f, 0.6f, 0.5f}, 1, false, false, true, -1, 0, 0, 0, 0x3aa7e8}));
        word("Cat", {"Walk"},
             critter(critterLook(face("🐱", 0.3f, 0.62f), 1, 0xf9b52c, 0xfde3a7, 0xf9b52c, 0xf4a51c, 0xf9b52c), 260, d));
        {
            CritterLook donkey =
                critterLook(side("🐴", {0.3f, 0.15f, 0.8f, 0.5f}), -1, 0x9e9e9e, 0xd6d6d6, 0x8f8f8f, 0x4e4e4e, 0x6e6e6e);
            donkey.head.grey = true;
            donkey.longEars = true;
            donkey.tailKind = CritterLook::Tail::Tuft;
            donkey.hooves = true;
            word("Donkey", {}, critter(donkey, 300, d));
        }
        word("Elephant", {}, prop({"🐘", 300, d, {0.2f, 0.15f, 0.5f, 0.5f}}));
        word("Fish", {"Idle_Left"}, prop({"🐟", 200, d, {0.1f, 0.2f, 0.45f, 0.6f}, 1, false, false, false, 110}));
        word("Goat", {"Walk"}, raised(prop({"🐐", 300, d, {0.3f, 0.1f, 0.65f, 0.4f}}), 250));
        word("Hippopotamus", {}, prop({"🦛", 240, d, {0.5f, 0.1f, 0.95f, 0.5f}, 1, true}));
        word("Inchworm", {}, raised(prop({"🐛", 260, d, {0.15f, 0.0f, 0.5f, 0.25f}}), 249));
        word("Jaguar", {}, raised(prop({"🐆", 240, d, {0.0f, 0.05f, 0.35f, 0.45f}}), 285));
        word("Kiwi", {}, raised(prop({"🥝", 220, d, {}, 1, false, true, false, -1, 0.5f, 0.5f, 0.15f}), 250));
        word("Lion", {},
             critter(
                 withTail(critterLook(face("🦁", 0.3f, 0.53f), -1, 0xf7b92b, 0xfde3a7, 0xf0a81c, 0xb5651d, 0xb5651d),
                          CritterLook::Tail::Tuft),
                 300, d));
        word("Mouse", {"Walk"},
             raised(critter(critterLook(face("🐭", 0.3f, 0.62f), 1, 0xb0b0b0, 0xe6e6e6, 0xa0a0a0, 0xf4a6b8, 0xf4a6b8),
                            200, d),
                    278));
        word("Nest", {}, raised(prop({"🪺", 200, d}), 282), false);
        word("Orange", {}, prop({"🍊", 240, d, {}, 1, false, true, false, -1, 0.5f, 0.58f, 0.16f}), false);
        word("Pig", {"Walk"},
             critter(withTail(critterLook(face("🐷", 0.25f, 0.5f), -1, 0xf8b4b4, 0xfcd5d5, 0xf5a3a3, 0xd98080, 0xf5a3a3),
                              CritterLook::Tail::Curl),
                     240, d));
        word(
            "Queen", {},
            raised(figure(child(human("👸🏻"), Outfit::Dress, 0x8e44ad, 0x8e44ad, kTone1, 0xf1c40f), 380, d), 249));
        word("Rooster", {}, prop({"🐓", 300, d, {0.1f, 0.1f, 0.5f, 0.4f}}));
        word("Snake", {}, prop({"🐍", 260, d, {0.1f, 0.0f, 0.6f, 0.3f}}));
        word("Turtle", {}, prop({"🐢", 220, d, {0.0f, 0.2f, 0.4f, 0.6f}, 2}));
        word("Umbrella", {}, prop({"☂️", 300, d, {}, 1, false, true, false, 455, 0.5f, 0.3f, 0.13f}), false);
        word("Violin", {}, raised(prop({"🎻", 300, d, {}, 1, false, true, false, -1, 0.32f, 0.66f, 0.11f}), 233), false);
        word("Whale", {"Idle_EB"}, prop({"🐳", 260, d, {0.3f, 0.35f, 0.7f, 0.75f}, 1, false, false, false, 120}));
        word("Xerus", {"Walking"}, prop({"🐿️", 240, d, {0.0f, 0.05f, 0.4f, 0.45f}}));
        // Afloat on the page's water above its letters (its bounce ends at
        // layer height 250, under them): the hull at 360.
        word(
            "Yacht", {},
            [=] {
                Rig r = prop({"⛵", 300, d, {}, 1, false, true, false, -1, 0.45f, 0.86f, 0.08f})();
                r.skeleton.bone("base")->y += (360 - 250) / d;
                return r;
            },
            false);
        {
            CritterLook zebra = critterLook(side("🦓", {0.2f, 0.15f, 0.8f, 0.55f}), -1, 0xf8f8f8, 0xffffff, 0xf0f0f0,
                                            0x2d2d2d, 0x2d2d2d);
            zebra.coat = Coat::Stripes;
            zebra.marks = hex(0x2d2d2d);
            zebra.tailKind = CritterLook::Tail::Tuft;
            zebra.hooves = true;
            word("Zebra", {"Walking"}, raised(critter(zebra, 300, d), 270));
        }
        add("nest_anim", {"Idle", "Tap_1", "Tap_2"}, prop({"🪹", 150, 1, {}, 1, false, false, false, 175}));
    }

    // Activity 14: the ten animals, feet just above the tile row.
    {
        CritterLook cow = critterLook(face("🐮", 0.25f, 0.52f), -1, 0xf4f4f4, 0xffe0e6, 0xf0f0f0, 0x5d4037, 0x8d5a3b);
        cow.coat = Coat::Patches;
        cow.marks = hex(0x8d5a3b);
        cow.tailKind = CritterLook::Tail::Tuft;
        cow.hooves = true;
        CritterLook dog = critterLook(face("🐶", 0.25f, 0.56f), -1, 0xf3d3a4, 0xfff4e0, 0xf0c890, 0x9c6644, 0x9c6644);
        dog.coat = Coat::Patches;
        dog.marks = hex(0x9c6644);
        dog.tailKind = CritterLook::Tail::Wag;
        CritterLook hen =
            critterLook(side("🐔", {0.3f, 0.15f, 0.75f, 0.5f}), -1, 0xf5f5f5, 0xffffff, 0xf6a623, 0xf6a623, 0xc0392b);
        hen.bird = true;
        CritterLook horse =
            critterLook(side("🐴", {0.3f, 0.15f, 0.8f, 0.5f}), -1, 0xf4a862, 0xfcd3a8, 0xe8944a, 0x5d4037, 0x8a5a3c);
        horse.headSize = 1.1f;
        horse.tailKind = CritterLook::Tail::Hair;
        horse.hooves = true;
        CritterLook rabbit = critterLook(face("🐰", 0.4f, 0.7f), -1, 0xb8bec6, 0xf5f5f5, 0xaab0b8, 0xf5f5f5, 0xffffff);
        rabbit.tailKind = CritterLook::Tail::Pom;
        rabbit.hopper = true;
        // The feet stand on the top edge of the name's tile row, inside the board.
        auto feet = [](float offset) { return offset - 14; };
        add("Cat1", kAnimalPage,
            critter(critterLook(face("🐱", 0.3f, 0.62f), -1, 0xf9b52c, 0xfde3a7, 0xf9b52c, 0xf4a51c, 0xf9b52c), 220, 1,
                    feet(150)));
        add("cow", kAnimalPage, critter(cow, 280, 1, feet(90)));
        add("dog", kAnimalPage, critter(dog, 240, 1, feet(90)));
        add("Duck", kAnimalPage, [=] {
            Rig r = prop({"🦆", 220, 1, {0.2f, 0.02f, 0.5f, 0.22f}})();
            r.skeleton.bone("base")->y += feet(90);
            return r;
        });
        add("Sheep_2", kAnimalPage, [=] {
            Rig r = prop({"🐑", 240, 1, {0.2f, 0.2f, 0.5f, 0.5f}})();
            r.skeleton.bone("base")->y += feet(70);
            return r;
        });
        add("Rooster", kAnimalPage, critter(hen, 260, 1, feet(70)));
        add("horse", kAnimalPage, critter(horse, 300, 1, feet(60)));
        add("boy-3 body ani", kAnimalPage,
            figure(child(human("👨🏽"), Outfit::Trousers, 0x16a085, 0x2c3e50, kTone3, 0x6d4c41), 300, 1, feet(60)));
        add("pig", kAnimalPage,
            critter(withTail(critterLook(face("🐷", 0.25f, 0.5f), -1, 0xf8b4b4, 0xfcd5d5, 0xf5a3a3, 0xd98080, 0xf5a3a3),
                             CritterLook::Tail::Curl),
                    230, 1, feet(60)));
        add("Rabbit", kAnimalPage, critter(rabbit, 260, 1, feet(90)));
    }

    // Activity 15: the twenty instruments (skin "Default") and three shadows.
    {
        struct Row {
            const char* name;
            int skeleton;
            float y, scale;
        };
        const Row rows[] = {
            {"clarinet", 3, 350, 0.7f},    {"guitar", 2, 300, 1.1f},       {"snare drum", 1, 380, 0.7f},
            {"keyboard", 14, 480, 0.7f},   {"djembe", 15, 350, 0.9f},      {"flute", 13, 350, 0.9f},
            {"drum kick", 11, 250, 0.7f},  {"harmonica", 9, 450, 0.7f},    {"harp", 8, 310, 0.9f},
            {"mandolin", 7, 354, 0.9f},    {"maracas", 6, 450, 0.7f},      {"piano", 20, 400, 0.85f},
            {"tambourine", 18, 480, 0.7f}, {"triangle", 17, 400, 0.7f},    {"violin", 4, 310, 0.7f},
            {"xylophone", 16, 410, 1.5f},  {"french horn", 12, 450, 0.7f}, {"bongo", 10, 430, 0.7f},
            {"saxophone", 19, 350, 0.9f},  {"trumpet", 5, 470, 0.7f},
        };
        for (const Row& r : rows) {
            std::string file = "P3_Animation_" + std::to_string(r.skeleton);
            add(file, kInstrument, instrument(r.name, r.y, r.scale)).skins = {"Default"};
            if (r.skeleton == 11 || r.skeleton == 16 || r.skeleton == 5) {
                CastMember& s = add("S_" + file, kInstrument, instrument(r.name, r.y, r.scale));
                s.skins = {"Default"};
                s.shadow = true;
            }
        }
    }

    // Activity 16: the twenty-six pictures.
    for (int n = 1; n <= assetgen::kLetterPictureCount; ++n) {
        add("p12_Obj" + std::to_string(n), kPicture, letterPicture(n));
    }
    return c;
}

}  // namespace

const std::vector<CastMember>& cast() {
    static const std::vector<CastMember> members = makeCast();
    return members;
}

const CastMember* findMember(const std::string& name) {
    for (const CastMember& m : cast()) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

bool finish(const CastMember& member, Rig& rig) {
    bool ok = true;
    for (const std::string& name : member.animations) {
        auto it = member.tempo.find(name);
        if (!addAct(rig, name, it == member.tempo.end() ? 1 : it->second)) {
            assetgen::warn("%s: no act makes the animation \"%s\"", member.name.c_str(), name.c_str());
            ok = false;
        }
    }
    for (const std::string& slot : member.slots) {
        if (!rig.skeleton.slot(slot)) {
            assetgen::warn("%s: the slot \"%s\" is missing", member.name.c_str(), slot.c_str());
            ok = false;
        }
    }
    for (const std::string& skin : member.skins) rig.skeleton.addSkinAlias(skin);
    if (member.shadow) {
        for (Region& r : rig.skeleton.regions()) r.picture = assetgen::silhouette(r.picture, assetgen::hex(0x1b1b2f));
    }
    return ok;
}

}  // namespace skeletons
