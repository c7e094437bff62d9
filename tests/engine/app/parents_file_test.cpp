// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' file as a parent writes it by hand and as the grown-ups'
// corner writes it: what each line means, what a slip does (never loosen
// the lock), what a save keeps, and the store's old kiosk key moved over.
#include "engine/app/ParentsFile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Settings.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/platform/TempFolder.h"

using engine::ParentsFile;

namespace {

// One row of the table: a file's text and what reading it must give. The last two fields default
// to what a file that doesn't set them gives, so a row names them only where its text changes
// them.
struct Reading {
    const char* file;
    bool kiosk;
    // False once some line is no setting at all, and the kiosk lock is then on whatever the other
    // lines say. A bad value, a repeated key or an unknown key leaves it true.
    bool whole;
    // Not a count of bad lines: `music = off` followed by `kiosk off` has one bad line but two
    // problems.
    size_t problems;
    const char* music = "on";
    const char* timer = "off";
};

class ParentsFileReads : public ::testing::TestWithParam<Reading> {};

TEST_P(ParentsFileReads, AsAParentMeantAndNeverLooserThanWritten) {
    const Reading& reading = GetParam();
    TempFolder dir;
    dir.write("parents.conf", reading.file);
    ParentsFile parents(dir.path());
    // The capture starts after the constructor and still has to see every problem, so the test
    // relies on them being logged when the file is first asked, not on construction. As the count
    // is checked after several questions, it also shows that asking again logs nothing more.
    LogCapture log;
    EXPECT_EQ(parents.kiosk(), reading.kiosk) << reading.file;
    EXPECT_EQ(parents.whole(), reading.whole) << reading.file;
    EXPECT_EQ(parents.problems().size(), reading.problems) << reading.file;
    EXPECT_EQ(parents.value("music"), reading.music) << reading.file;
    EXPECT_EQ(parents.value("timer"), reading.timer) << reading.file;
    // Each problem is one log line, naming the file.
    EXPECT_EQ(log.lines.size(), reading.problems) << log.all();
    for (const std::string& line : log.lines) EXPECT_NE(line.find("parents.conf"), std::string::npos) << line;
}

// Keys and values are read without regard to case, and a trailing comment or carriage return is
// dropped: `  KIOSK=Off   # for now\r\n` reads as off. A repeated kiosk key can't unlock, so on
// followed by off stays on with one problem. A timer of 500 is refused and reads as "off", while
// "20 minutes" reads as "20".
INSTANTIATE_TEST_SUITE_P(
    Lines, ParentsFileReads,
    ::testing::Values(Reading{"", false, true, 0}, Reading{"kiosk = 1\n", true, true, 0},
                      Reading{"kiosk = yes\n", true, true, 0},
                      Reading{"# set up by Mum\n  KIOSK=Off   # for now\r\nmusic = no\n", false, true, 0, "off"},
                      Reading{"\xEF\xBB\xBFtimer = 20 minutes\n", false, true, 0, "on", "20"},
                      // A doubtful lock is a lock; another key keeps its default.
                      Reading{"kiosk = maybe\nmusic = loud\n", true, true, 2},
                      Reading{"kiosk = on\nkiosk = off\n", true, true, 1}, Reading{"timer = 500\n", false, true, 1},
                      // An unknown key is named and left alone.
                      Reading{"colour = blue\nkiosk = off\n", false, true, 1},
                      // Not a setting at all: locked down, the good lines still hold.
                      Reading{"music = off\nkiosk off\n", true, false, 2, "off"},
                      Reading{"kiosk = off\n\"kiosk\": false,\n", true, false, 2}));

TEST(ParentsFile, AFileThatCannotBeReadStartsLockedDown) {
    TempFolder dir;
    // A folder where the file should be, and a file far too large to be one.
    dir.write("folder/parents.conf/x", "");
    // Read as text this would be one long comment with nothing wrong in it, so only its size, one
    // byte over the limit, can cause the lock.
    dir.write("large/parents.conf", std::string(ParentsFile::kMaxBytes + 1, '#'));
    for (const char* folder : {"folder", "large"}) {
        ParentsFile parents(dir / folder);
        EXPECT_TRUE(parents.kiosk()) << folder;
        EXPECT_FALSE(parents.whole()) << folder;
        // Has to stop the test on failure, because the next line indexes the first problem.
        ASSERT_EQ(parents.problems().size(), 1u) << folder;
        EXPECT_NE(parents.problems()[0].find("locked down"), std::string::npos);
    }
}

TEST(ParentsFile, TheFolderFollowsXdgConfigHome) {
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(engine::defaultParentsFolder(), "/somewhere/config/tobbolo");
    }
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");  // ignored, as the XDG rules say
    // HOME is set too, so the fallback to its .config folder has a known answer on whichever
    // account runs the test.
    ScopedEnv home("HOME", "/home/parent");
    EXPECT_EQ(engine::defaultParentsFolder(), "/home/parent/.config/tobbolo");
}

TEST(ParentsFile, ANewFileNamesEverySettingAndReadsBackAsSaved) {
    TempFolder dir;
    ParentsFile corner(dir.path());
    std::string error;
    ASSERT_TRUE(corner.save("timer", "30", error)) << error;
    ASSERT_TRUE(corner.save("kiosk", "on", error)) << error;
    // saved() follows what the file now holds, while kiosk() goes on answering with the value this
    // object started from.
    EXPECT_EQ(corner.saved("timer"), "30");
    EXPECT_EQ(corner.kiosk(), false) << "a save holds from the next start";
    const std::string text = dir.read("parents.conf");
    // The newline before the name makes each key start a line of its own, so a setting that is
    // only mentioned in a comment doesn't count.
    for (const ParentsFile::Key& key : ParentsFile::keys())
        EXPECT_NE(text.find(std::string("\n") + key.name + " = "), std::string::npos) << text;

    // A second object on the same folder stands for the next start.
    ParentsFile next(dir.path());
    EXPECT_TRUE(next.kiosk());
    EXPECT_EQ(next.timerMinutes(), 30);
    EXPECT_TRUE(next.problems().empty()) << text;
}

TEST(ParentsFile, ASaveKeepsTheParentsLinesAndMendsWhatWasNotUnderstood) {
    TempFolder dir;
    dir.write("parents.conf", "# our tablet\nmusic = off\ntheme = dark\nkiosk on\n");
    ParentsFile corner(dir.path());
    ASSERT_TRUE(corner.kiosk());
    EXPECT_EQ(corner.saved("kiosk"), "on") << "the corner shows the lock the file started";
    std::string error;
    ASSERT_TRUE(corner.save("kiosk", "off", error)) << error;
    // The unreadable line stays where it was as a comment, and the new setting goes at the end
    // under its description. The expected text takes that description from keys()[0], so kiosk has
    // to stay the first key.
    EXPECT_EQ(dir.read("parents.conf"),
              "# our tablet\nmusic = off\ntheme = dark\n# not understood, kept as a comment: kiosk on\n\n# " +
                  std::string(ParentsFile::keys()[0].about) + "\nkiosk = off\n");
    ParentsFile next(dir.path());
    EXPECT_TRUE(next.whole());
    EXPECT_FALSE(next.kiosk());
    EXPECT_FALSE(next.music());
    EXPECT_EQ(next.problems().size(), 1u) << "the unknown key is still named";
}

// Once the bad line is a comment the file is whole again, and a whole file without a kiosk line
// reads as unlocked. Saving music must therefore write the lock down as well, or changing an
// unrelated setting would open the kiosk at the next start.
TEST(ParentsFile, MendingTheFileThroughAnotherSettingKeepsItLocked) {
    TempFolder dir;
    dir.write("parents.conf", "kiosk off please\n");
    ParentsFile corner(dir.path());
    std::string error;
    ASSERT_TRUE(corner.save("music", "off", error)) << error;
    ParentsFile next(dir.path());
    EXPECT_TRUE(next.whole());
    EXPECT_TRUE(next.kiosk());
    EXPECT_FALSE(next.music());
}

TEST(ParentsFile, ASaveThatCannotBeWrittenSaysWhyAndChangesNothing) {
    TempFolder dir;
    dir.write("blocked", "a file where the folder should be");
    // A plain file holds the folder's name, so the folder can't be created. Unlike a permission
    // bit, this also stops a test run as root.
    ParentsFile corner(dir / "blocked");
    std::string error;
    EXPECT_FALSE(corner.save("music", "off", error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_EQ(corner.saved("music"), "on");
    // A value the key cannot hold is refused before anything is written.
    ParentsFile elsewhere(dir / "fine");
    EXPECT_FALSE(elsewhere.save("timer", "soon", error));
    // Also shows that constructing a ParentsFile creates no folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "fine"));
}

TEST(ParentsFile, TheStoresOldKioskKeyMovesIntoTheFileFailingClosed) {
    struct Case {
        nlohmann::json stored;
        bool kiosk;
    };
    // In each row the outer braces make the Case, the next the JSON value and the innermost a name
    // and value pair, which the library turns into an object such as {"kiosk": true}. Only false,
    // "off" and 0 unlock; an unclear word such as "sure" locks, and the key counts in either case.
    const Case cases[] = {{{{"kiosk", true}}, true},   {{{"kiosk", "true"}}, true}, {{{"kiosk", 1}}, true},
                          {{{"Kiosk", true}}, true},   {{{"kiosk", "sure"}}, true}, {{{"kiosk", false}}, false},
                          {{{"kiosk", "off"}}, false}, {{{"kiosk", 0}}, false}};
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("settings.json", c.stored.dump());
        engine::Settings store(dir.path());
        ParentsFile parents(dir.path());
        parents.takeOverStoreKiosk(store);
        // Unlike a save, the move takes effect in the running object at once.
        EXPECT_EQ(parents.kiosk(), c.kiosk) << c.stored;
        // A fresh store reads the disk again, so this checks that the key has left the file and
        // not just memory. It was the only key, hence the empty snapshot.
        EXPECT_TRUE(engine::Settings(dir.path()).snapshot().empty()) << c.stored;
        EXPECT_EQ(ParentsFile(dir.path()).kiosk(), c.kiosk) << c.stored;
    }
}

// A file that isn't whole blocks the move, and both sides stay as they were. Dropping the store's
// key here would lose the lock setting, since the file never received it.
TEST(ParentsFile, ABrokenFileIsNotWrittenOverToTakeTheStoresKey) {
    TempFolder dir;
    dir.write("settings.json", R"({"kiosk": true})");
    dir.write("parents.conf", "what is this\n");
    engine::Settings store(dir.path());
    ParentsFile parents(dir.path());
    parents.takeOverStoreKiosk(store);
    EXPECT_TRUE(parents.kiosk());
    EXPECT_EQ(dir.read("parents.conf"), "what is this\n");
    EXPECT_TRUE(store.getBool("kiosk")) << "the store keeps its key for a later start";
}

}  // namespace
