// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty box the jigsaw and the memory cards open with: a dimmed
// screen, a board, an easy box, a hard box and a close button. A choice
// sets Difficulty_User (0 easy, 1 hard; closing the box is an easy game),
// hides the box and hands the choice to the activity, which builds its game.
#pragma once

#include <functional>

#include "engine/scene/Scene.h"

class DifficultyBox : public engine::Layer {
public:
    enum class Choice { Easy, Hard, Closed };

    // Builds the box over `activity` (z 1000) and shows it at once with
    // "Panel Entry.mp3". `guard` runs a 5 s delay after each choice; while
    // it runs an action, the box's buttons are ignored.
    static DifficultyBox* Show(engine::Node* activity, engine::Node* guard, std::function<void(Choice)> chosen);
    bool init() override;

    // The buttons' callback.
    void Navigation1(engine::Node* button);

    // For tests and the dump: the three buttons and whether the box shows.
    engine::Node* easyBox() const { return easy_; }
    engine::Node* hardBox() const { return hard_; }
    engine::Node* closeButton() const { return close_; }
    bool isShown() const;

private:
    engine::Node* guard_ = nullptr;
    std::function<void(Choice)> chosen_;
    engine::Node* easy_ = nullptr;
    engine::Node* hard_ = nullptr;
    engine::Node* close_ = nullptr;
};
