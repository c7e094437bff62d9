// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of the boy, the arrows, the letter rows and the names; the names'
// rise, the instruction, the idle hint and the boy's idle animations.
#include "game/activities/body_part_names/BodyPartNames.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/body_part_names/BodyParts.h"
#include "game/activities/body_part_names/Record.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/Plates.h"
#include "game/toolkit/SkeletonHelpers.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;
using phase_3::Parts;

namespace {
// Entry 0 is never drawn: the random pick starts at 1.
const char* const IdleList[8] = {"Idle", "Idle2", "Idle_EB", "Idle2", "Idle", "Idle_EB", "Idle", "Idle_EB"};
constexpr int IdleCount = 8;

const Color4B Ink(11, 0, 106, 255);

Label* inkLabel(const std::string& text, float size) {
    Label* label = Label::createWithTTF(text, "Arial Bold", size, Size(), TextHAlignment::Center);
    label->setTextColor(Ink);
    label->enableOutline(Ink, 1);
    return label;
}
// The letters of a word, one UTF-8 character each ("Ö" is two bytes).
std::vector<std::string> lettersOf(const std::string& word) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = 1;
        while (i + n < word.size() && (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80) ++n;
        letters.push_back(word.substr(i, n));
        i += n;
    }
    return letters;
}
}  // namespace

Scene* BodyPartNames::scene() { return ActivityScene<BodyPartNames>(); }
engine::Scene* body_part_names::createScene() { return BodyPartNames::scene(); }

bool BodyPartNames::init() {
    // The Back key does nothing here and its listener is never switched on.
    if (!initActivity({body_part_names::records[0].reportedName, 50, -1.0f})) return false;
    const float s = AverageFit();

    hint_ = HintAnimation::create();
    addChild(hint_, 200);
    particles_ = ParticleSetup::create();
    addChild(particles_, 200);

    scheduleOnce([this](float) { Indication(); }, 8.5f, "Indication");
    scheduleOnce([this](float) { Start_vocal(); }, 1.0f, "Start_vocal");
    scheduleOnce([this](float) { Label_effect(); }, 2.2f, "Label_effect");

    boy_ = createSkeletonAnimation(this, "boys.json", "boys.atlas", 0.47f, Vec2(523, 222), 2);
    createSprite(this, "Phas33_charShdw.png", Vec2(522, 233), 1);
    boy_->setAnimation(1, "Idle", false);
    schedule([this](float) { randomAnimation(); }, 0, "randomAnimation");

    // Widened so that it still fills the squeezed layer, as every other
    // full-screen background does. Touches are ignored while it runs its
    // delay.
    background_ = AddBackground("view3_Background_ipad.png", 1.25f);
    background_->runAction(DelayTime::create(5.0));
    hintButton_ = createSprite(this, "hint.png", DesignPosition(663, 705), 0);
    completion_ = ParticleSystem::create("PhaseCompleteParticle.plist");
    completion_->setScale(s);
    completion_->stopSystem();
    completion_->setPosition(100000, 100000);
    addChild(completion_, 22);

    for (int i = 0; i < PartCount; ++i) {
        const phase_3::Part& part = Parts[i];
        arrows_[i] = createSprite(this, "ArrowLine.png", DesignPosition(part.arrowX, part.arrowY), 2);
        arrows_[i]->setRotation(part.arrowTurn);
        if (part.arrowMirrored) arrows_[i]->setScaleX(-POSX());
    }
    // The names stand on plates of their own, large and in the game's face,
    // so they read on the flowered grass and are easy to grab.
    for (int i = 0; i < PartCount; ++i) {
        labels_[i] =
            Label::createWithTTF(Translated(Parts[i].word), "Comic Sans MS", 34, Size(), TextHAlignment::Center);
        labels_[i]->setTextColor(Ink);
        PutOnPlate(labels_[i], "Word_Plate.png", 40, 0);
        labels_[i]->setScale(s);
        labels_[i]->setPosition(Parts[i].homeX * POSX(), -500 * POSY());
        addChild(labels_[i], 0);
    }

    // Each row opens tile after tile from the left. A word longer than the
    // four places of a row (another language's) has smaller tiles, so the
    // row keeps its length beside the boy.
    for (int i = 0; i < PartCount; ++i) {
        const std::vector<std::string> letters = lettersOf(Translated(Parts[i].word));
        const int count = std::min(int(letters.size()), MaxLetters);
        const float fit = count > 4 ? 4.0f / float(count) : 1.0f;
        tileFit_[i] = fit;
        for (int j = 0; j < count; ++j) {
            Sprite* tile = Sprite::create("Button.png");
            tile->setPosition((Parts[i].tileX + phase_3::TileStep * fit * float(j)) * POSX(), Parts[i].tileY * POSY());
            tile->setScale(s * fit);
            tile->setScaleX(0);
            addChild(tile, 0);
            Label* letter = inkLabel(letters[size_t(j)], 28);
            letter->setPosition(25, 25);
            letter->setScale(0);
            tile->addChild(letter, 5);
            tile->runAction(Sequence::create(DelayTime::create(0.15 * (j + 1)),
                                             EaseBackInOut::create(ScaleTo::create(0.2, POSX() * fit))));
            tiles_[i][j] = tile;
            letters_[i][j] = letter;
        }
    }

    for (int i = 0; i < PartCount; ++i) {
        const phase_3::Part& part = Parts[i];
        targets_[i] = Rect(part.areaX * POSX(), part.areaY * POSY(), part.areaWidth * POSX(), part.areaHeight * POSY());
    }
    return true;
}

Vec2 BodyPartNames::nameHome(int k) const { return DesignPosition(Parts[k - 1].homeX, Parts[k - 1].homeY); }

void BodyPartNames::Start_vocal() { PlayEffect("drag the name of the body parts and put it on the correct place.mp3"); }

// HEAD rises first, EAR last.
void BodyPartNames::Label_effect() {
    for (int k = 1; k <= PartCount; ++k)
        name(k)->runAction(
            Sequence::create(DelayTime::create(0.4 * k), EaseSineOut::create(MoveTo::create(0.15, nameHome(k)))));
}

// The hand shows the HEAD drag.
void BodyPartNames::Indication() {
    hint_->OneWayHintAnimation(0, 270 * POSX(), 145 * POSY(), 295 * POSX(), 673 * POSY(), 1000, 1);
}

// The boy cycles for ever through a random idle, "Idle" and "Idle_EB"; the
// pick is drawn only when nothing waits on his track, so the queue never
// grows and a "Happy" is followed by the cycle on the next frame.
void BodyPartNames::randomAnimation() {
    if (!boy_ || boy_->getOpacity() != 255 || HasEntryWaiting(boy_, 1)) return;
    const uint32_t r = engine::arc4random() % (IdleCount - 1) + 1;
    boy_->addAnimation(1, IdleList[r], false, 0);
    boy_->addAnimation(1, "Idle", false, 0);
    boy_->addAnimation(1, "Idle_EB", false, 0);
}
