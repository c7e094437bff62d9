// SPDX-License-Identifier: GPL-3.0-or-later
// Activities 13 and 14: the letter-shaped word tiles and their shadows, the
// page frame and water animations, the spelling board and its tiles.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Silhouette.h"
#include "tools/assetgen/common/Text.h"
#include "tools/assetgen/visual/Catalogue.h"
#include "tools/assetgen/visual/Style.h"

namespace assetgen {

namespace {

constexpr int kWords = 26, kMaxLetters = 12, kTwoRowWord = 8;

// The smallest gap between neighbouring letter places of each word (design
// units): a tile may not be wider, or neighbours would overlap.
const int kMinSpacing[kWords] = {136, 187, 179, 135, 96,  143, 156, 125, 95,  147, 139, 165, 128,
                                 149, 126, 107, 120, 115, 117, 112, 104, 101, 130, 144, 131, 157};

// The letters of each word, read from the word table the game reads too.
std::map<int, std::string> wordLetters(const Sources& sources) {
    static std::mutex m;
    static std::map<int, std::string> words;
    static bool loaded = false;
    std::lock_guard lock(m);
    if (loaded) return words;
    loaded = true;
    auto path = sources.source / "AniamationSource.plist";
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        warn("%s: cannot read the word table", path.c_str());
        return words;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.text().as_string();
        if (name.rfind("word_", 0) != 0) continue;
        int w = std::atoi(name.c_str() + 5);
        pugi::xml_node dict = key.next_sibling();
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            if (std::string(k.text().as_string()) != "Ascii") continue;
            std::map<int, char> letters;
            pugi::xml_node ascii = k.next_sibling();
            for (pugi::xml_node i = ascii.child("key"); i; i = i.next_sibling("key"))
                letters[i.text().as_int()] = static_cast<char>(i.next_sibling().text().as_int());
            for (auto& [index, ch] : letters) words[w].push_back(ch);
        }
    }
    return words;
}

char letterOf(const Sources& s, int w, int i) {
    auto words = wordLetters(s);
    auto it = words.find(w);
    if (it == words.end() || i < 1 || i > static_cast<int>(it->second.size())) return 0;
    return it->second[i - 1];
}

// A chunky coloured letter with a white rim: the tile is the letter's own shape.
Image letterTile(char letter, int w, int i) {
    float limit = kMinSpacing[w - 1] * 0.94f;
    int size = static_cast<int>(std::min(150.0f, kMinSpacing[w - 1] * 1.25f));
    // HIPPOPOTAMUS stands in two rows 95 apart: its tiles are kept that low.
    if (w == kTwoRowWord) size = std::min(size, 88);
    Colour colour = palette::set8()[(w + i) % 8];
    Image glyph;
    for (;; size -= 4) {
        // Thickened by an outline of its own colour, then rimmed in white: chunky letters.
        Image body = text(std::string(1, letter), Face::ComicBold, size, colour, std::max(2, size / 16), colour);
        int rim = std::max(3, size / 22);
        glyph = outlined(body.padded(body.width() + 2 * rim + 2, body.height() + 2 * rim + 2), static_cast<float>(rim),
                         palette::white);
        if (glyph.width() * kWideStretch <= limit || size < 24) break;
    }
    Image out =
        widened(glyph, kWideStretch).padded(static_cast<int>(glyph.width() * kWideStretch) + 8, glyph.height() + 8);
    return out;
}

Image letterPicture(const Sources& s, int w, int i, bool shadowOnly) {
    char letter = letterOf(s, w, i);
    if (!letter) {
        warn("word %d has no letter %d in the word table", w, i);
        return {};
    }
    Image tile = letterTile(letter, w, i);
    return shadowOnly ? silhouette(tile, hex(0x2a2340, 0.8f), 1.5f) : tile;
}

// The page is shown 56 units right of the centre, 1.08 times as wide and
// 1.2 times as high as drawn: the border band lies where that leaves it
// about 45 units inside each screen edge, so the child sees all four sides
// (an evenly drawn frame showed only its left side).
Image pageFrame() {
    constexpr float left = 46, right = 898, top = 106, bottom = 662, band = 42;
    Image img(kScreenW, kScreenH);
    Shape outer = roundRect(0, 0, kScreenW, kScreenH, 0);
    Shape window = roundRect(left, top, right - left, bottom - top, 50);
    fill(img, outer.minus(window), Paint::linear({0, 0}, hex(0x66bb6a), {0, kScreenH}, hex(0x2e7d32)));
    stroke(img, window, 8, palette::white);
    Rng rng(13);
    const float w = right - left + band, h = bottom - top + band;
    for (int k = 0; k < 60; ++k) {
        float t = k / 60.0f * 4;
        int side = static_cast<int>(t);
        float f = t - side;
        Point p = side == 0   ? Point{left - band / 2 + f * w, top - band / 2}
                  : side == 1 ? Point{right + band / 2, top - band / 2 + f * h}
                  : side == 2 ? Point{right + band / 2 - f * w, bottom + band / 2}
                              : Point{left - band / 2, bottom + band / 2 - f * h};
        fill(img, circle(p, rng.range(6, 10)), palette::set8()[k % 8]);
    }
    return img;
}

// One frame of a moving water surface: waves shifted by the frame's phase.
Image waterFrame(int w, int h, int frame, int frames, float alpha) {
    Image img(w, h);
    float phase = 6.2832f * frame / frames;
    for (int band = 0; band < 3; ++band) {
        float top = 20.0f + band * h * 0.28f;
        std::vector<Point> pts{{-10, static_cast<float>(h + 10)}};
        for (float x = -10; x <= w + 10; x += 10) pts.push_back({x, top + 10 * std::sin(x / 55 + phase + band * 1.7f)});
        pts.push_back({w + 10.0f, h + 10.0f});
        Colour c = mix(hex(0x7fd3ff), hex(0x1c7ed6), band / 2.0f);
        fill(img, polygon(pts), withAlpha(c, alpha));
        for (float x = 20 + frame * 9.0f; x < w; x += 140)
            fill(img, capsule({x, top + 16}, {x + 40, top + 16}, 2.5f), hex(0xffffff, 0.5f * alpha));
    }
    return img;
}

// Fades a picture out towards its left, right and bottom edges, so water
// laid over a scene has no hard rectangle around it.
Image feathered(Image img, float sides, float bottom) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float fx = std::min({1.0f, (x + 0.5f) / sides, (img.width() - x - 0.5f) / sides});
            float fy = std::min(1.0f, (img.height() - y - 0.5f) / bottom);
            float k = fx * fy;
            k = k * k * (3 - 2 * k);
            Pixel& p = img.at(x, y);
            p = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    return img;
}

Image waterOverlay(int frame) {
    // Light, so the swimming character shows through it.
    Image img(kScreenW, kScreenH);
    img.fill(hex(0x4dabf7, 0.14f));
    float phase = 6.2832f * frame / 9;
    for (int k = 0; k < 14; ++k) {
        float y = 60.0f + k * 52;
        std::vector<Point> line;
        for (float x = 0; x <= kScreenW; x += 16) line.push_back({x, y + 8 * std::sin(x / 70 + phase + k)});
        for (size_t j = 1; j < line.size(); ++j) fill(img, capsule(line[j - 1], line[j], 1.6f), hex(0xffffff, 0.22f));
    }
    Rng rng(40);
    for (int b = 0; b < 16; ++b) {
        Point p{rng.range(0, kScreenW),
                std::fmod(rng.range(0, kScreenH) - frame * 30.0f + kScreenH, static_cast<float>(kScreenH))};
        stroke(img, circle(p, rng.range(6, 14)), 2.5f, hex(0xffffff, 0.6f));
    }
    return img;
}

Image spellingTile() {
    return foreground(104, 100, [](Image& img) {
        float w = img.width(), h = img.height();
        Shape tile = roundRect(4, 3, w - 8, h - 10, 16);
        shadow(img, tile, 0, 4, 5, palette::shade);
        // Deep enough that the white letter the game writes on it reads.
        fill(img, tile, Paint::linear({0, 0}, hex(0xff922b), {0, h}, hex(0xe8590c)));
        stroke(img, tile, 4, hex(0xc2410c));
    });
}

}  // namespace

void addLetters(Catalogue& c) {
    for (int w = 1; w <= kWords; ++w)
        for (int i = 1; i <= kMaxLetters; ++i) {
            std::string n = std::to_string(w) + "_" + std::to_string(i);
            c.file("Alphabet_Word_" + n + ".png",
                   [w, i](const Sources& s) { return encodePng(letterPicture(s, w, i, false)); });
            c.file("Alphabet_Word_shadow_" + n + ".png",
                   [w, i](const Sources& s) { return encodePng(letterPicture(s, w, i, true)); });
        }
    c.picture("PAto_Bg.png", pageFrame);
    c.picture("Green_Point.png", [] {
        Image img(30, 30);
        fill(img, circle({15, 15}, 14), palette::green);
        return img;
    });
    for (int f = 1; f <= 7; ++f)
        c.picture("background_25_WaterAnim" + std::to_string(f) + ".png",
                  [f] { return waterFrame(1100, 240, f - 1, 7, 0.9f); });
    for (int f = 1; f <= 3; ++f)
        c.picture("Hippo_water" + std::to_string(f) + ".png",
                  [f] { return feathered(waterFrame(760, 200, f - 1, 3, 0.85f), 110, 60); });
    for (int f = 1; f <= 9; ++f)
        c.picture("water_ani_ (" + std::to_string(f) + ").png", [f] { return waterOverlay(f - 1); });

    c.picture("ALL_ANIMALS_Bord.png", [] { return panel(780, 540, hex(0xfff4dc), palette::wood, 40); });
    c.picture("ALL_ANIMALS_Button.png", spellingTile);
    // Under the board, where it only bounces: plainly a flowerbed, not a
    // second house beside the home button.
    c.picture("Home-button.png", [] {
        return foreground(130, 110, [](Image& img) {
            float w = img.width(), h = img.height();
            fill(img, ellipse({w / 2, h - 16}, w / 2 - 4, 14),
                 Paint::linear({0, h - 30}, hex(0x8ce99a), {0, h}, hex(0x40c057)));
            emojiAt(img, "🌷", {w * 0.25f, h - 44}, 46, -8);
            emojiAt(img, "🌼", {w * 0.5f, h - 52}, 50);
            emojiAt(img, "🌷", {w * 0.75f, h - 44}, 46, 8);
        });
    });
    c.picture("Sound-button.png", [] { return roundButton(110, palette::blue, "🔊"); });
}

}  // namespace assetgen
