// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts: the alias table, the packaged font files under the names the game
// uses, and the bitmap font "font.fnt" with its page.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/assetgen/common/Output.h"
#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Text.h"
#include "tools/assetgen/common/TtfLock.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

// Supplies font data to the catalogue, partly by copying files and partly by drawing a bitmap
// font. Plain files go through readFile, and installed faces are first located by installedFont;
// both warn and yield an empty string on failure, so callers cannot tell a missing file from an
// empty one. The bitmap font is rendered by makeBitmapFont, which packs the glyphs on one page and
// writes the matching text description. bitmapFont keeps that single result, from which the
// description and the page image are both served.
std::string readFile(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) warn("%s: cannot read", path.c_str());
    return bytes.value_or("");
}

// A font that cannot be found produces a warning and empty contents rather than stopping the run.
std::string installedFont(const std::string& file) {
    auto path = findFontFile(file);
    if (path.empty()) {
        warn("font %s is not installed (scripts/deps.sh installs it)", file.c_str());
        return {};
    }
    return readFile(path);
}

// The bitmap font: printable ASCII in dark ink with a white rim, packed in
// rows on one page.
struct BitmapFont {
    std::string fnt;
    Image page;
};

constexpr int kBitmapSize = 56, kOutline = 3, kPageW = 1024;
constexpr const char* kPageFile = "font_0.png";

// Uses the surface only as a coverage mask: its alpha is scaled by c.a and the colour comes from
// c, multiplied by alpha. Coverage 128 in opaque white gives about 0.5 in all four channels. A
// failed conversion gives an empty image, and the loops then never touch the null pointer. The
// caller still owns s.
Image fromSurface(SDL_Surface* s, Colour c) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Image image(rgba ? rgba->w : 0, rgba ? rgba->h : 0);
    for (int y = 0; y < image.height(); ++y) {
        // Rows are stepped by pitch, as a surface may pad them beyond four bytes a pixel.
        auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < image.width(); ++x) {
            float a = row[4 * x + 3] / 255.0f * c.a;
            image.at(x, y) = {c.r * a, c.g * a, c.b * a, a};
        }
    }
    if (rgba) SDL_FreeSurface(rgba);
    return image;
}

BitmapFont makeBitmapFont() {
    struct Glyph {
        int id, xoffset, yoffset, advance;
        Image image;
    };
    std::vector<Glyph> glyphs;
    int lineHeight = 0, base = 0;
    {
        // Held for all SDL_ttf work and released at the end of this block, before the packing,
        // which needs no font.
        std::lock_guard lock(ttfMutex());
        auto path = findFontFile(faceFile(Face::ComicBold));
        TTF_Font* font = ensureTtf() && !path.empty() ? TTF_OpenFont(path.c_str(), kBitmapSize) : nullptr;
        if (!font) {
            warn("the bitmap font's face %s cannot be opened", faceFile(Face::ComicBold));
            return {};
        }
        // The rim adds kOutline above and below, so a line grows by 6 and the baseline moves down
        // by 3.
        lineHeight = TTF_FontLineSkip(font) + 2 * kOutline;
        base = TTF_FontAscent(font) + kOutline;
        for (int ch = 32; ch < 127; ++ch) {
            int minx, maxx, miny, maxy, advance;
            // Characters without metrics are left out altogether. Of the values read, only advance
            // is used.
            if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
            Image full;
            if (ch != ' ') {
                TTF_SetFontOutline(font, kOutline);
                SDL_Surface* rim = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
                // The outline setting stays on the font, so it is cleared for the body and for the
                // next character's metrics.
                TTF_SetFontOutline(font, 0);
                SDL_Surface* body = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
                if (rim && body) {
                    full = fromSurface(rim, palette::white);
                    // The rim's image extends kOutline further on each side, so this shift centres
                    // the body in it.
                    drawAt(full, fromSurface(body, palette::ink), kOutline, kOutline);
                }
                if (rim) SDL_FreeSurface(rim);
                if (body) SDL_FreeSurface(body);
            }
            Rect r = full.empty() ? Rect{} : full.opaqueBounds();
            // Cropping drops r.x empty columns, and the rim began 3 left of the plain glyph, hence
            // r.x - 3. The space keeps its advance but has no image.
            glyphs.push_back({ch, r.x - kOutline, r.y, advance, r.w ? full.cropped(r) : Image()});
        }
        TTF_CloseFont(font);
    }
    // Shelf packing, two pixels apart.
    int x = 2, y = 2, shelf = 0;
    std::vector<Rect> places;
    for (const Glyph& g : glyphs) {
        // Starts a new shelf when the glyph and its gap would pass the page edge: at x = 1000 a
        // width of 30 needs 1032, more than 1024.
        if (x + g.image.width() + 2 > kPageW) {
            x = 2;
            y += shelf + 2;
            shelf = 0;
        }
        places.push_back({x, y, g.image.width(), g.image.height()});
        x += g.image.width() + 2;
        shelf = std::max(shelf, g.image.height());
    }
    // Doubles until the last shelf fits; a need of 244 gives 256. The height is known only after
    // packing, so drawing takes a second pass.
    int pageH = 64;
    while (pageH < y + shelf + 2) pageH *= 2;
    BitmapFont out;
    out.page = Image(kPageW, pageH);
    char line[512];
    std::snprintf(line, sizeof line,
                  "info face=\"Comic Neue\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=2,2\ncommon lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n"
                  "page id=0 file=\"%s\"\nchars count=%zu\n",
                  kBitmapSize, lineHeight, base, kPageW, pageH, kPageFile, glyphs.size());
    out.fnt = line;
    // places runs parallel to glyphs, and one line is written per glyph, matching the count in the
    // header.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        drawAt(out.page, g.image, places[i].x, places[i].y);
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      g.id, places[i].x, places[i].y, places[i].w, places[i].h, g.xoffset, g.yoffset, g.advance);
        out.fnt += line;
    }
    return out;
}

// Built on first use and then kept, so the coordinates in font.fnt belong to the very page that is
// written.
const BitmapFont& bitmapFont() {
    static const BitmapFont font = makeBitmapFont();
    return font;
}

}  // namespace

void addFonts(Catalogue& c) {
    c.file("fonts.alias", [](const Sources& s) { return readFile(s.source / "fonts.alias"); });
    for (Face f : {Face::Sans, Face::SansBold, Face::SerifBold, Face::FreeSans, Face::FreeSansBold, Face::ComicBold}) {
        std::string file = faceFile(f);
        // file is captured by value, since the loop's string is gone once the iteration ends.
        c.file(file, [file](const Sources&) { return installedFont(file); });
    }
    // A heavy slab face narrow enough that the longest card-game question,
    // at its size on the squeezed layer, clears the home button.
    c.file("DejaVuSerifCondensed-Bold.ttf",
           [](const Sources&) { return installedFont("DejaVuSerifCondensed-Bold.ttf"); });
    // A hand-lettered cartoon face for the instrument letters.
    c.file("cartoonist_kooky.ttf", [](const Sources&) { return installedFont(faceFile(Face::ComicBold)); });
    c.file("font.fnt", [](const Sources&) { return bitmapFont().fnt; });
    // Registered under the same constant that the description names as its page file.
    c.file(kPageFile, [](const Sources&) { return encodePng(bitmapFont().page); });
}

void addPropertyLists(Catalogue& c) {
    // The spelling serves as both the source file's name and the output name, so correcting it
    // here alone would break the lookup.
    for (const char* name : {"AniamationSource.plist"})
        c.file(name, [file = std::string(name)](const Sources& s) { return readFile(s.source / file); });
}

}  // namespace assetgen
