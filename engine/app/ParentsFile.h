// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' settings: a small text file of their own, apart from the
// game's store, that a parent may read and edit by hand and that only the
// grown-ups' corner writes. One setting a line, "key = value"; "#" starts a
// comment; keys and words are read whatever their case.
//
//   # Lock-down for a child: on or off.
//   kiosk = on
//   timer = 30
//
// The file is read once, at start, and what it said holds for the run; the
// corner's saves hold from the next start. A key the game does not know or
// a value it cannot use is named in one log line and in problems(), and the
// key keeps its default, except kiosk, which a doubtful value turns on: a
// slip never loosens the lock. A file that cannot be read as a whole (a line
// that is not a setting, a file that cannot be read, or one too large to be
// a settings file) turns kiosk on as well, keeping what its good lines say.
//
// The folder is, in order: one given with useFolder (the player's
// --settings, the tests' temporary folder), $XDG_CONFIG_HOME/tobbolo,
// ~/.config/tobbolo.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Settings;

class ParentsFile {
public:
    enum class Kind {
        Switch,   // on or off (yes/no, true/false and 1/0 are read too)
        Minutes,  // off, or a whole number of minutes from 1 to kMaxMinutes
        Word,     // one of the key's choices
    };
    struct Key {
        const char* name;
        Kind kind;
        // What the corner offers, in its order; the first of a Switch is "on".
        std::vector<std::string> choices;
        const char* fallback;  // when the key is absent
        const char* about;     // the comment written above it
    };
    static constexpr int kMaxMinutes = 240;
    // Larger than any settings file a person writes.
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

    // Every key, in the order the file and the corner show them.
    static const std::vector<Key>& keys();

    static ParentsFile& instance();
    ParentsFile();  // the default folder
    explicit ParentsFile(std::filesystem::path folder);

    // Switches to another folder; the file there is read on the next access.
    void useFolder(std::filesystem::path folder);
    std::filesystem::path filePath() const { return folder_ / "parents.conf"; }

    // -- What the file said at start, normalised ("on", "30", "fullscreen").
    std::string value(const std::string& key) const;
    bool kiosk() const { return value("kiosk") == "on"; }
    bool music() const { return value("music") == "on"; }
    bool speech() const { return value("speech") == "on"; }
    // 0: no timer.
    int timerMinutes() const;
    bool fullscreen() const { return value("window") == "fullscreen"; }
    bool captions() const { return value("captions") == "on"; }
    // A language code, or "system" for the computer's own.
    std::string language() const { return value("language"); }
    bool stretch() const { return value("picture") == "stretch"; }
    // False when the file could not be read as a whole: the run is locked down.
    bool whole() const;
    // What could not be used, one line each, for the corner (each also logged once).
    const std::vector<std::string>& problems() const;

    // -- The corner
    // What the file says now: the start's reading with the saves since.
    std::string saved(const std::string& key) const;
    // Writes the file with `key` set to `value` (a choice of the key),
    // keeping the parent's own lines; a line that was not understood stays
    // as a comment. False, with the reason, when it cannot be written.
    bool save(const std::string& key, const std::string& value, std::string& error);

    // The game's store once held "kiosk" itself: its value is read once and
    // moved here (a value that is not plainly off counts as on), and the
    // store's key goes once the file holds it.
    void takeOverStoreKiosk(Settings& store);

private:
    void load() const;
    void readLines(const std::string& text) const;
    void problem(const std::string& line) const;
    void cannotReadWhole(const std::string& why) const;

    std::filesystem::path folder_;
    mutable bool loaded_ = false;
    mutable bool whole_ = true;
    mutable std::map<std::string, std::string> values_, saved_;
    mutable std::vector<std::string> problems_;
};

// The folder the file lives in when none is given (see above).
std::filesystem::path defaultParentsFolder();

// A setting's value as the file may write it, in its normal form ("Yes" is
// "on", "20 minutes" is "20"); "" when the key cannot take it.
std::string normaliseParentsValue(const ParentsFile::Key& key, const std::string& text);

}  // namespace engine
