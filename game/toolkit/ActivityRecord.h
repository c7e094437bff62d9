// SPDX-License-Identifier: GPL-3.0-or-later
// What the game knows of an activity besides its scene: one record, declared
// in the activity's folder (game/activities/<concept>/Record.h). The picker,
// `--activity N`, the dump, the progress reset, the tests, the monkey, the
// benchmarks and the asset generator all read the records, so a new activity
// is a folder with a record and nothing else.
//
// Data only: the asset generator includes the records without the game.
#pragma once

// A process-wide global, by its name in the globals table, and a value.
struct GlobalValue {
    const char* name = nullptr;
    int value = 0;
};

struct ActivityRecord {
    int number = 0;                 // its tile on the picker and `--activity N`
    const char* conceptName = "";   // its folder under game/activities/
    const char* reportedName = "";  // analytics "Tobbolo : <name>" and the dump's class
    const char* tile = "";          // the picker tile's picture
    const char* tileGlyph = "";     // the emoji the asset generator draws on the tile
    GlobalValue opensWith[2] = {};  // globals the picker sets before opening it
    const char* resets[3] = {};     // globals its progress reset puts back to their start values
};
