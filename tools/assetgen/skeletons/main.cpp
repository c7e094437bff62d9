// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_skeletons: every skeleton of the manifest's "skeletons" section,
// as skeleton JSON, texture atlas and page pictures in the asset folder.
// Files whose bytes come out the same are left untouched.
#include <cinttypes>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/common/Args.h"
#include "tools/assetgen/common/Emoji.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Output.h"
#include "tools/assetgen/common/Png.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Workers.h"
#include "tools/assetgen/skeletons/Atlas.h"
#include "tools/assetgen/skeletons/Cast.h"

using namespace skeletons;
namespace fs = std::filesystem;

namespace {

// Collects the manifest's skeleton names, finds each in the cast and generates its files as
// parallel jobs. A job builds the rig, finishes it, packs its pictures and writes the JSON, the
// atlas text and the pages. The atlas comes before the JSON because the JSON's hash is taken from
// the member's name and the atlas text. That hash mixes in one byte at a time, wrapping at 64
// bits, and is written as 16 hex digits.
std::string hashOf(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016" PRIx64, h);
    return out;
}

// Page pictures get names of their own, without spaces, that no other
// manifest file uses.
std::string pageBase(const std::string& name) {
    // "old man" becomes "old_man_skel".
    std::string base = name;
    for (char& ch : base) {
        if (ch == ' ') ch = '_';
    }
    return base + "_skel";
}

void generate(const CastMember& member, const fs::path& out) {
    Rig rig = member.build();
    // When finish() returns false, no file is written for this member.
    if (!finish(member, rig)) return;
    PackedAtlas atlas = packAtlas(rig.skeleton, pageBase(member.name));
    std::string json = rig.skeleton.json(hashOf(member.name + atlas.text));
    assetgen::writeIfChanged(out / (member.name + ".json"), json);
    assetgen::writeIfChanged(out / (member.name + ".atlas"), atlas.text);
    for (const Page& page : atlas.pages) assetgen::savePng(page.image, out / page.file);
}

}  // namespace

int main(int argc, char** argv) {
    auto args = assetgen::parseArgs(argc, argv);
    if (!args) return 2;
    auto manifest = assetgen::Manifest::load(args->manifest);
    if (!manifest) return 1;
    if (!assetgen::emojiAvailable()) return 1;

    std::set<std::string> wanted;
    for (const std::string& file : manifest->section("skeletons")) {
        fs::path p(file);
        if (p.extension() != ".json" && p.extension() != ".atlas") {
            assetgen::warn("skeletons: %s: not a skeleton or atlas file", file.c_str());
            continue;
        }
        // fox.json and fox.atlas share the stem fox, and the set keeps it once, so one job writes
        // both files.
        wanted.insert(p.stem().string());
    }
    std::vector<std::function<void()>> jobs;
    for (const std::string& name : wanted) {
        const CastMember* member = findMember(name);
        if (!member) {
            // An unknown name is skipped with a warning, and the other skeletons are still made.
            assetgen::warn("skeletons: %s: no such character in the cast", name.c_str());
            continue;
        }
        // args is captured by reference, so it must outlive the jobs; member is copied as a
        // pointer into the cast.
        jobs.push_back([member, &args] { generate(*member, args->out); });
    }
    assetgen::runParallel(jobs);
    auto stats = assetgen::writeStats();
    std::printf("skeletons: %zu skeletons; %d files written, %d unchanged\n", jobs.size(), stats.written,
                stats.unchanged);
    // A warning makes the exit code 1 even though other skeletons may have been written.
    return assetgen::anyWarnings() ? 1 : 0;
}
