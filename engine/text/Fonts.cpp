// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/System.h"

namespace engine {

namespace {

// Shipped with the assets; used when neither the alias table nor the
// system's fonts give a usable one.
const char* const FallbackFonts[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Text made only of blanks gives an empty string; the early return keeps npos out of substr.
std::string trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

struct Resolutions {
    // Unset until a name first needs it. An empty map means the file was read and gave nothing, so
    // it isn't read again.
    std::optional<std::map<std::string, std::string>> aliases;  // family -> file
    // Holds failures too, as empty paths, so a hopeless name is searched and logged once.
    std::map<std::string, std::string> paths;                   // name -> path
};

Resolutions& resolutions() {
    static Resolutions r;
    return r;
}

std::map<std::string, std::string> readAliases() {
    std::map<std::string, std::string> aliases;
    std::optional<std::string> text = FileUtils::readFile(FontAliasFile);
    if (!text) {
        logWarn("text: %s not found; font families resolve through fontconfig", FontAliasFile);
        return aliases;
    }
    size_t start = 0, number = 0;
    while (start < text->size()) {
        size_t end = std::min(text->find('\n', start), text->size());
        std::string line = trimmed(text->substr(start, end - start));
        start = end + 1;
        // Counts blank and comment lines as well, so the warnings give the line's real number in
        // the file, starting at 1.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first equals sign. Without one, both parts stay empty and the line gets
        // the warning below.
        size_t equals = line.find('=');
        std::string family = equals == std::string::npos ? "" : trimmed(line.substr(0, equals));
        std::string file = equals == std::string::npos ? "" : trimmed(line.substr(equals + 1));
        if (family.empty() || file.empty()) {
            logWarn("text: %s: line %zu: expected \"Family Name = file.ttf\"", FontAliasFile, number);
            continue;
        }
        if (!FileUtils::isAssetName(file)) {
            logWarn("text: %s: line %zu: %s leaves the asset folders; line skipped", FontAliasFile, number,
                    file.c_str());
            continue;
        }
        // A family listed twice keeps its last file.
        aliases[family] = file;
    }
    if (aliases.empty()) logWarn("text: %s names no font; font families resolve through fontconfig", FontAliasFile);
    return aliases;
}

// Takes a copy because it lowers the case in place, so ".TTF" matches too.
bool isFontExtension(std::string extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

// Tests a path by really opening it at size 12. openFont remembers the outcome, good or bad, so
// the repeated checks in resolveFont are cheap once the font renderer has started.
bool usable(const std::string& path) { return !path.empty() && openFont(path, 12, false, 0) != nullptr; }

}  // namespace

// Tries the name as a file, then the alias table, then the system's fonts, then the shipped
// fallbacks, and stops at the first that opens. The result is empty when none does.
std::string resolveFont(const std::string& name) {
    Resolutions& r = resolutions();
    auto known = r.paths.find(name);
    if (known != r.paths.end()) return known->second;

    std::string path = FileUtils::fullPath(name);
    if (!usable(path)) {
        // A font file that is not there stands for its family: "fonts/Bevan.ttf" is "Bevan".
        std::string family = name.substr(name.rfind('/') + 1);
        size_t dot = family.rfind('.');
        // Only a known font extension is cut off, so a family name with a dot in it, such as "Sans
        // 2.0", stays whole.
        bool isFile = dot != std::string::npos && isFontExtension(family.substr(dot));
        if (isFile) family.resize(dot);

        if (!r.aliases) r.aliases = readAliases();
        auto alias = r.aliases->find(family);
        path = alias != r.aliases->end() ? FileUtils::fullPath(alias->second) : "";
        if (alias != r.aliases->end() && !usable(path))
            logWarn("text: %s: \"%s\" names %s, which cannot be opened", FontAliasFile, family.c_str(),
                    alias->second.c_str());
        if (!usable(path)) path = platform::systemFontFile(family);
        // Each fallback is tried only while the path is still unusable, so an earlier find is
        // never replaced.
        for (const char* fallback : FallbackFonts)
            if (!usable(path)) path = FileUtils::fullPath(fallback);
        if (!usable(path)) {
            logError("text: no font found for \"%s\"", name.c_str());
            path.clear();
        } else if (isFile) {
            logWarn("text: font file %s not found; using %s", name.c_str(), path.c_str());
        } else {
            logDebug("text: font \"%s\" is %s", name.c_str(), path.c_str());
        }
    }
    r.paths[name] = path;
    return path;
}

namespace {
struct CloseFont {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
}  // namespace

// Open fonts live as long as the program; the cache closes them at exit.
// Every size of a font reads from one copy of its file, read once.
TTF_Font* openFont(const std::string& path, float size, bool bold, int outline) {
    static struct {
        // Members are destroyed in reverse order, so this must stay declared before fonts: the
        // fonts close first, then their bytes go.
        std::map<std::string, std::optional<std::string>> files;  // outlives the fonts reading from it
        std::map<std::tuple<std::string, int, bool, int>, std::unique_ptr<TTF_Font, CloseFont>> fonts;
    } cache;
    auto& fonts = cache.fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("text: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    // Sizes are rounded to whole pixels before the lookup, so 12 and 12.4 share one font, and 0.2
    // becomes 1.
    int pixels = static_cast<int>(std::lround(std::clamp(size, 1.f, 1024.f)));
    auto key = std::make_tuple(path, pixels, bold, outline);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second.get();
    auto file = cache.files.find(path);
    // A failed read is stored as nullopt and not tried again.
    if (file == cache.files.end()) file = cache.files.emplace(path, FileUtils::readFile(path)).first;
    // SDL reads from these bytes without copying them. They must not move or change while a font
    // is open; a map entry keeps its place when others are added.
    SDL_RWops* memory = file->second ? SDL_RWFromConstMem(file->second->data(), int(file->second->size())) : nullptr;
    // The 1 hands the stream to SDL_ttf, which frees it even when opening fails.
    TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, pixels) : nullptr;
    if (font) {
        // Style and outline are set on the font object itself, which is why both are part of the
        // key.
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(font, outline);
    } else {
        logError("text: %s: cannot open the font: %s", path.c_str(),
                 file->second ? TTF_GetError() : "the file cannot be read");
    }
    // A null is stored as well, so a font that can't be opened is logged once per key and then
    // gives null straight away.
    fonts[key].reset(font);
    return font;
}

// Also unsets the alias table, so the next name that needs it reads the file again. Fonts already
// open in openFont are kept.
void clearFontResolutions() { resolutions() = Resolutions(); }

}  // namespace engine
