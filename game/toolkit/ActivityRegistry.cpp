// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/ActivityRegistry.h"

#include "game/app/Globals.h"

const ActivityEntry* FindActivity(int number) {
    for (const ActivityEntry& entry : RegisteredActivities())
        if (entry.number == number) return &entry;
    return nullptr;
}

void ResetActivityProgress() {
    animal = 1;
    p3_alphabets_Vocl = false;
    fnd_obj_level = 1;
    p3_alphabets = 1;
    firstLoad = false;
    isFirst = false;
    phase3_find_shape_level = 0;
}

engine::Scene* CreateActivityScene(int number) {
    const ActivityEntry* entry = FindActivity(number);
    if (!entry) return nullptr;
    WhichPhaseSelect = number;
    if (entry->prepare) entry->prepare();
    return entry->createScene();
}

engine::Scene* OpenActivityFromPicker(int number) {
    if (!FindActivity(number)) return nullptr;
    ResetActivityProgress();
    return CreateActivityScene(number);
}
