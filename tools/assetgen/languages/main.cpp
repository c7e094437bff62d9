// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_languages: the language table "MultiLanguage.plist", each key an
// array of strings indexed by a language's place in the game's language list
// (English at 13). The hand-written table in the asset sources gives the
// keys it has always had; then every on-screen text (assets/texts) is a key
// of its own English text and every spoken line a key of its file name,
// holding what the line says in each language, for the captions. A missing
// translation is the English text in that language's place, and the run says
// how many each language lacks.
//
// With --pot it writes instead the template translators start from (the
// --out file, po/tobbolo.pot) from the same texts and lines.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Plist.h"
#include "game/app/LanguageList.h"
#include "tools/assetgen/audio/Lines.h"
#include "tools/assetgen/common/Args.h"
#include "tools/assetgen/common/Output.h"
#include "tools/assetgen/common/Report.h"

using namespace assetgen;
using namespace assetgen::audio;
namespace fs = std::filesystem;

namespace {

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

using Table = std::map<std::string, std::vector<std::string>>;

std::string plistText(const Table& table) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, entries] : table) {
        out += "\t<key>" + xmlEscaped(key) + "</key>\n\t<array>\n";
        for (const std::string& e : entries) out += "\t\t<string>" + xmlEscaped(e) + "</string>\n";
        out += "\t</array>\n";
    }
    return out + "</dict>\n</plist>\n";
}

// The hand-written table's keys, each array filled out to every place.
bool loadBase(const fs::path& file, Table& table) {
    const engine::Value root = engine::parsePlist(readWholeFile(file).value_or(""), file.filename().string());
    if (!root.isDict()) {
        warn("%s: not a property list dictionary", file.string().c_str());
        return false;
    }
    for (const auto& [key, value] : root.asDict()) {
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < value.size(); ++i) entries.push_back(value[i].asString());
        const std::string english = entries.size() > languages::English ? entries[languages::English] : "";
        entries.resize(languages::TableSize, english);
        table[key] = entries;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    bool pot = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--pot") == 0)
            pot = true;
        else
            rest.push_back(argv[i]);
    }
    auto args = parseArgs(int(rest.size()), rest.data());
    if (!args) return 2;
    auto manifest = Manifest::load(args->manifest);
    std::string error;
    const auto catalogue = loadCatalogue(args->source / "AniamationSource.plist", error);
    if (!catalogue) warn("%s", error.c_str());
    const auto texts = loadScreenTexts(args->source / "texts");
    if (!manifest || !catalogue || !texts) return 1;
    const auto lines = spokenLines(*manifest, *catalogue, true);
    if (!lines) return 1;

    if (pot) {
        std::vector<SpokenLine> translated;
        for (const SpokenLine& l : *lines)
            if (!taughtInEnglish(l.file)) translated.push_back(l);
        const auto entries = templateEntries(*texts, translated);
        if (writeIfChanged(args->out, writePot(entries)) == WriteResult::Failed) return 1;
        std::printf("assetgen_languages: %s: %zu texts to translate\n", args->out.string().c_str(), entries.size());
        return 0;
    }
    if (args->po.empty()) {
        warn("the language table needs --po DIR");
        return 2;
    }
    Table table;
    if (!loadBase(args->source / "MultiLanguage.plist", table)) return 1;
    for (const ScreenText& t : *texts)
        table[t.context.empty() ? t.text : "[" + t.context + "] " + t.text].assign(languages::TableSize, t.text);
    for (const SpokenLine& l : *lines) table[l.file].assign(languages::TableSize, l.plan.text);

    for (const languages::Language& language : languages::All) {
        if (language.id == languages::English) continue;
        const auto translations = loadTranslations(args->po / (std::string(language.poName) + ".po"));
        if (!translations) return 1;
        int total = 0, missing = 0;
        const auto put = [&](const std::string& key, const std::string& context, const std::string& english) {
            ++total;
            const auto it = translations->find({context, english});
            if (it == translations->end())
                ++missing;
            else
                table[key][std::size_t(language.id)] = it->second;
        };
        for (const ScreenText& t : *texts)
            put(t.context.empty() ? t.text : "[" + t.context + "] " + t.text, t.context, t.text);
        for (const SpokenLine& l : *lines)
            if (!taughtInEnglish(l.file)) put(l.file, l.context, l.plan.text);
        std::printf("assetgen_languages: %s (%s): %d texts and lines, %d lack a translation\n", language.code,
                    language.englishName, total, missing);
    }
    if (writeIfChanged(args->out / "MultiLanguage.plist", plistText(table)) == WriteResult::Failed) return 1;
    return anyWarnings() ? 1 : 0;
}
