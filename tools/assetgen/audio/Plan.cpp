// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Plan.h"
#include "tools/assetgen/common/Output.h"

#include <map>
#include <regex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"
#include "tools/assetgen/audio/Calls.h"
#include "tools/assetgen/audio/Effects.h"
#include "tools/assetgen/audio/Instruments.h"
#include "tools/assetgen/audio/Music.h"
#include "tools/assetgen/audio/SpeechText.h"

namespace assetgen::audio {

namespace {

using Synth = std::function<Sound(Rng&)>;

// A synthesiser and the name it goes by. A std::function can be neither compared nor printed, so
// the id stands for it in Plan::key().
struct Recipe {
    std::string id;
    Synth synth;
};

// Fits a call to the Synth signature. The call is captured by value, since the lambda lives on in
// tables and plans after this function returns.
Synth callOf(Call c) {
    return [c](Rng& rng) { return call(c, rng); };
}

// Sounds whose names are not words to say: what each one is for in its
// activity decides its sound.
const std::map<std::string, Recipe>& effectTable() {
    // Built on first use and looked up by exact name, capitals, spaces and a missing extension
    // included: "particle.mp3" and "PARTICLE.mp3" are two sounds, and "win 1" has no suffix. An
    // entry here wins over reading the name as words, so a plain name taken out of the table would
    // be spoken aloud instead.
    static const std::map<std::string, Recipe> table = {
        // touches
        {"Tap button.mp3", {"effect:tap", tapClick}},
        {"Tap Button.mp3", {"effect:tap", tapClick}},
        {"font tap.mp3", {"effect:tick", softTick}},
        {"other button.wav", {"effect:chime", buttonChime}},
        {"pick.mp3", {"effect:pick", pickUp}},
        {"sstap.mp3", {"effect:pick", pickUp}},
        // pops
        {"bubble.mp3", {"effect:bubble", bubblePop}},
        {"balloon.mp3", {"effect:balloon", balloonPop}},
        {"object pop Up.mp3", {"effect:popup", popUp}},
        // sparkles that go with particle bursts
        {"particle.mp3", {"effect:sparkle-big", [](Rng& r) { return sparkle(r, 1.6, 16, false); }}},
        {"particle 1.mp3", {"effect:sparkle", [](Rng& r) { return sparkle(r, 0.9, 8, false); }}},
        {"particle 2.mp3", {"effect:sparkle-rise", [](Rng& r) { return sparkle(r, 1.0, 10, true); }}},
        {"PARTICLE.mp3", {"effect:sparkle-small", [](Rng& r) { return sparkle(r, 0.7, 6, true); }}},
        {"sparticle.mp3", {"effect:sparkle-tiny", [](Rng& r) { return sparkle(r, 0.5, 4, true); }}},
        // putting pieces in place
        {"put.mp3", {"effect:thud", thud}},
        {"put sound.mp3", {"effect:snap", snap}},
        {"object fix.mp3", {"effect:snap", snap}},
        {"object down.mp3", {"effect:drop", dropDown}},
        {"food put in shadow.mp3", {"effect:plop", plop}},
        // things arriving and leaving
        {"object entry.mp3", {"effect:whoosh-in", [](Rng& r) { return whoosh(r, 0.45, true); }}},
        {"blocks entry.mp3", {"effect:blocks", blocksEntry}},
        {"Panel Entry.mp3", {"effect:panel", panelSlide}},
        {"object fly.mp3", {"effect:fly", flyUp}},
        {"open.mp3", {"effect:flip-open", [](Rng& r) { return cardFlip(r, true); }}},
        {"close.mp3", {"effect:flip-close", [](Rng& r) { return cardFlip(r, false); }}},
        {"tool back.mp3", {"effect:slide-back", slideDown}},
        // not quite right: gentle, never a buzzer
        {"wrong tap.mp3", {"effect:wrong-1", [](Rng& r) { return gentleWrong(r, 0); }}},
        {"wrong tap 2.mp3", {"effect:wrong-2", [](Rng& r) { return gentleWrong(r, 1); }}},
        {"Wrong Tap.mp3", {"effect:wrong-3", [](Rng& r) { return gentleWrong(r, 2); }}},
        // celebrations
        {"cheer.mp3", {"effect:cheer", [](Rng& r) { return cheer(r, 2.5, false); }}},
        {"jump cheer.mp3", {"effect:cheer-loop", [](Rng& r) { return cheer(r, 2.5, true); }}},
        {"clap.mp3", {"effect:claps", claps}},
        {"bell.mp3", {"effect:bells-loop", bellJingle}},
        {"win 1", {"jingle:win-1", [](Rng& r) { return winJingle(1, r); }}},
        {"win 2", {"jingle:win-2", [](Rng& r) { return winJingle(2, r); }}},
        {"win 3", {"jingle:win-3", [](Rng& r) { return winJingle(3, r); }}},
        {"win 4", {"jingle:win-4", [](Rng& r) { return winJingle(4, r); }}},
        {"win bubble.mp3", {"jingle:bubbles", bubbleJingle}},
        {"level complete.mp3", {"jingle:level", levelFanfare}},
        {"Jigsaw_2_level complete.mp3", {"jingle:puzzle", puzzleFanfare}},
        {"Starting.mp3", {"jingle:start", startJingle}},
        // characters
        {"boy short.mp3", {"call:giggle-boy", callOf(Call::GiggleBoy)}},
        {"girl short.mp3", {"call:giggle-girl", callOf(Call::GiggleGirl)}},
        {"eating.mp3", {"effect:munch", munch}},
        {"Monkey_Tap_1.mp3", {"call:monkey", callOf(Call::Monkey)}},
        {"Girl_Drum.mp3", {"drum:girl", [](Rng& r) { return characterDrum(0, r); }}},
        {"Front_Boy_2_Drum.mp3", {"drum:boy-2", [](Rng& r) { return characterDrum(1, r); }}},
        {"Front_boy_Drum.mp3", {"drum:boy-1", [](Rng& r) { return characterDrum(2, r); }}},
        // the animal page
        {"ANIMAL_1_Meow sound.mp3", {"call:meow", callOf(Call::Meow)}},
        {"Cow sound.mp3", {"call:moo", callOf(Call::Moo)}},
        {"ANIMAL_3_Dog sound.mp3", {"call:woof", callOf(Call::Woof)}},
        {"ANIMAL_4_Duck sound.mp3", {"call:quack", callOf(Call::Quack)}},
        {"ANIMAL_5_sheep sound.mp3", {"call:baa", callOf(Call::Baa)}},
        {"ANIMAL_6_hen_sound.mp3", {"call:cluck", callOf(Call::Cluck)}},
        {"ANIMAL_7_Horse sound.mp3", {"call:neigh", callOf(Call::Neigh)}},
        {"ANIMAL_9_Pig sound.mp3", {"call:oink", callOf(Call::Oink)}},
        {"ANIMAL_10_rabbit sound.mp3", {"call:sniff", callOf(Call::Sniff)}},
        // the spoken space between two words when a name is read letter by letter
        {"1 .mp3", {"effect:space", spaceChime}},
    };
    return table;
}

// Lines said by someone other than the narrator, or saying other words than
// their names do.
struct Line {
    const char* text;  // empty: the words of the name
    Speaker speaker;
};

const std::map<std::string, Line>& lineTable() {
    // The keys are file names letter for letter, odd spellings and the space before the dot
    // included. An empty text sends the name through spokenText(), as for the narrator's lines,
    // and changes just the speaker.
    static const std::map<std::string, Line> table = {
        {"AW HURRY UP .mp3", {"", Speaker::Boy}},
        {"COME ON .mp3", {"", Speaker::Boy}},
        {"AW IT'S INTERESTING .mp3", {"", Speaker::Boy}},
        {"LET'S DO IT .mp3", {"", Speaker::Girl}},
        {"OH LOVELY .mp3", {"", Speaker::Girl}},
        {"SO NCIE IT IS.mp3", {"", Speaker::Girl}},
        {"ANIMAL_8_man sound.mp3", {"Ho ho! Hello there!", Speaker::Man}},
        // the animal page shows the letters M A N
        {"men.mp3", {"man", Speaker::Narrator}},
    };
    return table;
}

// What a character of the alphabet pages does when tapped, by its word.
struct Character {
    // In capitals, as loadCatalogue() builds its words; characterTap() compares the two exactly.
    const char* word;
    // In tap order, and at least one: characterTap() takes the tap number modulo the size.
    std::vector<Recipe> taps;
};

// Index and tap are checked here, while the plan is made, because the lambda dereferences what
// instrumentPlay() returns without a test of its own. instrumentPlan() checks the same range
// first, so a bad file name there gives no plan instead of reaching the assertion.
Synth instrumentSynth(int index, int tap) {
    ENGINE_ASSERT(!instrumentName(index).empty() && tap >= 1 && tap <= 3, "sound plan: no such instrument tap");
    return [index, tap](Rng& r) { return *instrumentPlay(index, tap, r); };
}

const std::vector<Character>& characterTable() {
    // Filled on the first call, which also looks up the violin's index and runs
    // instrumentSynth()'s check on it. NEST lists its cheep twice, so the egg answers the third
    // tap.
    static const std::vector<Character> table = {
        {"APPLE", {{"call:crunch", callOf(Call::Crunch)}, {"call:boing", callOf(Call::Boing)}}},
        {"BIRD", {{"call:tweet", callOf(Call::Tweet)}, {"call:trill", callOf(Call::Trill)}}},
        {"CAT", {{"call:meow", callOf(Call::Meow)}, {"call:purr", callOf(Call::Purr)}}},
        {"DONKEY", {{"call:heehaw", callOf(Call::HeeHaw)}, {"call:sniff", callOf(Call::Sniff)}}},
        {"ELEPHANT", {{"call:elephant", callOf(Call::ElephantTrumpet)}, {"call:plod", callOf(Call::Plod)}}},
        {"FISH", {{"call:blub", callOf(Call::Blub)}, {"effect:bubble", bubblePop}}},
        {"GOAT", {{"call:bleat", callOf(Call::Bleat)}, {"call:boing", callOf(Call::Boing)}}},
        {"HIPPOPOTAMUS", {{"call:hippo", callOf(Call::HippoGrunt)}, {"call:blub", callOf(Call::Blub)}}},
        {"INCHWORM", {{"call:stretch", callOf(Call::Stretch)}, {"call:boing", callOf(Call::Boing)}}},
        {"JAGUAR", {{"call:growl", callOf(Call::Growl)}, {"call:roar", callOf(Call::Roar)}}},
        {"KIWI", {{"call:kiwi", callOf(Call::KiwiCall)}, {"call:tweet", callOf(Call::Tweet)}}},
        {"LION", {{"call:roar", callOf(Call::Roar)}, {"call:growl", callOf(Call::Growl)}}},
        {"MOUSE", {{"call:squeak", callOf(Call::Squeak)}, {"call:chatter", callOf(Call::Chatter)}}},
        {"NEST",
         {{"call:cheep", callOf(Call::ChickCheep)},
          {"call:cheep", callOf(Call::ChickCheep)},
          {"call:egg", callOf(Call::EggWobble)}}},
        {"ORANGE", {{"call:squish", callOf(Call::Squish)}, {"call:boing", callOf(Call::Boing)}}},
        {"PIG", {{"call:oink", callOf(Call::Oink)}, {"call:squish", callOf(Call::Squish)}}},
        {"QUEEN",
         {{"jingle:win-3", [](Rng& r) { return winJingle(3, r); }}, {"call:giggle-girl", callOf(Call::GiggleGirl)}}},
        {"ROOSTER", {{"call:rooster", callOf(Call::CockADoodle)}, {"call:cluck", callOf(Call::Cluck)}}},
        {"SNAKE", {{"call:hiss", callOf(Call::Hiss)}, {"call:stretch", callOf(Call::Stretch)}}},
        {"TURTLE", {{"call:plod", callOf(Call::Plod)}, {"call:boing", callOf(Call::Boing)}}},
        {"UMBRELLA",
         {{"call:rain", callOf(Call::Rain)}, {"effect:whoosh-in", [](Rng& r) { return whoosh(r, 0.5, true); }}}},
        {"VIOLIN",
         {{"instrument:violin-1", instrumentSynth(instrumentIndex("violin"), 1)},
          {"instrument:violin-2", instrumentSynth(instrumentIndex("violin"), 2)}}},
        {"WHALE", {{"call:whale", callOf(Call::WhaleSong)}, {"call:blub", callOf(Call::Blub)}}},
        {"XERUS", {{"call:chatter", callOf(Call::Chatter)}, {"call:squeak", callOf(Call::Squeak)}}},
        {"YACHT", {{"call:ship", callOf(Call::ShipHorn)}, {"call:waves", callOf(Call::Waves)}}},
        {"ZEBRA", {{"call:neigh", callOf(Call::Neigh)}, {"call:sniff", callOf(Call::Sniff)}}},
    };
    return table;
}

// A character not in the table still answers a tap, with a giggle or a boing.
Recipe characterTap(const std::string& word, int tap) {
    // Taps count from 1 and wrap round: with two sounds, tap 3 gives (3 - 1) % 2 = 0, the first
    // again. A tap below 1 would turn into a huge unsigned number; alphabetPlan() turns those away
    // beforehand.
    for (const Character& c : characterTable())
        if (word == c.word) return c.taps[std::size_t(tap - 1) % c.taps.size()];
    return tap % 2 ? Recipe{"call:giggle-girl", callOf(Call::GiggleGirl)} : Recipe{"call:boing", callOf(Call::Boing)};
}

// A plan with words and no recipe; callers set anything else they need on the result.
Plan speech(std::string text, Speaker speaker = Speaker::Narrator) {
    Plan p;
    p.text = std::move(text);
    p.speaker = speaker;
    return p;
}

// The counterpart for sounds made by code. The text is left alone, so basePlan() can still add
// words, as it does for the title.
Plan synthesised(const Recipe& r) {
    Plan p;
    p.recipe = r.id;
    p.synth = r.synth;
    return p;
}

// The alphabet pages' vocals and character sounds. `matched` tells whether
// the name is one of them at all, so a number out of range is an error
// rather than words to say.
std::optional<Plan> alphabetPlan(const std::string& name, const Catalogue& catalogue, bool& matched) {
    std::smatch m;
    // Set before the patterns are tried and cleared only after all three have failed, so an early
    // return of nothing in between means a known kind of name with a bad number.
    matched = true;
    // Numbers in names count from 1, the vector from 0. The patterns admit at most three digits,
    // so std::stoi cannot overflow; 0, or 27 with 26 words, gives nothing.
    const auto word = [&](const std::string& number) -> std::optional<std::string> {
        const int w = std::stoi(number);
        if (w < 1 || w > int(catalogue.alphabetWords.size())) return std::nullopt;
        return catalogue.alphabetWords[std::size_t(w - 1)];
    };
    if (std::regex_match(name, m, std::regex(R"(FullName_Vocal_(\d{1,3})\.mp3)"))) {
        // Taking the first letter below needs a word that is not empty, which loadCatalogue()
        // ensures. APPLE gives "A, for " and then the word as spokenText() writes it.
        const auto text = word(m[1]);
        if (!text) return std::nullopt;
        // The comma makes the synthesiser say the letter's name, not "a".
        return speech(std::string(1, (*text)[0]) + ", for " + spokenText(*text));
    }
    if (std::regex_match(name, m, std::regex(R"(Simple_Name_Vocal_(\d{1,3})\.mp3)"))) {
        const auto text = word(m[1]);
        if (!text) return std::nullopt;
        return speech(spokenText(*text));
    }
    // The first number is the word, the second the tap: with CAT as the third word,
    // Animation_3_2.mp3 is its second sound, the purr. The tap needs no upper limit, as
    // characterTap() wraps.
    if (std::regex_match(name, m, std::regex(R"(Animation_(\d{1,3})_(\d{1,2})\.mp3)"))) {
        const auto text = word(m[1]);
        const int tap = std::stoi(m[2]);
        if (!text || tap < 1) return std::nullopt;
        return synthesised(characterTap(*text, tap));
    }
    matched = false;
    return std::nullopt;
}

// The music page's vocals and play sounds, by instrument index.
std::optional<Plan> instrumentPlan(const std::string& name, bool& matched) {
    std::smatch m;
    matched = true;
    // An index without an instrument comes back as an empty name, which the branches below treat
    // as an error.
    const auto nameOf = [](const std::string& number) { return std::string(instrumentName(std::stoi(number))); };
    if (std::regex_match(name, m, std::regex(R"(Word_Vocal(\d{1,3})\.mp3)"))) {
        const std::string instrument = nameOf(m[1]);
        if (instrument.empty()) return std::nullopt;
        return speech(instrument);
    }
    if (std::regex_match(name, m, std::regex(R"(Idle_Mode(\d{1,3})\.mp3)"))) {
        const std::string instrument = nameOf(m[1]);
        if (instrument.empty()) return std::nullopt;
        // The page loops this until the child taps: a call, then a pause.
        Plan p = speech("Tap the " + instrument + "!");
        p.minSeconds = 5.0;
        return p;
    }
    if (std::regex_match(name, m, std::regex(R"(p1_Obj(\d{1,3})_tap(\d)\.mp3)"))) {
        const int index = std::stoi(m[1]), tap = std::stoi(m[2]);
        const std::string instrument = nameOf(m[1]);
        if (instrument.empty() || tap < 1 || tap > 3) return std::nullopt;
        // For the violin's first tap this makes the id "instrument:violin-1", the same one the
        // alphabet page's VIOLIN uses.
        return synthesised({"instrument:" + instrument + "-" + std::to_string(tap), instrumentSynth(index, tap)});
    }
    matched = false;
    return std::nullopt;
}

// Tries the special names first and the plain words last, as nearly any name would yield some
// words. Nothing comes back when a numbered name is out of range or when no words are left to say.
// The wav flag is not set here; planFor() fills it in.
std::optional<Plan> basePlan(const std::string& name, const Catalogue& catalogue) {
    if (name == "main screen.mp3" || name == "level screen.mp3") {
        const Tune tune = name == "main screen.mp3" ? Tune::MainScreen : Tune::LevelScreen;
        Plan p = synthesised(
            {tune == Tune::MainScreen ? "tune:main" : "tune:level", [tune](Rng& r) { return menuTune(tune, r); }});
        p.music = true;
        // Under the speech, so a line said over the menus stands out.
        p.peak = 0.6f;
        p.lufs = kSpeechLufs - 4.0;
        return p;
    }
    if (name == "Title.mp3") {
        Plan p = synthesised({"jingle:title", titleJingle});
        // Words and a recipe in one plan: the jingle plays and the voice enters at speechAt. The
        // loudness target works out at -24 LUFS, 8 below an ordinary spoken line.
        p.text = "Tobbolo!";
        p.speechAt = 0.7;
        p.peak = 0.5f;
        p.lufs = kSpeechLufs - 8.0;
        return p;
    }
    if (auto it = effectTable().find(name); it != effectTable().end()) {
        Plan p = synthesised(it->second);
        // The pause between spelt words is a soft cue, not an event.
        if (name == "1 .mp3") {
            p.peak = 0.35f;
            p.lufs = kSpeechLufs - 10.0;
        }
        return p;
    }
    if (auto it = lineTable().find(name); it != lineTable().end()) {
        // The first character tells an empty text from a given one: "men.mp3" says "man", while
        // "OH LOVELY .mp3" is read from its name.
        const std::string text = *it->second.text ? it->second.text : spokenText(name);
        return speech(text, it->second.speaker);
    }
    bool matched = false;
    // The test is on matched, not on p: an alphabet name with a number out of range returns its
    // empty result here instead of going on to be read out as words.
    if (auto p = alphabetPlan(name, catalogue, matched); matched) return p;
    if (auto p = instrumentPlan(name, matched); matched) return p;
    std::string text = spokenText(name);
    if (text.empty()) return std::nullopt;
    return speech(std::move(text));
}

}  // namespace

// All or nothing: either 26 words come back in order, or nothing with the reason in error, which
// is left untouched on success.
std::optional<Catalogue> loadCatalogue(const std::filesystem::path& plist, std::string& error) {
    const std::optional<std::string> bytes = readWholeFile(plist);
    if (!bytes) {
        error = plist.string() + ": cannot read the file";
        return std::nullopt;
    }
    const engine::Value root = engine::parsePlist(*bytes, plist.filename().string());
    if (!root.isDict()) {
        error = plist.string() + ": not a property list dictionary";
        return std::nullopt;
    }
    Catalogue c;
    for (int w = 1; w <= 26; ++w) {
        const engine::Value& ascii = root["word_" + std::to_string(w)]["Ascii"];
        std::string word;
        // The codes sit under the keys "1", "2" and so on: 65, 80, 80, 76, 69 spell APPLE. A
        // missing key reads as 0 and, like any code outside A to Z, ends the loop.
        for (std::size_t i = 1; i <= ascii.size(); ++i) {
            const std::int64_t code = ascii.getInt(std::to_string(i), 0);
            if (code < 'A' || code > 'Z') break;
            word += char(code);
        }
        // The length comparison catches a word cut short by the break: a bad third code of five
        // leaves 2 letters against 5, and the whole catalogue is refused rather than holding half
        // a word.
        if (word.empty() || word.size() != ascii.size()) {
            error = plist.string() + ": word_" + std::to_string(w) + " has no letters A..Z in its \"Ascii\" codes";
            return std::nullopt;
        }
        // Appended in order of w, so word_1 is at index 0, as alphabetPlan() expects.
        c.alphabetWords.push_back(word);
    }
    return c;
}

// Joins the settings into one string, so plans with equal settings give equal keys. The speaker
// goes in as its number, so reordering the Speaker enumerators would change keys; a new Plan field
// that affects the sound has to be added here too.
std::string Plan::key() const {
    std::ostringstream k;
    k << recipe << '|' << int(speaker) << '|' << text << '|' << speechAt << '|' << minSeconds << '|' << wav << '|'
      << music << '|' << peak << '|' << lufs;
    return k.str();
}

// The suffix test applies to any plan, whatever branch made it, and has to come before key() is
// asked for, since wav is part of the key. It is case-sensitive, and a name without a suffix, such
// as "win 1", counts as not wav.
std::optional<Plan> planFor(const std::string& name, const Catalogue& catalogue) {
    std::optional<Plan> p = basePlan(name, catalogue);
    if (p) p->wav = name.ends_with(".wav");
    return p;
}

}  // namespace assetgen::audio
