// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include <filesystem>

#include "engine/render/Texture.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/text/LabelTestScene.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

// Checks labels by their layout numbers (content size, line count) and by what a rendered frame
// draws. A label is built, added to the fixture's scene, and then frame() collects draw commands
// whose quads and textures the helpers below measure. Only labels added to the scene reach the
// draw list, and tests with two labels rely on commands coming in the order they were added.
// Bitmap font tests check exact numbers worked out from small .fnt files, and the reader tests at
// the end parse font text without a scene.
Label* ttf(const std::string& text, float size, Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
           TextVAlignment v = TextVAlignment::Top) {
    return Label::createWithSystemFont(text, "Test Rounded", size, dimensions, h, v);
}

// The label is never added to the scene: its size is known without rendering a frame.
float widthOf(const std::string& text, float size) { return ttf(text, size)->getContentSize().width; }

// The rectangle a quad covers in design space.
engine::Rect quadRect(const engine::DrawList& list, const engine::DrawCommand& command) {
    // Vertex 0 is the lower left corner and vertex 3 the upper right, so their difference is the
    // size. This holds for upright quads only.
    const engine::DrawVertex* v = &list.vertices()[command.firstVertex];
    return {v[0].position.x, v[0].position.y, v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
}

// Sums of one channel over the pixels with some ink, and their count.
struct Ink {
    // Summed over the whole picture; clear pixels add nothing, so it measures how much is painted.
    double alpha = 0;
    // Counts of pixels, not sums, so faint edges cannot add up to a match.
    int reddish = 0, greenish = 0;
};
Ink inkOf(const engine::Texture* texture) {
    Ink ink;
    // Read in place from the texture and not freed here.
    SDL_Surface* s = texture->surface();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are pitch bytes apart, which can be more than width times 4 when rows are
            // padded. Bytes 0, 1 and 3 are red, green and alpha.
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            ink.alpha += p[3];
            // Strict limits leave out blended edge pixels. Pure red (255, 0, 0, 255) counts; white
            // fails on its green.
            if (p[3] > 200 && p[0] > 200 && p[1] < 60) ++ink.reddish;
            if (p[3] > 200 && p[1] > 200 && p[0] < 60) ++ink.greenish;
        }
    return ink;
}

}  // namespace

using LabelTest = LabelTestScene;

TEST_F(LabelTest, ContentSizeGrowsWithTextAndFontSize) {
    EXPECT_GT(widthOf("Hi", 30), 0);
    EXPECT_LT(widthOf("Hi", 30), widthOf("Hi there", 30));
    EXPECT_LT(widthOf("iiii", 30), widthOf("WWWW", 30));  // real glyph advances, not a fixed pitch
    // Doubling the font size need not double each glyph advance exactly, so 5 percent of the width
    // is allowed.
    EXPECT_NEAR(widthOf("Hello", 40), 2 * widthOf("Hello", 20), 0.05 * widthOf("Hello", 40));
    EXPECT_NEAR(widthOf("Hello Hello", 30), 2 * widthOf("Hello", 30) + widthOf(" ", 30), 2);

    Label* label = ttf("Hello", 40);
    // One line of text is exactly one line height tall.
    EXPECT_EQ(label->getContentSize().height, label->getLineHeight());
    EXPECT_GE(label->getLineHeight(), 40);
    EXPECT_LE(label->getLineHeight(), 60);
    // Kept as a number, because the label itself is changed next.
    float before = label->getContentSize().width;
    label->setString("Hello, world");
    EXPECT_GT(label->getContentSize().width, before);
    label->setFontSize(20);
    // At half the font size the height must drop below half of the 60 allowed above.
    EXPECT_LT(label->getContentSize().height, 30);
    // An empty string has no size at all, not the height of one blank line.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, OutlineChangesThePictureNotTheLayout) {
    Label* plain = add(ttf("Outline", 40));
    Label* outlined = add(ttf("Outline", 40));
    // Red is chosen because the plain text has none, so any red pixels found must come from the
    // stroke.
    outlined->enableOutline({255, 0, 0, 255}, 3);
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());

    engine::DrawList list = frame();
    ASSERT_EQ(list.commands().size(), 2u);
    const engine::Texture* plainPicture = list.commands()[0].texture;
    const engine::Texture* outlinedPicture = list.commands()[1].texture;
    // A stroke of 3 adds 3 pixels on the left and 3 on the right, hence 6.
    EXPECT_EQ(outlinedPicture->width(), plainPicture->width() + 6);
    EXPECT_EQ(inkOf(plainPicture).reddish, 0);
    EXPECT_GT(inkOf(outlinedPicture).reddish, 100);
    // The glyphs stay where they were: the stroke grows around them.
    EXPECT_NEAR(quadRect(list, list.commands()[1]).midX(), quadRect(list, list.commands()[0]).midX(), 0.5);
    EXPECT_NEAR(quadRect(list, list.commands()[1]).size.width, quadRect(list, list.commands()[0]).size.width + 6, 0.01);
}

TEST_F(LabelTest, BoldAddsInkNotWidth) {
    Label* plain = add(ttf("Privacy Policy", 35));
    Label* bold = add(ttf("Privacy Policy", 35));
    bold->enableBold();
    // Synthetic emboldening widens the line by at most a pixel or two.
    EXPECT_GE(bold->getContentSize().width, plain->getContentSize().width);
    // Extra weight may not push the layout around, so the width gets an upper limit as well as a
    // lower one.
    EXPECT_LE(bold->getContentSize().width, plain->getContentSize().width + 2);
    EXPECT_EQ(bold->getContentSize().height, plain->getContentSize().height);
    engine::DrawList list = frame();
    ASSERT_EQ(list.commands().size(), 2u);
    // Total alpha must rise by more than a tenth, which shows heavier glyphs although the size
    // hardly moves.
    EXPECT_GT(inkOf(list.commands()[1].texture).alpha, 1.1 * inkOf(list.commands()[0].texture).alpha);
}

TEST_F(LabelTest, WrapsWithinTheDimensionsWidth) {
    // A height of 0 leaves the height to the text: the box stays 200 wide and grows by one line
    // height per line.
    Label* wrapped = add(ttf("the quick brown fox jumps over the lazy dog", 30, Size(200, 0)));
    EXPECT_GT(wrapped->getStringNumLines(), 2);
    EXPECT_EQ(wrapped->getContentSize(), Size(200, float(wrapped->getStringNumLines()) * wrapped->getLineHeight()));
    // A single word has no space to break at, so it must be split inside to keep within 100.
    Label* longWord = add(ttf("Supercalifragilistic", 30, Size(100, 0)));
    EXPECT_GT(longWord->getStringNumLines(), 1);
    engine::DrawList list = frame();
    ASSERT_EQ(list.commands().size(), 2u);
    // The picture is checked apart from the content size, which reports the full 200 whatever the
    // glyphs cover.
    EXPECT_LE(list.commands()[0].texture->width(), 200);
    EXPECT_LE(list.commands()[1].texture->width(), 100);

    // The blank line between two breaks counts: "one", "two", "" and "four" make 4.
    EXPECT_EQ(ttf("one\ntwo\n\nfour", 30)->getStringNumLines(), 4);
    EXPECT_EQ(ttf("fixed box", 30, Size(300, 120))->getContentSize(), Size(300, 120));
}

TEST_F(LabelTest, AlignsTheTextInsideTheDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Pointers to Rect's edge getters let each case choose the edge that its alignment pins
        // down.
        float (engine::Rect::*xEdge)() const;
        float x;
        float (engine::Rect::*yEdge)() const;
        float y;
    };
    // The box is 400 by 200 with y pointing up, so top alignment puts the upper edge at 200 and
    // bottom alignment puts the lower edge at 0.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, &engine::Rect::minX, 0, &engine::Rect::maxY, 200},
        {TextHAlignment::Center, TextVAlignment::Center, &engine::Rect::midX, 200, &engine::Rect::midY, 100},
        {TextHAlignment::Right, TextVAlignment::Bottom, &engine::Rect::maxX, 400, &engine::Rect::minY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.h));
        Label* label = add(ttf("Hi", 30, Size(400, 200), c.h, c.v));
        // With the anchor at the lower left and no position set, drawn coordinates equal
        // coordinates inside the box.
        label->setAnchorPoint({0, 0});
        engine::DrawList list = frame();
        ASSERT_EQ(list.commands().size(), 1u);
        engine::Rect drawn = quadRect(list, list.commands()[0]);
        EXPECT_NEAR((drawn.*c.xEdge)(), c.x, 1);
        EXPECT_NEAR((drawn.*c.yEdge)(), c.y, 1);
        // Removed so that the next case's frame holds one command again.
        label->removeFromParent();
    }
}

TEST_F(LabelTest, FontNamesAlwaysFindAFont) {
    struct Case {
        std::string name;
        std::string file;  // "" when any font will do
        // Text the log must contain; when empty, the log is not checked.
        std::string warning;
    };
    const Case cases[] = {
        {"Test Rounded", "DejaVuSans.ttf", ""},                    // alias table
        {"Spaced Family", "DejaVuSans.ttf", ""},                   // alias table, loose spacing
        {"DejaVuSans.ttf", "DejaVuSans.ttf", ""},                  // a font file
        {"DejaVu Sans Mono", "DejaVuSansMono.ttf", ""},            // fontconfig
        {"Broken Family", "", "not-shipped.ttf"},                  // alias to a missing file
        {"fonts/Missing Font.ttf", "", "fonts/Missing Font.ttf"},  // a missing file
        {"Arial Rounded MT Bold", "", ""},                         // whatever this machine has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Label* label = Label::createWithTTF("Loading...", c.name, 30);
        // Holds for the missing files too: a font that cannot be found is replaced, never left
        // out.
        EXPECT_TRUE(label->hasFont());
        EXPECT_GT(label->getContentSize().width, 0);
        if (!c.file.empty()) {
            // Only the file name is compared, since the folder differs between machines.
            EXPECT_EQ(std::filesystem::path(label->getFontFile()).filename(), c.file);
        }
        if (!c.warning.empty()) {
            EXPECT_NE(log.all().find(c.warning), std::string::npos) << log.all();
        }
    }
}

TEST_F(LabelTest, MalformedAliasLinesAreReported) {
    LogCapture log;
    // Asking for a font is what gets the alias table read; the label itself is not needed.
    ttf("x", 10);
    EXPECT_NE(log.all().find("fonts.alias: line 5"), std::string::npos) << log.all();
    for (const char* line : {"line 6: /etc/passwd leaves the asset folders", "line 7: ../fonts.alias leaves"})
        EXPECT_NE(log.all().find(line), std::string::npos) << log.all();
    // Besides being reported, the refused path must not end up as the font in use.
    EXPECT_NE(Label::createWithTTF("x", "Escaping Family", 10)->getFontFile(), "/etc/passwd");
}

TEST_F(LabelTest, TextColourPaintsTheGlyphsNodeColourAndOpacityTintTheLabel) {
    Label* label = add(ttf("Colour", 40));
    // Two colours by two routes: the text colour is painted into the picture, while node colour
    // and opacity travel in the vertices.
    label->setTextColor({255, 0, 0, 255});
    label->setColor({0, 255, 0});
    label->setOpacity(128);
    engine::DrawList list = frame();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_GT(inkOf(list.commands()[0].texture).reddish, 50);
    // Green inside the picture would mean the node colour was baked in and then applied a second
    // time.
    EXPECT_EQ(inkOf(list.commands()[0].texture).greenish, 0);
    EXPECT_EQ(list.vertices()[0].color, (engine::Color4B{0, 255, 0, 128}));
}

TEST_F(LabelTest, ARenderedPictureIsRemadeOnlyAfterAChange) {
    Label* label = add(ttf("Same", 30));
    const engine::Texture* first = frame().commands().at(0).texture;
    // The id is compared rather than the pointer, because a new texture could be given the old
    // one's address.
    uint64_t firstId = first->id();
    EXPECT_EQ(frame().commands().at(0).texture->id(), firstId);
    label->setString("Other");
    EXPECT_NE(frame().commands().at(0).texture->id(), firstId);
}

// blocks.fnt: lineHeight 16; A advances 9 (drawn 8x10 at +1, 2 below the
// line top), B advances 10, space 5; A then B kerns by -2; C lies outside
// its page and is dropped.

TEST_F(LabelTest, BitmapFontMeasuresFromItsFntFile) {
    LogCapture log;
    Label* label = add(Label::createWithBMFont("blocks.fnt", "AB A"));
    ASSERT_TRUE(label->isBitmapFont());
    // A 9, kerning -2, B 10, space 5 and A 9 add up to 31, on one line of 16.
    EXPECT_EQ(label->getContentSize(), Size(9 - 2 + 10 + 5 + 9, 16));
    EXPECT_NE(log.all().find("blocks.fnt"), std::string::npos);  // the dropped C and the twice-defined A

    label->setAnchorPoint({0, 0});
    engine::DrawList list = frame();
    ASSERT_EQ(list.commands().size(), 3u);  // the space draws nothing
    engine::Rect a = quadRect(list, list.commands()[0]);
    // A starts 1 to the right. Its top is 2 below the line top, so its lower edge is at 16 - 2 -
    // 10 = 4.
    EXPECT_EQ(a, engine::Rect(1, 4, 8, 10));
    const engine::DrawVertex* v = &list.vertices()[list.commands()[0].firstVertex];
    EXPECT_EQ(v[2].uv, engine::Vec2(0, 0));  // top left of the page
    // Vertex 1 is the lower right corner: 8 of the page's 32 across and 10 of its 16 down.
    EXPECT_EQ(v[1].uv, engine::Vec2(8.f / 32, 10.f / 16));
    // B starts at A's advance of 9 pulled back 2 by kerning, so at 7.
    EXPECT_EQ(quadRect(list, list.commands()[1]).minX(), 9 - 2);
    EXPECT_FALSE(list.commands()[0].texture->isPlaceholder());

    label->setString("ABC");
    // The dropped C takes no room, so the width is 17, the same as for "AB".
    EXPECT_EQ(label->getContentSize().width, 9 - 2 + 10);
}

TEST_F(LabelTest, BitmapFontWrapsAtItsMaxLineWidth) {
    // "AB" is 17 wide and "AB AB" would be 17 + 5 + 17 = 39, over the limit of 20, so each pair
    // gets its own line.
    Label* label = Label::createWithBMFont("blocks.fnt", "AB AB AB", TextHAlignment::Center, 20);
    EXPECT_EQ(label->getStringNumLines(), 3);
    // The width is the limit of 20, not the 17 the text needs; three lines of 16 make 48.
    EXPECT_EQ(label->getContentSize(), Size(20, 48));
}

TEST_F(LabelTest, BitmapFontProblemsGiveAnEmptyOrPlaceholderLabel) {
    LogCapture log;
    Label* missing = Label::createWithBMFont("nowhere.fnt", "text");
    EXPECT_FALSE(missing->hasFont());
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_NE(log.all().find("nowhere.fnt"), std::string::npos);

    Label* noPage = add(Label::createWithBMFont("missing_page.fnt", "XX"));
    // Measured from the .fnt file alone, so the label keeps its size although the page image is
    // missing.
    EXPECT_EQ(noPage->getContentSize(), Size(22, 20));
    engine::DrawList list = frame();
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].texture->isPlaceholder());
    EXPECT_NE(log.all().find("not-shipped.png"), std::string::npos);
}

// understated.fnt: its header says the page is 32x8, but glyphs.png is
// 32x16 and B sits in its lower half.
TEST_F(LabelTest, BitmapFontGlyphsAreJudgedByThePageImagesRealSize) {
    LogCapture log;
    Label* label = add(Label::createWithBMFont("understated.fnt", "AB"));
    EXPECT_EQ(label->getContentSize().width, 9 + 10);
    EXPECT_NE(log.all().find("understated.fnt: page 'glyphs.png' is 32x16, the header says 32x8"), std::string::npos)
        << log.all();
    label->setAnchorPoint({0, 0});
    engine::DrawList list = frame();
    ASSERT_EQ(list.commands().size(), 2u);
    const engine::DrawVertex* b = &list.vertices()[list.commands()[1].firstVertex];
    // B begins at (8, 8). Divided by the real height of 16 that gives 0.5; the header's 8 would
    // give 1, the bottom edge.
    EXPECT_EQ(b[2].uv, engine::Vec2(8.f / 32, 8.f / 16));  // top left of B, in the real page
    EXPECT_EQ(b[1].uv, engine::Vec2(16.f / 32, 1));

    // Without the image, the stated size is all there is: B falls outside.
    std::optional<engine::BMFont> font =
        engine::parseBMFont(engine::FileUtils::readFile("understated.fnt").value_or(""), "understated.fnt");
    // The parser is handed only text and a name, so it must judge by the stated 32x8. A fits; B
    // starts at row 8, just past the end.
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->glyph(U'A'));
    EXPECT_FALSE(font->glyph(U'B'));
}

TEST(BMFontReader, RefusesBadFiles) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Valid lines shared by the cases, so that each text fails for the one thing its label says.
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n";
    // The binary case passes its length of 7 because the text holds zero bytes; without it the
    // string would end after 5.
    const Case cases[] = {
        {"binary", std::string("BMF\x03\x01\x00\x00", 7), "binary"},
        {"XML", "<?xml version=\"1.0\"?>\n<font><common lineHeight=\"16\"/></font>", "XML"},
        {"empty", "", "lineHeight"},
        {"truncated in the common line", "info face=\"x\"\ncommon lineHei", "lineHeight"},
        {"zero line height", "common lineHeight=0\n" + page + glyph, "lineHeight"},
        {"no chars", "common lineHeight=16\n" + page, "no usable glyphs"},
        {"glyph on a page never named", "common lineHeight=16\n" + glyph, "no usable glyphs"},
        {"page id out of range", "common lineHeight=16\npage id=99999 file=\"p.png\"\n" + glyph, "page line"},
        {"code point out of range", "common lineHeight=16\n" + page + "char id=99999999999 width=1 height=1\n",
         "no usable glyphs"},
        {"negative size", "common lineHeight=16\n" + page + "char id=65 width=-4 height=4\n", "no usable glyphs"},
        {"absolute page image", "common lineHeight=16\npage id=0 file=\"/etc/passwd\"\n" + glyph,
         "page image '/etc/passwd' leaves the asset folders"},
        {"page image above the folder", "common lineHeight=16\npage id=0 file=\"../../p.png\"\n" + glyph,
         "page image '../../p.png' leaves the asset folders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(engine::parseBMFont(c.text, "bad.fnt"));
        EXPECT_NE(log.all().find("bad.fnt"), std::string::npos);
        // The log must give the expected reason, so a file refused on other grounds does not pass.
        EXPECT_NE(log.all().find(c.reason), std::string::npos) << log.all();
    }
}

TEST(BMFontReader, AFileCutShortIsNamed) {
    const std::string whole =
        "common lineHeight=16\npage id=0 file=\"p.png\"\nchars count=3\n"
        "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n"
        "char id=66 x=4 y=0 width=4 height=4 xadvance=5 page=0\n"
        "char id=67 x=8 y=0 width=4 height=4 xadvance=5 page=0\n";
    LogCapture log;
    EXPECT_TRUE(engine::parseBMFont(whole, "whole.fnt"));
    // A complete file logs nothing, which also means the single line counted below comes from the
    // cut one.
    EXPECT_TRUE(log.lines.empty()) << log.all();
    // Cutting before the second glyph leaves one of the three announced. The font still loads, and
    // the shortfall is only reported.
    EXPECT_TRUE(engine::parseBMFont(whole.substr(0, whole.find("char id=66")), "cut.fnt"));
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("cut.fnt: 1 of the 3 glyphs"), std::string::npos) << log.lines[0];
}
