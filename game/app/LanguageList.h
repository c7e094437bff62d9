// SPDX-License-Identifier: GPL-3.0-or-later
// The languages the game speaks and writes, as data only: the asset
// generator reads this list too, to build the language table and the voice
// folders. `id` is the language's index in every array of the language table
// ("MultiLanguage.plist") and the value LanguageID takes; the table keeps the
// sixteen places it always had, with English at 13.
#pragma once

namespace languages {

struct Language {
    const char* code;     // what --language takes and LANG starts with ("de")
    const char* poName;   // its translation file, po/<poName>.po
    const char* ownName;  // how a speaker of it names it
    const char* englishName;
    int id;
};

inline constexpr int English = 13;
inline constexpr int TableSize = 16;

inline constexpr Language All[] = {
    {"en", "", "English", "English", English}, {"es", "es", "Español", "Spanish", 2},
    {"fr", "fr", "Français", "French", 0},     {"de", "de", "Deutsch", "German", 1},
    {"it", "it", "Italiano", "Italian", 5},    {"pt", "pt_BR", "Português (Brasil)", "Brazilian Portuguese", 4},
    {"nl", "nl", "Nederlands", "Dutch", 6},
};

}  // namespace languages
