// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/ActivityRegistry.h"

#include <string>

#include "engine/base/Log.h"
#include "game/app/Globals.h"

// Looks activities up by walking the registered list and opens them in a fixed order. Opening from
// the picker resets progress, then sets WhichPhaseSelect and the record's opening globals, and
// calls the scene function last, so the new scene is built with those values in place.
const ActivityEntry* FindActivity(int number) {
    for (const ActivityEntry& entry : RegisteredActivities())
        if (entry.number == number) return &entry;
    return nullptr;
}

std::string ActivityNumbers() {
    std::string numbers;
    for (const ActivityEntry& entry : RegisteredActivities())
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(entry.number);
    return numbers;
}

void ResetActivityProgress() {
    for (const ActivityEntry& entry : RegisteredActivities())
        for (const char* global : entry.resets)
            if (global && !ResetGlobal(global))
                engine::logError("activities: %s resets no global '%s'", entry.conceptName, global);
}

engine::Scene* CreateActivityScene(int number) {
    const ActivityEntry* entry = FindActivity(number);
    if (!entry) return nullptr;
    WhichPhaseSelect = number;
    for (const GlobalValue& global : entry->opensWith)
        if (global.name && !SetGlobal(global.name, global.value))
            engine::logError("activities: %s opens with no global '%s'", entry->conceptName, global.name);
    return entry->createScene();
}

engine::Scene* OpenActivityFromPicker(int number) {
    // Tested before the reset, so an unknown number leaves progress untouched.
    if (!FindActivity(number)) return nullptr;
    ResetActivityProgress();
    return CreateActivityScene(number);
}
