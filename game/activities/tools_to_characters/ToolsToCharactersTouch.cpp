// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up a tool, dragging it, fitting it onto its own row's shadow or
// sending it back from a wrong row or a release, and the completion.
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/tools_to_characters/ToolsToCharacters.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
constexpr int Complete = 500;  // the burst layer's tag once every row is done
constexpr int HeldZ = 200, RestZ = 2;

// Each row's step that lays its second shadow.
void (ToolsToCharacters::*const NewToolSteps[ToolsToCharacters::Rows])() = {
    &ToolsToCharacters::new_rendom_no_one, &ToolsToCharacters::new_rendom_no_two,
    &ToolsToCharacters::new_rendom_no_three, &ToolsToCharacters::new_rendom_no_four};

std::string toolImage(int n, bool held) {
    return "level_9_main_object_" + std::to_string(n) + (held ? "wsh.png" : ".png");
}
}  // namespace

bool ToolsToCharacters::onTouchesBegan(Touch* touch, InputEvent*) {
    if (particles_->getTag() == Complete) return true;
    touch_ = convertToNodeSpace(touch->getLocation());
    // One tool at a time: none while another is held or still on its way
    // home. A fitted tool, or one still moving, cannot be taken. Where tools
    // overlap, the later one in tool order is taken.
    if (selected_ != 0) return true;
    const int i =
        LastHit(tools_, touch_, [this](int i) { return !fitted_[i] && tools_[i]->getNumberOfRunningActions() == 0; });
    if (i < 0) return true;

    const int n = i + 1;
    Sprite* t = tools_[i];
    t->runAction(ImageChange::create(toolImage(n, true)));
    TapSound();
    selected_ = n;
    t->setLocalZOrder(HeldZ);
    drag_.pickUp(t, touch_, homes_[i]);
    unschedule("Random_Expression_santa");
    panel()->HideSetting();
    santa_->setAnimation(0, touch_.x > 237 ? "Down" : "Down_Left", false);
    hand_->stopAllActions();
    hand_->setOpacity(0);
    return true;
}

void ToolsToCharacters::onTouchesMoved(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    if (!drag_.carrying()) return;
    drag_.followFinger(touch_, Vec2(0, 60 * POSY()));

    // Only the tool in the hand is judged, and only by the rows that take a
    // tool now: a finished row, or one whose second shadow is on its way,
    // credits nothing.
    const int n = selected_;
    const Rect box = drag_.piece()->getBoundingBox();
    const int own = FirstOverlap(targets_, box, [&](int r) { return isOpen(r) && required_[r] == n; });
    if (own >= 0) {
        fitTool(own);
        return;
    }
    // Another row refuses the tool only once the tool's middle is on its
    // silhouette: brushing past a large one on the straight way to the
    // tool's own row is no wrong drop.
    int needing = -1;
    for (int r = 0; r < Rows && needing < 0; ++r)
        if (isOpen(r) && required_[r] == n) needing = r;
    const Vec2 middle(box.midX(), box.midY());
    if (needing >= 0 && FirstHit(targets_, middle, [&](int r) { return r != needing && isOpen(r); }) >= 0)
        wrongRow(needing);
}

void ToolsToCharacters::fitTool(int row) {
    panel()->ShowSetting();
    Node* t = drag_.piece();
    drag_.drop();
    fitted_[selected_ - 1] = true;
    const Vec2 onShadow = targets_[row]->getPosition();
    t->stopAllActions();
    t->runAction(
        Sequence::create(EaseBackInOut::create(MoveTo::create(0.5, onShadow)), Place::create(Vec2(100000, 100000))));
    particles_->ResetParticle(false, onShadow, 0.5f);

    auto showLater = [](Sprite* mark) {
        mark->stopAllActions();
        mark->runAction(Sequence::create(DelayTime::create(0.5), Show::create()));
    };
    if (rowState_[row] == FirstTool) {
        HoldTouchOff(0.5f);
        void (ToolsToCharacters::*const newTool)() = NewToolSteps[row];
        scheduleOnce([this, newTool](float) { (this->*newTool)(); }, 1, "new_rendom_no_" + std::to_string(row + 1));
        rowState_[row] = SecondTool;
        required_[row] = 0;
        showLater(stars_[row][0]);
    } else {
        showLater(ticks_[row]);
        showLater(stars_[row][1]);
        rowState_[row] = Done;
    }

    vocalNumber_ = int(engine::arc4random() % 9 + 3);
    unschedule("vocal_mathod");
    scheduleOnce([this](float) { vocal_mathod(); }, 0.5f, "vocal_mathod");

    for (Sprite* s : {shadows_[row], targets_[row]}) {
        s->stopAllActions();
        s->runAction(Sequence::create(DelayTime::create(0.5), Place::create(Vec2(1000000, 100000))));
    }

    selected_ = 0;
    if (row < 3) characters_[row]->clearTracks();
    characters_[row]->setAnimation(0, "Happy", false);
    rowExpressionLock_ = false;
    resumeCentreExpressions();
}

void ToolsToCharacters::wrongRow(int row) {
    panel()->ShowSetting();
    if (row == 0) {
        PlayEffect("LOOK AT THE SHADOW PROPERLY .mp3");
    } else {
        vocalNumber_ = int((engine::arc4random() & 1) + 1);
        unschedule("vocal_mathod");
        scheduleOnce([this](float) { vocal_mathod(); }, 0.2f, "vocal_mathod");
    }
    HoldTouchOff(0.5f);
    sendToolHome();
    rowExpressionLock_ = false;
    resumeCentreExpressions();
}

void ToolsToCharacters::sendToolHome() {
    Node* t = drag_.piece();
    const int n = selected_;
    // The drag ends here: later moves of the same finger leave the tool be.
    drag_.drop();
    t->stopAllActions();
    t->runAction(Sequence::create(MoveTo::create(0.5, homes_[n - 1]), ImageChange::create(toolImage(n, false)),
                                  ZorderLocal::create(RestZ), CallFunc::create([this] { selected_ = 0; })));
}

void ToolsToCharacters::resumeCentreExpressions() {
    schedule([this](float) { Random_Expression_santa(); }, 0, "Random_Expression_santa");
}

void ToolsToCharacters::onTouchesEnded(Touch* touch, InputEvent*) {
    touch_ = convertToNodeSpace(touch->getLocation());
    logDebug("Vec2(POSX*%2.0f,POSY*%2.0f)", touch_.x / POSX(), touch_.y / POSY());
    panel()->ShowSetting();
    if (!drag_.carrying()) return;
    HoldTouchOff(1);
    sendToolHome();
    santa_->setAnimation(0, "idle", false);
}

void ToolsToCharacters::check_continue_tool() {
    for (int state : rowState_)
        if (state != Done) return;
    HoldTouchOff(10);
    runAction(Sequence::create(DelayTime::create(0.6), SoundAction::create("BRAVO YOU DID IT .mp3", 2, 0)));
    particles_->ResetParticle(true, DesignPosition(384, 512), 0);
    ScaleInOutEffect(panel()->HomeButton);
    particles_->setTag(Complete);
    selected_ = 0;
    unschedule("check_continue_tool");
}
