// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Plist.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

using engine::parsePlist;
using engine::Value;

namespace {

// Puts a body into a complete document with a declaration, a DOCTYPE and the <plist> root, so a
// test has to write only the part it is about. The body is not escaped, which lets the rejection
// cases pass broken markup through.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

// Builds arrays inside one another, with the innermost one empty. The depth counts the arrays
// alone, not the <plist> element around them.
std::string nested(std::size_t depth) {
    std::string s;
    for (std::size_t i = 0; i < depth; ++i) s += "<array>";
    for (std::size_t i = 0; i < depth; ++i) s += "</array>";
    return wrap(s);
}

}  // namespace

TEST(Plist, ReadsEveryValueType) {
    LogCapture log;
    // The text starts with a UTF-8 byte order mark, which the parser has to skip before the XML
    // declaration.
    const std::string text = "\xEF\xBB\xBF" + wrap(R"(
  <!-- a comment between elements -->
  <dict>
    <key>name</key><string>Tom &amp; Jerry &#x263A; <![CDATA[<raw>]]></string>
    <key>blank</key><string>  </string>
    <key>empty</key><string/>
    <key>count</key><integer>-9223372036854775808</integer>
    <key>plus</key><integer>+42</integer>
    <key>speed</key><real>-1.5E+2</real>
    <key>whole</key><real>3</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>bytes</key><data>
      AAEC
      /w==
    </data>
    <key>when</key><date>2024-05-01T12:30:00Z</date>
    <key>day</key><date>2024-05-01</date>
    <key>list</key><array><integer>1</integer><array/><dict/></array>
    <key></key><string>empty key</string>
  </dict>)");
    const Value v = parsePlist(text, "every.plist");
    ASSERT_TRUE(v.isDict()) << log.all();
    EXPECT_EQ(v.size(), 14u);
    // The value joins an entity, a character reference and a CDATA section into one string. U+263A
    // becomes the three UTF-8 bytes E2 98 BA, and the tag inside the CDATA stays plain text.
    EXPECT_EQ(v.getString("name"), "Tom & Jerry \xE2\x98\xBA <raw>");
    EXPECT_EQ(v.getString("blank"), "  ");
    EXPECT_TRUE(v["empty"].isString());
    // An empty string is a value of its own, so the default "x" must not replace it.
    EXPECT_EQ(v.getString("empty", "x"), "");
    // The smallest 64-bit integer has no positive counterpart, so it cannot be read as a positive
    // int64_t and negated afterwards.
    EXPECT_EQ(v.getInt("count"), INT64_MIN);
    EXPECT_EQ(v.getInt("plus"), 42);
    EXPECT_DOUBLE_EQ(v.getDouble("speed"), -150.0);
    // The element decides the type: 3 inside <real> stays a double although it has no fraction.
    EXPECT_TRUE(v["whole"].isDouble());
    EXPECT_TRUE(v.getBool("yes"));
    EXPECT_TRUE(v["no"].isBool());
    // The default is true here, so false can only come from the file.
    EXPECT_FALSE(v.getBool("no", true));
    // Line breaks and indentation inside <data> are skipped. AAEC decodes to 0, 1, 2 and /w== to
    // the single byte 255.
    EXPECT_EQ(v["bytes"].asData(), (engine::ValueBytes{0, 1, 2, 255}));
    EXPECT_EQ(v["when"].asDate(), "2024-05-01T12:30:00Z");
    EXPECT_EQ(v["day"].asDate(), "2024-05-01");
    ASSERT_EQ(v["list"].size(), 3u);
    EXPECT_EQ(v["list"][0].asInt(), 1);
    EXPECT_TRUE(v["list"][1].isArray());
    EXPECT_TRUE(v["list"][2].isDict());
    EXPECT_EQ(v.getString(""), "empty key");
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST(Plist, LookupsOfTheWrongKindGiveDefaults) {
    const Value v = parsePlist(wrap("<dict><key>n</key><integer>7</integer><key>s</key><string>7</string></dict>"),
                               "defaults.plist");
    EXPECT_DOUBLE_EQ(v.getDouble("n"), 7.0);  // integers serve as reals
    // The string "7" is not converted to a number, so the default is returned.
    EXPECT_DOUBLE_EQ(v.getDouble("s", 2.5), 2.5);
    EXPECT_EQ(v.getString("n", "none"), "none");
    // Looking up a key or an index in a null value gives null again, so a chain of lookups needs
    // no check at each step.
    EXPECT_TRUE(v["missing"]["deeper"][3].isNull());
    EXPECT_FALSE(v.has("missing"));
    EXPECT_EQ(v["n"].size(), 0u);
}

TEST(Plist, DuplicateKeyKeepsTheLastValueAndWarns) {
    LogCapture log;
    const Value v =
        parsePlist(wrap("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"), "dup.plist");
    // A duplicate key is not an error: the document still loads, and the warning names the file
    // and the key.
    EXPECT_EQ(v.getInt("a"), 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("plist: dup.plist: duplicate key \"a\""), std::string::npos) << log.all();
}

// One rejected document. The table below lists the cases, and PlistRejects runs the same checks on
// each of them.
struct BadPlist {
    // Also serves as the test's name in GoogleTest, so it must be unique in the table and hold
    // only letters and digits.
    const char* what;
    std::string text;
    const char* reason;  // part of the logged line
};
// Test names and failure messages show the case by its name.
void PrintTo(const BadPlist& c, std::ostream* out) { *out << c.what; }

class PlistRejects : public testing::TestWithParam<BadPlist> {};

TEST_P(PlistRejects, WithOneClearLineAndANullValue) {
    LogCapture log;
    const Value v = parsePlist(GetParam().text, "bad.plist");
    EXPECT_TRUE(v.isNull());
    // Exactly one line means that a failure is neither silent nor reported again while parsing
    // unwinds. The check is fatal because lines[0] is read next.
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    // A position of 0 means that the line begins with this prefix, not merely contains it.
    EXPECT_EQ(log.lines[0].find("plist: bad.plist: "), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().reason), std::string::npos) << log.lines[0];
}

// Several cases sit just past a limit. The integers are one beyond either end of the 64-bit range,
// and TooDeep has one array too many. TooLarge fills the byte limit with text alone, so the markup
// around it exceeds the limit. HugeNesting has a million levels, which would exhaust the stack of
// a parser that recursed without a bound. Truncated cuts at 150 characters, inside the opening
// <plist> tag. AAAAA leaves one base64 character over, which holds 6 bits and cannot form a byte.
INSTANTIATE_TEST_SUITE_P(
    Table, PlistRejects,
    testing::Values(
        BadPlist{"Empty", "", "empty"}, BadPlist{"Blank", " \n\t", "empty"},
        BadPlist{"Binary", std::string("bplist00\xd1\x01\x02", 11), "binary"},
        BadPlist{"AsciiDict", "{ a = b; }", "ASCII"}, BadPlist{"AsciiArray", "(1, 2)", "ASCII"},
        BadPlist{"Truncated", wrap("<dict><key>a</key><string>b</string></dict>").substr(0, 150), "malformed XML"},
        BadPlist{"MismatchedTags", wrap("<dict><key>a</key><string>b</integer></dict>"), "malformed XML"},
        BadPlist{"NotXml", "plain words", "malformed XML"}, BadPlist{"NoRootObject", wrap(""), "holds no object"},
        BadPlist{"TwoRootObjects", wrap("<string>a</string><string>b</string>"), "more than one object"},
        BadPlist{"WrongRoot", "<dict><key>a</key><string>b</string></dict>", "not <plist>"},
        BadPlist{"TwoRootElements", wrap("<true/>") + "<plist><true/></plist>", "root"},
        BadPlist{"UnknownElement", wrap("<dict><key>a</key><float>1</float></dict>"), "unknown element <float>"},
        BadPlist{"KeyOutsideDict", wrap("<array><key>a</key></array>"), "outside a dict"},
        BadPlist{"ValueWithoutKey", wrap("<dict><string>a</string></dict>"), "where a <key> belongs"},
        BadPlist{"KeyWithoutValue", wrap("<dict><key>a</key></dict>"), "has no value"},
        BadPlist{"TwoKeysInARow", wrap("<dict><key>a</key><key>b</key><true/></dict>"), "has no value"},
        BadPlist{"TextInDict", wrap("<dict>stray<key>a</key><true/></dict>"), "text inside <dict>"},
        BadPlist{"TextInArray", wrap("<array><true/>x</array>"), "text inside <array>"},
        BadPlist{"TextInPlist", wrap("x<true/>"), "text inside <plist>"},
        BadPlist{"ElementInString", wrap("<string>a<b/></string>"), "element inside <string>"},
        BadPlist{"TrueWithText", wrap("<true>yes</true>"), "must be empty"},
        BadPlist{"BadBase64Char", wrap("<data>AA*A</data>"), "base64"},
        BadPlist{"Base64LoneSextet", wrap("<data>AAAAA</data>"), "base64"},
        BadPlist{"Base64ShortPadding", wrap("<data>AA=</data>"), "base64"},
        BadPlist{"Base64DataAfterPadding", wrap("<data>AA==AA==</data>"), "base64"},
        BadPlist{"IntegerOverflow", wrap("<integer>9223372036854775808</integer>"), "64 bits"},
        BadPlist{"IntegerUnderflow", wrap("<integer>-9223372036854775809</integer>"), "64 bits"},
        BadPlist{"IntegerNotANumber", wrap("<integer>12abc</integer>"), "bad integer"},
        BadPlist{"IntegerHex", wrap("<integer>0x10</integer>"), "bad integer"},
        BadPlist{"IntegerEmpty", wrap("<integer/>"), "bad integer"},
        BadPlist{"IntegerDoubleSign", wrap("<integer>+-1</integer>"), "bad integer"},
        BadPlist{"RealDoubleSign", wrap("<real>+-1.5</real>"), "bad real"},
        BadPlist{"RealNotANumber", wrap("<real>fast</real>"), "bad real"},
        BadPlist{"RealNaN", wrap("<real>nan</real>"), "bad real"},
        BadPlist{"RealInfinity", wrap("<real>-inf</real>"), "bad real"},
        BadPlist{"RealOverflow", wrap("<real>1e999</real>"), "bad real"},
        BadPlist{"RealEmpty", wrap("<real></real>"), "bad real"},
        BadPlist{"BadDate", wrap("<date>yesterday</date>"), "bad date"},
        BadPlist{"DateCutMidField", wrap("<date>2024-5</date>"), "bad date"},
        BadPlist{"TooDeep", nested(engine::kPlistMaxDepth + 1), "nesting deeper than 64"},
        BadPlist{"HugeNesting", nested(1000000), "nesting deeper than 64"},
        BadPlist{"InternalSubset",
                 "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"boom\">]><plist><string>&x;</string></plist>",
                 "internal subset"},
        BadPlist{"ExternalEntity",
                 "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                 "<plist><string>&x;</string></plist>",
                 "internal subset"},
        BadPlist{"TooLarge", wrap("<string>" + std::string(engine::kPlistMaxBytes, 'a') + "</string>"), "larger than"},
        BadPlist{"TooManyElements",
                 wrap("<array>" +
                      [] {
                          std::string s;
                          // These elements alone reach the limit, and the array around them takes
                          // the document past it.
                          for (std::size_t i = 0; i < engine::kPlistMaxElements; ++i) s += "<true/>";
                          return s;
                      }() +
                      "</array>"),
                 "elements"}),
    [](const testing::TestParamInfo<BadPlist>& info) { return std::string(info.param.what); });

TEST(Plist, NestingAtTheLimitIsAccepted) {
    // The counterpart to the TooDeep case: the maximum depth itself is still allowed, and one
    // array more is refused.
    EXPECT_TRUE(parsePlist(nested(engine::kPlistMaxDepth), "deep.plist").isArray());
}

TEST(Plist, LoadsThroughTheSearchPathsAndReportsAMissingFile) {
    TempFolder dir;
    dir.write("Multi Language.plist", wrap("<dict><key>k</key><array><string>v</string></array></dict>"));
    // The folder goes to the front so that its file is found before any of the same name
    // elsewhere.
    engine::FileUtils::addSearchPathFront(dir.path().string());
    EXPECT_EQ(engine::loadPlist("Multi Language.plist")["k"][0].asString(), "v");
    {
        // The capture starts only after the successful load, so the one line it holds belongs to
        // the missing file.
        LogCapture log;
        EXPECT_TRUE(engine::loadPlist("Nowhere.plist").isNull());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "plist: Nowhere.plist: file not found");
    }
    // This test has no fixture to clean up after it. Without the reset, later tests would go on
    // searching a folder that is deleted when the test ends.
    engine::FileUtils::resetSearchPaths();
}
