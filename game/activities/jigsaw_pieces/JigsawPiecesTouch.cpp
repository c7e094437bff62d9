// SPDX-License-Identifier: GPL-3.0-or-later
// Picking a piece from its thumbnail, dragging it, and judging the drop: a
// piece let go on its own shadow fits; anywhere else it goes back.
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/activities/jigsaw_pieces/JigsawPieces.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// A piece rides with its bottom edge this far below the finger.
constexpr float Grip = 35;

float averageFit() { return (POSX() + POSY()) / 2; }
}  // namespace

// Called by a thumbnail's menu as the finger lands. The same touch also reaches the layer, whose
// move and end handlers carry on with the selected_ and dragging_ set here.
void JigsawPieces::Move_Piece(Node* thumbnail) {
    PlayEffect("sstap.mp3");
    // Turns the tag into an index: tag 107 is piece 7. It must come before Object_Open_Animation,
    // which hides the thumbnail of selected_.
    selected_ = thumbnail->getTag() - 100;
    logDebug("obj tag : %d", selected_);
    dragging_ = true;
    Object_Open_Animation();

    Sprite* p = pieces_[selected_];
    // Leftover actions, such as the drop out of sight queued by Arrange_Object, would otherwise
    // pull the piece from the finger.
    p->stopAllActions();
    // One above the 10 of the other pieces, so the dragged one passes in front; fitPiece sets it
    // back.
    p->setLocalZOrder(11);
    p->setVisible(true);
    p->setPosition(thumbMenus_[selected_]->getPosition());
    p->runAction(Sequence::create(ScaleTo::create(0.1, 1.1f * POSX(), 0.9f * POSY()),
                                  ScaleTo::create(0.1, 0.9f * POSX(), 1.1f * POSY()),
                                  ScaleTo::create(0.1, averageFit())));
}

// With all menus off, no second piece can be picked while one is out. Object_Close_Animation
// undoes this after a miss, and fitPiece or the next deal after a fit.
void JigsawPieces::Object_Open_Animation() {
    BTN_Disble();
    thumbMenus_[selected_]->setVisible(false);
}

void JigsawPieces::Object_Close_Animation() {
    BTN_Enable();
    thumbMenus_[selected_]->setVisible(true);
}

bool JigsawPieces::onTouchesBegan(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    // Paired with the arming in onTouchesEnded: the 20 seconds count from the last release, not
    // while a finger is down.
    reminder_.disarm();
    return true;
}

void JigsawPieces::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (!dragging_) return;
    panel()->HideSetting();
    pieces_[selected_]->setPosition(touch_.x, touch_.y - Grip);
}

// The drop is judged by one point, the piece's position, which must lie inside the marker's box;
// overlapping pictures are not enough. A finger at (300, 295) has the piece at (300, 260), and
// that point is tested. A thumbnail merely tapped leaves its piece at the thumbnail, so it goes
// back.
void JigsawPieces::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    reminder_.arm(20, [this] { PlayIdealVocal(); });
    panel()->ShowSetting();
    // The piece's anchor is its bottom centre.
    if (dragging_ && markers_[selected_]->getBoundingBox().containsPoint(pieces_[selected_]->getPosition()))
        fitPiece();
    else
        Reset_Flag();
    logDebug("============================================");
    logDebug("Vec2(POSX*%2.0f,POSY*%2.0f)", touch_.x / POSX(), touch_.y / POSY());
    logDebug("============================================");
}

void JigsawPieces::fitPiece() {
    const int i = selected_;
    Sprite* p = pieces_[i];
    Sprite* s = shadows_[i];
    dragging_ = false;
    const bool hard = Difficulty_User != 0;
    if (hard) {
        // The timer goes first and the running move second; with the timer alive, its next tick
        // would send the shadow off again while the piece flies to it.
        Stop_Schduer(orderNumber_[i]);
        s->stopAllActions();
    }
    leftInRound_ -= 1;
    p->setLocalZOrder(10);

    if (hard) {
        // Onto the shadow where it stopped; then the fitted piece drops away.
        p->runAction(Sequence::create(EaseBackInOut::create(MoveTo::create(0.8, s->getPosition())),
                                      DelayTime::create(0.5), CallFunc::create([this] { Play_Object_Down_Sound(); }),
                                      EaseBackInOut::create(MoveBy::create(0.8, Vec2(0, -600 * POSY())))));
    } else {
        Play_Object_Down_Sound();
        // Reads the marker's position before the marker is parked further down.
        p->runAction(EaseBackInOut::create(MoveTo::create(0.8, markers_[i]->getPosition())));
    }
    // Runs beside the move: the piece swells to 1.05 on the way and, in the sequence below,
    // settles to normal size as the fix sound plays and the shadow disappears.
    p->runAction(EaseBackInOut::create(ScaleTo::create(0.8, 1.05f * averageFit())));
    s->runAction(Sequence::create(DelayTime::create(0.8), Hide::create()));
    p->runAction(Sequence::create(DelayTime::create(0.8), CallFunc::create([this] { Play_Fix_Sound(); }),
                                  ScaleTo::create(0.1, averageFit())));

    putParticles_->setPosition(p->getPosition());
    placed_[i] = true;
    markers_[i]->setPosition(100000, 100000);

    if (leftInRound_ > 0) {
        // One second covers the 0.8 of the flight and the 0.1 of settling before another piece can
        // be picked.
        runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([this] { BTN_Enable(); })));
        return;
    }
    bool all = true;
    // Looks at all twelve pieces, not just this round's, to tell the end of the game from the end
    // of a round.
    for (bool placed : placed_) all = all && placed;
    if (all) {
        scheduleOnce([this](float) { Create_Complete_particle(); }, 2.0f, "Create_Complete_particle");
        scheduleOnce([this](float) { Create_Level_Complete(); }, 3.0f, "Create_Level_Complete");
    } else {
        // The menus stay disabled between rounds; the last action of the new deal enables them.
        runAction(Sequence::create(DelayTime::create(1.5), CallFunc::create([this] { Arrange_Object(); })));
    }
}

void JigsawPieces::Reset_Flag() {
    if (!dragging_) return;
    // Cleared at once, so finger moves no longer drag the piece while it flies back. selected_ is
    // kept, because Object_Close_Animation needs it half a second later, and the disabled menus
    // keep it from changing until then.
    dragging_ = false;
    pieces_[selected_]->runAction(Sequence::create(MoveTo::create(0.5, thumbMenus_[selected_]->getPosition()),
                                                   Hide::create(),
                                                   CallFunc::create([this] { Object_Close_Animation(); })));
}
