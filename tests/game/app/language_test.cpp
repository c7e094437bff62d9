// SPDX-License-Identifier: GPL-3.0-or-later
// Playing in another language: which one a start chooses, and that every
// activity then says its lines from that language's voice folder and shows
// that language's texts, each within its plate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/platform/AssetFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/toolkit/ActivityRegistry.h"
#include "tests/game/Bounds.h"
#include "tests/game/GameHarness.h"
#include "tests/game/app/PlayerProcess.h"

using engine::Settings;

namespace {

// The locale variables for one test, put back afterwards.
class Locale {
public:
    Locale(const char* lang, const char* messages = "") {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? old : "", old != nullptr});
            unsetenv(name);
        }
        if (*lang) setenv("LANG", lang, 1);
        if (*messages) setenv("LC_MESSAGES", messages, 1);
    }
    ~Locale() {
        for (const Saved& s : saved_) s.set ? setenv(s.name, s.value.c_str(), 1) : unsetenv(s.name);
    }

private:
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved_;
};

bool startIn(harness::Harness& h, const std::string& language, int activity = 0) {
    auto app = std::make_unique<AppShell>();
    std::string error;
    if (!language.empty() && !app->applyOption("--language", language, error)) return false;
    if (activity && !app->applyOption("--activity", std::to_string(activity), error)) return false;
    Host::instance().clear();
    return h.start(std::move(app));
}

}  // namespace

TEST(LanguageChoice, StoredChoiceThenSystemLocaleThenEnglish) {
    struct Case {
        const char *lang, *messages;
        int stored;  // -1: no stored choice
        int expected;
        const char* folder;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "", -1, 1, "lang/de"},  // German from LANG
        {"ja_JP.UTF-8", "", -1, 13, ""},        // a language the game lacks: English
        {"", "", -1, 13, ""},                   // nothing set
        {"C", "", -1, 13, ""},
        {"en_GB.UTF-8", "pt_PT.UTF-8", -1, 4, "lang/pt"},  // LC_MESSAGES before LANG
        {"de_DE.UTF-8", "", 0, 0, "lang/fr"},              // the stored French wins over LANG
        {"de_DE.UTF-8", "", 13, 13, ""},                   // so does a stored English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " / " + c.messages + " / " + std::to_string(c.stored));
        Locale locale(c.lang, c.messages);
        harness::Harness h;
        if (c.stored >= 0) {
            Settings::instance().setBool("IsLocalAppLanguage", true);
            Settings::instance().setInt("MyMultiLanguageID", c.stored);
        }
        ASSERT_TRUE(startGame(h));
        EXPECT_EQ(LanguageID, c.expected);
        const std::string found = engine::FileUtils::fullPath("good job.mp3");
        EXPECT_EQ(found.find("/lang/") != std::string::npos, *c.folder != 0) << found;
        if (*c.folder) {
            EXPECT_NE(found.find(c.folder), std::string::npos) << found;
        }
    }
}

TEST(LanguageChoice, LanguageOptionWinsOverTheStoredChoice) {
    Locale locale("fr_FR.UTF-8");
    harness::Harness h;
    Settings::instance().setBool("IsLocalAppLanguage", true);
    Settings::instance().setInt("MyMultiLanguageID", 2);
    ASSERT_TRUE(startIn(h, "nl"));
    EXPECT_EQ(LanguageID, 6);
    EXPECT_EQ(Translated("Loading..."), "Laden...");
}

TEST(LanguageChoice, UnknownLanguageIsRefusedWithTheListAndStatusTwo) {
    for (const char* option : {"--language xx", "--language=", "--language"}) {
        SCOPED_TRACE(option);
        PlayerRun run = runPlayer("language-bad", std::string("--headless --script play.txt ") + option,
                                  "at 1 dump state.json\nat 1.1 quit\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.log.find("language"), std::string::npos) << run.log;
        EXPECT_TRUE(run.dump.is_null());
    }
    PlayerRun run = runPlayer("language-bad-list", "--headless --language xx");
    for (const char* name : {"en (English)", "es (Español)", "fr (Français)", "de (Deutsch)", "it (Italiano)",
                             "pt (Português (Brasil))", "nl (Nederlands)"})
        EXPECT_NE(run.log.find(name), std::string::npos) << run.log;
}

TEST(LanguageChoice, ALineTheLanguageLacksIsSaidInEnglish) {
    harness::Harness h;
    ASSERT_TRUE(startIn(h, "de"));
    // The spelling pages' words stay English: no German file of them.
    EXPECT_EQ(engine::FileUtils::fullPath("Cat.mp3").find("/lang/"), std::string::npos);
    EXPECT_EQ(SpokenText("Cat.mp3"), "Cat");
    // Each file a voice folder lacks is found where the English one is.
    engine::FileUtils::setLanguageFolder("lang/none");
    EXPECT_NE(engine::FileUtils::fullPath("good job.mp3"), "");
    EXPECT_EQ(engine::FileUtils::fullPath("good job.mp3").find("/lang/"), std::string::npos);
}

// Each activity in each language: the spoken lines it starts come from the
// language's folder (or are the same words in English, the spelling pages'
// letters and words), every text on screen is one of the language's, and
// each label stays on the screen and inside the plate it stands on.
TEST(LanguagePlay, EveryActivitySpeaksAndWritesTheChosenLanguage) {
    const std::vector<std::string> speech = [] {
        harness::Harness h;  // the build tree's asset folder
        return engine::manifestSection("manifest", "speech");
    }();
    ASSERT_GT(speech.size(), 300u);
    const std::set<std::string> speechFiles(speech.begin(), speech.end());
    const char* const plates[] = {"phase7_button.png", "part_pannel.png", "Word_Plate.png", "Question_Plate.png"};
    for (const languages::Language& language : languages::All) {
        if (language.id == languages::English) continue;
        int translatedLines = 0;
        for (const ActivityEntry& entry : RegisteredActivities()) {
            SCOPED_TRACE(std::string(language.code) + ", activity " + std::to_string(entry.number));
            harness::Harness h;
            ASSERT_TRUE(startIn(h, language.code, entry.number));
            h.advance(9);
            std::set<std::string> texts;
            for (const auto& [key, entries] : languageTable.asDict())
                if (entries.size() > std::size_t(language.id))
                    texts.insert(entries[std::size_t(language.id)].asString());

            for (const std::string& file : h.effectFiles()) {
                if (!speechFiles.count(file)) continue;
                const std::string path = engine::FileUtils::fullPath(file);
                const bool own = path.find(std::string("/lang/") + language.code + "/") != std::string::npos;
                const std::string english = languageTable[file][std::size_t(languages::English)].asString();
                EXPECT_TRUE(own || SpokenText(file) == english) << file << " at " << path;
                translatedLines += own;
            }
            const std::vector<engine::Label*> labels = h.findAll<engine::Label>();
            for (const engine::Label* label : labels) {
                const std::string& text = label->getString();
                // Letters, counts ("3/6") and digits are not words of a language.
                if (text.size() < 3 || text.find_first_of("/0123456789") != std::string::npos) continue;
                EXPECT_TRUE(texts.count(text)) << "\"" << text << "\" is not a " << language.englishName << " text";
                const engine::Rect box = worldRect(*label);
                EXPECT_TRUE(inside(box, engine::Rect(0, 0, 1024, 768), 2)) << text << " leaves the screen";
                for (const char* plate : plates) {
                    for (const engine::Node* p : h.findByFile(plate)) {
                        if (worldRect(*p).containsPoint(harness::Harness::centreOf(*label))) {
                            EXPECT_TRUE(inside(box, worldRect(*p))) << "\"" << text << "\" overflows " << plate;
                        }
                    }
                }
            }
        }
        // Most activities give their instruction within the first seconds.
        EXPECT_GT(translatedLines, 8) << language.englishName;
    }
}

// The words drawn into pictures (the easy and hard boxes of the jigsaw and
// the memory cards, their popup's heading): each language has its own copy,
// drawn with its words, which the file lookup finds before the English one.
TEST(LanguagePlay, PicturesWithWordsAreDrawnInEachLanguage) {
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const languages::Language& language : languages::All) {
        if (language.id == languages::English) continue;
        SCOPED_TRACE(language.code);
        harness::Harness h;
        ASSERT_TRUE(startIn(h, language.code, 12));
        h.advance(2);
        EXPECT_FALSE(h.findByFile("Difficulty_Box_S.png").empty());
        for (const char* picture : {"Level_popup.png", "Difficulty_Box_S.png", "Difficulty_Box_H.png"}) {
            const std::string own = engine::FileUtils::fullPath(picture);
            EXPECT_NE(own.find(std::string("/lang/") + language.code + "/"), std::string::npos) << own;
            engine::FileUtils::setLanguageFolder("");
            const std::string english = engine::FileUtils::fullPath(picture);
            ChooseLanguage(&language);
            EXPECT_NE(bytes(own), bytes(english)) << picture << " is drawn with the English words";
        }
    }
}
