// SPDX-License-Identifier: GPL-3.0-or-later
// contact_sheet: the frames the activity tests take (start, mid-move,
// completion ...), laid out on one picture: a row a folder of frames, each
// frame scaled to the same height with its file name under it (a long
// folder goes on over more lines), the folder's name at the row's left and
// a title at the top.
//
//   contact_sheet --frames DIR --title "software 1920x1080" --out sheet.png
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Text.h"

namespace fs = std::filesystem;

namespace {

// Sizes in pixels, except kPerLine, the most frames on one line. The label column is kept free on
// continued lines too, so frames line up below each other.
constexpr int kFrameHeight = 200, kGap = 12, kLabelWidth = 230, kCaption = 20, kTitle = 48, kPerLine = 8;

// One folder's frames, already scaled, each paired with its file name without the extension.
// readRows returns no row without frames.
struct Row {
    std::string name;
    std::vector<std::pair<std::string, assetgen::Image>> frames;
};

// Collects the paths by folder first and loads the pictures afterwards, so the order of rows and
// frames doesn't depend on the order in which the disk lists them.
std::vector<Row> readRows(const fs::path& root) {
    // The map keeps the folders sorted by their path relative to the root. Pictures lying directly
    // in the root come under the name ".".
    std::map<std::string, std::vector<fs::path>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            files[fs::relative(entry.path().parent_path(), root).string()].push_back(entry.path());
        }
    }
    std::vector<Row> rows;
    for (auto& [folder, paths] : files) {
        // Plain text order: "10.png" comes before "2.png", so numbered frames need leading zeros
        // to stay in sequence.
        std::sort(paths.begin(), paths.end());
        Row row{folder, {}};
        for (const fs::path& path : paths) {
            std::optional<assetgen::Image> image = assetgen::loadPng(path);
            if (!image || image->empty()) {
                std::fprintf(stderr, "contact_sheet: %s: not a picture\n", path.string().c_str());
                continue;
            }
            // Keeps the proportions at the common height: 1920 x 1080 becomes 1920 * 200 / 1080 =
            // 355 wide. A very narrow picture would round down to 0, hence the minimum of 1.
            const int width = std::max(1, image->width() * kFrameHeight / image->height());
            row.frames.emplace_back(path.stem().string(), image->resized(width, kFrameHeight));
        }
        if (!row.frames.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    std::string frames, title, out;
    // Options are read in pairs of name and value. An unknown name is passed over together with
    // its value, and a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--frames")
            frames = argv[i + 1];
        else if (option == "--title")
            title = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
    }
    if (frames.empty() || out.empty()) {
        std::fprintf(stderr, "usage: %s --frames DIR [--title TEXT] --out PNG\n", argv[0]);
        return 2;
    }
    // With an error code, is_directory answers false for a path it can't examine instead of
    // throwing.
    std::error_code failure;
    if (!fs::is_directory(frames, failure)) {
        std::fprintf(stderr, "contact_sheet: %s: not a folder\n", frames.c_str());
        return 1;
    }
    const std::vector<Row> rows = readRows(frames);
    if (rows.empty()) {
        std::fprintf(stderr, "contact_sheet: %s: no frames\n", frames.c_str());
        return 1;
    }
    // A measuring pass, since the sheet's size must be known before anything is drawn. It has to
    // break lines just as the drawing loop below does: 20 frames start lines at 0, 8 and 16, which
    // makes three.
    int width = 0, lines = 0;
    for (const Row& row : rows) {
        for (size_t first = 0; first < row.frames.size(); first += kPerLine, ++lines) {
            int x = kLabelWidth;
            for (size_t i = first; i < std::min(row.frames.size(), first + kPerLine); ++i)
                x += row.frames[i].second.width() + kGap;
            width = std::max(width, x);
        }
    }
    // 200 + 20 + 12 = 232 for each line, so a sheet of three lines is 48 + 3 * 232 = 744 high.
    const int lineHeight = kFrameHeight + kCaption + kGap;
    assetgen::Image sheet(width, kTitle + lines * lineHeight);
    sheet.fill(assetgen::hex(0xf4f1ea));
    const assetgen::Colour ink = assetgen::hex(0x222222);
    assetgen::drawAt(sheet, assetgen::text(title, assetgen::Face::SansBold, 28, ink), kGap, 10);
    int y = kTitle;
    for (const Row& row : rows) {
        // Drawn before y moves on, so the name of a folder with several lines stands beside its
        // first.
        assetgen::drawAt(sheet, assetgen::text(row.name, assetgen::Face::SansBold, 16, ink), kGap,
                         y + kFrameHeight / 2 - 8);
        for (size_t i = 0; i < row.frames.size(); ++i) {
            // Frames 8, 16 and so on begin a new line; frame 0 doesn't, as y is already at the
            // row's top.
            if (i > 0 && i % kPerLine == 0) y += lineHeight;
            int x = kLabelWidth;
            // Widths differ, so x is summed from the frames before this one on its line: for i =
            // 10 these are 8 and 9.
            for (size_t k = i - i % kPerLine; k < i; ++k) x += row.frames[k].second.width() + kGap;
            const auto& [name, image] = row.frames[i];
            assetgen::drawAt(sheet, image, x, y);
            assetgen::drawAt(sheet, assetgen::text(name, assetgen::Face::Sans, 13, ink), x, y + kFrameHeight + 3);
        }
        // Steps past the row's last line, which the loop above leaves to be done here.
        y += lineHeight;
    }
    if (!assetgen::savePng(sheet, out)) {
        std::fprintf(stderr, "contact_sheet: %s: cannot write\n", out.c_str());
        return 1;
    }
    std::printf("contact_sheet: %s: %zu rows\n", out.c_str(), rows.size());
    return 0;
}
