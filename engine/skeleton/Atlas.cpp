// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/Atlas.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Applies to declared page sizes, loaded images and region bounds. The error messages spell the
// number out, so they must change with it.
constexpr int MaxPageSize = 8192;

// Thrown by the parser and the page checks; Atlas::parse and resolvePages catch it, log it and
// return failure, so callers see null or false instead of an exception.
struct AtlasError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a view into the given text without copying. Stripping '\r' makes files with Windows line
// endings read the same.
std::string_view trim(std::string_view s) {
    const char* space = " \t\r\f\v";
    size_t begin = s.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(space);
    return s.substr(begin, end - begin + 1);
}

std::string lineError(int line, const std::string& message) { return "line " + std::to_string(line) + ": " + message; }

// One "key: v1, v2, ..." line.
struct Property {
    // Key and values are views into the text being parsed, so a Property must not outlive it.
    std::string_view key;
    // Holds at least one value, possibly an empty one, because split adds one before it looks for
    // a further comma. Reading values[0] relies on this.
    std::vector<std::string_view> values;
    int line = 0;

    // The whole value must be a number that fits an int: "12px", "1.5", "+3" and an empty value
    // are all refused with the line number.
    int integer(size_t i) const {
        if (i >= values.size()) throw AtlasError(lineError(line, std::string(key) + " needs more values"));
        std::string_view v = values[i];
        int result = 0;
        auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), result);
        if (error != std::errc() || end != v.data() + v.size() || v.empty())
            throw AtlasError(lineError(line, std::string(key) + ": '" + std::string(v) + "' is not a whole number"));
        return result;
    }
    // Two values that must not be negative (sizes, offsets).
    std::pair<int, int> pair() const {
        int a = integer(0), b = integer(1);
        if (a < 0 || b < 0) throw AtlasError(lineError(line, std::string(key) + " must not be negative"));
        return {a, b};
    }
};

bool isRegionKey(std::string_view key) {
    // "size" is missing on purpose: pages and regions both use it, and whether a region is open
    // decides whose it is. "split" and "pad" are listed although regionProperty ignores them, so
    // they are still an error before any region name.
    static const std::set<std::string_view> keys = {"bounds", "xy",    "offsets", "offset", "orig",
                                                    "rotate", "index", "split",   "pad"};
    return keys.count(key) != 0;
}

class Parser {
public:
    Parser(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions) : pages_(pages), regions_(regions) {}

    void parse(std::string_view text) {
        // Drops a UTF-8 byte order mark, which would otherwise become part of the first page's
        // name.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        bool inPage = false;
        int number = 0;
        // The bound includes text.size(), so a last line without a newline is still read; empty
        // text counts as one blank line and ends in the "no pages" error.
        for (size_t start = 0; start <= text.size();) {
            size_t newline = text.find('\n', start);
            if (newline == std::string_view::npos) newline = text.size();
            std::string_view line = trim(text.substr(start, newline - start));
            start = newline + 1;
            ++number;
            if (line.empty()) {
                finishRegion();
                // After a blank line the next line without a colon names a page; until then such
                // lines name regions.
                inPage = false;
            } else if (line.find(':') != std::string_view::npos) {
                property(split(line, number), inPage);
            } else if (!inPage) {
                finishRegion();
                // Width and height of 0 mean the size is not known yet; a "size" line or the
                // loaded image fills it in.
                pages_.push_back(AtlasPage{std::string(line), 0, 0, false, {}});
                inPage = true;
            } else {
                finishRegion();
                region_ = AtlasRegion{};
                region_.name = std::string(line);
                region_.page = static_cast<int>(pages_.size()) - 1;
                regionLine_ = number;
                inRegion_ = true;
            }
        }
        // The last region may end with the text rather than with a blank line.
        finishRegion();
        if (pages_.empty()) throw AtlasError("no pages");
    }

    // Region names listed again with the same index, and how many times.
    const std::map<std::string, int>& repeats() const { return repeats_; }

private:
    // "bounds: 2, 4, 30, 40" becomes key "bounds" with the values 2, 4, 30 and 40. Only the first
    // colon separates, and a trailing comma adds an empty value.
    static Property split(std::string_view line, int number) {
        Property p;
        p.line = number;
        size_t colon = line.find(':');
        p.key = trim(line.substr(0, colon));
        std::string_view rest = line.substr(colon + 1);
        while (true) {
            size_t comma = rest.find(',');
            p.values.push_back(trim(rest.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        return p;
    }

    void property(const Property& p, bool inPage) {
        if (!inPage) throw AtlasError(lineError(p.line, "'" + std::string(p.key) + "' before any page name"));
        if (inRegion_) {
            regionProperty(p);
        } else if (isRegionKey(p.key)) {
            throw AtlasError(lineError(p.line, "region data before any region name (a region before its page?)"));
        } else {
            pageProperty(p);
        }
    }

    void pageProperty(const Property& p) {
        AtlasPage& page = pages_.back();
        if (p.key == "size") {
            auto [w, h] = p.pair();
            if (w > MaxPageSize || h > MaxPageSize) throw AtlasError(lineError(p.line, "page larger than 8192 pixels"));
            page.width = w;
            page.height = h;
        } else if (p.key == "pma") {
            if (p.values[0] != "true" && p.values[0] != "false")
                throw AtlasError(lineError(p.line, "pma must be true or false"));
            page.premultipliedAlpha = p.values[0] == "true";
        }
        // format, filter and repeat do not change how we draw; newer keys are ignored.
    }

    // Reads two spellings of the same data: "bounds" is "xy" plus "size", and "offsets" is
    // "offset" plus "orig". The fields may come in any order, so whether they are complete and
    // sensible is judged later, in finishRegion.
    void regionProperty(const Property& p) {
        AtlasRegion& r = region_;
        if (p.key == "bounds") {
            std::tie(r.x, r.y) = p.pair();
            // Sizes go through integer() instead of pair(), which leaves the check for zero or
            // negative values to finishRegion.
            std::tie(r.width, r.height) = std::pair(p.integer(2), p.integer(3));
            hasPosition_ = hasSize_ = true;
        } else if (p.key == "xy") {
            std::tie(r.x, r.y) = p.pair();
            hasPosition_ = true;
        } else if (p.key == "size") {
            std::tie(r.width, r.height) = std::pair(p.integer(0), p.integer(1));
            hasSize_ = true;
        } else if (p.key == "offsets") {
            std::tie(r.offsetX, r.offsetY) = std::pair(p.integer(0), p.integer(1));
            std::tie(r.originalWidth, r.originalHeight) = std::pair(p.integer(2), p.integer(3));
            hasOriginal_ = true;
        } else if (p.key == "offset") {
            // Does not mark the original size as given; without "orig" the packed size is used for
            // it.
            std::tie(r.offsetX, r.offsetY) = std::pair(p.integer(0), p.integer(1));
        } else if (p.key == "orig") {
            std::tie(r.originalWidth, r.originalHeight) = std::pair(p.integer(0), p.integer(1));
            hasOriginal_ = true;
        } else if (p.key == "rotate") {
            std::string_view v = p.values[0];
            if (v == "true")
                r.degrees = 90;
            else if (v == "false")
                r.degrees = 0;
            else
                r.degrees = p.integer(0);
            if (r.degrees != 0 && r.degrees != 90 && r.degrees != 180 && r.degrees != 270)
                throw AtlasError(lineError(p.line, "rotate must be true, false, 0, 90, 180 or 270"));
        } else if (p.key == "index") {
            r.index = p.integer(0);
            if (r.index < -1) throw AtlasError(lineError(p.line, "index must be -1 or more"));
        }
    }

    // Runs at each point where a region can end, and does nothing when none is open. Checks the
    // collected fields, then stores the region or counts it as a repeat.
    void finishRegion() {
        if (!inRegion_) return;
        inRegion_ = false;
        AtlasRegion& r = region_;
        const std::string where = lineError(regionLine_, "region '" + r.name + "'");
        if (!hasPosition_ || !hasSize_) throw AtlasError(where + " has no bounds");
        // Without an original size the image was packed whole, so both sizes are the same.
        if (!hasOriginal_) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        if (r.width <= 0 || r.height <= 0 || r.originalWidth <= 0 || r.originalHeight <= 0)
            throw AtlasError(where + " has an empty or negative size");
        // Keeps every sum of positions and sizes far from integer overflow.
        auto within = [](int v, int limit) { return v >= -limit && v <= limit; };
        // Original sizes and offsets may reach four times the page limit, 32768, since the image
        // before trimming can be larger than what was packed.
        if (!within(r.x, MaxPageSize) || !within(r.y, MaxPageSize) || !within(r.width, MaxPageSize) ||
            !within(r.height, MaxPageSize) || !within(r.originalWidth, 4 * MaxPageSize) ||
            !within(r.originalHeight, 4 * MaxPageSize) || !within(r.offsetX, 4 * MaxPageSize) ||
            !within(r.offsetY, 4 * MaxPageSize))
            throw AtlasError(where + " has sizes beyond any page");
        // Packers repeat entries (a tile listed once per use, a button again
        // with its split): the first one stands.
        if (names_.insert({r.name, r.index}).second)
            regions_.push_back(r);
        else
            ++repeats_[r.name];
        // Cleared so that the next region cannot pass the bounds check on this one's fields.
        hasPosition_ = hasSize_ = hasOriginal_ = false;
    }

    std::vector<AtlasPage>& pages_;
    std::vector<AtlasRegion>& regions_;
    AtlasRegion region_;
    int regionLine_ = 0;
    bool inRegion_ = false, hasPosition_ = false, hasSize_ = false, hasOriginal_ = false;
    std::set<std::pair<std::string, int>> names_;
    std::map<std::string, int> repeats_;
};

// Gives every region its page's size and checks that it lies on the page.
void placeOnPages(const std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions) {
    // Runs after parsing with the declared page sizes, and again from resolvePages once the images
    // have settled them.
    for (AtlasRegion& r : regions) {
        const AtlasPage& page = pages[static_cast<size_t>(r.page)];
        r.pageWidth = page.width;
        r.pageHeight = page.height;
        // The size is still unknown, so the check waits for the second run.
        if (page.width == 0 || page.height == 0) continue;
        // Width and height describe the upright region. One of 30 by 40 turned by 90 degrees
        // covers 40 by 30 on the page.
        bool turned = r.degrees == 90 || r.degrees == 270;
        int w = turned ? r.height : r.width, h = turned ? r.width : r.height;
        if (r.x + w > page.width || r.y + h > page.height)
            throw AtlasError("region '" + r.name + "' lies outside its page '" + page.name + "'");
    }
}

// A page whose image is missing and whose size the atlas does not give is
// sized to hold its regions, so they keep sensible coordinates on the
// placeholder.
void sizeToRegions(AtlasPage& page, int pageIndex, const std::vector<AtlasRegion>& regions) {
    for (const AtlasRegion& r : regions) {
        if (r.page != pageIndex) continue;
        bool turned = r.degrees == 90 || r.degrees == 270;
        // A region at x 10 that covers 50 pixels makes the page at least 60 wide. Starting from
        // the present value means a size that was given can grow but not shrink.
        page.width = std::max(page.width, r.x + (turned ? r.height : r.width));
        page.height = std::max(page.height, r.y + (turned ? r.width : r.height));
    }
}

}  // namespace

// Takes a point in pixels from the upright region's top left corner and returns page coordinates
// as fractions of the page size. For x 10, y 20, width 30, height 40 and 90 degrees, the point (0,
// 0) lands on pixel (50, 20) and (30, 40) on (10, 50).
Vec2 AtlasRegion::uv(float px, float py) const {
    float w = float(width), h = float(height);
    Vec2 page;
    switch (degrees) {
        case 90:
            page = {float(x) + (h - py), float(y) + px};
            break;
        case 180:
            page = {float(x) + (w - px), float(y) + (h - py)};
            break;
        case 270:
            page = {float(x) + py, float(y) + (w - px)};
            break;
        default:
            page = {float(x) + px, float(y) + py};
            break;
    }
    // Avoids a division by zero while the page size is unknown.
    if (pageWidth <= 0 || pageHeight <= 0) return {};
    return {page.x / float(pageWidth), page.y / float(pageHeight)};
}

Vec2 AtlasRegion::uvOfImage(float u, float v) const {
    // The packed rectangle's top edge sits this far below the original's.
    float top = float(originalHeight - offsetY - height);
    // offsetY counts from the bottom edge while v runs down from the top. With original height
    // 100, offsetY 20 and height 50, top is 30, so v 0.5 becomes py 20. Points in the trimmed
    // border fall outside the region's rectangle and are not clamped.
    return uv(u * float(originalWidth) - float(offsetX), v * float(originalHeight) - top);
}

// Works on the text alone and loads no images, so page sizes are only those the text declares. On
// an error the partly filled atlas is dropped and null returned.
std::shared_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& name) {
    auto atlas = std::make_shared<Atlas>();
    try {
        Parser parser(atlas->pages_, atlas->regions_);
        parser.parse(text);
        for (const auto& [region, times] : parser.repeats())
            logWarn("skeleton: %s: region '%s' is listed %d more time%s with the same index; the first is kept",
                    name.c_str(), region.c_str(), times, times == 1 ? "" : "s");
        placeOnPages(atlas->pages_, atlas->regions_);
    } catch (const AtlasError& e) {
        logError("skeleton: %s: %s", name.c_str(), e.what());
        return nullptr;
    }
    return atlas;
}

std::shared_ptr<Atlas> Atlas::load(const std::string& file) {
    std::optional<std::string> text = FileUtils::readFile(file);
    if (!text) {
        logError("skeleton: %s: cannot read the atlas", file.c_str());
        return nullptr;
    }
    std::shared_ptr<Atlas> atlas = parse(*text, file);
    // Pages are resolved only after a successful parse, and one unusable page fails the whole
    // atlas.
    if (atlas && !atlas->resolvePages(file)) return nullptr;
    return atlas;
}

bool Atlas::resolvePages(const std::string& file) {
    // "ui/main.atlas" gives "ui/". Without a slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = file.substr(0, file.find_last_of('/') + 1);
    try {
        for (AtlasPage& page : pages_) {
            // The name comes from the atlas text, so it is checked before it is joined to the
            // folder and loaded.
            if (!FileUtils::isAssetName(page.name))
                throw AtlasError("page image '" + page.name + "' is outside the atlas's folder");
            page.texture = TextureCache::instance().get(folder + page.name);
            const Texture& texture = *page.texture;
            // A missing image is not an error. The placeholder's own dimensions are not taken
            // over, as the regions' coordinates would not fit them; a declared size stays in
            // force.
            if (texture.isPlaceholder()) {
                logWarn("skeleton: %s: page image '%s' is missing; drawing placeholders", file.c_str(),
                        page.name.c_str());
                if (page.width == 0 || page.height == 0)
                    sizeToRegions(page, static_cast<int>(&page - pages_.data()), regions_);
                continue;
            }
            if (texture.width() > MaxPageSize || texture.height() > MaxPageSize)
                throw AtlasError("page image '" + page.name + "' is larger than 8192 pixels");
            // A width of 0 means the atlas declared no size, so there is nothing to disagree with.
            if (page.width != 0 && (page.width != texture.width() || page.height != texture.height()))
                logWarn("skeleton: %s: page '%s' says %dx%d but the image is %dx%d; using the image", file.c_str(),
                        page.name.c_str(), page.width, page.height, texture.width(), texture.height());
            page.width = texture.width();
            page.height = texture.height();
        }
        // Repeats the bounds check with the final sizes. An image smaller than declared can leave
        // a region outside its page, which fails the load.
        placeOnPages(pages_, regions_);
    } catch (const AtlasError& e) {
        logError("skeleton: %s: %s", file.c_str(), e.what());
        return false;
    }
    return true;
}

// Ignores the index: of several regions sharing a name, the one listed first is returned. The
// pointer refers into the atlas's own list, so the atlas must outlive it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
