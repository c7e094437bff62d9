// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <utility>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/TtfLock.h"

namespace assetgen {

namespace fs = std::filesystem;

// Draws text by finding a face's file among the installed fonts, opening it once per face and
// size, rendering white glyphs with SDL_ttf and tinting their coverage into premultiplied pixels.
// text() is the way in for drawing: it holds the SDL_ttf lock across start-up, the open-font cache
// and the rendering, so those helpers take no lock themselves. The list of installed fonts has a
// mutex of its own, so findFontFile() can be called without the SDL_ttf lock.
std::mutex& ttfMutex() {
    static std::mutex m;
    return m;
}

bool ensureTtf() {
    // The first call's result is kept, so a failed start is reported once and later calls return
    // false without trying again.
    static bool ok = [] {
        if (TTF_Init() == 0) return true;
        warn("SDL_ttf cannot start: %s", TTF_GetError());
        return false;
    }();
    return ok;
}

const char* faceFile(Face face) {
    switch (face) {
        case Face::Sans:
            return "DejaVuSans.ttf";
        case Face::SansBold:
            return "DejaVuSans-Bold.ttf";
        case Face::SerifBold:
            return "DejaVuSerif-Bold.ttf";
        case Face::FreeSans:
            return "FreeSans.ttf";
        case Face::FreeSansBold:
            return "FreeSansBold.ttf";
        case Face::ComicBold:
            return "ComicNeue-Bold.otf";
    }
    return "DejaVuSans.ttf";
}

fs::path findFontFile(const std::string& fileName) {
    static std::mutex m;
    static std::map<std::string, fs::path> installed;
    std::lock_guard lock(m);
    if (installed.empty()) {
        // Every font file fontconfig knows, by file name.
        FcConfig* config = FcInitLoadConfigAndFonts();
        // An empty pattern matches every font; the object set asks for the file path alone.
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* set = config ? FcFontList(config, pattern, objects) : nullptr;
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                fs::path p(reinterpret_cast<const char*>(file));
                // The path is copied before the font set that owns the string is destroyed. When
                // two directories hold the same file name, the first one listed is kept.
                installed.emplace(p.filename().string(), p);
            }
        }
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (config) FcConfigDestroy(config);
    }
    auto it = installed.find(fileName);
    return it == installed.end() ? fs::path() : it->second;
}

namespace {

struct CloseFont {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// Open fonts live as long as the program; the cache closes them at exit.
TTF_Font* openFace(Face face, int size) {
    static std::map<std::pair<Face, int>, std::unique_ptr<TTF_Font, CloseFont>> fonts;
    auto key = std::make_pair(face, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second.get();
    TTF_Font* font = nullptr;
    fs::path path = findFontFile(faceFile(face));
    if (!path.empty()) font = TTF_OpenFont(path.c_str(), size);
    if (!font) warn("font %s at %d px cannot be opened", faceFile(face), size);
    // A failed open is stored as null too, so the warning comes once per face and size.
    fonts.emplace(key, font);
    return font;
}

Image render(TTF_Font* font, const std::string& utf8, Colour c) {
    SDL_Color colour{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    // The glyphs are rendered white; their coverage is painted in the wanted colour.
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can be more than four bytes per pixel of width.
        auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Coverage 51 in a colour with alpha 0.5 gives 0.2 * 0.5 = 0.1, and the colour is
            // multiplied by it.
            float a = row[4 * x + 3] / 255.0f * c.a;
            image.at(x, y) = {c.r * a, c.g * a, c.b * a, a};
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Image text(const std::string& utf8, Face face, int size, Colour colour, int outlineWidth, Colour outline) {
    std::lock_guard lock(ttfMutex());
    if (!ensureTtf()) return {};
    TTF_Font* font = openFace(face, size);
    if (!font || utf8.empty()) return {};
    // The cached font keeps its outline setting between calls, so it is cleared before the body is
    // rendered.
    TTF_SetFontOutline(font, 0);
    Image body = render(font, utf8, colour);
    if (outlineWidth <= 0) return body.trimmed();
    TTF_SetFontOutline(font, outlineWidth);
    Image out = render(font, utf8, outline);
    TTF_SetFontOutline(font, 0);
    // SDL_ttf grows an outlined rendering by the outline width on each side.
    drawAt(out, body, outlineWidth, outlineWidth);
    return out.trimmed();
}

}  // namespace assetgen
