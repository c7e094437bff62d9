// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Atlas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/assetgen/common/Draw.h"

namespace skeletons {

namespace {

// Transparent gap around every picture, so linear filtering never picks up
// a neighbour's edge.
constexpr int kGap = 2;

// `region` points into the skeleton's own list, so a placement holds only while that list is
// unchanged; `x` and `y` leave out the gap.
struct Placement {
    const Region* region;
    int page, x, y;
};

}  // namespace

// Fills shelves from left to right and top to bottom first, and only then creates the images,
// because a page's height is known once its last picture is placed.
PackedAtlas packAtlas(const Skeleton& skeleton, const std::string& pageBase) {
    std::vector<const Region*> order;
    std::set<std::string> seen;
    long area = 0;
    int widest = 0;
    for (const Region& r : skeleton.regions()) {
        // The first region with a name supplies the picture; later ones are skipped even if theirs
        // differs.
        if (!seen.insert(r.name).second) continue;
        order.push_back(&r);
        area += static_cast<long>(r.picture.width() + kGap) * (r.picture.height() + kGap);
        widest = std::max(widest, r.picture.width() + 2 * kGap);
    }
    // Tallest first keeps the shelves tight.
    std::stable_sort(order.begin(), order.end(),
                     [](const Region* a, const Region* b) { return a->picture.height() > b->picture.height(); });

    // The 1.15 leaves room for unfilled shelf ends: an area of 10000 gives a width of 115. The
    // lower bound lets the widest picture fit with a gap on both sides, and must itself not exceed
    // kMaxPageSize.
    int pageWidth =
        std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.15)), widest, kMaxPageSize);
    std::vector<Placement> placed;
    std::vector<int> pageHeights{0};
    int x = kGap, y = kGap, shelf = 0, page = 0;
    for (const Region* r : order) {
        int w = r->picture.width(), h = r->picture.height();
        // At page width 115, pictures 50 wide go at x = 2 and 54; a third at 106 would need 158,
        // so it starts a new shelf.
        if (x + w + kGap > pageWidth) {  // next shelf
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        // Tested after the shelf step, since that step moves `y` down.
        if (y + h + kGap > kMaxPageSize) {  // next page
            ++page;
            pageHeights.push_back(0);
            x = y = kGap;
            shelf = 0;
        }
        placed.push_back({r, page, x, y});
        x += w + kGap;
        shelf = std::max(shelf, h);
        pageHeights[page] = std::max(pageHeights[page], y + h + kGap);
    }

    PackedAtlas atlas;
    for (size_t p = 0; p < pageHeights.size(); ++p) {
        Page pg;
        pg.file = pageBase + (p == 0 ? "" : "_" + std::to_string(p + 1)) + ".png";
        // Without regions the only page has recorded height 0, raised here to 1.
        pg.image = assetgen::Image(pageWidth, std::max(pageHeights[p], 1));
        atlas.pages.push_back(std::move(pg));
    }
    for (size_t p = 0; p < atlas.pages.size(); ++p) {
        Page& pg = atlas.pages[p];
        atlas.text += pg.file + "\n";
        atlas.text += "size: " + std::to_string(pg.image.width()) + "," + std::to_string(pg.image.height()) + "\n";
        atlas.text += "filter: Linear,Linear\n";
        atlas.text += "pma: false\n";
        for (const Placement& pl : placed) {
            if (pl.page != static_cast<int>(p)) continue;
            assetgen::drawAt(pg.image, pl.region->picture, pl.x, pl.y);
            atlas.text += pl.region->name + "\n";
            atlas.text += "bounds: " + std::to_string(pl.x) + "," + std::to_string(pl.y) + "," +
                          std::to_string(pl.region->picture.width()) + "," +
                          std::to_string(pl.region->picture.height()) + "\n";
        }
        // The blank line ends this page's block.
        atlas.text += "\n";
    }
    return atlas;
}

}  // namespace skeletons
