// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of the scene, the dealing of the rounds, the wandering shadows of
// the hard game, the vocals and the completion.
#include "game/activities/jigsaw_pieces/JigsawPieces.h"

#include <string>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/activities/jigsaw_pieces/Record.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/Completion.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Where the thumbnails and the shadows of a round stand, in design units.
constexpr Vec2 ThumbnailSlots[3] = {{356, 540}, {520, 527}, {688, 535}};
constexpr Vec2 ShadowSlots[3] = {{352, 255}, {520, 261}, {688, 264}};
// Out of play: far off the screen.
constexpr Vec2 Parked(100000, 100000);

// Each entry pairs a file with the time it holds the voice, which keeps further praises out
// meanwhile.
constexpr Vocal Praise[4] = {{"wonderful.mp3", 2}, {"great job.mp3", 2}, {"wow.mp3", 2}, {"faster.mp3", 2}};
constexpr Vocal Reminders[3] = {{"lets continue.mp3", 2}, {"waiting for you.mp3", 2}, {"where are you.mp3", 2}};
const char* const Completed[3] = {"great job level completed.mp3", "wow level completed.mp3",
                                  "wow you completed the level.mp3"};

float averageFit() { return (POSX() + POSY()) / 2; }
}  // namespace

Scene* JigsawPieces::scene() { return ActivityScene<JigsawPieces>(); }
engine::Scene* jigsaw_pieces::createScene() { return JigsawPieces::scene(); }

// Builds only the scenery and the difficulty box. The pieces, thumbnails, shadows and markers do
// not exist until the box reports back, so code that can run before then must not touch those
// arrays.
bool JigsawPieces::init() {
    if (!initActivity({jigsaw_pieces::records[0].reportedName, /*panelZ=*/150, /*backKeyAfter=*/2.0f})) return false;
    voice_.setOwner(this);
    reminder_.setOwner(this);
    panel()->setTag(100);

    background_ = AddBackground("Jigsaw_Puzzal_2_Bg.png", 1.25f);
    // The front overlay is never seen: its vertical scale stays 0.
    Sprite* front = Sprite::create("Jigsaw_Puzzal_2_Bg_Front.png");
    front->setScale(isIphone5 ? 1.25f : 0, 0);
    front->setPosition(WindowCentre());
    addChild(front);
    Sprite* frame = Sprite::create("Jigsaw_Puzzal_2_frame.png");
    frame->setScale(POSX(), POSY());
    frame->setPosition(DesignPosition(512, 384));
    addChild(frame);
    Sprite* thumbnailPanel = Sprite::create("Jigsaw_Puzzal_2_penal.png");
    thumbnailPanel->setScale(1.1f * POSX(), 1.1f * POSY());
    thumbnailPanel->setPosition(525 * POSX(), 75 + 570 * POSY());
    addChild(thumbnailPanel);

    putParticles_ = ParticleSystem::create("Jigsaw_Put_Piece.plist");
    // Kept silent until Play_Fix_Sound restarts it for a fitted piece.
    putParticles_->stopSystem();
    addChild(putParticles_, 0);

    box_ = DifficultyBox::Show(this, background_, [this](DifficultyBox::Choice choice) {
        // The order matters: Arrange_Object needs the sprites that Object_Create makes, and the
        // menus are disabled after dealing, to be enabled again by the action on the third shadow.
        // Dealing waits for the box because dealOne reads Difficulty_User. Closing the box deals a
        // round too, only without the spoken instruction.
        Object_Create();
        Arrange_Object();
        BTN_Disble();
        if (choice != DifficultyBox::Choice::Closed) PlayEffect("match the object with the shadow.mp3");
    });
    return true;
}

// -- Rounds

void JigsawPieces::Object_Create() {
    for (int k = 0; k < 3; ++k) {
        thumbSlots_[k] = Vec2(POSX() * ThumbnailSlots[k].x, POSY() * ThumbnailSlots[k].y);
        shadowSlots_[k] = Vec2(POSX() * ShadowSlots[k].x, POSY() * ShadowSlots[k].y);
    }
    // Builds all twelve sets once, parked out of play; the rounds then only move them in and out.
    for (int i = 0; i < PieceCount; ++i) {
        const std::string n = std::to_string(i);
        shadows_[i] = Sprite::create("Jigsaw_Puzzal_2_Obj_Shedow" + n + ".png");
        shadows_[i]->setScale(averageFit());
        // Shadow, thumbnail and piece all use the bottom centre as anchor, so that a piece moved
        // to its shadow's position stands exactly on it.
        shadows_[i]->setAnchorPoint(Vec2(0.5f, 0));
        // Fully transparent, so that the FadeIn in dealOne has something to bring up.
        shadows_[i]->setOpacity(0);
        shadows_[i]->setPosition(Parked);
        addChild(shadows_[i], 0);

        const std::string thumb = "Jigsaw_Puzzal_2_Obj_thumb" + n + ".png";
        thumbs_[i] = MenuItemImage::create(thumb, thumb, [this](Node* item) { Move_Piece(item); });
        // The tags run from 100 to 111 in step with i, and Move_Piece subtracts 100 to get the
        // index back. This holds only while Object_Create runs once, since nextTag_ is not set
        // back.
        thumbs_[i]->setTag(nextTag_++);
        thumbs_[i]->setAnchorPoint(Vec2(0.5f, 0));
        thumbMenus_[i] = Menu::create(thumbs_[i]);
        // The piece's drag starts on the thumbnail: the menu fires as the
        // finger lands and leaves the touch to the layer.
        thumbMenus_[i]->setFiresOnTouchDown(true);
        thumbMenus_[i]->setPosition(Parked);
        addChild(thumbMenus_[i], 5);

        pieces_[i] = Sprite::create("Jigsaw_Puzzal_2_Obj_" + n + ".png");
        pieces_[i]->setScale(POSX(), POSY());
        pieces_[i]->setAnchorPoint(Vec2(0.5f, 0));
        pieces_[i]->setPosition(Parked);
        addChild(pieces_[i], 10);

        markers_[i] = Sprite::create("Touch-72.png");
        markers_[i]->setScale(POSX(), POSY());
        // Never shown: the marker is the target that a drop is tested against, and it goes
        // wherever its shadow goes.
        markers_[i]->setVisible(false);
        markers_[i]->setPosition(Parked);
        addChild(markers_[i], 10);
    }
}

// Starts a round by clearing the last one and dealing three new pieces. At least three pieces must
// still be undealt, or the drawing loop in dealOne would never end. Four rounds of three use up
// the twelve exactly, and fitPiece calls this only while some piece is not yet placed.
void JigsawPieces::Arrange_Object() {
    toDeal_ = 3;
    leftInRound_ = 3;
    dealCounter_ = 0;
    for (int i = 0; i < PieceCount; ++i) {
        shadows_[i]->setPosition(Parked);
        thumbMenus_[i]->setPosition(Parked);
        markers_[i]->setPosition(Parked);
        // The pieces fitted in the round before drop out of sight.
        pieces_[i]->runAction(Sequence::create(EaseBackInOut::create(MoveBy::create(1.0, Vec2(0, -1000 * POSY()))),
                                               Hide::create(), MoveTo::create(0, Parked)));
    }
    // Slots are freed for every round, while dealt_ is kept through the whole game so that no
    // piece comes twice.
    for (int k = 0; k < 3; ++k) thumbUsed_[k] = shadowUsed_[k] = false;
    while (toDeal_ > 0) dealOne();
}

// Deals one piece: draws a piece, a thumbnail slot and a shadow slot, each time redrawing until it
// finds an unused one, then queues the entrance.
void JigsawPieces::dealOne() {
    int a = int(engine::arc4random() % PieceCount);
    while (dealt_[a]) a = int(engine::arc4random() % PieceCount);

    int k = int(engine::arc4random() % 3);
    while (thumbUsed_[k]) k = int(engine::arc4random() % 3);
    dealCounter_ += 1;
    // Staggers the three entrances: 0.5, 1.0 and 1.5 seconds.
    const double delay = dealCounter_ * 0.5;
    // Placed 800 design units below its final spot, then lifted by the same amount in a move of no
    // duration, so it appears all at once when the delay ends. At scale 1 slot 0 starts at 540 +
    // 70 - 800 = -190 and ends at 610.
    thumbMenus_[a]->setPosition(thumbSlots_[k].x, thumbSlots_[k].y + 70 - 800 * POSY());
    thumbMenus_[a]->runAction(
        Sequence::create(DelayTime::create(delay), EaseBackOut::create(MoveBy::create(0, Vec2(0, 800 * POSY())))));
    thumbs_[a]->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { Play_Fly_Sound(); }),
                                           ScaleTo::create(0.3, 1.1f * averageFit()),
                                           ScaleTo::create(0.7, averageFit())));
    if (Difficulty_User != 0) {
        // dealCounter_ has already been raised, so c runs from 1 to 3 and entry 0 of wanderOrder_
        // stays unused. The two arrays map both ways: the timer finds its piece by c, and fitPiece
        // finds the timer by piece.
        const int c = int(dealCounter_);
        wanderOrder_[c] = a;
        Move_Shedow(c);
        orderNumber_[a] = c;
    }
    thumbUsed_[k] = true;

    // Drawn apart from the thumbnail's slot, so a shadow need not stand below its own thumbnail.
    k = int(engine::arc4random() % 3);
    while (shadowUsed_[k]) k = int(engine::arc4random() % 3);
    shadows_[a]->setPosition(shadowSlots_[k]);
    markers_[a]->setPosition(shadowSlots_[k]);
    // Counted down before the test below, so that zero marks the third piece. Its shadow waits 1.5
    // + 1.0 seconds and fades for 1.0, so the thumbnails answer 3.5 seconds after dealing.
    toDeal_ -= 1;
    // The thumbnails answer once the third shadow has faded in.
    FiniteTimeAction* then = toDeal_ == 0 ? static_cast<FiniteTimeAction*>(CallFunc::create([this] { BTN_Enable(); }))
                                          : DelayTime::create(0);
    shadows_[a]->runAction(
        Sequence::create(DelayTime::create(delay), DelayTime::create(1.0), FadeIn::create(1.0), then));
    shadowUsed_[k] = true;
    dealt_[a] = true;
}

// Switches all twelve menus together; those not in the round are parked off the screen and cannot
// be reached.
void JigsawPieces::BTN_Enable() {
    for (Menu* menu : thumbMenus_) menu->setEnabled(true);
}

void JigsawPieces::BTN_Disble() {
    for (Menu* menu : thumbMenus_) menu->setEnabled(false);
}

// -- The wandering shadows of the hard game

namespace {
// Each deal number has a timer key of its own, such as "Moving_Shedow2", so one shadow can be
// stopped while the others wander on.
std::string moverKey(int n) { return "Moving_Shedow" + std::to_string(n); }
}  // namespace

void JigsawPieces::Move_Shedow(int n) {
    // Numbers outside 1 to 3 are ignored, which also keeps Moving_Shedow within wanderOrder_, as
    // it does not check n itself.
    if (n < 1 || n > 3) return;
    schedule([this, n](float) { Moving_Shedow(n); }, 2.0f, moverKey(n));
}

void JigsawPieces::Stop_Schduer(int n) {
    if (n < 1 || n > 3) return;
    unschedule(moverKey(n));
}

void JigsawPieces::Moving_Shedow(int n) {
    const int p = wanderOrder_[n];
    const double r1 = engine::arc4random(), r2 = engine::arc4random();
    // Dividing a 32-bit random number by 2^32 gives a fraction from 0 to just under 1, spread here
    // over x 100 to 910 and y 60 to 385 in design units. A draw of 2147483648 is one half and
    // gives x 505 at scale 1.
    const double x = 100.0 * POSX() + (910.0 * POSX() - 100.0 * POSX()) * r1 / 4294967296.0;
    const double y = 60.0 * POSY() + (385.0 * POSY() - 60.0 * POSY()) * r2 / 4294967296.0;
    const Vec2 to{float(x), float(y)};
    // Shadow and marker get the same goal and duration, so the drop target stays under the visible
    // shadow. The 2 seconds equal the timer's interval, so one move ends about when the next
    // begins.
    shadows_[p]->runAction(MoveTo::create(2.0, to));
    markers_[p]->runAction(MoveTo::create(2.0, to));
}

// -- Sounds and vocals

void JigsawPieces::Play_Fly_Sound() { PlayEffect("object fly.mp3"); }
void JigsawPieces::Play_Object_Down_Sound() { PlayEffect("object down.mp3"); }

// Called by fitPiece's action when the piece lands. The burst plays where fitPiece last put the
// particle system.
void JigsawPieces::Play_Fix_Sound() {
    putParticles_->resetSystem();
    Play_Vocal();
    PlayEffect("object fix.mp3");
}

void JigsawPieces::Play_Vocal() {
    // A praise is dropped, not queued, while an earlier vocal holds the voice.
    if (voice_.isFree()) voice_.say(PickFrom(Praise));
}

void JigsawPieces::PlayIdealVocal() {
    // A reminder is heard even while a praise holds the voice, and holds it
    // in turn.
    const Vocal& reminder = PickFrom(Reminders);
    voice_.hold(reminder.hold);
    reminder_.play(reminder.file);
}

// -- Completion

void JigsawPieces::Create_Complete_particle() { LevelCompletedBurst(this, panel()); }

void JigsawPieces::Create_Level_Complete() {
    PlayEffect("other button.wav");
    PlayEffect("Jigsaw_2_level complete.mp3");
    PlayEffect(PickFrom(Completed));
    ScaleInOutEffect(panel()->HomeButton);
    // Armed here as well as on each release, so a child who leaves the finished game alone is
    // still called after 20 seconds.
    reminder_.arm(20, [this] { PlayIdealVocal(); });
}
