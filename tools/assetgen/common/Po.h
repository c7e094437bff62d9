// SPDX-License-Identifier: GPL-3.0-or-later
// Translation files in gettext's .po form, as translators keep them: the
// English text as the message id, an optional context where one English text
// means two things, the translation as the message string. Plural forms are
// not used by the game and are refused.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct PoEntry {
    std::string context;                // empty: none
    std::string id;                     // the English text
    std::string text;                   // the translation; empty: not translated yet
    std::vector<std::string> comments;  // "#." and "#:" lines, written into a template
    bool fuzzy = false;                 // a guess a translator has not confirmed: not used
};

// (context, English text) -> translation, for the entries that are
// translated and not fuzzy. The header entry (empty id) is left out.
using Translations = std::map<std::pair<std::string, std::string>, std::string>;

// Nothing, with `error` naming the line, when the text is not a .po file.
std::optional<std::vector<PoEntry>> parsePo(const std::string& text, const std::string& fileName, std::string& error);
Translations translationsOf(const std::vector<PoEntry>& entries);
// po/<name>.po, read and checked; nothing (reported) when it cannot be read.
std::optional<Translations> loadTranslations(const std::filesystem::path& poFile);

// A template: a header, then every entry with an empty translation.
std::string writePot(const std::vector<PoEntry>& entries);

// A string as a .po file quotes it, escapes included.
std::string poQuoted(const std::string& text);

}  // namespace assetgen
