// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/BMFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

// Turns the text of a bitmap font into glyph and kerning tables and keeps the parsed fonts in a
// cache. loadBMFont reads a file on a cache miss and hands it to parseBMFont, which splits it line
// by line, converts the numbers and stores what each tag describes. Glyph rectangles are checked
// only after the last line, when the pages and their sizes are known. The lookups here read the
// finished maps: an unknown glyph gives null, an unknown kerning pair 0.
const BMFontGlyph* BMFont::glyph(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

// The key must be packed exactly as parseBMFont stores it. The cast comes before the shift because
// shifting a 32-bit value by 32 is undefined. The order counts: 65 then 86 gives 65 * 2^32 + 86, a
// different entry from 86 then 65.
int BMFont::kerning(char32_t first, char32_t second) const {
    auto it = kernings.find(uint64_t(first) << 32 | second);
    return it == kernings.end() ? 0 : it->second;
}

namespace {

// The carriage return counts as blank so that files with CRLF line ends don't carry it into the
// last value of a line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line: its tag and its key=value pairs (quotes removed).
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// For example, page id=0 file="a b.png" gives the tag page and the values id -> 0 and file -> a
// b.png. A key repeated on the line keeps its last value.
Line split(const std::string& text) {
    Line line;
    size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (i < n && !isBlank(text[i])) line.tag += text[i++];
    while (i < n) {
        while (i < n && isBlank(text[i])) ++i;
        size_t keyStart = i;
        while (i < n && !isBlank(text[i]) && text[i] != '=') ++i;
        std::string key = text.substr(keyStart, i - keyStart);
        if (i >= n || text[i] != '=') continue;  // a bare word: nothing to keep
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            size_t close = text.find('"', i + 1);
            // An unclosed quote takes the rest of the line as its value; the min below then keeps
            // i at n instead of one past it.
            if (close == std::string::npos) close = n;
            value = text.substr(i + 1, close - i - 1);
            i = std::min(close + 1, n);
        } else {
            size_t start = i;
            while (i < n && !isBlank(text[i])) ++i;
            // Nothing after the equals sign gives an empty value, which number() counts as bad.
            value = text.substr(start, i - start);
        }
        line.values[key] = value;
    }
    return line;
}

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    bool has(const Line& line, const char* key) const { return line.values.count(key) != 0; }

    // Whole numbers, also when written as reals; bounded to ±NumberLimit.
    int number(const Line& line, const char* key, int def = 0) {
        auto it = line.values.find(key);
        // An absent key takes the default silently; only a value that is present but unreadable is
        // counted.
        if (it == line.values.end()) return def;
        const std::string& text = it->second;
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // The whole text has to be consumed, so "12px" is rejected, as are infinities and NaN.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) {
            ++badNumbers_;
            return def;
        }
        // Clamping comes before the cast, since converting an out-of-range double to int is
        // undefined. The cast drops the fraction: 3.7 becomes 3. The bound also keeps later sums
        // such as x + width well within an int.
        return static_cast<int>(std::clamp(v, -double(BMFont::NumberLimit), double(BMFont::NumberLimit)));
    }

    void warnings() const {
        if (badNumbers_) logWarn("text: %s: %d values are not numbers; defaults used", file_.c_str(), badNumbers_);
    }

private:
    // A reference, so the file name must outlive the reader.
    const std::string& file_;
    int badNumbers_ = 0;
};

}  // namespace

std::optional<BMFont> parseBMFont(const std::string& input, const std::string& file, const BMFontPageSize& pageSize) {
    const char* name = file.c_str();
    if (input.size() > BMFont::MaxFileBytes) {
        logError("text: %s: larger than %zu bytes", name, BMFont::MaxFileBytes);
        return std::nullopt;
    }
    // Steps over a UTF-8 byte order mark, which would otherwise become part of the first tag.
    size_t start = input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (input.compare(start, 3, "BMF") == 0) {
        logError("text: %s: binary BMFont files are not supported", name);
        return std::nullopt;
    }
    size_t first = input.find_first_not_of(" \t\r\n", start);
    if (first != std::string::npos && input[first] == '<') {
        logError("text: %s: XML BMFont files are not supported", name);
        return std::nullopt;
    }

    BMFont font;
    font.file = file;
    size_t slash = file.rfind('/');
    // Keeps the slash, so page "ui.png" of "fonts/ui.fnt" becomes "fonts/ui.png".
    std::string directory = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    Reader in(file);
    bool common = false;
    int skipped = 0, duplicates = 0, declared = -1, charLines = 0;
    while (start < input.size()) {
        // On a last line without a newline, find gives npos and min turns that into the input's
        // size, which ends the loop after this line.
        size_t end = std::min(input.find('\n', start), input.size());
        Line line = split(input.substr(start, end - start));
        start = end + 1;
        if (line.tag == "common") {
            common = in.has(line, "lineHeight");
            font.lineHeight = in.number(line, "lineHeight");
            font.base = in.number(line, "base");
            font.scaleW = in.number(line, "scaleW");
            font.scaleH = in.number(line, "scaleH");
        } else if (line.tag == "page") {
            int id = in.number(line, "id", -1);
            auto fileValue = line.values.find("file");
            if (id < 0 || id >= BMFont::MaxPages || fileValue == line.values.end() || fileValue->second.empty()) {
                logWarn("text: %s: page line without a usable id and file skipped", name);
                continue;
            }
            if (!FileUtils::isAssetName(fileValue->second)) {
                logWarn("text: %s: page image '%s' leaves the asset folders; page skipped", name,
                        fileValue->second.c_str());
                continue;
            }
            // Page lines may come in any order. Ids that are passed over leave empty names, and
            // glyphs on those pages are dropped below.
            if (size_t(id) >= font.pages.size()) font.pages.resize(size_t(id) + 1);
            font.pages[size_t(id)] = directory + fileValue->second;
        } else if (line.tag == "chars") {
            declared = in.number(line, "count", -1);
        } else if (line.tag == "char") {
            // Counted before the checks, so rejected lines don't make the file look cut short.
            ++charLines;
            int id = in.number(line, "id", -1);
            BMFontGlyph g;
            g.x = in.number(line, "x");
            g.y = in.number(line, "y");
            g.width = in.number(line, "width");
            g.height = in.number(line, "height");
            g.xOffset = in.number(line, "xoffset");
            g.yOffset = in.number(line, "yoffset");
            g.xAdvance = in.number(line, "xadvance");
            g.page = in.number(line, "page");
            // A missing id reads as -1 and is rejected here; 0x10ffff is the last Unicode code
            // point. Whether the page exists is checked later, as its line may still follow.
            if (id < 0 || id > 0x10ffff || g.width < 0 || g.height < 0 || g.page < 0) {
                ++skipped;
                continue;
            }
            duplicates += font.glyphs.count(char32_t(id)) ? 1 : 0;
            font.glyphs[char32_t(id)] = g;
        } else if (line.tag == "kerning") {
            int a = in.number(line, "first", -1), b = in.number(line, "second", -1);
            if (a < 0 || b < 0) {
                ++skipped;
                continue;
            }
            font.kernings[uint64_t(a) << 32 | uint64_t(b)] = in.number(line, "amount");
        }
    }
    // Reported before the checks that can refuse the font, so bad numbers show up in the log
    // either way.
    in.warnings();
    if (charLines < declared)
        logWarn("text: %s: %d of the %d glyphs its chars line declares; the file looks cut short", name, charLines,
                declared);
    if (duplicates) logWarn("text: %s: %d glyphs defined twice; the last definition holds", name, duplicates);

    if (!common || font.lineHeight <= 0) {
        logError("text: %s: no common line with a positive lineHeight", name);
        return std::nullopt;
    }
    // Glyphs need an existing page and must lie inside it.
    std::vector<std::pair<int, int>> limits(font.pages.size(), {font.scaleW, font.scaleH});
    for (size_t i = 0; i < font.pages.size(); ++i) {
        // Without a pageSize function, or for a page with no name, the header's size stays in
        // force.
        std::optional<std::pair<int, int>> real =
            pageSize && !font.pages[i].empty() ? pageSize(font.pages[i]) : std::nullopt;
        if (!real) continue;
        if (font.scaleW > 0 && font.scaleH > 0 && *real != limits[i])
            logWarn("text: %s: page '%s' is %dx%d, the header says %dx%d; using the image", name, font.pages[i].c_str(),
                    real->first, real->second, font.scaleW, font.scaleH);
        limits[i] = *real;
    }
    for (auto it = font.glyphs.begin(); it != font.glyphs.end();) {
        const BMFontGlyph& g = it->second;
        bool onPage = size_t(g.page) < font.pages.size() && !font.pages[size_t(g.page)].empty();
        auto [width, height] = onPage ? limits[size_t(g.page)] : std::pair(0, 0);
        // A limit of 0 or less means the size is unknown and only the sign of x or y is checked.
        // On a page 256 wide, x=250 with width=6 just fits; width=7 drops the glyph.
        bool inside =
            g.x >= 0 && g.y >= 0 && (width <= 0 || g.x + g.width <= width) && (height <= 0 || g.y + g.height <= height);
        if (onPage && inside) {
            ++it;
        } else {
            ++skipped;
            // erase returns the next element; g refers to the erased one and must not be used
            // after this.
            it = font.glyphs.erase(it);
        }
    }
    if (skipped) logWarn("text: %s: %d char or kerning lines skipped (bad id, size, page or rectangle)", name, skipped);
    if (font.glyphs.empty()) {
        logError("text: %s: no usable glyphs", name);
        return std::nullopt;
    }
    return font;
}

namespace {
FileCache<std::string, BMFont>& cache() {
    static FileCache<std::string, BMFont> fonts(16);
    return fonts;
}
}  // namespace

std::shared_ptr<const BMFont> loadBMFont(const std::string& file) {
    return cache().get(file, [&file]() -> std::shared_ptr<const BMFont> {
        // The page images' headers give their real sizes without decoding them.
        auto pageSize = [](const std::string& page) -> std::optional<std::pair<int, int>> {
            const Texture* texture = TextureCache::instance().get(page);
            // A placeholder's size says nothing about the real image, so the header's size is used
            // instead.
            if (texture->isPlaceholder()) return std::nullopt;
            return std::pair(texture->width(), texture->height());
        };
        std::optional<std::string> text = FileUtils::readFile(file);
        if (!text) {
            logError("text: %s: file not found", file.c_str());
            return nullptr;
        }
        std::optional<BMFont> font = parseBMFont(*text, file, pageSize);
        return font ? std::make_shared<const BMFont>(std::move(*font)) : nullptr;
    });
}

// Fonts already handed out stay valid, as their holders share ownership.
void clearBMFontCache() { cache().clear(); }

}  // namespace engine
