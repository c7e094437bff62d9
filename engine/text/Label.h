// SPDX-License-Identifier: GPL-3.0-or-later
// Text labels: TrueType text (a system font by family name or a font file)
// and bitmap-font text (.fnt).
//
// The content size comes from the font's real metrics as soon as the text or
// style changes, also headless, since layouts depend on label widths: the
// widest line by the lines' height, or the dimensions when they are set. With
// a dimensions width the text wraps at word boundaries (inside a word only
// when the word alone is too wide); the block of lines is aligned inside the
// content box. TrueType text is drawn from a texture rasterised on the first
// draw after a change; an outline is drawn around the glyphs without moving
// them. The anchor point is the centre, as labels are placed by their middle.
//
// Font names that are no file resolve through the asset folder's font alias
// table, then fontconfig, then a packaged fallback, so a label shows text
// even when the font the game asks for is not installed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture;
struct BMFont;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // maxLineWidth 0 means no wrapping.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0);

    bool init() override;
    ~Label() override;
    const char* typeName() const override { return "Label"; }
    void describe(NodeDescription& description) const override { description.text = text_; }

    // -- Text
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }

    // -- Font
    // The name the label was made with and the file actually used ("" when
    // no font could be opened).
    const std::string& getFontName() const { return fontName_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size);
    bool isBitmapFont() const { return bmfont_ != nullptr; }
    // False when no font could be found or the bitmap font file is bad.
    bool hasFont() const { return bmfont_ != nullptr || !fontFile_.empty(); }

    // -- Box and alignment
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
    // Scales the label down (never up) so that it is at most `width` wide
    // and `height` high (0: any height): for a text whose length the
    // language decides.
    void fitWithin(float width, float height = 0);
    void setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // The distance from one line's top to the next.
    float getLineHeight() const { return lineHeight_; }

    // -- Style. The text colour paints the glyphs; the node colour (setColor)
    // tints the whole label on top of it, and the node opacity fades it.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    // A stroke of `width` pixels around the glyphs (TrueType text only).
    void enableOutline(Color4B color, int width = 1);
    void enableBold();
    // Back to plain text: no outline, no bold.
    void disableEffect();
    bool isBold() const { return bold_; }
    int getOutlineSize() const { return outlineWidth_; }

    void draw(const DrawContext& context) override;

private:
    struct Line {
        std::string text;
        float x = 0, width = 0;  // left edge in the content box
    };
    struct Glyph {
        Rect quad;  // node space, y up
        Rect uv;    // origin at the top left of the page
        int page = 0;
    };

    bool initTrueType(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                      TextHAlignment hAlign, TextVAlignment vAlign);
    bool initBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign, float maxLineWidth);
    // Re-measures the text and marks the picture stale.
    void layout();
    void layoutGlyphs(float blockTop);
    void renderTexture();
    void dropTexture();

    std::string text_;
    std::string fontName_, fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    bool bold_ = false;

    std::vector<Line> lines_;
    float lineHeight_ = 0;
    float blockTop_ = 0;  // y of the first line's top, node space

    // TrueType
    Texture* texture_ = nullptr;
    Rect textureRect_;  // where the picture goes, node space
    bool textureStale_ = true;

    // Bitmap font
    std::shared_ptr<const BMFont> bmfont_;
    std::vector<Texture*> pages_;
    std::vector<Glyph> glyphs_;
};

}  // namespace engine
