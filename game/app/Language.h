// SPDX-License-Identifier: GPL-3.0-or-later
// The language a run plays in and its words. The choice, in order: the
// --language of this run; the parents' file's language (other than
// "system"); the game's stored choice ("IsLocalAppLanguage" with
// "MyMultiLanguageID", which the grown-ups' corner writes as well); the system's language (LC_ALL, LC_MESSAGES,
// LANG; the browser's on the web) where the game has it; English. LanguageID
// takes the language's index in the language table, and the file lookup
// looks in its voice folder (lang/<code>/) first, so its spoken lines
// replace the English ones and a line it lacks stays English.
#pragma once

#include <string>

#include "game/app/LanguageList.h"

// The language a code or a locale names ("de", "de_DE.UTF-8", "pt-BR"), or
// null when the game does not have it.
const languages::Language* FindLanguage(const std::string& codeOrLocale);
// The language at a table index, or null.
const languages::Language* LanguageWithId(int id);
// "en, es, fr, ...": what --language takes.
std::string LanguageCodes();
// The system's language where the game has it, else null.
const languages::Language* SystemLanguage();

// Sets LanguageID and the voice folder: `forced` (may be null) first, then
// the parents' file, the stored choice, the system's language, English.
void ChooseLanguage(const languages::Language* forced);

// An on-screen text in the chosen language: the language table's entry for
// the English text (with its context, as assets/texts writes it), or the
// English text where it has none.
std::string Translated(const std::string& english);
// What a spoken line says in the chosen language, for its caption; "" when
// the table does not know the file.
std::string SpokenText(const std::string& file);
