// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/Language.h"

#include <cctype>
#include <cstdlib>

#include "engine/app/ParentsFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "game/app/Globals.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// Picks the game's language and looks up texts in it. ChooseLanguage settles LanguageID and the
// folder for translated files; Translated and SpokenText then use that number as an index into the
// entries of languageTable. So the choice has to be made before texts are asked for, and a text
// fetched earlier does not change with it.
std::string lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string systemLocale() {
#ifdef __EMSCRIPTEN__
    // On a page the browser's language; with no page (the tests under
    // node) the environment's, as on the desktop.
    const char* language =
        emscripten_run_script_string("(typeof navigator != 'undefined' && navigator.language) || ''");
    if (language && *language) return language;
#endif
    // The order follows the POSIX precedence, and a variable that is set but empty is passed over.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// Gives "" when LanguageID lies outside the entries for the key, so callers treat a short row like
// a missing text.
std::string tableEntry(const std::string& key) {
    const engine::Value& entries = languageTable[key];
    if (LanguageID < 0 || static_cast<std::size_t>(LanguageID) >= entries.size()) return "";
    return entries[static_cast<std::size_t>(LanguageID)].asString();
}

}  // namespace

const languages::Language* FindLanguage(const std::string& codeOrLocale) {
    // "de_DE.UTF-8", "pt-BR", "nl": the language is what comes before the
    // territory, the encoding or the modifier.
    const std::string code = lowered(codeOrLocale.substr(0, codeOrLocale.find_first_of("_-.@")));
    // Only the argument was put in lower case, so the codes in the table must be in lower case to
    // match.
    for (const languages::Language& l : languages::All)
        if (code == l.code) return &l;
    return nullptr;
}

const languages::Language* LanguageWithId(int id) {
    for (const languages::Language& l : languages::All)
        if (id == l.id) return &l;
    return nullptr;
}

std::string LanguageCodes() {
    std::string codes;
    for (const languages::Language& l : languages::All)
        codes += (codes.empty() ? "" : ", ") + std::string(l.code) + " (" + l.ownName + ")";
    return codes;
}

const languages::Language* SystemLanguage() { return FindLanguage(systemLocale()); }

void ChooseLanguage(const languages::Language* forced) {
    engine::Settings& store = engine::Settings::instance();
    const languages::Language* parents = FindLanguage(engine::ParentsFile::instance().language());
    // The first source that names a language wins: the caller, the parents' file, the stored
    // choice, the system, then English.
    if (forced)
        LanguageID = forced->id;
    else if (parents)
        LanguageID = parents->id;
    else if (store.getBool("IsLocalAppLanguage"))
        LanguageID = store.getInt("MyMultiLanguageID");
    else if (const languages::Language* system = SystemLanguage())
        LanguageID = system->id;
    else
        LanguageID = languages::English;
    const languages::Language* chosen = LanguageWithId(LanguageID);
    // English, or a stored number that no language has, gives an empty folder name.
    engine::FileUtils::setLanguageFolder(
        chosen && chosen->id != languages::English ? std::string("lang/") + chosen->code : std::string());
}

std::string Translated(const std::string& english) {
    const std::string text = tableEntry(english);
    if (!text.empty()) return text;
    // "[shape] Star": the context is not part of the English text shown.
    const std::size_t close = english.rfind("] ", english.front() == '[' ? english.size() : 0);
    // In "[shape] Star" the mark is found at 6, so the text from 8 on, "Star", is returned.
    return close == std::string::npos ? english : english.substr(close + 2);
}

std::string SpokenText(const std::string& file) { return tableEntry(file); }
