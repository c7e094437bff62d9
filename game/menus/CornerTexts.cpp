// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/CornerTexts.h"

#include <map>

#include "game/app/Language.h"

namespace {

// The English texts, exactly as assets/texts writes them (a context first
// where one English word means two things).
const std::map<std::string, std::string> kTexts = {
    {"title", "For grown-ups"},
    {"setting.kiosk", "Kiosk"},
    {"setting.music", "Music"},
    {"setting.speech", "Speech"},
    {"setting.timer", "Play time"},
    {"setting.window", "[setting] Window"},
    {"setting.picture", "Picture"},
    {"choice.on", "On"},
    {"choice.off", "Off"},
    {"choice.window", "[choice] Window"},
    {"choice.fullscreen", "Full screen"},
    {"choice.whole", "Whole"},
    {"choice.stretch", "Stretched"},
    {"setting.language", "Language"},
    {"setting.captions", "Captions"},
    {"choice.system", "System"},
    {"spelling-english", "The letters and words of the spelling games are English in every language."},
    {"next-start", "Kiosk, window, picture and language change from the next start, the others now."},
    {"privacy",
     "Tobbolo keeps these choices in %parents and its own progress in %store, on this device only. "
     "Nothing it stores leaves the device."},
    {"problems", "The parents' file:"},
    {"more-problems", "(and more: see the log)"},
    {"cannot-save", "This choice could not be saved:"},
    {"done", "Done"},
    {"play-on", "Play again"},
    {"quit", "Quit the game"},
    {"rest.title", "Time to rest"},
    {"rest.line", "See you soon!"},
};

}  // namespace

// Languages are answered first, from the language list and untranslated: "choice.de" gives
// "Deutsch". Other choices, such as "choice.on", name no language and go on to the table with the
// full id.
std::string CornerText(const std::string& id) {
    const std::string prefix = "choice.";
    // FindLanguage also accepts locales, so the code must equal the rest of the id exactly.
    // "choice.de_DE" would find German but fail that test and be looked up in the table.
    if (id.compare(0, prefix.size(), prefix) == 0)
        if (const languages::Language* language = FindLanguage(id.substr(prefix.size()));
            language && language->code == id.substr(prefix.size()))
            return language->ownName;
    // The English text found here, with any context in brackets, is itself the key for Translated.
    // That is how "[setting] Window" and "[choice] Window" can have different translations, so a
    // changed text here needs the same change in assets/texts.
    const auto it = kTexts.find(id);
    return it == kTexts.end() ? id : Translated(it->second);
}
