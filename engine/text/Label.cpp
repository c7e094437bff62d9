// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/text/BMFont.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

float measureTrueType(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

// Adds up the advances, plus kerning between neighbours. layoutGlyphs() walks the text the same
// way; if the two differ, lines are aligned by a width they are not drawn with. Advances 10 and 12
// with a kerning of -1 give 21.
float measureBitmap(const BMFont& font, const std::string& text) {
    int width = 0;
    char32_t previous = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t c = nextCodePoint(text, at);
        const BMFontGlyph* g = font.glyph(c);
        // A character the font lacks takes no room and leaves `previous` alone, so the glyphs
        // around it are kerned as neighbours. `at` has already moved on, so the loop still ends.
        if (!g) continue;
        if (previous) width += font.kerning(previous, c);
        width += g->xAdvance;
        previous = c;
    }
    return float(width);
}

// Paints `layer` over `canvas` at (x, y), both RGBA32 with straight alpha.
void paintOver(SDL_Surface* canvas, SDL_Surface* layer, int x, int y) {
    // Clips to the canvas: with y = -2 the first two rows of the layer are skipped, and whatever
    // passes the far edges is cut off.
    for (int row = std::max(0, -y); row < layer->h && y + row < canvas->h; ++row) {
        const uint8_t* src = static_cast<const uint8_t*>(layer->pixels) + row * layer->pitch;
        uint8_t* dst = static_cast<uint8_t*>(canvas->pixels) + (y + row) * canvas->pitch;
        for (int col = std::max(0, -x); col < layer->w && x + col < canvas->w; ++col) {
            const uint8_t* s = src + col * 4;
            uint8_t* d = dst + (x + col) * 4;
            float sa = s[3] / 255.f, da = d[3] / 255.f;
            // Straight alpha needs the mixed colour divided by the resulting alpha. White at alpha
            // 128 over opaque black: a is 1 and each channel comes to 128.
            float a = sa + da * (1 - sa);
            // Both pixels are fully transparent: there is no colour to mix, and the division below
            // would be by zero.
            if (a <= 0) continue;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * sa + d[k] * da * (1 - sa)) / a + 0.5f);
            d[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
}

// Renders one line of text in a colour as an RGBA32 surface (null if empty).
SDL_Surface* renderLine(TTF_Font* font, const std::string& text, Color4B colour) {
    if (text.empty()) return nullptr;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
    if (!rendered) return nullptr;
    // paintOver() reads bytes in the order R, G, B, A, which RGBA32 gives on either endianness.
    // The caller frees the result.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

// The left edge of a line in the box. It is negative when the line is wider: 120 in a box of 100
// gives -10 centred and -20 at the right.
float aligned(TextHAlignment align, float box, float width) {
    switch (align) {
        case TextHAlignment::Left:
            return 0;
        case TextHAlignment::Center:
            return (box - width) / 2;
        case TextHAlignment::Right:
            return box - width;
    }
    return 0;
}

DrawVertex vertex(const AffineTransform& t, float x, float y, float u, float v, Color4B colour) {
    return {t.apply({x, y}), {u, v}, colour};
}

// A rectangle in node space, its picture from `uv` (top-left origin).
void addRect(const DrawContext& context, const Texture* texture, const Rect& quad, const Rect& uv, Color4B colour) {
    const AffineTransform& t = context.transform;
    // Node space has y up and pictures have v down, so the bottom corners (minY) take uv.maxY. The
    // order is bottom left, bottom right, top left, top right.
    const DrawVertex corners[4] = {
        vertex(t, quad.minX(), quad.minY(), uv.minX(), uv.maxY(), colour),
        vertex(t, quad.maxX(), quad.minY(), uv.maxX(), uv.maxY(), colour),
        vertex(t, quad.minX(), quad.maxY(), uv.minX(), uv.minY(), colour),
        vertex(t, quad.maxX(), quad.maxY(), uv.maxX(), uv.minY(), colour),
    };
    context.list.addQuad(texture, BlendFunc::normal(), corners);
}

}  // namespace

// -- Creation

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // A family name and a font file resolve the same way (see Fonts.h).
    return createWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    label->init();
    label->initTrueType(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    label->autorelease();
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth) {
    auto* label = new Label();
    label->init();
    label->initBMFont(fntFile, text, hAlign, maxLineWidth);
    label->autorelease();
    return label;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Label::initTrueType(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign) {
    text_ = text;
    fontName_ = fontFile;
    fontFile_ = resolveFont(fontFile);
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    layout();
    return true;
}

bool Label::initBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign, float maxLineWidth) {
    text_ = text;
    fontName_ = fntFile;
    hAlign_ = hAlign;
    dimensions_ = Size(maxLineWidth, 0);
    bmfont_ = loadBMFont(fntFile);
    if (bmfont_) {
        fontFile_ = fntFile;
        fontSize_ = float(bmfont_->lineHeight);
        for (const std::string& page : bmfont_->pages) {
            // Each page gets an entry, with or without a texture, because glyphs refer to pages by
            // index. The reference taken is given back in the destructor.
            Texture* texture = page.empty() ? nullptr : TextureCache::instance().get(page);
            if (texture) texture->retain();
            pages_.push_back(texture);
        }
    }
    layout();
    return true;
}

Label::~Label() {
    dropTexture();
    for (Texture* page : pages_)
        if (page) page->release();
}

// -- Changes

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontSize(float size) {
    if (bmfont_ || size == fontSize_) return;
    fontSize_ = size;
    layout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    layout();
}

// Starts from the content size, not the present scale, so repeated calls do not add up. A label of
// 200x50 fitted into 100x20 gets min(0.5, 0.4) = 0.4. After a change of text it must be called
// again, as layout() leaves the scale alone.
void Label::fitWithin(float width, float height) {
    const Size size = getContentSize();
    float scale = 1;
    if (size.width > width && size.width > 0) scale = width / size.width;
    if (height > 0 && size.height > height) scale = std::min(scale, height / size.height);
    setScale(scale);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    layout();
}

// TrueType text has its colour in the picture, which must be made again; widths stay the same, so
// no layout is needed. Bitmap text reads the colour at each draw.
void Label::setTextColor(Color4B color) {
    textColor_ = color;
    textureStale_ = true;
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    // No layout here: lines are measured without the outline, so only the picture changes.
    outlineWidth_ = std::clamp(width, 0, 64);
    textureStale_ = true;
}

void Label::enableBold() {
    if (bold_) return;
    bold_ = true;
    layout();  // synthetic emboldening widens glyphs by a pixel
}

void Label::disableEffect() {
    outlineWidth_ = 0;
    bold_ = false;
    layout();
}

// -- Layout

void Label::layout() {
    lines_.clear();
    glyphs_.clear();
    textureStale_ = true;
    std::function<float(const std::string&)> measure;
    if (bmfont_) {
        lineHeight_ = float(bmfont_->lineHeight);
        measure = [font = bmfont_](const std::string& s) { return measureBitmap(*font, s); };
    } else if (TTF_Font* font = fontFile_.empty() ? nullptr : openFont(fontFile_, fontSize_, bold_, 0)) {
        lineHeight_ = float(TTF_FontLineSkip(font));
        measure = [font](const std::string& s) { return measureTrueType(font, s); };
    } else {
        lineHeight_ = 0;
        setContentSize(dimensions_);
        return;
    }

    float widest = 0;
    // breakLines() gives one empty line for empty text; skipping it keeps the label at zero lines.
    if (!text_.empty())
        for (std::string& text : breakLines(text_, dimensions_.width, measure)) {
            float width = measure(text);
            widest = std::max(widest, width);
            lines_.push_back({std::move(text), 0, width});
        }
    float textHeight = float(lines_.size()) * lineHeight_;
    Size content(dimensions_.width > 0 ? dimensions_.width : widest,
                 dimensions_.height > 0 ? dimensions_.height : textHeight);
    for (Line& line : lines_) line.x = aligned(hAlign_, content.width, line.width);
    // y runs up, so the block is placed by its highest point. With a box 100 high and 40 of text
    // that is 100 for Top, 70 for Center and 40 for Bottom. Text taller than the box runs out
    // below with Top and above with Bottom.
    switch (vAlign_) {
        case TextVAlignment::Top:
            blockTop_ = content.height;
            break;
        case TextVAlignment::Center:
            blockTop_ = (content.height + textHeight) / 2;
            break;
        case TextVAlignment::Bottom:
            blockTop_ = textHeight;
            break;
    }
    setContentSize(content);
    if (bmfont_) layoutGlyphs(blockTop_);
}

void Label::layoutGlyphs(float blockTop) {
    const BMFont& font = *bmfont_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        float top = blockTop - float(i) * lineHeight_;
        float pen = line.x;
        char32_t previous = 0;
        for (size_t at = 0; at < line.text.size();) {
            char32_t c = nextCodePoint(line.text, at);
            const BMFontGlyph* g = font.glyph(c);
            if (!g) continue;
            if (previous) pen += float(font.kerning(previous, c));
            previous = c;
            const Texture* page = pages_[size_t(g->page)];
            // The image's own size, as the reader judged the glyphs by; the
            // stated one only stands in for a missing image.
            const bool stated = page->isPlaceholder();
            float pageW = float(stated && font.scaleW > 0 ? font.scaleW : page->width());
            float pageH = float(stated && font.scaleH > 0 ? font.scaleH : page->height());
            // A glyph without area, such as a space, gets no quad but still moves the pen.
            if (g->width > 0 && g->height > 0 && pageW > 0 && pageH > 0) {
                // The offset counts down from the line's top, while y runs up: top 40, offset 5
                // and height 20 give a quad from y 15 to 35.
                Rect quad(pen + float(g->xOffset), top - float(g->yOffset + g->height), float(g->width),
                          float(g->height));
                Rect uv(float(g->x) / pageW, float(g->y) / pageH, float(g->width) / pageW, float(g->height) / pageH);
                glyphs_.push_back({quad, uv, g->page});
            }
            pen += float(g->xAdvance);
        }
    }
}

// -- Drawing

void Label::dropTexture() {
    if (texture_) texture_->release();
    texture_ = nullptr;
}

void Label::renderTexture() {
    dropTexture();
    // Cleared before anything can fail, so a picture that cannot be made is not tried again at
    // each draw, only after the next change.
    textureStale_ = false;
    TTF_Font* font = fontFile_.empty() ? nullptr : openFont(fontFile_, fontSize_, bold_, 0);
    TTF_Font* stroke = font && outlineWidth_ > 0 ? openFont(fontFile_, fontSize_, bold_, outlineWidth_) : nullptr;
    if (!font || lines_.empty()) return;
    // The picture covers only the span the lines take, not the whole box. Lines from 10 to 60 and
    // 20 to 50 need 50 pixels, or 54 with an outline of 2.
    float left = lines_[0].x, right = 0;
    for (const Line& line : lines_) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    int margin = stroke ? outlineWidth_ : 0;
    int width = static_cast<int>(std::ceil(right - left)) + 2 * margin;
    int height = static_cast<int>(lines_.size() * size_t(lineHeight_)) + 2 * margin;
    // Lines without width, such as blank ones, leave the label without a picture, and draw() then
    // adds nothing.
    if (right <= left || height <= 0) return;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        logError("text: cannot make a %dx%d picture for \"%s\": %s", width, height, text_.c_str(), SDL_GetError());
        return;
    }
    SDL_FillRect(canvas, nullptr, 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        int x = static_cast<int>(std::lround(lines_[i].x - left)), y = static_cast<int>(i * size_t(lineHeight_));
        // The stroke's glyphs are larger by the width on every side.
        if (SDL_Surface* outline = stroke ? renderLine(stroke, lines_[i].text, outlineColor_) : nullptr) {
            paintOver(canvas, outline, x, y);
            SDL_FreeSurface(outline);
        }
        // The fill goes over the stroke, moved in by the margin so that it sits in the middle of
        // it.
        if (SDL_Surface* fill = renderLine(font, lines_[i].text, textColor_)) {
            paintOver(canvas, fill, x + margin, y + margin);
            SDL_FreeSurface(fill);
        }
    }
    texture_ = Texture::createWithSurface("label:" + text_, canvas);
    texture_->retain();
    // Grown by the margin on each side, so the glyphs stay where layout() put them: blockTop_ 40,
    // margin 2 and height 44 give y from -2 to 42.
    textureRect_ = Rect(left - float(margin), blockTop_ + float(margin) - float(height), float(width), float(height));
}

void Label::draw(const DrawContext& context) {
    Color3B tint = context.color;
    if (bmfont_) {
        Color4B colour{uint8_t(textColor_.r * tint.r / 255), uint8_t(textColor_.g * tint.g / 255),
                       uint8_t(textColor_.b * tint.b / 255), uint8_t(textColor_.a * context.opacity / 255)};
        for (const Glyph& g : glyphs_) addRect(context, pages_[size_t(g.page)], g.quad, g.uv, colour);
        return;
    }
    // Put off until here, so several changes between two draws cost one picture.
    if (textureStale_) renderTexture();
    if (!texture_) return;
    // The text colour is already in the picture; only the node's tint and opacity are left to
    // apply.
    addRect(context, texture_, textureRect_, Rect(0, 0, 1, 1), Color4B{tint.r, tint.g, tint.b, context.opacity});
}

}  // namespace engine
