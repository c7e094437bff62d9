// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/DifficultyBox.h"

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// Puts up a box of three buttons and turns one tap into a difficulty. Show creates the box and
// attaches it, init lays it out, and the buttons all lead to Navigation1, which stores the choice,
// hides the box and then calls the activity back. The guard node's running actions act as the lock
// against taps.
float averageFit() { return (POSX() + POSY()) / 2; }
Size window() { return Director::getInstance()->getWinSize(); }
}  // namespace

DifficultyBox* DifficultyBox::Show(Node* activity, Node* guard, std::function<void(Choice)> chosen) {
    DifficultyBox* box = engine::create<DifficultyBox>();
    // Set after creation because init takes no arguments; the guard must not be null, as a tap
    // uses it untested.
    box->guard_ = guard;
    box->chosen_ = std::move(chosen);
    box->setAnchorPoint(Vec2(0.5f, 1));
    box->setPosition(0, 1.1f * window().height);
    activity->addChild(box, 1000);
    // Shown without a slide: the zero-length move lands at once.
    box->setPosition(0, 0);
    PlayEffect("Panel Entry.mp3");
    return box;
}

bool DifficultyBox::init() {
    if (!Layer::init()) return false;
    const Size w = window();
    const float fit = averageFit();
    const Vec2 centre(w.width / 2, w.height / 2);

    // The dimmer is a button with no callback, so it keeps touches from
    // what lies under the box.
    MenuItemImage* dimmer = MenuItemImage::create("shop_Black_BG.png", "shop_Black_BG.png");
    dimmer->setScale(fit);
    Menu* dimmerMenu = Menu::create(dimmer);
    dimmerMenu->setPosition(centre);
    addChild(dimmerMenu);

    Sprite* board = Sprite::create("Level_popup.png");
    board->setScale(fit);
    board->setPosition(centre);
    addChild(board);

    // One callback serves the three buttons; Navigation1 tells them apart by the pointers kept
    // below.
    auto button = [this, fit](const char* file) {
        MenuItemImage* item = MenuItemImage::create(file, file, [this](Node* b) { Navigation1(b); });
        item->setScale(fit);
        return item;
    };
    MenuItemImage* easy = button("Difficulty_Box_S.png");
    MenuItemImage* hard = button("Difficulty_Box_H.png");
    MenuItemImage* close = button("Setting_close.png");
    // The offsets scale with POSY(): at 1 in a window 768 high, easy sits at y 454 and hard at
    // 294.
    easy->setPosition(w.width / 2, w.height / 2 + 70 * POSY());
    hard->setPosition(w.width / 2, w.height / 2 - 90 * POSY());
    close->setPosition(0.5f * close->getContentSize().width * POSX() - float(I5_Height), 700 * POSY());
    Menu* buttons = Menu::create(easy, hard, close);
    buttons->setPosition(0, 0);
    addChild(buttons);
    easy_ = easy;
    hard_ = hard;
    close_ = close;
    return true;
}

bool DifficultyBox::isShown() const { return isVisible() && getPositionY() < window().height; }

void DifficultyBox::Navigation1(Node* button) {
    // Any action on the guard blocks the tap, not only the delay started below.
    if (guard_->getNumberOfRunningActions() > 0) return;
    TapSound();
    PlayEffect("Panel Entry.mp3");
    const Choice choice = button == hard_ ? Choice::Hard : button == easy_ ? Choice::Easy : Choice::Closed;
    // Written before the callback, so the activity can already read it while building its game.
    Difficulty_User = choice == Choice::Hard ? 1 : 0;
    // Moved off the screen and hidden: a box answered once hears no more
    // taps, so the game is never built twice.
    setPosition(0, 1.1f * window().height);
    setVisible(false);
    if (chosen_) chosen_(choice);
    // Started after the callback returns, so the guard must still exist then.
    guard_->runAction(DelayTime::create(5.0));
}
