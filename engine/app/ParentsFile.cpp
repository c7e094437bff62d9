// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/ParentsFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <pwd.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = ParentsFile::Kind;

// The table that reading, checking and saving all work from. The kiosk entry has to stay first,
// because takeOverStoreKiosk checks the store's value against kKeys[0]. A fallback must already be
// in normal form, since load stores it unchecked, and the choices of a Word must be lower case,
// since the given text is lowered before it is compared. save uses the addresses of these entries
// as map keys, so they must be referred to and not copied.
const std::vector<ParentsFile::Key> kKeys = {
    {"kiosk",
     Kind::Switch,
     {"on", "off"},
     "off",
     "Lock-down for a child: fullscreen, and every way out behind a question for grown-ups (on or off)."},
    {"music", Kind::Switch, {"on", "off"}, "on", "Background music at start (on or off)."},
    {"speech", Kind::Switch, {"on", "off"}, "on", "Spoken lines and sound effects at start (on or off)."},
    {"timer",
     Kind::Minutes,
     {"off", "10", "15", "20", "30", "45", "60"},
     "off",
     "Minutes of play before the game says it is time to rest (off, or 1 to 240)."},
    {"window", Kind::Word, {"window", "fullscreen"}, "window", "How the game opens: window or fullscreen."},
    {"picture",
     Kind::Word,
     {"whole", "stretch"},
     "whole",
     "How the picture fills the screen: whole (its own shape, with a border) or stretch (out of shape)."},
    {"language",
     Kind::Word,
     {"system", "en", "es", "fr", "de", "it", "pt", "nl"},
     "system",
     "The language the game speaks and writes: system (the computer's), en, es, fr, de, it, pt or nl."},
    {"captions",
     Kind::Switch,
     {"on", "off"},
     "off",
     "Each spoken line also shown as text at the bottom of the screen (on or off)."},
};

std::string lower(std::string text) {
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text) {
    // Once a first character is found a last one exists too, so the length below cannot go wrong.
    // Only blanks and tabs go; parseLine takes off a carriage return itself.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line of the file as a message shows it: short, and with no byte that
// would upset a terminal or the corner's text.
std::string shown(const std::string& line) {
    std::string out;
    for (unsigned char c : line.substr(0, 40)) out += c >= 0x20 && c < 0x7f ? char(c) : '?';
    return line.size() > 40 ? out + "..." : out;
}

// Keys match whatever their case. The pointer leads into kKeys and stays good for the whole run;
// null means the name is unknown.
const ParentsFile::Key* findKey(const std::string& name) {
    const std::string wanted = lower(name);
    for (const ParentsFile::Key& key : kKeys)
        if (wanted == key.name) return &key;
    return nullptr;
}

// One line of the file: a setting, or nothing to read (blank, comment).
struct Line {
    // Three outcomes: setting false is a line to skip, setting true with understood false is a
    // line that puts the whole file in doubt, and both true means key and value can be used.
    // Whether the key exists is checked later, by findKey.
    bool setting = false;
    bool understood = true;
    std::string key, value;
};

Line parseLine(const std::string& raw) {
    std::string text = raw;
    // A file saved with Windows line ends leaves a carriage return here, which would otherwise
    // stick to the value.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // The comment is cut before the line is judged, so "timer = 30 # weekdays" is read as "timer =
    // 30", and a line with only a comment becomes empty.
    text = trim(text.substr(0, text.find('#')));
    Line line;
    if (text.empty() || text.front() == ';') return line;
    // The first equals sign divides the line; later ones belong to the value.
    const size_t equals = text.find('=');
    line.setting = true;
    if (equals == std::string::npos) {
        line.understood = false;
        return line;
    }
    line.key = trim(text.substr(0, equals));
    line.value = trim(text.substr(equals + 1));
    // A key with a blank inside is not understood, but an empty value is: "kiosk =" gets as far as
    // normaliseParentsValue, which refuses it, and readLines then turns the lock on.
    line.understood = !line.key.empty() && line.key.find_first_of(" \t") == std::string::npos;
    return line;
}

// A newline ends a line and does not start another: "a\n" gives one line and "a\n\nb" gives three.
// So save, which puts a newline after each line, does not lengthen the file each time.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The whole file, or why it cannot be had; a missing file is an empty one.
bool readFile(const fs::path& path, std::string& text, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // text stays empty and the answer is true, so load falls back to the defaults and save starts
    // a new file.
    if (!fs::exists(status)) return true;
    if (!fs::is_regular_file(status)) {
        why = "is not a file";
        return false;
    }
    // Checked before reading, so a huge file is not pulled into memory. When the size cannot be
    // had, file_size returns the largest possible number, and the file is refused here too.
    if (fs::file_size(path, ec) > ParentsFile::kMaxBytes) {
        why = "is larger than a settings file can be";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) {
        why = "cannot be read";
        return false;
    }
    if (!in.is_open()) {
        why = "cannot be opened";
        return false;
    }
    // A byte-order mark from an editor is no part of the first line.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return true;
}

std::string header() {
    return "# Tobbolo: the grown-ups' settings. The grown-ups' corner writes this file\n"
           "# (a long press on the small mark in the title screen's corner); it may also\n"
           "# be edited by hand. One setting a line, key = value; # starts a comment.\n";
}

}  // namespace

// The one judge of values, for the file, for save and for the store's old key. An empty result
// means refused, which is why no normal form may be empty.
std::string normaliseParentsValue(const ParentsFile::Key& key, const std::string& given) {
    const std::string text = lower(trim(given));
    switch (key.kind) {
        case Kind::Switch:
            if (text == "on" || text == "yes" || text == "true" || text == "1") return "on";
            if (text == "off" || text == "no" || text == "false" || text == "0") return "off";
            return "";
        case Kind::Minutes: {
            if (text == "off" || text == "no" || text == "0") return "off";
            std::string number = text;
            // "20 minutes" loses its unit and the blank before it and becomes "20". A unit with no
            // number before it is left whole and fails as a number below.
            for (const char* unit : {"minutes", "minute", "min"}) {
                const std::string suffix = unit;
                if (number.size() > suffix.size() &&
                    number.compare(number.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    number = trim(number.substr(0, number.size() - suffix.size()));
                    break;
                }
            }
            int minutes = 0;
            // The number must use up the whole text, so "20.5" and "20 hours" are refused. Too
            // many digits give an error instead of a wrapped number, and writing the result back
            // turns "020" into "20".
            auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), minutes);
            if (failure != std::errc() || end != number.data() + number.size() || minutes < 1 ||
                minutes > ParentsFile::kMaxMinutes)
                return "";
            return std::to_string(minutes);
        }
        case Kind::Word:
            for (const std::string& choice : key.choices)
                if (text == choice) return choice;
            return "";
    }
    return "";
}

fs::path defaultParentsFolder() {
    // The XDG rules say a relative XDG_CONFIG_HOME is to be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config && fs::path(config).is_absolute())
        return fs::path(config) / "tobbolo";
    // HOME comes first, then the home directory in the user database; with neither, the folder is
    // relative to the working directory.
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".config" / "tobbolo";
    return "tobbolo";
}

const std::vector<ParentsFile::Key>& ParentsFile::keys() { return kKeys; }

ParentsFile& ParentsFile::instance() {
    static ParentsFile shared;
    return shared;
}

ParentsFile::ParentsFile() : folder_(defaultParentsFolder()) {}

ParentsFile::ParentsFile(fs::path folder) : folder_(std::move(folder)) {}

// Only marks the old reading as stale; the next access loads the new folder and replaces the
// values, the saves and the problems together.
void ParentsFile::useFolder(fs::path folder) {
    folder_ = std::move(folder);
    loaded_ = false;
}

// Const and lazy: the accessors call it first, and only the first call after construction or
// useFolder reads the file. Later edits on disk therefore do not change the run.
void ParentsFile::load() const {
    if (loaded_) return;
    loaded_ = true;
    whole_ = true;
    problems_.clear();
    values_.clear();
    // Every key gets a value before the file is read, so the file need only name what differs, and
    // value() returns "" only for a name that is not in the table.
    for (const Key& key : kKeys) values_[key.name] = key.fallback;
    std::string text, why;
    if (readFile(filePath(), text, why))
        readLines(text);
    else
        cannotReadWhole(why);
    // A file in doubt stays locked until a save mends it, and says so.
    if (!whole_) values_["kiosk"] = "on";
    // Copied after the lock above, so a save that mends a doubtful file writes kiosk as on.
    saved_ = values_;
}

void ParentsFile::readLines(const std::string& text) const {
    const std::vector<std::string> lines = splitLines(text);
    // The line on which each key was last set, to name it when the key turns up again.
    std::map<std::string, int> seen;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        const std::string where = "line " + std::to_string(number) + ": ";
        const Line line = parseLine(lines[i]);
        if (!line.setting) continue;
        if (!line.understood) {
            // Said once however many such lines there are, while each line still gets its own
            // problem below. Reading goes on, so the good lines count.
            if (whole_) cannotReadWhole("has a line that is not \"key = value\"");
            problem(where + "\"" + shown(lines[i]) + "\" is not \"key = value\"");
            continue;
        }
        const Key* key = findKey(line.key);
        if (!key) {
            problem(where + "no setting is called \"" + shown(line.key) + "\"; the line is left alone");
            continue;
        }
        if (const auto before = seen.find(key->name); before != seen.end())
            problem(where + key->name + " is set again (first on line " + std::to_string(before->second) +
                    "); this line holds");
        seen[key->name] = number;
        // For most keys the last usable value wins: timer = 20 and later timer = 30 gives 30.
        const std::string value = normaliseParentsValue(*key, line.value);
        if (!value.empty()) {
            // A lock, once set anywhere in the file, is never undone by a later line.
            if (std::string(key->name) != "kiosk" || values_["kiosk"] != "on") values_[key->name] = value;
            continue;
        }
        // An unusable kiosk value locks. Another key keeps what it had, which is its default or
        // the value of an earlier good line.
        const bool lock = std::string(key->name) == "kiosk";
        if (lock) values_["kiosk"] = "on";
        problem(where + key->name + " cannot be \"" + shown(line.value) + "\"; it " +
                (lock ? "is on" : "stays " + values_[key->name]));
    }
}

void ParentsFile::problem(const std::string& line) const {
    problems_.push_back(line);
    logWarn("parents: %s: %s", filePath().c_str(), line.c_str());
}

void ParentsFile::cannotReadWhole(const std::string& why) const {
    whole_ = false;
    problems_.push_back("the file " + why + ", so the game started locked down (kiosk on)");
    logWarn("parents: %s %s; kiosk mode is on until it can be read", filePath().c_str(), why.c_str());
}

std::string ParentsFile::value(const std::string& key) const {
    load();
    const auto it = values_.find(key);
    return it == values_.end() ? "" : it->second;
}

int ParentsFile::timerMinutes() const {
    const std::string minutes = value("timer");
    // The value is already normalised, so atoi sees either plain digits from 1 to 240 or nothing
    // at all; "off" becomes 0.
    return minutes == "off" || minutes.empty() ? 0 : std::atoi(minutes.c_str());
}

bool ParentsFile::whole() const {
    load();
    return whole_;
}

const std::vector<std::string>& ParentsFile::problems() const {
    load();
    return problems_;
}

std::string ParentsFile::saved(const std::string& key) const {
    load();
    const auto it = saved_.find(key);
    return it == saved_.end() ? "" : it->second;
}

// Rewrites the file from what is on disk now, not from what was read at start, so edits made by
// hand since then survive. The lines go through in order, the chosen key is replaced where it
// stands, and what is absent goes at the end.
bool ParentsFile::save(const std::string& name, const std::string& value, std::string& error) {
    load();
    const Key* key = findKey(name);
    // The value has to be in normal form already: "Yes" would normalise to "on", which differs, so
    // it is refused.
    if (!key || normaliseParentsValue(*key, value) != value) {
        error = "\"" + name + " = " + value + "\" is no setting";
        return false;
    }
    std::string old, why;
    if (!readFile(filePath(), old, why)) {
        // Whatever is there is the parent's: it is not written over.
        error = filePath().string() + " " + why;
        return false;
    }
    const std::vector<std::string> lines = splitLines(old);
    // What this save sets: the chosen key and, when a line was not understood, kiosk as well.
    // emplace leaves an existing entry alone, so a grown-up who is saving kiosk right now gets the
    // value they chose.
    std::map<const Key*, std::string> writing{{key, value}};
    // Mending a file that started the game locked down keeps it locked
    // unless the grown-up says otherwise: the kiosk line goes in as well.
    for (const std::string& raw : lines)
        if (const Line line = parseLine(raw); line.setting && !line.understood)
            writing.emplace(findKey("kiosk"), saved_["kiosk"]);
    // A missing file was read as empty text, so it gets the header just like a blank one.
    std::string text = old.empty() ? header() : "";
    std::map<const Key*, bool> written;
    for (const std::string& raw : lines) {
        const Line line = parseLine(raw);
        const Key* known = line.setting && line.understood ? findKey(line.key) : nullptr;
        if (line.setting && !line.understood) {
            // With the # in front, parseLine skips the line at the next start, so it no longer
            // puts the file in doubt.
            text += "# not understood, kept as a comment: " + raw + "\n";
        } else if (known && writing.count(known)) {
            // Each line that sets the key is rewritten, so repeated lines end up agreeing and it
            // does not matter which one holds.
            text += std::string(known->name) + " = " + writing[known] + "\n";
            written[known] = true;
        } else {
            text += raw + "\n";
        }
    }
    // A new file names every setting, so a parent who opens it sees them all.
    for (const Key& other : kKeys) {
        const bool wanted = writing.count(&other) != 0;
        // A key being set is appended only if no line carried it. Any other key is appended only
        // to a new file: saving timer in an old file without a timer line adds just that one,
        // while a new file receives them all.
        if (wanted ? written[&other] : !old.empty()) continue;
        const std::string shownValue = wanted ? writing[&other] : saved_[other.name];
        text += "\n# " + std::string(other.about) + "\n" + other.name + " = " + shownValue + "\n";
    }
    // saved_ follows only once the file is written, so it does not run ahead of the disk. values_
    // is left alone, because a save holds from the next start.
    if (!writeFileAtomically(filePath(), text, error)) return false;
    saved_[key->name] = value;
    return true;
}

// Collects the store's kiosk entries first, makes sure the file holds the lock, and only then
// removes them. A failure on the way leaves the store's keys in place for another try at the next
// start.
void ParentsFile::takeOverStoreKiosk(Settings& store) {
    load();
    std::vector<std::string> found;
    bool on = false;
    const nlohmann::json values = store.snapshot();
    for (const auto& [name, stored] : values.items()) {
        // Names are compared in lower case, so several spellings can turn up; each is noted, and
        // one that is not plainly off is enough to lock.
        if (lower(name) != "kiosk") continue;
        found.push_back(name);
        // Only a plain "no" keeps the lock off.
        const bool off = (stored.is_boolean() && !stored.get<bool>()) ||
                         (stored.is_number() && stored.get<double>() == 0) ||
                         (stored.is_string() && normaliseParentsValue(kKeys[0], stored.get<std::string>()) == "off");
        on = on || !off;
    }
    if (found.empty()) return;
    // Set before anything can fail, so this run is locked even when the file cannot be written.
    if (on) values_["kiosk"] = "on";
    if (!whole_) return;  // the parent's file is not written over; the store keeps its key
    std::string error;
    // A file that already gives kiosk as on needs no write. When the store said off nothing is
    // written either, and the file's own setting stands.
    if (on && saved("kiosk") != "on" && !save("kiosk", "on", error)) {
        logError("parents: kiosk mode from the settings store cannot be moved into the parents' file (%s)",
                 error.c_str());
        return;
    }
    for (const std::string& name : found) store.remove(name);
    store.flush();
    logInfo("parents: kiosk %s, from the settings store, is kept in %s now", on ? "on" : "off", filePath().c_str());
}

}  // namespace engine
