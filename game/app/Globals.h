// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide globals through which scenes hand state to each other.
// Plain variables, touched only on the engine's main thread. Globals that
// belong to a single activity live with that activity.
//
// TOBBOLO_GLOBALS is the one table of them: type, name and start-of-process
// value. The declarations, the definitions, the reset, the state dump and
// the records' globals by name are all made from it.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "engine/base/Geometry.h"
#include "engine/platform/Value.h"

// clang-format off
#define TOBBOLO_GLOBALS(X)                                       \
    /* navigation and per-activity progress */                   \
    X(int, WhichPhaseSelect, 0)                                  \
    X(int, WhichQuestion, 0)                                     \
    X(int, PrenextCount, 1)                                      \
    X(int, Difficulty_User, 0)                                   \
    X(int, p3_alphabets, 1)                                      \
    X(bool, p3_alphabets_Vocl, false)                            \
    X(int, fnd_obj_level, 1)                                     \
    X(bool, firstLoad, false)                                    \
    X(int, animal, 1)                                            \
    X(bool, isFirst, false)                                      \
    X(int, phase3_find_shape_level, 0)                           \
    X(int, P1_WhichObject, 0)                                    \
    X(int, P2_WhichObject, 0)                                    \
    X(int, Total_ViewPlay, 0)                                    \
    /* start-up state */                                         \
    X(int, TotalStickerCNT, 0)                                   \
    X(int, LanguageID, 13)                                       \
    X(bool, isFirstTime, false)                                  \
    X(bool, isMainScreen, false)                                 \
    /* audio switches (not persisted: every run starts with both on) */ \
    X(int, music, 1)                                             \
    X(int, effects, 1)                                           \
    /* screen class */                                           \
    X(bool, isIphone5, false)                                    \
    X(bool, isIphone6, false)                                    \
    X(bool, isIphone, false)                                     \
    X(int, I5_Width, 0)                                          \
    X(int, I5_Height, 0)                                         \
    X(float, GlobalSizeX, 0)                                     \
    X(float, GlobalSizeY, 0)                                     \
    X(float, BtnScaleY, 1.0f)                                    \
    X(bool, isZebPromotionExist, false)
// clang-format on

#define TOBBOLO_DECLARE_GLOBAL(type, name, start) extern type name;
TOBBOLO_GLOBALS(TOBBOLO_DECLARE_GLOBAL)
#undef TOBBOLO_DECLARE_GLOBAL

// Not in the table: values, not switches, and not in the dump.
extern engine::Value languageTable;  // the language table
extern engine::Size My_ScreenSize;

// Puts every global back to its start-of-process value (tests start fresh).
void ResetGlobals();

// A global of the table, for reading or writing by its name.
using GlobalRef = std::variant<int*, bool*, float*>;
// Each global of the table in turn, by name.
void ForEachGlobal(const std::function<void(const char* name, GlobalRef global)>& visit);
// Sets the global called `name` to `value` (a bool takes value != 0);
// false, with nothing changed, when the table has no such global.
bool SetGlobal(const std::string& name, int value);
// Puts the global called `name` back to its start value; false for none.
bool ResetGlobal(const std::string& name);
