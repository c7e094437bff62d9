// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/SpeechText.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <utility>
#include <vector>

namespace assetgen::audio {

namespace {

std::string replaceAll(const std::string& text, const char* pattern, const char* with) {
    return std::regex_replace(text, std::regex(pattern, std::regex::icase), with);
}

bool allUpper(const std::string& word) {
    bool letters = false;
    for (unsigned char c : word) {
        if (std::islower(c)) return false;
        letters = letters || std::isupper(c);
    }
    return letters;
}

std::string lowered(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return word;
}

// Names whose spelling would make the synthesiser say the wrong word.
const std::pair<const char*, const char*> kCorrections[] = {
    {"hedghog", "hedgehog"},        {"ncie", "nice"},          {"similer", "similar"}, {"thier", "their"},
    {"instrumetns", "instruments"}, {"welldone", "well done"}, {"thats", "that's"},    {"see-horse", "sea horse"},
};

// Lowers capitalised words and applies the corrections, one word at a time.
// A name that is a single letter stays that letter; inside a sentence only
// the pronoun "I" keeps its capital (a capital "A" there is the article).
std::string fixWords(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        words.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    if (words.size() == 1 && words[0].size() == 1) return text;
    std::string out;
    for (const std::string& word : words) {
        // Split off trailing punctuation so "IT!" and "IT" are the same word.
        std::size_t core = word.size();
        while (core > 0 && std::ispunct(static_cast<unsigned char>(word[core - 1])) && word[core - 1] != '\'') --core;
        std::string stem = word.substr(0, core);
        if (allUpper(stem) && stem != "I") stem = lowered(stem);
        for (const auto& [wrong, right] : kCorrections)
            if (lowered(stem) == wrong) stem = right;
        if (!out.empty()) out += ' ';
        out += stem + word.substr(core);
    }
    return out;
}

}  // namespace

std::string spokenText(std::string_view fileName) {
    std::string s(fileName);
    s = replaceAll(s, R"(\.(mp3|wav))", "");
    s = replaceAll(s, R"(^phase\d+_)", "");
    s = replaceAll(s, R"(_\d+(?=_|$))", "");
    std::replace(s.begin(), s.end(), '_', ' ');
    s = replaceAll(s, R"(^\d+(?=[^\d\s]|\s*$))", "");
    s = replaceAll(s, R"(([a-z])\d+\b)", "$1");
    s = replaceAll(s, R"(([!?])[!?]+)", "$1");
    s = replaceAll(s, R"(\.{2,})", "... ");
    s = replaceAll(s, R"(,(?=\S))", ", ");
    s = replaceAll(s, R"(\s+)", " ");
    s = replaceAll(s, R"(\s+([,.!?]))", "$1");
    s = replaceAll(s, R"(^[\s,.!?]+|\s+$)", "");
    // Interjections spelt short: "o ho", "o you found out", "wo you found out".
    s = replaceAll(s, R"((^| )o(?= ))", "$1oh");
    s = replaceAll(s, R"((^| )wo(?= ))", "$1wow");
    return fixWords(s);
}

}  // namespace assetgen::audio
