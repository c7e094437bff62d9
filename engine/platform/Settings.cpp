// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <pwd.h>
#include <unistd.h>

#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A variable set to the empty string counts as unset. The pointer belongs to the environment, so
// callers copy it into a path at once.
const char* envOrNull(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string errorText() { return std::strerror(errno); }

std::optional<std::string> readWhole(const fs::path& path, std::string& error) {
    // Closes the file on every return; unique_ptr skips its deleter for a null pointer, so a
    // failed open needs no special care.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "cannot be read (" + errorText() + ")";
        return std::nullopt;
    }
    std::string bytes;
    char chunk[1 << 14];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, n);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. A partial read
    // is dropped, so a cut-off text is not mistaken for the store.
    if (std::ferror(file.get())) {
        error = "cannot be read (" + errorText() + ")";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

fs::path defaultSettingsFolder() {
    // Taken as it stands, with no subfolder added; a relative path is accepted here.
    if (const char* dir = envOrNull("TOBBOLO_SETTINGS_DIR")) return dir;
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* data = envOrNull("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "tobbolo";
    const char* home = envOrNull("HOME");
    if (!home) {
        // The user database is asked only when HOME is unset or empty. Its entry may hold an empty
        // folder too, which is why *home is tested below.
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "tobbolo";
    logWarn("settings: no home folder; the store lives in ./tobbolo");
    return "tobbolo";
}

Settings& Settings::instance() {
    // Built on the first call. Construction works out the folder but opens no file, so useFolder
    // can still redirect the store.
    static Settings shared;
    return shared;
}

Settings::Settings() : folder_(defaultSettingsFolder()) {}

Settings::Settings(fs::path folder) : folder_(std::move(folder)) {}

// Everything tied to the old store is reset together: clearing loaded_ makes the next access read
// the new file, and clearing the two log guards lets the new store give its own warnings.
void Settings::useFolder(fs::path folder) {
    folder_ = std::move(folder);
    values_ = json::object();
    loaded_ = false;
    writeFailureLogged_ = false;
    wrongTypes_.clear();
}

const json& Settings::values() const {
    load();
    return values_;
}

// The setters come through here too, so the file is read before the first change. Otherwise a set
// before any get would be overwritten by the later load, or a flush would lose the other stored
// keys.
json& Settings::values() {
    load();
    return values_;
}

void Settings::load() const {
    if (loaded_) return;
    // Set before the work starts, so a store that failed to load is not tried again on each
    // access. Every early return below leaves values_ as the empty object, which means defaults.
    loaded_ = true;
    values_ = json::object();
    removeStaleTemporaries();
    const fs::path path = filePath();
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present, fails to open
    // and is moved aside rather than taken for a first run.
    if (!fs::exists(fs::symlink_status(path, ec))) return;  // first run
    std::string error;
    std::optional<std::string> text = readWhole(path, error);
    if (!text) return moveAside(error);
    // The false turns exceptions off; a syntax error comes back as a discarded value instead.
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return moveAside("is not valid JSON");
    if (!parsed.is_object()) return moveAside("does not hold a JSON object");
    // The store is flat: a nested value was never written by us, and a deep
    // one would overflow the stack when the store is written back.
    for (const json& value : parsed)
        if (value.is_structured()) return moveAside("holds a value that is not a number, a string or a bool");
    // Assigned only after all checks, so nothing from a refused file reaches the getters.
    values_ = std::move(parsed);
}

void Settings::removeStaleTemporaries() const {
    // A write killed before its rename leaves "settings.json.XXXXXX" behind.
    const std::string prefix = filePath().filename().string() + ".";
    std::error_code ec;
    // A folder that does not exist yet sets ec, and the loop then does not run.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Letters and digits only: the dash in "corrupt-1" keeps stores that were moved aside from
        // being deleted as temporaries.
        const bool temporary = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                           [](unsigned char c) { return std::isalnum(c); });
        std::error_code removeError;
        if (temporary && it->is_regular_file(removeError) && fs::remove(it->path(), removeError))
            logInfo("settings: removed %s, left by an interrupted write", name.c_str());
    }
}

void Settings::moveAside(const std::string& reason) const {
    const fs::path path = filePath();
    std::error_code ec;
    // Looks for the first free number, because rename would replace an existing file: with
    // corrupt-1 present the store becomes corrupt-2.
    for (int n = 1; n < INT_MAX; ++n) {
        fs::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        // A failed rename ends the search, and ec still holds its reason for the error line below.
        if (ec) break;
        logWarn("settings: %s %s; kept as %s, starting from defaults", path.c_str(), reason.c_str(),
                aside.filename().c_str());
        return;
    }
    logError("settings: %s %s and cannot be moved aside (%s); starting from defaults", path.c_str(), reason.c_str(),
             ec.message().c_str());
}

// The result points into values_ and stays good only until that entry is changed or removed or the
// store is switched, so the getters copy from it right away.
const json* Settings::find(const std::string& key, bool (json::*fits)() const noexcept, const char* kind) const {
    auto it = values().find(key);
    if (it == values().end()) return nullptr;
    if (((*it).*fits)()) return &*it;
    // A value of another type (a parent's "true" for true) is named once, not silently read as the default.
    if (wrongTypes_.insert(key).second)
        logWarn("settings: \"%s\" is %s, not %s; its default is used", key.c_str(), it->dump().c_str(), kind);
    return nullptr;
}

bool Settings::getBool(const std::string& key, bool def) const {
    const json* value = find(key, &json::is_boolean, "true or false");
    return value ? value->get<bool>() : def;
}

int Settings::getInt(const std::string& key, int def) const {
    const json* value = find(key, &json::is_number_integer, "a whole number");
    if (!value) return def;
    // The parser stores non-negative numbers as unsigned, so those are compared before any signed
    // conversion. Read as signed, 18446744073709551615 would turn into -1 and pass the range test;
    // here it gives def, as does 3000000000.
    if (value->is_number_unsigned()) {
        std::uint64_t v = value->get<std::uint64_t>();
        return v <= INT_MAX ? static_cast<int>(v) : def;
    }
    std::int64_t v = value->get<std::int64_t>();
    return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : def;
}

float Settings::getFloat(const std::string& key, float def) const {
    // is_number accepts integers as well, so a stored 1 reads as 1.0f.
    const json* value = find(key, &json::is_number, "a number");
    return value ? static_cast<float>(value->get<double>()) : def;
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
    const json* value = find(key, &json::is_string, "a string");
    return value ? value->get<std::string>() : def;
}

// Looks at the key alone: it can be true while a getter of another type still gives its default.
bool Settings::has(const std::string& key) const { return values().contains(key); }

// Like the other setters, this changes memory only, and the new value replaces one of any type.
void Settings::setBool(const std::string& key, bool value) { values()[key] = value; }

void Settings::setInt(const std::string& key, int value) { values()[key] = value; }

void Settings::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        logWarn("settings: %s: a non-finite float cannot be stored; the old value is kept", key.c_str());
        return;
    }
    // Stored as the shortest decimal that reads back as the same float, so the
    // file says 0.85 rather than 0.8500000238418579.
    values()[key] = shortestDecimal(value);
}

void Settings::setString(const std::string& key, const std::string& value) { values()[key] = value; }

// Erasing a key that is not there does nothing.
void Settings::remove(const std::string& key) { values().erase(key); }

bool Settings::flush() {
    // Bytes that are not UTF-8 become U+FFFD rather than failing the write.
    const std::string text = values().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    if (!writeFileAtomically(filePath(), text, error)) return writeFailed(error);
    // A success arms the log line again, so the next failure is reported.
    writeFailureLogged_ = false;
    return true;
}

// Returns false in every case, so flush can pass the result straight on.
bool Settings::writeFailed(const std::string& what) {
    // A read-only folder fails every flush the same way: it is said once,
    // until a flush succeeds again.
    if (!std::exchange(writeFailureLogged_, true))
        logError("settings: %s; the values are kept in memory", what.c_str());
    return false;
}

// Returns a copy, which later changes to the store do not reach.
json Settings::snapshot() const { return values(); }

}  // namespace engine
