// SPDX-License-Identifier: GPL-3.0-or-later
// The language and the captions as a parent sets them in the grown-ups'
// corner: the languages listed by their own names, the choice written to the
// parents' file and the game's store, holding from the next start; the
// captions at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/ParentsFile.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/menus/GrownUpsHelpers.h"

namespace {

// The system's language is one the game lacks, for the length of a test.
class NoSystemLanguage {
public:
    NoSystemLanguage() {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", "ja_JP.UTF-8", 1);
    }
    ~NoSystemLanguage() {
        for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

GrownUpsCorner* openOnTitle(harness::Harness& h) {
    startOnMainScreen(h);
    h.advance(4.05);  // the title takes input from here
    return openCorner(h);
}

void tapChoice(harness::Harness& h, GrownUpsCorner* corner, const std::string& key, const std::string& value) {
    engine::Node* button = corner->choice(key, value);
    ASSERT_NE(button, nullptr) << key << " = " << value;
    tapNode(h, button);
    h.frame();
}

std::string parentsFile(const harness::Harness& h) {
    std::ifstream in(h.settingsFolder() / "parents.conf");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(CornerLanguage, LanguagesAreListedByTheirOwnNamesAndTheChoiceHoldsNextStart) {
    HostRecordCleaner cleaner;
    NoSystemLanguage locale;
    harness::Harness h;
    GrownUpsCorner* corner = openOnTitle(h);
    ASSERT_NE(corner, nullptr);
    std::set<std::string> names;
    for (const engine::Label* label : h.findAll<engine::Label>()) names.insert(label->getString());
    for (const languages::Language& l : languages::All) EXPECT_TRUE(names.count(l.ownName)) << l.ownName;
    EXPECT_TRUE(corner->chosen("language", "system"));

    tapChoice(h, corner, "language", "de");
    EXPECT_TRUE(corner->chosen("language", "de"));
    EXPECT_NE(parentsFile(h).find("language = de"), std::string::npos) << parentsFile(h);
    EXPECT_TRUE(engine::Settings::instance().getBool("IsLocalAppLanguage"));
    EXPECT_EQ(engine::Settings::instance().getInt("MyMultiLanguageID"), 1);
    EXPECT_EQ(LanguageID, 13);  // this run stays as it started

    ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
    EXPECT_EQ(LanguageID, 1);
    EXPECT_EQ(Translated("Loading..."), "Laden...");
}

TEST(CornerLanguage, BackToTheSystemsLanguageClearsTheStoredChoice) {
    HostRecordCleaner cleaner;
    NoSystemLanguage locale;
    harness::Harness h;
    engine::Settings::instance().setBool("IsLocalAppLanguage", true);
    engine::Settings::instance().setInt("MyMultiLanguageID", 0);
    GrownUpsCorner* corner = openOnTitle(h);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(LanguageID, 0);
    tapChoice(h, corner, "language", "system");
    EXPECT_FALSE(engine::Settings::instance().getBool("IsLocalAppLanguage", true));
    ASSERT_TRUE(h.relaunch(std::make_unique<AppShell>()));
    EXPECT_EQ(LanguageID, 13);
}

TEST(CornerLanguage, TheParentsFilesLanguageWinsOverTheStoreAndTheOptionOverBoth) {
    HostRecordCleaner cleaner;
    NoSystemLanguage locale;
    harness::Harness h;
    writeParentsFile(h, "language = it\n");
    engine::Settings::instance().setBool("IsLocalAppLanguage", true);
    engine::Settings::instance().setInt("MyMultiLanguageID", 0);
    ASSERT_TRUE(startGame(h));
    EXPECT_EQ(LanguageID, 5);

    auto app = std::make_unique<AppShell>();
    std::string error;
    ASSERT_TRUE(app->applyOption("--language", "nl", error));
    ASSERT_TRUE(h.relaunch(std::move(app)));
    EXPECT_EQ(LanguageID, 6);
}

TEST(CornerLanguage, CaptionsSwitchOnAtOnce) {
    HostRecordCleaner cleaner;
    NoSystemLanguage locale;
    harness::Harness h;
    GrownUpsCorner* corner = openOnTitle(h);
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->chosen("captions", "off"));
    tapChoice(h, corner, "captions", "on");
    EXPECT_NE(parentsFile(h).find("captions = on"), std::string::npos);
    engine::Audio::instance().playEffect("good job.mp3");
    h.advance(0.1);
    bool shown = false;
    for (const engine::Label* label : h.findAll<engine::Label>()) shown = shown || label->getString() == "Good job";
    EXPECT_TRUE(shown);
}
