// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken lines through the espeak-ng library.
//
// espeak-ng keeps one global synthesiser, so every call is serialised behind
// a lock. It also carries state from one line into the next: the same words
// come out a little differently each time, and the same lines in the same
// order come out the same.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::audio {

// Who speaks: the friendly narrator of instructions and praise, the two
// mascots' own voices, and the grown-up of the animal page.
enum class Speaker { Narrator, Girl, Boy, Man };

// How espeak-ng says a line.
struct VoiceSettings {
    std::string name;  // espeak-ng voice and variant, "en-us+f3"
    int rate = 175;    // words per minute; espeak's normal is 175
    int pitch = 50;    // 0..100, 50 normal
    int range = 50;    // 0..100, 50 normal
    int wordGap = 0;   // extra pause between words, in units of 10 ms
    // Presence: this share of the line above 2 kHz added back onto it (1:
    // about 6 dB more of the consonants), so the words carry over music.
    float presence = 0;
    // Compression: above a threshold 30 dB under the line's peak its level
    // grows by 1/compression of what espeak-ng gives (1: as it is), so the
    // quiet parts of the words (consonants, endings) stand nearer their
    // vowels once the line is levelled, and carry over what plays with it.
    float compression = 1;
};

// The voice a line is said in, by its speaker and its language (a code of
// the game's language list; English for one it has no voices for).
VoiceSettings voiceFor(Speaker who, const std::string& language = "en");
// Whether the language has voices of its own.
bool hasVoices(const std::string& language);

// espeak-ng's own US English voice at its defaults: the reference the
// clarity check compares our voices against.
VoiceSettings plainVoice();

// A line as espeak-ng made it, finished: trimmed, faded, padded with a breath
// of silence and brought to the speech loudness. Empty with `error` set
// when it was silence.
Sound finishLine(Sound s, const std::string& text, std::string& error);

class SpeechSynth {
public:
    // Starts espeak-ng; false with `error` set when it cannot.
    bool start(std::string& error);
    ~SpeechSynth();

    // The version of espeak-ng and its voice data: a different one speaks
    // differently, so it is part of every spoken file's cache key.
    const std::string& version() const { return version_; }

    // The line as a finished sound (trimmed, faded, at the speech loudness);
    // empty with `error` set on a synthesis failure.
    Sound say(const std::string& text, Speaker who, std::string& error) { return say(text, voiceFor(who), error); }
    Sound say(const std::string& text, const VoiceSettings& voice, std::string& error) {
        Sound s = raw(text, voice, error);
        return s.samples.empty() ? s : finishLine(s, text, error);
    }

    // The line as espeak-ng makes it, at its own sample rate, with the
    // voice's presence added and its compression applied.
    Sound raw(const std::string& text, const VoiceSettings& voice, std::string& error);

private:
    std::mutex lock_;
    bool started_ = false;
    int rate_ = 22050;
    std::string version_;
    std::filesystem::path folder_;  // espeak-ng's data with our variants
};

}  // namespace assetgen::audio
