// SPDX-License-Identifier: GPL-3.0-or-later
// The words the game says and writes, as translators see them: every spoken
// line of the manifest's "speech" section with its English text, and the
// texts the game shows on screen (assets/texts); the translations of both
// come from one .po file per language.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Plan.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Po.h"

namespace assetgen::audio {

// A spelling page's letters and English words, which it teaches in English
// whatever the language: not translated, never said in another voice.
bool taughtInEnglish(const std::string& fileName);

struct SpokenLine {
    std::string file;
    Plan plan;            // plan.text is the English text
    std::string context;  // where the English text alone would mean two things
};

// The speech section's lines, in manifest order, each with its plan; the
// lines taught in English only with `withTaught`. Nothing (reported) when a
// line has no plan.
std::optional<std::vector<SpokenLine>> spokenLines(const Manifest& manifest, const Catalogue& catalogue,
                                                   bool withTaught = false);

struct ScreenText {
    std::string context, text;
};

// assets/texts: one English text a line, "[context] text" where it needs
// one; "#" starts a comment. Nothing (reported) when unreadable.
std::optional<std::vector<ScreenText>> loadScreenTexts(const std::filesystem::path& file);

// The template translators start from: the on-screen texts, then the spoken
// lines, one entry per distinct (context, text), each naming where it is used.
std::vector<PoEntry> templateEntries(const std::vector<ScreenText>& texts, const std::vector<SpokenLine>& lines);

}  // namespace assetgen::audio
