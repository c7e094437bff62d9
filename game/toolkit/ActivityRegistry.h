// SPDX-License-Identifier: GPL-3.0-or-later
// The one list of the game's activities, by their number on the level
// screen. The level screen routes through it, `--activity N` opens from it,
// and the tests, the monkey and the benchmarks walk it: an activity is
// covered everywhere the moment it is listed.
#pragma once

#include <span>

namespace engine {
class Scene;
}

struct ActivityEntry {
    int number;             // 1..16, the tile that opens it
    const char* className;  // the scene's layer class
    engine::Scene* (*createScene)();
    // The globals the level screen sets before creating the scene
    // (WhichQuestion for the two variants of one scene); null for none.
    void (*prepare)();
};

// Every registered activity, in number order.
std::span<const ActivityEntry> RegisteredActivities();
// The entry of `number`, or null when no activity has that number.
const ActivityEntry* FindActivity(int number);

// What entering the level screen resets: every activity chosen from there
// starts from its first stage.
void ResetActivityProgress();
// The scene of activity `number` as the level screen opens it: the
// number becomes WhichPhaseSelect and the entry's globals are set first.
// Null, with nothing changed, for a number that has no activity.
engine::Scene* CreateActivityScene(int number);
// As from the picker: its progress reset first, then CreateActivityScene.
engine::Scene* OpenActivityFromPicker(int number);
