// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/platform/TempFolder.h"

using engine::Settings;

TEST(Settings, ValuesSurviveIntoAFreshStoreWithTheirTypes) {
    TempFolder dir;
    {
        // The test creates neither of these two folders, so a successful flush also shows that the
        // store makes missing parents.
        Settings store(dir.path() / "nested" / "folder");
        store.setBool("isFirstTime", true);
        store.setInt("TotalStickerCNT", -7);
        store.setFloat("Scale_Ratio", 0.85f);
        // A whole number held as a float. Written to the file as a bare 1 it would come back as an
        // int, and getInt below would give 1 instead of its default 99.
        store.setFloat("AdScaleRatio", 1.0f);
        store.setString("MyMultiLanguageID", "caf\xC3\xA9 \"quoted\"\n");
        ASSERT_TRUE(store.flush());
    }
    Settings again(dir.path() / "nested" / "folder");
    EXPECT_TRUE(again.getBool("isFirstTime"));
    EXPECT_EQ(again.getInt("TotalStickerCNT"), -7);
    EXPECT_EQ(again.getFloat("Scale_Ratio"), 0.85f);
    EXPECT_EQ(again.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_EQ(again.getInt("AdScaleRatio", 99), 99);  // a float stays a float
    EXPECT_EQ(again.getString("MyMultiLanguageID"), "caf\xC3\xA9 \"quoted\"\n");
    EXPECT_TRUE(again.has("isFirstTime"));
    EXPECT_FALSE(again.has("stickerNo1"));
    // JSON numbers compare as doubles here. 0.85f widened to a double is about 0.850000024, not
    // 0.85, so this holds only while the store keeps the short decimal form of a float.
    EXPECT_EQ(again.snapshot(), (nlohmann::json{{"isFirstTime", true},
                                                {"TotalStickerCNT", -7},
                                                {"Scale_Ratio", 0.85},
                                                {"AdScaleRatio", 1.0},
                                                {"MyMultiLanguageID", "caf\xC3\xA9 \"quoted\"\n"}}));
}

TEST(Settings, GettersOfAnotherTypeGiveTheDefaultAndNameTheKeyOnce) {
    TempFolder dir;
    // 4294967296 is 2 to the 32nd, one more than 32 bits can hold. The kiosk value is the text
    // "true", not the JSON literal.
    dir.write("settings.json", R"({"b": true, "i": 5, "f": 2.5, "s": "5", "big": 4294967296, "kiosk": "true"})");
    Settings store(dir.path());
    LogCapture log;
    EXPECT_EQ(store.getInt("b", -1), -1);
    EXPECT_EQ(store.getString("i", "d"), "d");
    EXPECT_EQ(store.getFloat("i"), 5.0f);  // an int reads as a float
    EXPECT_EQ(store.getInt("f", -1), -1);
    EXPECT_EQ(store.getInt("s", -1), -1);
    EXPECT_FALSE(store.getBool("i"));
    EXPECT_EQ(store.getInt("big", -1), -1);  // out of int range
    EXPECT_EQ(store.getInt("absent", 42), 42);
    EXPECT_EQ(store.getString("absent", "x"), "x");
    EXPECT_FALSE(store.getBool("kiosk"));
    EXPECT_FALSE(store.getBool("kiosk"));
    // The key i is misread twice, as a string and as a bool, and still counts once. Reading it as
    // a float is no mismatch, and neither big nor absent adds a line.
    ASSERT_EQ(log.lines.size(), 5u) << log.all();  // b, i, f, s and kiosk, each once
    EXPECT_NE(log.all().find("settings: \"kiosk\" is \"true\", not true or false"), std::string::npos) << log.all();
}

TEST(Settings, LaterSetsReplaceTheTypeOfAKey) {
    TempFolder dir;
    Settings store(dir.path());
    store.setInt("k", 3);
    store.setString("k", "three");
    // The earlier 3 is gone, and the text is not converted, so the default comes back.
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "three");
}

struct CorruptStore {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* what;
    std::string bytes;
};
// Test names and failure messages show the case by its name.
void PrintTo(const CorruptStore& c, std::ostream* out) { *out << c.what; }

// A valid object nested `depth` deep: {"a":{"a":...{}...}}.
std::string nestedObject(int depth) {
    // For depth 2 the loop leaves two braces open, the innermost empty object follows, and two
    // closing braces end the text. The depth must not be negative, as the cast would turn it into
    // a huge count.
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "{}";
    text.append(static_cast<size_t>(depth), '}');
    return text;
}

class SettingsCorrupt : public testing::TestWithParam<CorruptStore> {};

TEST_P(SettingsCorrupt, IsMovedAsideAndTheStoreStartsFromDefaults) {
    TempFolder dir;
    dir.write("settings.json", GetParam().bytes);
    LogCapture log;
    Settings store(dir.path());
    EXPECT_EQ(store.getInt("TotalStickerCNT", 11), 11);
    // Truncated and HoldsAList both have a readable "a" before the damage. It must not survive: a
    // store is taken whole or not at all.
    EXPECT_FALSE(store.has("a"));
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("settings.json.corrupt-1"), std::string::npos) << log.lines[0];
    EXPECT_EQ(dir.read("settings.json.corrupt-1"), GetParam().bytes);

    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Settings(dir.path()).getInt("a"), 1);
    // The flush writes a new settings.json beside the saved copy and leaves no temporary file.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"settings.json", "settings.json.corrupt-1"}));
}

// The last three rows are well-formed JSON that must still be rejected: nesting deep enough to
// exhaust the stack of code that recurses once per level, and values that are lists or objects
// rather than plain ones. An empty file counts as corrupt too, not as a new store.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsCorrupt,
    testing::Values(CorruptStore{"Empty", ""}, CorruptStore{"Garbage", "\x01\x02not json"},
                    CorruptStore{"Truncated", "{\"a\": 1, \"b\": tr"}, CorruptStore{"NotAnObject", "[1, 2, 3]"},
                    CorruptStore{"BadUtf8", "{\"a\": \"\xFF\xFE\"}"}, CorruptStore{"NestedDeep", nestedObject(100000)},
                    CorruptStore{"HoldsAList", "{\"a\": 1, \"b\": [1]}"}, CorruptStore{"HoldsAnObject", "{\"a\": {}}"}),
    [](const testing::TestParamInfo<CorruptStore>& info) { return std::string(info.param.what); });

TEST(Settings, ASecondCorruptStoreDoesNotOverwriteTheFirstCopy) {
    TempFolder dir;
    dir.write("settings.json.corrupt-1", "first");
    dir.write("settings.json", "second");
    LogCapture log;
    EXPECT_FALSE(Settings(dir.path()).has("x"));
    EXPECT_EQ(dir.read("settings.json.corrupt-1"), "first");
    EXPECT_EQ(dir.read("settings.json.corrupt-2"), "second");
}

TEST(Settings, AnUnreadableStoreIsMovedAside) {
    TempFolder dir;
    // A folder under the store's name exists but cannot be read as a file, whoever runs the test.
    // It has contents so that the move can be seen to keep them.
    std::filesystem::create_directories(dir / "settings.json" / "inside");
    LogCapture log;
    Settings store(dir.path());
    EXPECT_EQ(store.getInt("a", 4), 4);
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("cannot be read"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.json.corrupt-1" / "inside"));
}

TEST(Settings, FlushLeavesOnlyTheStoreBehind) {
    TempFolder dir;
    Settings store(dir.path());
    for (int i = 0; i < 3; ++i) {
        store.setInt("round", i);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(dir.entries(), std::set<std::string>{"settings.json"});
    EXPECT_EQ(nlohmann::json::parse(dir.read("settings.json")), (nlohmann::json{{"round", 2}}));
}

TEST(Settings, AFailedFlushKeepsValuesInMemoryAndLeavesNoTemporaryFile) {
    TempFolder dir;
    Settings store(dir.path());
    // Set before the folder takes the store's place. A store that met the folder while loading
    // would move it aside, and the rename would then succeed.
    store.setInt("level7_view", 3);
    // A folder in the store's place makes the final rename fail after the
    // temporary file has been written.
    std::filesystem::create_directories(dir / "settings.json" / "blocker");
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(dir.entries(), std::set<std::string>{"settings.json"});
    EXPECT_EQ(store.getInt("level7_view"), 3);

    dir.write("not-a-folder", "x");
    // Here the store's folder is itself a regular file, so there is nowhere to write at all.
    Settings blocked(dir / "not-a-folder");
    blocked.setBool("b", true);
    EXPECT_FALSE(blocked.flush());
    EXPECT_TRUE(blocked.getBool("b"));
}

TEST(Settings, AFolderThatCannotBeWrittenIsReportedOnce) {
    TempFolder dir;
    dir.write("not-a-folder", "x");
    Settings store(dir / "not-a-folder");
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        // A new value each round gives every flush something to write.
        store.setInt("round", i);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(store.getInt("round"), 4);
}

TEST(Settings, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
    TempFolder dir;
    dir.write("settings.json", R"({"a": 1})");
    // The store's temporaries are its file name, a dot and six letters or digits.
    dir.write("settings.json.Ab3xZ9", "{\"a\": 2, \"half");  // a write killed before its rename
    dir.write("settings.json.q0Q0q0", "");
    // Not the store's temporaries: kept.
    dir.write("settings.json.corrupt-1", "old");
    dir.write("settings.json.Ab3xZ", "five");
    dir.write("other.json.Ab3xZ9", "other");
    // The word folder has six letters, so this name fits the pattern, and it is kept because it is
    // a directory.
    std::filesystem::create_directories(dir / "settings.json.folder");
    Settings store(dir.path());
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"settings.json", "settings.json.corrupt-1", "settings.json.Ab3xZ",
                                                    "other.json.Ab3xZ9", "settings.json.folder"}));
}

TEST(Settings, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    TempFolder dir;
    Settings store(dir.path());
    store.setFloat("Scale_Ratio", 0.5f);
    LogCapture log;
    store.setFloat("Scale_Ratio", std::nanf(""));
    store.setFloat("Scale_Ratio", INFINITY);
    // JSON has no number for NaN or infinity. Each refusal logs its own line, even for the same
    // key.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.5f);
}

TEST(Settings, ChoosingAFolderNeverTouchesTheDefaultOne) {
    TempFolder dir;
    dir.write("default/settings.json", "corrupt");
    // The default folder holds a corrupt store, which loading would rename. Finding it unchanged
    // at the end shows that nothing is loaded before useFolder is called.
    ScopedEnv env("TOBBOLO_SETTINGS_DIR", (dir / "default").c_str());
    Settings store;
    store.useFolder(dir / "chosen");
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(dir.read("default/settings.json"), "corrupt");
    EXPECT_EQ(Settings(dir / "chosen").getInt("a"), 1);
}

TEST(Settings, DefaultFolderFollowsTheEnvironment) {
    struct Case {
        const char* dir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The store's own variable wins and is used as it stands, while the other two get a subfolder.
    // In the third row an empty value counts as unset and a relative data folder is passed over.
    const Case cases[] = {
        {"/tmp/own", "/data", "/home/kid", "/tmp/own"},
        {nullptr, "/data", "/home/kid", "/data/tobbolo"},
        {"", "relative/data", "/home/kid", "/home/kid/.local/share/tobbolo"},
        {nullptr, nullptr, "/home/kid", "/home/kid/.local/share/tobbolo"},
    };
    for (const Case& c : cases) {
        // All three are overridden for each row, so the environment of whoever runs the tests
        // cannot decide a result.
        ScopedEnv dir("TOBBOLO_SETTINGS_DIR", c.dir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::defaultSettingsFolder(), std::filesystem::path(c.expected)) << c.expected;
    }
}
