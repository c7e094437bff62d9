// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Lines.h"
#include "tools/assetgen/common/Output.h"

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tools/assetgen/common/Report.h"

namespace assetgen::audio {

namespace {

// Gathers the text to be translated, from the manifest's speech section and from a file of
// on-screen texts, and merges both into template entries. spokenLines and loadScreenTexts each
// return nullopt on bad input after a warning; templateEntries takes their results and joins
// entries that share context and text. File names decide which spoken lines count as taught in
// English and which carry a translator's context.
std::optional<std::string> readText(const std::filesystem::path& file) {
    std::optional<std::string> bytes = readWholeFile(file);
    if (!bytes) warn("%s: cannot read the file", file.string().c_str());
    return bytes;
}

// Spoken lines whose English words alone would leave a translator guessing.
const std::map<std::string, std::string>& lineContexts() {
    static const std::map<std::string, std::string> table = {
        {"3bat.mp3", "the animal"},
    };
    return table;
}

}  // namespace

// The whole name must match, case included: "b.mp3", "1A.mp3" and "Word_Vocal12.mp3" pass,
// "12A.mp3" does not.
bool taughtInEnglish(const std::string& name) {
    static const std::regex spelled(
        R"((FullName_Vocal_|Simple_Name_Vocal_)\d+\.mp3|1?[A-Za-z]\.mp3|(Word_Vocal|Idle_Mode)\d+\.mp3)");
    static const std::set<std::string> animals = {"Cat.mp3", "Cow.mp3",   "Dog.mp3", "Duck.mp3", "Sheep.mp3",
                                                  "hen.mp3", "Horse.mp3", "men.mp3", "Pig.mp3",  "Rabbit.mp3"};
    return std::regex_match(name, spelled) || animals.count(name) > 0;
}

std::optional<std::vector<SpokenLine>> spokenLines(const Manifest& manifest, const Catalogue& catalogue,
                                                   bool withTaught) {
    std::vector<SpokenLine> lines;
    // A bad name clears this flag instead of returning, so one run warns about all of them before
    // the result is refused.
    bool ok = true;
    for (const std::string& name : manifest.section("speech")) {
        if (!withTaught && taughtInEnglish(name)) continue;
        auto plan = planFor(name, catalogue);
        if (!plan || !plan->spokenAlone()) {
            warn("%s: not a spoken line", name.c_str());
            ok = false;
            continue;
        }
        const auto context = lineContexts().find(name);
        lines.push_back({name, std::move(*plan), context == lineContexts().end() ? "" : context->second});
    }
    if (!ok) return std::nullopt;
    return lines;
}

std::optional<std::vector<ScreenText>> loadScreenTexts(const std::filesystem::path& file) {
    const auto text = readText(file);
    if (!text) return std::nullopt;
    std::vector<ScreenText> texts;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        ScreenText t;
        if (line[0] == '[') {
            // "[menu] Play" gives the context "menu" and the text "Play". Any line that opens with
            // "[" is read this way, and one without "] " rejects the whole file.
            const std::size_t close = line.find("] ");
            if (close == std::string::npos) {
                warn("%s: \"%s\": a context needs \"] \" after it", file.string().c_str(), line.c_str());
                return std::nullopt;
            }
            t.context = line.substr(1, close - 1);
            line = line.substr(close + 2);
        }
        t.text = line;
        texts.push_back(t);
    }
    return texts;
}

std::vector<PoEntry> templateEntries(const std::vector<ScreenText>& texts, const std::vector<SpokenLine>& lines) {
    std::vector<PoEntry> entries;
    // Holds positions, not pointers, because entries may move in memory as it grows.
    std::map<std::pair<std::string, std::string>, std::size_t> seen;
    const auto add = [&](const std::string& context, const std::string& id, const std::string& where) {
        // entries.size() is the position the new entry is about to take. For a known pair emplace
        // changes nothing, and the comment below joins the existing entry.
        const auto [it, fresh] = seen.emplace(std::make_pair(context, id), entries.size());
        if (fresh) entries.push_back({context, id, "", {}});
        entries[it->second].comments.push_back("#. " + where);
    };
    for (const ScreenText& t : texts) add(t.context, t.text, "on screen");
    for (const SpokenLine& l : lines) add(l.context, l.plan.text, "said: " + l.file);
    return entries;
}

}  // namespace assetgen::audio
