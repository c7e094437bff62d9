// SPDX-License-Identifier: GPL-3.0-or-later
// The key-value settings store: what the game persists between runs.
//
// Values live in memory and are written by flush() to one JSON file,
// "settings.json", in the store's folder. Each key keeps the type it was set
// with; a getter of another type gives its default, with one warning naming
// the key (the float getter reads an int). The file is written to a temporary file in the
// same folder, synced and renamed over the old one, so a crash leaves either
// the old store or the new one, never a mix. A store that cannot be read or
// parsed, or that is not one flat object of numbers, strings and bools, is
// moved aside as "settings.json.corrupt-<n>" and the game starts from
// defaults. Temporary files left by a write that was killed are removed when
// the store is first read. A failed flush is logged (once, until a flush
// succeeds again) and the values stay in memory.
//
// The folder is, in order: one given with useFolder (the player's --settings,
// the tests' temporary folder), $TOBBOLO_SETTINGS_DIR, $XDG_DATA_HOME/tobbolo,
// ~/.local/share/tobbolo. Nothing is read before the first access, so
// useFolder at start-up never touches the default folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    // The process-wide store the game uses.
    static Settings& instance();

    Settings();  // the default folder
    explicit Settings(std::filesystem::path folder);

    // Switches to another folder; values not flushed are dropped and the
    // store there is read on the next access.
    void useFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / "settings.json"; }

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    std::string getString(const std::string& key, const std::string& def = {}) const;
    bool has(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // JSON has no NaN or infinity: such a value is refused with a warning.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes the store; false (and a log line) when the file cannot be written.
    bool flush();

    // Every key and value, for the state dump.
    nlohmann::json snapshot() const;

private:
    // The value of key when it has the type asked for (fits); a value of
    // another type is logged once and counts as none.
    const nlohmann::json* find(const std::string& key, bool (nlohmann::json::*fits)() const noexcept,
                               const char* kind) const;
    const nlohmann::json& values() const;
    nlohmann::json& values();
    void load() const;
    void moveAside(const std::string& reason) const;
    void removeStaleTemporaries() const;
    bool writeFailed(const std::string& what);

    std::filesystem::path folder_;
    mutable nlohmann::json values_ = nlohmann::json::object();
    mutable bool loaded_ = false;
    bool writeFailureLogged_ = false;
    mutable std::set<std::string> wrongTypes_;  // keys already said to hold another type
};

// The folder the store uses when none is given (see above).
std::filesystem::path defaultSettingsFolder();

}  // namespace engine
