// SPDX-License-Identifier: GPL-3.0-or-later
// The language and the captions as a parent sets them in the grown-ups'
// corner: the languages listed by their own names, the choice written to the
// parents' file and the game's store, holding from the next start; the
// captions at once.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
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
#include "tests/game/Bounds.h"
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

void labelsUnder(engine::Node* node, std::vector<engine::Label*>& out) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label);
    for (engine::Node* child : node->getChildren()) labelsUnder(child, out);
}

std::vector<engine::Label*> labelsUnder(engine::Node* node) {
    std::vector<engine::Label*> out;
    labelsUnder(node, out);
    return out;
}

// Every text of the language, as the language table holds it, and the
// languages' own names, the same in every language.
std::set<std::string> textsOf(const languages::Language& language) {
    std::set<std::string> texts;
    for (const languages::Language& l : languages::All) texts.insert(l.ownName);
    for (const auto& [key, entries] : languageTable.asDict())
        if (entries.size() > std::size_t(language.id)) texts.insert(entries[std::size_t(language.id)].asString());
    return texts;
}

bool isWords(const std::string& text) { return text.find_first_of("0123456789") == std::string::npos; }

// The gate as it first shows and as it asks: the language's words, the
// sum's numbers in digits, every line on the panel.
void expectGateSpeaks(harness::Harness& h, const languages::Language& language) {
    engine::ParentalGate* gate = gateOf(h);
    ASSERT_NE(gate, nullptr);
    const std::set<std::string> texts = textsOf(language);
    const engine::Rect panel = worldRect(*gate->holdButton()->getParent());
    const auto expectOnPanel = [&](const char* when) {
        for (const engine::Label* label : labelsUnder(gate)) {
            SCOPED_TRACE(std::string(when) + ": \"" + label->getString() + "\"");
            if (label->isVisible() && label->getParent()->isVisible()) {
                EXPECT_TRUE(inside(worldRect(*label), panel)) << "leaves the panel";
            }
            if (isWords(label->getString()) && !label->getString().empty()) {
                EXPECT_TRUE(texts.count(label->getString())) << "not a " << language.englishName << " text";
            }
        }
    };
    expectOnPanel("holding");
    const std::vector<engine::Label*> before = labelsUnder(gate);
    if (language.id != languages::English) {
        bool english = false;
        for (const engine::Label* label : before) english = english || label->getString() == "For grown-ups";
        EXPECT_FALSE(english);
    }
    holdGateButton(h);
    expectOnPanel("asking");
    const std::string first = std::to_string(gate->rules().first()), second = std::to_string(gate->rules().second());
    bool asked = false;
    for (const engine::Label* label : labelsUnder(gate)) {
        const std::string& line = label->getString();
        asked = asked || (line.find(first) != std::string::npos && line.find(second) != std::string::npos &&
                          line.find("_ _") != std::string::npos && line.find('%') == std::string::npos);
    }
    EXPECT_TRUE(asked) << "no line asks " << first << " + " << second;
}

// The corner: the language's words, and everything on the board without
// one piece over another.
void expectCornerFits(harness::Harness& h, GrownUpsCorner* corner, const languages::Language& language) {
    const std::set<std::string> texts = textsOf(language);
    const engine::Rect area = corner->writingArea();
    const engine::Vec2 low = corner->convertToWorldSpace(area.origin),
                       high = corner->convertToWorldSpace({area.maxX(), area.maxY()});
    const engine::Rect board(low.x, low.y, high.x - low.x, high.y - low.y);
    const std::string folder = h.settingsFolder().string();
    for (const engine::Label* label : labelsUnder(corner)) {
        const std::string& line = label->getString();
        SCOPED_TRACE("\"" + line + "\"");
        EXPECT_TRUE(inside(worldRect(*label), board)) << "leaves the board";
        if (label->getParent() != corner) {
            EXPECT_TRUE(inside(worldRect(*label), worldRect(*label->getParent()))) << "leaves its button";
        }
        // The paths, the problems and the numbers of minutes are not words of a language.
        if (label != corner->notes() && line.find(folder) == std::string::npos && isWords(line)) {
            std::istringstream lines(line);
            for (std::string part; std::getline(lines, part);)
                EXPECT_TRUE(texts.count(part)) << "\"" << part << "\" is not a " << language.englishName << " text";
        }
    }
    for (engine::Node* button : {corner->doneButton(), corner->playOnButton(), corner->quitButton()})
        if (button) {
            EXPECT_TRUE(inside(worldRect(*button), board)) << "a button leaves the board";
        }
    // The pieces of the panel, apart from its backdrop and its board: the
    // chips' soft shadows may touch the next row.
    std::vector<engine::Node*> pieces;
    for (engine::Node* child : corner->getChildren())
        if (!dynamic_cast<engine::LayerColor*>(child) && !(child->getContentSize().width > board.size.width))
            if (worldRect(*child).size.height > 0) pieces.push_back(child);
    ASSERT_GT(pieces.size(), 20u);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            engine::Rect a = worldRect(*pieces[i]), b = worldRect(*pieces[j]);
            const float overlapX = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
            const float overlapY = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
            EXPECT_FALSE(overlapX > 4 && overlapY > 4) << "two pieces meet at (" << a.midX() << ", " << a.midY()
                                                       << ") and (" << b.midX() << ", " << b.midY() << ")";
        }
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

// In every language, with a parents' file that makes the corner name its
// problems (the fullest the panel gets): the gate and the corner say the
// language's words, on the title and on the rest screen, and every text
// stays on its button and the board.
TEST(CornerLanguage, TheGateAndTheCornerSpeakEachLanguageAndEveryTextFits) {
    HostRecordCleaner cleaner;
    NoSystemLanguage locale;
    for (const languages::Language& language : languages::All) {
        SCOPED_TRACE(language.code);
        harness::Harness h;
        writeParentsFile(h, std::string("language = ") + language.code + "\ncolour = blue\nsize = big\nspeed = 3\n");
        startOnMainScreen(h);
        h.advance(4.05);
        holdMark(h, GrownUpsMark::kHoldSeconds + 0.1);
        expectGateSpeaks(h, language);
        answerGate(h);
        GrownUpsCorner* corner = cornerOf(h);
        ASSERT_NE(corner, nullptr);
        EXPECT_NE(corner->notes()->getString(), "");
        expectCornerFits(h, corner, language);

        tapNode(h, corner->doneButton());
        h.frame();
        ASSERT_EQ(cornerOf(h), nullptr);
        GrownUpsCorner::open(GrownUpsCorner::Place::Rest);
        h.frame();
        ASSERT_NE(cornerOf(h), nullptr);
        expectCornerFits(h, cornerOf(h), language);
    }
}

// A translation that leaves out a place (a number, a path) loses that word:
// the gate could not be answered without its numbers.
TEST(CornerLanguage, EveryTranslationKeepsTheNumbersPlaces) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    int withPlaces = 0;
    for (const auto& [key, entries] : languageTable.asDict()) {
        const std::string english = entries[std::size_t(languages::English)].asString();
        std::vector<std::string> places;
        for (size_t at = english.find('%'); at != std::string::npos; at = english.find('%', at + 1)) {
            size_t end = at + 1;
            while (end < english.size() && std::isalpha(static_cast<unsigned char>(english[end]))) ++end;
            places.push_back(english.substr(at, end - at));
        }
        if (places.empty()) continue;
        ++withPlaces;
        for (const languages::Language& language : languages::All)
            for (const std::string& place : places)
                EXPECT_NE(entries[std::size_t(language.id)].asString().find(place), std::string::npos)
                    << language.code << ": " << key << " lacks " << place;
    }
    EXPECT_GE(withPlaces, 4);
}
