// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/clarity/Lines.h"

#include <cctype>
#include <regex>
#include <set>

namespace clarity {

namespace {

using assetgen::audio::Speaker;

const std::set<std::string> kAnimalNames = {"Cat.mp3", "Cow.mp3",   "Dog.mp3", "Duck.mp3", "Sheep.mp3",
                                            "hen.mp3", "Horse.mp3", "men.mp3", "Pig.mp3",  "Rabbit.mp3"};
const std::set<std::string> kBodyParts = {"head.mp3", "body.mp3", "leg.mp3", "hand.mp3", "eye.mp3", "ear.mp3"};

std::string kindOf(const std::string& file, const std::string& text, Speaker speaker) {
    // The first match wins, so the order counts. "1A.mp3" speaks the single letter A and must be
    // caught as a letter before the digits-then-letter pattern below would call it an object name;
    // "25owl .mp3" does go on to that pattern.
    if (speaker != Speaker::Narrator) return "mascot and visitor lines";
    if (text.size() == 1) return "letters";
    if (kAnimalNames.count(file)) return "animal names";
    if (kBodyParts.count(file) || std::regex_match(file, std::regex(R"(\d+[a-zA-Z].*\.mp3)"))) return "object names";
    if (file.starts_with("Word_Vocal")) return "instrument names";
    if (file.starts_with("Idle_Mode")) return "instrument calls";
    if (file.starts_with("Simple_Name_Vocal")) return "alphabet words";
    if (file.starts_with("FullName_Vocal")) return "letter for word";
    return "praise, wrong-answer lines, instructions";
}

// Lower-case words without punctuation; a letter said by its name is the
// dictionary's "x." and a lone digit its word.
std::string listenerWords(const std::string& text, const std::string& kind) {
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '\'')
            word += char(std::tolower(c));
        else
            flush();
    }
    // The text may end in a letter, and without this last flush its final word would be lost.
    flush();
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string w = words[i];
        if (w == "1") w = "one";
        // Only the first word can be a letter's name: "A for Apple" in "letter for word" becomes
        // "a. for apple", while an "a" in other kinds stays the article.
        if (i == 0 && w.size() == 1 && (kind == "letters" || kind == "letter for word")) w += '.';
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

// The sound the game starts at the same moment as a line of this kind:
// praise with its sparkle, a try-again with the wrong-tap sound, a letter
// with the sparkle of its placed tile, an alphabet word with its character's
// call. An instrument's call starts alone (empty): its page stops the
// instrument's playing as the call comes back.
std::string effectWith(const std::string& file, const std::string& kind, const std::string& words) {
    std::smatch m;
    if (std::regex_match(file, m, std::regex(R"((?:Simple_Name|FullName)_Vocal_(\d+)\.mp3)")))
        return "Animation_" + m[1].str() + "_1.mp3";
    if (file.starts_with("Idle_Mode")) return "";
    if (kind == "letters" || kind == "animal names" || kind == "instrument names") return "sparticle.mp3";
    if (kind == "object names") return "particle 2.mp3";
    if (kind == "mascot and visitor lines") return "pick.mp3";
    const bool wrong = words.find("no no") != std::string::npos || words.find("try again") != std::string::npos;
    return wrong ? "wrong tap.mp3" : "particle 1.mp3";
}

}  // namespace

std::vector<Line> spokenLines(const std::vector<std::string>& sounds, const assetgen::audio::Catalogue& catalogue) {
    std::vector<Line> lines;
    for (const std::string& file : sounds) {
        const auto plan = assetgen::audio::planFor(file, catalogue);
        if (!plan || !plan->spokenAlone()) continue;
        const std::string kind = kindOf(file, plan->text, plan->speaker);
        const std::string words = listenerWords(plan->text, kind);
        lines.push_back(
            {file, kind, plan->text, words, plan->speaker, plan->minSeconds > 0, effectWith(file, kind, words)});
    }
    return lines;
}

const std::vector<std::string>& kindOrder() {
    static const std::vector<std::string> order = {
        "object names",
        "instrument names",
        "animal names",
        "letters",
        "praise, wrong-answer lines, instructions",
        "alphabet words",
        "letter for word",
        "instrument calls",
        "mascot and visitor lines",
    };
    return order;
}

}  // namespace clarity
