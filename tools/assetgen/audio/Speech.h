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

class SpeechSynth {
public:
    // Starts espeak-ng; false with `error` set when it cannot.
    bool start(std::string& error);
    ~SpeechSynth();

    // The version of espeak-ng and its voice data: a different one speaks
    // differently, so it is part of every spoken file's cache key.
    const std::string& version() const { return version_; }

    // The line as a sound (trimmed, faded, normalised); empty with `error`
    // set on a synthesis failure.
    Sound say(const std::string& text, Speaker who, std::string& error);

private:
    std::mutex lock_;
    bool started_ = false;
    int rate_ = 22050;
    std::string version_;
};

}  // namespace assetgen::audio
