// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/CornerTexts.h"

#include <map>

namespace {

const std::map<std::string, std::string> kTexts = {
    {"title", "For grown-ups"},
    {"setting.kiosk", "Kiosk"},
    {"setting.music", "Music"},
    {"setting.speech", "Speech"},
    {"setting.timer", "Play time"},
    {"setting.window", "Window"},
    {"setting.picture", "Picture"},
    {"choice.on", "On"},
    {"choice.off", "Off"},
    {"choice.window", "Window"},
    {"choice.fullscreen", "Full screen"},
    {"choice.whole", "Whole"},
    {"choice.stretch", "Stretched"},
    {"setting.language", "Language"},
    {"setting.captions", "Captions"},
    {"choice.system", "System"},
    {"choice.en", "English"},
    {"choice.es", "Español"},
    {"choice.fr", "Français"},
    {"choice.de", "Deutsch"},
    {"choice.it", "Italiano"},
    {"choice.pt", "Português (Brasil)"},
    {"choice.nl", "Nederlands"},
    {"spelling-english", "The letters and words of the spelling games are English in every language."},
    {"minutes", "min"},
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

std::string CornerText(const std::string& id) {
    const auto it = kTexts.find(id);
    return it == kTexts.end() ? id : it->second;
}
