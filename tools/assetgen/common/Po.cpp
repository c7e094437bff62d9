// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Po.h"
#include "tools/assetgen/common/Output.h"

#include <sstream>

#include "tools/assetgen/common/Report.h"

namespace assetgen {

namespace {

// The string of one quoted piece ("..."), escapes resolved; false when the
// line is not a well-formed quoted string.
bool unquote(const std::string& piece, std::string& out) {
    // The length test matters for a lone quote mark, which would otherwise pass as both the
    // opening and the closing one.
    if (piece.size() < 2 || piece.front() != '"' || piece.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
        char c = piece[i];
        if (c == '"') return false;
        if (c == '\\') {
            // A backslash just before the closing quote has nothing left to escape, so the piece
            // is rejected.
            if (i + 2 >= piece.size()) return false;
            switch (piece[++i]) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '"':
                    c = '"';
                    break;
                case '\\':
                    c = '\\';
                    break;
                default:
                    return false;
            }
        }
        // Appends and never clears, which lets a continuation line extend the field it is given.
        out += c;
    }
    return true;
}

std::string trimmed(const std::string& line) {
    const std::size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return line.substr(a, line.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

// Reads line by line, gathering one entry in current and moving it to the list through flush().
// The first malformed line ends the parse: error gets the file name, line number and reason, and
// no entries are returned.
std::optional<std::vector<PoEntry>> parsePo(const std::string& text, const std::string& fileName, std::string& error) {
    std::vector<PoEntry> entries;
    PoEntry current;
    std::string* field = nullptr;  // the keyword a continuation line adds to
    bool hasId = false;
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    const auto flush = [&] {
        // An entry counts only once its msgid has been seen, so calling this with nothing gathered
        // adds nothing.
        if (hasId) entries.push_back(current);
        current = PoEntry{};
        hasId = false;
        field = nullptr;
    };
    std::istringstream lines(text);
    for (std::string raw; std::getline(lines, raw);) {
        ++lineNumber;
        const std::string line = trimmed(raw);
        if (line.empty()) continue;
        if (line[0] == '#') {
            // A comment after a finished entry starts the next one.
            if (hasId && field == &current.text) flush();
            // The flag belongs to the entry that follows, which is why a finished entry was closed
            // just above.
            if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) current.fuzzy = true;
            continue;
        }
        if (line[0] == '"') {
            if (!field) return fail("a string that continues nothing");
            // A msgid of "" followed by "Hello " and "world" on their own lines builds up to Hello
            // world.
            if (!unquote(line, *field)) return fail("a badly quoted string");
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string keyword = line.substr(0, space);
        // A keyword with nothing after it leaves this empty, and unquote() then rejects it.
        const std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space));
        std::string value;
        if (!unquote(rest, value)) return fail("a badly quoted string after " + keyword);
        if (keyword == "msgctxt") {
            flush();
            current.context = value;
            field = &current.context;
        } else if (keyword == "msgid") {
            // Closes the previous entry when no msgctxt has done so; after a msgctxt hasId is
            // already false, and the context just read is kept.
            if (hasId) flush();
            current.id = value;
            hasId = true;
            field = &current.id;
        } else if (keyword == "msgstr") {
            if (!hasId) return fail("msgstr without a msgid");
            current.text = value;
            field = &current.text;
        } else if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0) {
            // One plural entry makes the whole file fail.
            return fail("plural forms are not used by the game");
        } else {
            return fail("unknown keyword " + keyword);
        }
    }
    // No later line closes the last entry, so it is stored here.
    flush();
    return entries;
}

Translations translationsOf(const std::vector<PoEntry>& entries) {
    Translations out;
    // Drops the header, whose id is empty, along with untranslated and fuzzy entries. When a
    // context and id occur twice, the later text wins.
    for (const PoEntry& e : entries)
        if (!e.id.empty() && !e.text.empty() && !e.fuzzy) out[{e.context, e.id}] = e.text;
    return out;
}

// The inverse of unquote(): it escapes the same four characters and passes all others through, so
// a quoted text reads back unchanged.
std::string poQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out + '"';
}

std::string writePot(const std::vector<PoEntry>& entries) {
    std::string out =
        "# Tobbolo's spoken lines and on-screen texts.\n"
        "# SPDX-License-Identifier: GPL-3.0-or-later\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: tobbolo\\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const PoEntry& e : entries) {
        out += '\n';
        // Comment lines are copied as they are, so each must already begin with its own # mark.
        for (const std::string& c : e.comments) out += c + '\n';
        if (!e.context.empty()) out += "msgctxt " + poQuoted(e.context) + '\n';
        // The translation is left blank for a translator to fill in; the entry's text is not
        // written.
        out += "msgid " + poQuoted(e.id) + "\nmsgstr \"\"\n";
    }
    return out;
}

std::optional<Translations> loadTranslations(const std::filesystem::path& poFile) {
    const std::optional<std::string> text = readWholeFile(poFile);
    if (!text) {
        warn("%s: cannot read the file", poFile.string().c_str());
        return std::nullopt;
    }
    std::string error;
    const auto entries = parsePo(*text, poFile.filename().string(), error);
    if (!entries) {
        warn("%s", error.c_str());
        return std::nullopt;
    }
    // A file without usable translations gives an empty map, which callers can tell apart from the
    // empty optional of a failed load.
    return translationsOf(*entries);
}

}  // namespace assetgen
