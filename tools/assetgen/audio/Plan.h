// SPDX-License-Identifier: GPL-3.0-or-later
// What each sound file of the manifest holds: words to speak, a synthesised
// sound, or both.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/Sound.h"
#include "tools/assetgen/audio/Speech.h"

namespace assetgen::audio {

// Facts from the hand-written asset sources that decide what some sounds
// say: the alphabet activity's 26 words, as their letter tiles spell them.
struct Catalogue {
    std::vector<std::string> alphabetWords;  // word w (1..26) at index w - 1, capitals
};

// Reads the words from the "Ascii" codes of "AniamationSource.plist"; nothing
// (with `error` set) when the file is unreadable or a word is missing.
std::optional<Catalogue> loadCatalogue(const std::filesystem::path& plist, std::string& error);

struct Plan {
    std::string recipe;                // names the synthesised part ("effect:tap", "call:meow" ...)
    std::function<Sound(Rng&)> synth;  // the synthesised part; empty for speech only
    std::string text;                  // the words; empty for no speech
    Speaker speaker = Speaker::Narrator;
    double speechAt = 0;    // seconds into the synthesised part where the words start
    double minSeconds = 0;  // padded with silence to at least this length
    bool wav = false;       // 16-bit WAV instead of MP3
    bool music = false;     // encoded at a higher bit rate
    // Level of the synthesised part (see level()): effects sit as loud as
    // speech; music and the soft cues sit below it.
    float peak = kCeiling;
    double lufs = kSpeechLufs;

    bool speaks() const { return !text.empty(); }
    // Words and nothing else: a line the game's mixer ducks everything under.
    bool spokenAlone() const { return speaks() && !synth; }
    // Everything that decides the file's content, for the generator's cache.
    std::string key() const;
};

// The plan for a manifest sound, or nothing when its name says nothing that
// could be spoken or played.
std::optional<Plan> planFor(const std::string& fileName, const Catalogue& catalogue);

}  // namespace assetgen::audio
