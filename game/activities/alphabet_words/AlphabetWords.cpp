// SPDX-License-Identifier: GPL-3.0-or-later
// The page: background and frame, the opening vocal, the word's character
// and its entrance, the letters and the tiles that jump out, the arrows.
#include "game/activities/alphabet_words/AlphabetWords.h"

#include <functional>
#include <numeric>
#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/alphabet_words/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/ScreenEdges.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

// Builds one alphabet page and brings its character on. The word number in p3_alphabets chooses
// the pictures, the slots and the list entry; the entry's name then gives the skeleton, and its
// codes become the tags that pair tiles with shadows. Tiles, shadows and hit zones are parallel
// rows, so one index means the same slot in all three. Scattering marks the loose tiles and their
// shadows by opacity, and the touch handlers read those marks. This global points to the burst
// layer of the page built last, and a page's destructor clears it only while it is still its own.
ParticleSetup* Particle_p3 = nullptr;

namespace {
std::string n(int value) { return std::to_string(value); }
}  // namespace

Scene* AlphabetWords::scene() { return ActivityScene<AlphabetWords>(); }
engine::Scene* alphabet_words::createScene() { return AlphabetWords::scene(); }

AlphabetWords::~AlphabetWords() {
    // The next page has its own burst layer by now; only ours is forgotten.
    if (Particle_p3 == particles_) Particle_p3 = nullptr;
}

// The order of the steps matters: the entry must be read before the character and letters are
// built from it, the character and its particle systems must exist before the entrance uses them,
// and the tiles before they are scattered.
bool AlphabetWords::init() {
    if (!initActivity({alphabet_words::records[0].reportedName, 100, /*backKeyAfter=*/-1})) return false;
    // Any number outside 1 to 26 opens page 1, so 27 gives 1 here, whereas the word tables would
    // clamp it to 26. The corrected number is written back so that the global agrees with the page
    // shown.
    word_ = p3_alphabets < 1 || p3_alphabets > AlphabetWordCount ? 1 : p3_alphabets;
    p3_alphabets = word_;
    particles_ = ParticleSetup::create();
    Particle_p3 = particles_;
    addChild(particles_, 100);

    background_ = Sprite::create("P3_Ipad_Back_" + n(word_) + ".png");
    background_->setPosition(WindowCentre());
    background_->setScale(1.1f * POSX(), 1.1f * POSY());
    addChild(background_, 0);
    frame_ = Sprite::create("PAto_Bg.png");
    frame_->setPosition(DesignPosition(568, 384));
    frame_->setScale(1.2f * POSX(), 1.2f * POSY());
    addChild(frame_, 20);

    // With the flag already set, the word's name is spoken after 1 second. Otherwise the opening
    // vocal starts after 0.5 seconds and the name follows 3 seconds later, 3.5 in all, and the
    // flag is set so that the next page skips the opening.
    if (p3_alphabets_Vocl) {
        scheduleOnce([this](float) { LargeVocalCome(); }, 1.0f, "LargeVocalCome");
    } else {
        p3_alphabets_Vocl = true;
        runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this] {
                                       PlayEffect("LETS LEARN ALPHABETS AND NEW WORDS.mp3");
                                       scheduleOnce([this](float) { LargeVocalCome(); }, 3.0f, "LargeVocalCome");
                                   })));
    }

    // Replaces only the horizontal scale set above; the vertical one keeps its fit to the screen.
    if (isIphone5) {
        background_->setScaleX(1.35f);
        frame_->setScaleX(1.35f);
    }
    if (word_ == 25) loopFrames("background_25_WaterAnim", ".png", 2, 7, 0.4f, DesignPosition(512, 230), 1.2f, 13);

    entry_ = ReadAlphabetWord(word_);
    buildCharacter();
    enterCharacter();
    // The mean of both fits scales the character evenly, so it is not stretched: fits of 1.0 and
    // 0.5 give 0.75.
    const float fit = (POSX() + POSY()) / 2;
    character_->setScale(entry_.scaleX * fit);
    // The negative scale mirrors these three characters. It must follow setScale, which sets both
    // axes and would undo the mirroring.
    if (word_ == 3 || word_ == 8 || word_ == 13) character_->setScaleX(-entry_.scaleX * POSX());

    buildLetters();
    scatterTiles();
    buildArrows();

    // Lowers everything on the layer by 60 points. The background and frame are raised by the same
    // amount and so stay where they were on screen; the letters allow for the shift in
    // AlphabetTilePlace.
    setPositionY(getPositionY() - 60);
    background_->setPositionY(background_->getPositionY() + 60);
    frame_->setPositionY(frame_->getPositionY() + 60);
    panel()->setPositionY(panel()->getPositionY() + 40);
    return true;
}

// Picture 1 shows only until the animation takes over, since the callers start the loop at 2.
// Frames 2 to 7 at 0.4 seconds make a round of 2.4 seconds.
void AlphabetWords::loopFrames(const std::string& stem, const std::string& tail, int first, int last, float perFrame,
                               Vec2 at, float scale, int z) {
    Sprite* strip = Sprite::create(stem + "1" + tail);
    strip->setPosition(at);
    strip->setScale(scale * POSX(), scale * POSY());
    addChild(strip, z);
    std::vector<std::string> frames;
    for (int i = first; i <= last; ++i) frames.push_back(stem + n(i) + tail);
    strip->runAction(RepeatForever::create(Animate::create(frames, perFrame)));
}

// Places the character at its starting point, from which enterCharacter moves it. Both particle
// systems are stopped at once and wait for enterCharacter to restart them: bubbles for words 6 and
// 23, sky for words 2, 8 and 12.
void AlphabetWords::buildCharacter() {
    character_ = SkeletonAnimation::createWithJsonFile(entry_.name + ".json", entry_.name + ".atlas", 0.83f);
    character_->setPosition(DesignPosition(1000, 320));
    addChild(character_, 12);

    bubbles_ = ParticleSystem::create("BubblePart.plist");
    bubbles_->setPosition(WindowCentre());
    bubbles_->setScale(POSX(), POSY());
    // The remainder is 0 to 5, so the end size is a whole number from 10 to 15.
    bubbles_->setEndSize(float(10 + engine::arc4random() % 6));
    bubbles_->stopSystem();
    addChild(bubbles_, 10000);
    sky_ = ParticleSystem::create("SVL_SkyParticle.plist");
    sky_->setScale(POSX(), POSY());
    sky_->setEndSize(float(10 + engine::arc4random() % 6));
    sky_->stopSystem();
    addChild(sky_, 0);
}

void AlphabetWords::enterCharacter() {
    const AlphabetEntrance& entrance = AlphabetEntranceOf(word_);
    Vec2 end = DesignPosition(entrance.end.x, entrance.end.y);
    // The shift is in points and is added after scaling. The nest below gets the same one, so the
    // character and its nest keep their distance on wider screens.
    if (word_ == 2) end.x += float(I5_Width);
    switch (entrance.kind) {
        case AlphabetEntrance::Bounce:
            character_->setAnimation(1, "Idle", true);
            character_->runAction(
                Sequence::create(DelayTime::create(1.0), EaseBounceOut::create(MoveTo::create(0.7, end))));
            break;
        case AlphabetEntrance::Walk:
            // The move and the delay last equally long and run side by side, so "Idle" takes over
            // just as the character arrives.
            character_->runAction(Spawn::create(
                Sequence::create(SetAnimation::create(character_, entrance.animation, true),
                                 DelayTime::create(entrance.seconds), SetAnimation::create(character_, "Idle", true)),
                MoveTo::create(entrance.seconds, end)));
            break;
        case AlphabetEntrance::Swim:
            // No change to "Idle" follows here: the swimming animation goes on looping after the
            // move.
            character_->setAnimation(1, entrance.animation, true);
            character_->runAction(EaseBounceOut::create(MoveTo::create(entrance.seconds, end)));
            break;
    }

    const auto restartSky = [this](Vec2 at) {
        sky_->setPosition(at);
        sky_->resetSystem();
    };
    switch (word_) {
        case 2:
            restartSky(WindowCentre());
            nest_ = SkeletonAnimation::createWithJsonFile("nest_anim.json", "nest_anim.atlas", 1.0f);
            nest_->setScale(POSX(), POSY());
            nest_->setPosition(544 * POSX() + float(I5_Width), 166 * POSY());
            nest_->setAnimation(1, "Idle", true);
            addChild(nest_, 10);
            break;
        case 6:
        case 23:
            loopFrames("water_ani_ (", ").png", 2, 9, 0.2f, WindowCentre(), 1.2f, 13);
            bubbles_->resetSystem();
            break;
        case 8:
            loopFrames("Hippo_water", ".png", 2, 3, 0.4f, DesignPosition(550, 330), 1.0f, 15);
            restartSky(DesignPosition(-120, 1150));
            break;
        case 12:
            restartSky(WindowCentre());
            break;
        default:
            break;
    }
}

// Needs entry_.codes to have one code for each slot. A tile and a shadow with equal tags match, so
// a letter that occurs twice in a word may go onto either of its shadows. Picture names count from
// 1: index 0 of word 3 loads "Alphabet_Word_3_1.png".
void AlphabetWords::buildLetters() {
    const int count = int(AlphabetSlots(word_).size());
    const auto make = [&](std::vector<Sprite*>& row, const std::function<std::string(int)>& file, float scale, int z) {
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::create(file(i + 1));
            sprite->setScale(scale * POSX(), scale * POSY());
            sprite->setPosition(AlphabetTilePlace(word_, i));
            sprite->setTag(entry_.codes[i]);
            addChild(sprite, z);
            row.push_back(sprite);
        }
    };
    // These faint, enlarged pictures serve as targets: onTouchesMoved tests the finger against
    // their boxes, not against the shadows' own.
    make(
        hitZones_, [](int) { return std::string("Green_Point.png"); }, 3, 0);
    for (Sprite* zone : hitZones_) zone->setOpacity(10);
    make(
        shadows_, [this](int i) { return "Alphabet_Word_shadow_" + n(word_) + "_" + n(i) + ".png"; }, 1, 15);
    make(
        tiles_, [this](int i) { return "Alphabet_Word_" + n(word_) + "_" + n(i) + ".png"; }, 1, 15);
}

void AlphabetWords::scatterTiles() {
    const int count = letterCount();
    // At least one tile always leaves the row: 1 to 3 for word 8, otherwise 1 to the letter count.
    // The count cannot be 0 here, as the shortest row has 3 slots.
    displaced_ = word_ == 8 ? int(engine::arc4random() % 3) + 1 : int(engine::arc4random() % uint32_t(count)) + 1;
    logDebug("Cound down :: %d", displaced_);
    // A random order of the letters: every position from the last down to
    // the first trades places with one drawn at or before it.
    order_.resize(size_t(count));
    std::iota(order_.begin(), order_.end(), 0);
    for (int m = count; m >= 1; --m) std::swap(order_[size_t(m - 1)], order_[engine::arc4random() % uint32_t(m)]);
    // The first entries of the shuffled order are all different, so no tile is moved twice, and
    // the j-th one goes to scatter place j.
    for (int j = 0; j < displaced_; ++j) {
        const int i = order_[size_t(j)];
        tiles_[size_t(i)]->runAction(Sequence::create(
            DelayTime::create(0.5), EaseBounceOut::create(MoveTo::create(1.0, AlphabetScatterPlace(j)))));
        // 253 and 250 are marks as well as opacities. They must equal Loose and Target in the
        // touch code, or the tile cannot be picked up and its shadow accepts nothing.
        tiles_[size_t(i)]->setOpacity(253);
        shadows_[size_t(i)]->setOpacity(250);
        logDebug("Tag Generate %d", i + 1);
    }
}

// Both arrows use one picture; the negative horizontal scale turns it round for the next arrow.
void AlphabetWords::buildArrows() {
    next_ = Sprite::create("pre.png");
    next_->setScale(-POSX(), POSY());
    next_->setPosition(967 * POSX() + float(I5_Width), 617 * POSY());
    addChild(next_, 50);
    previous_ = Sprite::create("pre.png");
    previous_->setScale(POSX(), POSY());
    previous_->setPosition(45 * POSX() - float(I5_Width), 617 * POSY());
    addChild(previous_, 50);
    // Their places reach past the screen's edges.
    KeepOnScreen(next_);
    KeepOnScreen(previous_);
}

void AlphabetWords::LargeVocalCome() { PlayEffect("FullName_Vocal_" + n(word_) + ".mp3"); }

// With idleMode 0 this only queues "Idle". Otherwise the tracks are cleared and one of four looks,
// chosen by the two lowest random bits, plays once before the queued "Idle" follows.
void AlphabetWords::idle_Animation() {
    if (entry_.idleMode != 0) {
        character_->clearTracks();
        static const char* const Looks[4] = {"Idle_Down", "Idle_Left", "Idle_Right", "Idle_Up"};
        character_->setAnimation(1, Looks[engine::arc4random() & 3], false);
    }
    character_->addAnimation(1, "Idle", true);
}

// Called when a tile is picked up. onTouchesEnded calls UI_Show on every release, so the panel and
// arrows come back whether or not the tile found its shadow.
void AlphabetWords::UI_Hide() {
    panel()->HideSetting();
    next_->setVisible(false);
    previous_->setVisible(false);
}

void AlphabetWords::UI_Show() {
    panel()->ShowSetting();
    next_->setVisible(true);
    previous_->setVisible(true);
}
