// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Emoji.h"

#include <SDL_ttf.h>

#include <map>
#include <mutex>

#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Text.h"
#include "tools/assetgen/common/TtfLock.h"

namespace assetgen {

namespace {

// The only strike the bitmap font has; other sizes would fail to open.
constexpr int kStrike = 109;

struct EmojiFont {
    TTF_Font* font = nullptr;
    bool tried = false;
};

// Opens the font on first use and keeps it for later calls. Callers hold ttfMutex(), which guards
// this shared state.
EmojiFont& emojiFont() {
    static EmojiFont f;
    if (!f.tried) {
        // Set before the attempt, so a failure is warned about once and not retried.
        f.tried = true;
        auto path = findFontFile("NotoColorEmoji.ttf");
        if (!path.empty()) f.font = TTF_OpenFont(path.c_str(), kStrike);
        if (!f.font) warn("the colour emoji font (NotoColorEmoji.ttf) cannot be opened: %s", TTF_GetError());
    }
    return f;
}

// Premultiplies the straight-alpha surface as the drawing code expects; a failed conversion gives
// an empty image.
Image fromSurface(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Image image(rgba ? rgba->w : 0, rgba ? rgba->h : 0);
    for (int y = 0; y < image.height(); ++y) {
        // Steps by pitch, as rows may be padded beyond four bytes per pixel.
        auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < image.width(); ++x) {
            float a = row[4 * x + 3] / 255.0f;
            image.at(x, y) = {row[4 * x] / 255.0f * a, row[4 * x + 1] / 255.0f * a, row[4 * x + 2] / 255.0f * a, a};
        }
    }
    if (rgba) SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

bool emojiAvailable() {
    std::lock_guard lock(ttfMutex());
    // ensureTtf() comes first, or the single attempt could be spent before SDL_ttf is ready.
    return ensureTtf() && emojiFont().font;
}

Image emoji(const std::string& utf8, int size) {
    // Keyed by text alone: the trimmed full-size glyph is stored, so all sizes share one
    // rendering.
    static std::map<std::string, Image> cache;
    Image glyph;
    {
        std::lock_guard lock(ttfMutex());
        auto it = cache.find(utf8);
        if (it != cache.end()) {
            // Copied out so that fitting can run after the lock is released.
            glyph = it->second;
        } else {
            if (!ensureTtf() || !emojiFont().font) return {};
            SDL_Surface* s = TTF_RenderUTF8_Blended(emojiFont().font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) {
                warn("emoji \"%s\" cannot be rendered: %s", utf8.c_str(), TTF_GetError());
                // Failures aren't cached, so the same text is tried again next time.
                return {};
            }
            glyph = fromSurface(s).trimmed();
            SDL_FreeSurface(s);
            cache.emplace(utf8, glyph);
        }
    }
    return fitted(glyph, size);
}

}  // namespace assetgen
