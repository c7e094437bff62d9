// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/Globals.h"

// Gives the shared variables their storage and lets callers reset, visit or set them by name. Each
// operation hands its own small macro to TOBBOLO_GLOBALS, which applies it to every row, so a new
// row reaches them all.
#define TOBBOLO_DEFINE_GLOBAL(type, name, start) type name = start;
TOBBOLO_GLOBALS(TOBBOLO_DEFINE_GLOBAL)
#undef TOBBOLO_DEFINE_GLOBAL

engine::Value languageTable;
engine::Size My_ScreenSize;

void ResetGlobals() {
#define TOBBOLO_RESET_GLOBAL(type, name, start) name = start;
    TOBBOLO_GLOBALS(TOBBOLO_RESET_GLOBAL)
#undef TOBBOLO_RESET_GLOBAL
    languageTable = engine::Value();
    My_ScreenSize = engine::Size();
}

void ForEachGlobal(const std::function<void(const char* name, GlobalRef global)>& visit) {
#define TOBBOLO_VISIT_GLOBAL(type, name, start) visit(#name, GlobalRef(&name));
    TOBBOLO_GLOBALS(TOBBOLO_VISIT_GLOBAL)
#undef TOBBOLO_VISIT_GLOBAL
}

bool SetGlobal(const std::string& name, int value) {
// The parameter is called `global` because `name` is the function's argument, which the macro
// would otherwise replace. The rows unfold into a chain of tests that returns at the first match.
#define TOBBOLO_SET_GLOBAL(type, global, start) \
    if (name == #global) {                      \
        global = static_cast<type>(value);      \
        return true;                            \
    }
    TOBBOLO_GLOBALS(TOBBOLO_SET_GLOBAL)
#undef TOBBOLO_SET_GLOBAL
    return false;
}

bool ResetGlobal(const std::string& name) {
#define TOBBOLO_RESET_ONE(type, global, start) \
    if (name == #global) {                     \
        global = start;                        \
        return true;                           \
    }
    TOBBOLO_GLOBALS(TOBBOLO_RESET_ONE)
#undef TOBBOLO_RESET_ONE
    return false;
}
