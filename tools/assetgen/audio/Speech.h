// Spoken lines through the espeak-ng library.
//
// espeak-ng keeps one global synthesiser, so every call is serialised behind
// a lock; the workers of the generator take turns here and do their
// encoding in parallel.
#pragma once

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
};

// The voice each speaker's lines are said in.
VoiceSettings voiceFor(Speaker who);

// espeak-ng's own US English voice at its defaults: the reference the
// clarity check compares our voices against.
VoiceSettings plainVoice();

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
    Sound say(const std::string& text, Speaker who, std::string& error) {
        return say(text, voiceFor(who), error);
    }
    Sound say(const std::string& text, const VoiceSettings& voice, std::string& error);

    // The line exactly as espeak-ng makes it, at its own sample rate.
    Sound raw(const std::string& text, const VoiceSettings& voice, std::string& error);

private:
    std::mutex lock_;
    bool started_ = false;
    int rate_ = 22050;
    std::string version_;
};

}  // namespace assetgen::audio
