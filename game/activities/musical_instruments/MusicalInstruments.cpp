// SPDX-License-Identifier: GPL-3.0-or-later
// The page: background, the name's letters and their flight out, the
// instrument and its shadow, the arrows; the waiting vocal, the spelling out
// and the celebration.
#include "game/activities/musical_instruments/MusicalInstruments.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/musical_instruments/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/demoClass.h"
#include "game/toolkit/AmbientRest.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/LetterTiles.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/Plates.h"
#include "game/toolkit/ScreenEdges.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

ParticleSetup* P2_PartCall = nullptr;

namespace {
struct Instrument {
    const char* name;
    const char* skeleton;
    const char* shadow;  // null: the instrument's own files
    float firstX;
    float x, y, lift;  // at (x POSX, y POSY + lift) points
    float k;           // scale k (POSX + POSY) / 2; negative: (-k POSX, -k POSY)
    float shadowY;
};
constexpr Instrument Instruments[MusicalInstruments::InstrumentCount] = {
    {"clarinet", "P3_Animation_3", nullptr, 350, 512, 250, 100, 0.7f, -2},
    {"guitar", "P3_Animation_2", nullptr, 390, 512, 300, 0, 1.1f, -2},
    {"snare drum", "P3_Animation_1", nullptr, 290, 512, 130, 250, 0.7f, -2},
    {"keyboard", "P3_Animation_14", nullptr, 350, 500, 230, 250, 0.7f, -2},
    {"djembe", "P3_Animation_15", nullptr, 410, 512, 100, 250, 0.9f, -3},
    {"flute", "P3_Animation_13", nullptr, 410, 512, 100, 250, 0.9f, -2},
    {"drum kick", "P3_Animation_11", "S_P3_Animation_11", 350, 512, 250, 0, 0.7f, -2},
    {"harmonica", "P3_Animation_9", nullptr, 290, 485, 200, 250, 0.7f, -2},
    {"harp", "P3_Animation_8", nullptr, 410, 480, 60, 250, 0.9f, -2},
    {"mandolin", "P3_Animation_7", nullptr, 350, 512, 354, 0, 0.9f, -2},
    {"maracas", "P3_Animation_6", nullptr, 350, 512, 130, 320, 0.7f, -4},
    {"piano", "P3_Animation_20", nullptr, 410, 512, 150, 250, 0.85f, -3},
    {"tambourine", "P3_Animation_18", nullptr, 290, 500, 230, 250, 0.7f, -2},
    {"triangle", "P3_Animation_17", nullptr, 350, 512, 150, 250, 0.7f, -4},
    {"violin", "P3_Animation_4", nullptr, 410, 512, 80, 230, 0.7f, -2},
    {"xylophone", "P3_Animation_16", "S_P3_Animation_16", 290, 460, 220, 190, -1.5f, -2},
    {"french horn", "P3_Animation_12", nullptr, 250, 460, 200, 250, 0.7f, -4},
    {"bongo", "P3_Animation_10", nullptr, 410, 512, 180, 250, 0.7f, -3},
    {"saxophone", "P3_Animation_19", nullptr, 290, 512, 100, 250, 0.9f, -7},
    {"trumpet", "P3_Animation_5", "S_P3_Animation_5", 350, 480, 250, 220, 0.7f, -2},
};
constexpr float Scatter[MusicalInstruments::ScatterPlaces][2] = {
    {64, 576},  {173, 571}, {266, 699}, {410, 702}, {582, 693}, {804, 665}, {882, 564}, {880, 456}, {961, 257},
    {205, 183}, {50, 176},  {30, 279},  {232, 370}, {235, 501}, {568, 707}, {971, 204}, {973, 578}};

const Instrument& row(int w) { return Instruments[w]; }

// Where a letter whose box is `box` at its scatter place lands: there, or
// where the box comes nearest to it inside `area` without touching any of
// `taken` (two scatter places lie almost on each other, and letters over
// one another read as another letter and answer one tap together).
Vec2 FreeSpot(const Rect& box, const std::vector<Rect>& taken, const Rect& area) {
    const auto freeAt = [&](Vec2 shift) {
        const Rect moved(box.minX() + shift.x, box.minY() + shift.y, box.size.width, box.size.height);
        if (!area.containsPoint(moved.origin) || !area.containsPoint(Vec2(moved.maxX(), moved.maxY()))) return false;
        return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.intersectsRect(moved); });
    };
    const Vec2 place(box.midX(), box.midY());
    if (freeAt(Vec2())) return place;
    constexpr int Directions = 24;
    for (float radius = 6; radius < 1024; radius += 6)
        for (int d = 0; d < Directions; ++d) {
            const float angle = 2 * float(M_PI) * float(d) / Directions;
            const Vec2 shift(radius * std::cos(angle), radius * std::sin(angle));
            if (freeAt(shift)) return place + shift;
        }
    return place;
}
std::string n(int value) { return std::to_string(value); }
float fit() { return (POSX() + POSY()) / 2; }
}  // namespace

Scene* MusicalInstruments::scene() { return ActivityScene<MusicalInstruments>(); }
engine::Scene* musical_instruments::createScene() { return MusicalInstruments::scene(); }

const char* MusicalInstruments::Name(int w) { return w >= 0 && w < InstrumentCount ? Instruments[w].name : ""; }

Vec2 MusicalInstruments::ScatterPlace(int index) { return DesignPosition(Scatter[index][0], Scatter[index][1]); }

MusicalInstruments::~MusicalInstruments() {
    if (P2_PartCall == particles_) P2_PartCall = nullptr;
}

bool MusicalInstruments::init() {
    if (!initActivity({musical_instruments::records[0].reportedName, 100, /*backKeyAfter=*/-1})) return false;
    demoClass::setMultiTouchOn(false);
    // A stray global must not read past the table.
    if (P2_WhichObject < 0 || P2_WhichObject >= InstrumentCount) P2_WhichObject = 0;
    which_ = P2_WhichObject;
    idle_.setOwner(this);
    particles_ = ParticleSetup::create();
    P2_PartCall = particles_;
    addChild(particles_, 200);

    background_ = AddBackground("Phase_2_Bg_" + n(which_ + 1) + ".png", 1.27f, 0);
    // The page's shift comes first: the letters' landing places are kept on
    // screen.
    setPositionY(getPositionY() - 60);
    background_->setPositionY(background_->getPositionY() + 60);
    panel()->setPositionY(panel()->getPositionY() + 40);
    runAction(Sequence::create(DelayTime::create(0.5),
                               CallFunc::create([] { PlayEffect("let's learn musical instrumetns names.mp3"); })));
    buildLetters();
    Create_json();
    buildArrows();
    MusicNoteEffect1();
    // The notes only decorate the page: left alone, they hold still.
    AmbientRest::attach(
        this,
        [this] {
            for (Sprite* note : notes_) note->pause();
        },
        [this] {
            for (Sprite* note : notes_) note->resume();
        });
    return true;
}

void MusicalInstruments::onExit() {
    // A waiting vocal loops until stopped: it ends with its page.
    idle_.stop();
    ActivityLayer::onExit();
}

void MusicalInstruments::buildLetters() {
    const std::string name = row(which_).name;
    const int count = int(name.size());
    // Every letter its own scatter place: a draw already taken is drawn again.
    for (int j = 0; j < count; ++j) {
        int index;
        do index = int(engine::arc4random() % ScatterPlaces);
        while (std::find(scatter_.begin(), scatter_.end(), index) != scatter_.end());
        scatter_.push_back(index);
    }
    const auto letter = [](char c, uint8_t opacity) {
        Label* label = Label::createWithTTF(std::string(1, c), "cartoonist_kooky.ttf", 100);
        label->setColor(Color3B(0, 0, 255));
        label->setScale(POSX(), POSY());
        label->setTag(c);
        label->setOpacity(opacity);
        return label;
    };
    // The loose letters land on the stage: between the curtains (150 wide on
    // either side of the picture) and under the top drape.
    const Size window = Director::getInstance()->getWinSize();
    const auto onWindow = [&](float x, float y) { return Vec2(x / 1024 * window.width, y / 768 * window.height); };
    const Vec2 low = convertToNodeSpace(onWindow(150, 6)), high = convertToNodeSpace(onWindow(874, 664));
    const Rect stage(low.x, low.y, high.x - low.x, high.y - low.y);
    std::vector<Rect> taken;
    for (int j = 0; j < count; ++j) {
        Label* faint = letter(name[size_t(j)], 150);
        if (j == 0) {
            faint->setPosition(POSX() * row(which_).firstX, POSY() * 217);
        } else {
            const Label* before = faint_.back();
            faint->setPosition(
                before->getPositionX() + faint->getContentSize().width / 1.2f + 0.25f * before->getContentSize().width,
                before->getPositionY());
        }
        addChild(faint, 1);
        faint_.push_back(faint);
        logDebug("rnd pos %d", scatter_[size_t(j)]);
        // A space has no letter to drag: the word is whole without it.
        if (name[size_t(j)] == ' ') {
            loose_.push_back(nullptr);
            landing_.push_back(faint->getPosition());
            continue;
        }
        // A loose letter is a tile a finger can take, as wide as a fingertip
        // even for an "l", and plainly not one of the drifting notes.
        Label* loose = letter(name[size_t(j)], 255);
        PutOnPlate(loose, "Phase2_Letter_Tile.png", 24, -6, 76);
        loose->setPosition(ScatterPlace(scatter_[size_t(j)]));
        const Vec2 landing = FreeSpot(loose->getBoundingBox(), taken, stage);
        loose->setPosition(landing);
        // A gap around each tile, so two never read as one word.
        const Rect box = loose->getBoundingBox();
        taken.emplace_back(box.minX() - 8, box.minY() - 8, box.size.width + 16, box.size.height + 16);
        loose->setPosition(faint->getPosition());
        addChild(loose, 1);
        loose->runAction(
            Sequence::create(DelayTime::create(1.5), EaseElasticInOut::create(MoveTo::create(1.0, landing), 1.0f)));
        loose_.push_back(loose);
        landing_.push_back(landing);
    }
}

void MusicalInstruments::Create_json() {
    const Instrument& r = row(which_);
    const std::string base = r.skeleton, shadowBase = r.shadow ? r.shadow : r.skeleton;
    instrument_ = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    instrument_->setSkin("Default");
    if (r.k > 0)
        instrument_->setScale(r.k * fit());
    else
        instrument_->setScale(-r.k * POSX(), -r.k * POSY());
    instrument_->setPosition(r.x * POSX(), r.y * POSY() + r.lift);
    instrument_->setAnimation(1, "Idle_EB", true);
    addChild(instrument_, 3);
    instrument_->setOpacity(255);

    shadow_ = SkeletonAnimation::createWithJsonFile(shadowBase + ".json", shadowBase + ".atlas", 1.0f);
    shadow_->setSkin("Default");
    shadow_->setAnimation(1, "Idle_EB", true);
    instrument_->addChild(shadow_, -1);
    shadow_->setPosition(0, r.shadowY);
    shadow_->setColor(Color3B(0, 0, 0));
    shadow_->setOpacity(150);
    shadow_->setScale(1.013f);
    scheduleOnce([this](float) { IdleModeSound(); }, 0.5f, "IdleModeSound");
}

void MusicalInstruments::buildArrows() {
    next_ = Sprite::create("pre.png");
    next_->setScale(fit());
    next_->setFlippedX(true);
    next_->setPosition(POSX() * 971 + float(I5_Width), POSY() * 384);
    addChild(next_, 25);
    previous_ = Sprite::create("pre.png");
    previous_->setScale(fit());
    previous_->setPosition(POSX() * 55 - float(I5_Width), POSY() * 384);
    addChild(previous_, 25);
    // Their places reach past the screen's edges.
    KeepOnScreen(next_);
    KeepOnScreen(previous_);
    if (which_ == InstrumentCount - 1) next_->setOpacity(150);
    if (which_ == 0) previous_->setOpacity(150);
}

void MusicalInstruments::IdleModeSound() {
    // The call waits for a line still being said (the page's welcome starts
    // just as the first call would): two voices at once, and a child makes
    // out neither.
    const double now = Director::getInstance()->getTotalTime();
    double saidUntil = now;
    for (const Audio::SpokenLine& line : Audio::instance().speakingNow())
        if (std::isfinite(line.end)) saidUntil = std::max(saidUntil, line.end);
    if (saidUntil > now) {
        scheduleOnce([this](float) { IdleModeSound(); }, float(saidUntil - now) + 0.3f, "IdleModeSound");
        return;
    }
    logDebug("mk");
    // Once the name is whole the reminder keeps quiet while it is read, and
    // for good once the instrument has been tapped too.
    if (whole_ && (waitingForWord_ || !waitingForTap_)) return;
    idle_.play("Idle_Mode" + n(which_) + ".mp3", true);
}

void MusicalInstruments::ViewComplete() {
    int letters = 0;
    for (const Label* l : loose_) letters += l != nullptr;
    if (whole_ || placed_ != letters) return;
    whole_ = true;
    scheduleOnce([this](float) { IndividualSound(); }, 0.5f, "IndividualSound");
    // The reminder is not heard over the reading (the name said brings it
    // back, if it is still wanted).
    unschedule("IdleModeSound");
    idle_.stop();
}

void MusicalInstruments::IndividualSound() {
    const std::string name = row(which_).name;
    const size_t space = name.find(' ');
    const int count = int(name.size());
    for (int j = 0; j < count; ++j) {
        // After the first space the reading goes on one step earlier, so the
        // space costs no time.
        const bool isFirstSpace = size_t(j) == space;
        const float s = isFirstSpace ? 1.0f : space != std::string::npos && size_t(j) > space ? float(j - 1) : float(j);
        faint_[size_t(j)]->runAction(Sequence::create(DelayTime::create(s), ScaleTo::create(0.2, 1.1f * fit()),
                                                      ScaleTo::create(0.2, fit()), DelayTime::create(0.6)));
        std::vector<FiniteTimeAction*> reading = {DelayTime::create(s + 0.2),
                                                  SoundAction::create(LetterSound(name[size_t(j)]), 0.6f, 0)};
        if (j == count - 1) reading.push_back(CallFunc::create([this] { WordVocal(); }));
        background_->runAction(Sequence::create(reading));
    }
}

void MusicalInstruments::WordVocal() {
    background_->runAction(DelayTime::create(3.0));
    // The name is not said over the reminder; it comes back once the name
    // has been said, while the instrument still waits for its tap.
    idle_.stop();
    scheduleOnce([this](float) { IdleModeSound(); }, 3.0f, "IdleModeSound");
    PlayEffect("Word_Vocal" + n(which_) + ".mp3");
    waitingForWord_ = false;
    scheduleOnce([this](float) { next_zoom(); }, 1.0f, "next_zoom");
}

void MusicalInstruments::next_zoom() {
    if (waitingForTap_ || waitingForWord_) return;
    // One pulse, however often the name is said or the instrument tapped.
    if (which_ < InstrumentCount - 1 && !next_->getActionByTag(NextPulseTag)) {
        Action* pulse =
            RepeatForever::create(Sequence::create(ScaleTo::create(0.2, 1.1f * fit()), ScaleTo::create(0.2, fit())));
        pulse->setTag(NextPulseTag);
        next_->runAction(pulse);
    }
    if (celebrationPending_) {
        particles_->ResetParticle(true, DesignPosition(512, 384), 0.2f);
        celebrationPending_ = false;
    }
}

void MusicalInstruments::ViewRedirect() {
    Director::getInstance()->replaceScene(TransitionRoundFade::create(1.0, scene()));
}
