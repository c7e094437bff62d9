// SPDX-License-Identifier: GPL-3.0-or-later
// The game's activities, by their number on the level screen: every
// activity's record (game/activities/<concept>/Record.h) with the function
// that makes its scene. The level screen routes through it, `--activity N`
// opens from it, and the tests, the monkey and the benchmarks walk it: an
// activity is covered everywhere the moment its folder has a record.
//
// The build makes the list from the folders (RegisteredActivities is
// defined in a generated file linked into each program), so a test program
// can carry an activity of its own.
#pragma once

#include <span>
#include <string>

#include "game/toolkit/ActivityRecord.h"

namespace engine {
class Scene;
}

struct ActivityEntry : ActivityRecord {
    engine::Scene* (*createScene)() = nullptr;
};

// Every registered activity, in number order.
std::span<const ActivityEntry> RegisteredActivities();
// The entry of `number`, or null when no activity has that number.
const ActivityEntry* FindActivity(int number);
// The numbers of the registered activities, as "1, 2, ..., 16".
std::string ActivityNumbers();

// What entering the level screen resets: every activity chosen from there
// starts from its first stage.
void ResetActivityProgress();
// The scene of activity `number` as the level screen opens it: the
// number becomes WhichPhaseSelect and the record's globals are set first.
// Null, with nothing changed, for a number that has no activity.
engine::Scene* CreateActivityScene(int number);
// As from the picker: its progress reset first, then CreateActivityScene.
engine::Scene* OpenActivityFromPicker(int number);
// The picker's scene, where an activity's home button leads (made by the
// menus, which the toolkit does not include).
engine::Scene* CreatePickerScene();
