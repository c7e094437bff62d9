// SPDX-License-Identifier: GPL-3.0-or-later
// What was said: pocketsphinx with its US English model, either choosing
// among a closed set of lines (a grammar of exactly them) or writing down
// whatever words it hears (its open-vocabulary language model).
#pragma once

#include <string>
#include <vector>

struct ps_decoder_s;

namespace clarity {

class Recogniser {
public:
    // Loads the acoustic model and dictionary from `modelDir`; false with
    // `error` set when they are missing.
    bool start(const std::string& modelDir, std::string& error);
    ~Recogniser();

    // The words of these lines that the dictionary lacks: the recogniser
    // cannot hear them, so the caller must refuse to go on.
    std::vector<std::string> unknownWords(const std::vector<std::string>& lines);

    // Registers a closed set of lines (lower-case words, one space apart).
    bool addSet(const std::string& name, const std::vector<std::string>& lines, std::string& error);

    // The line of set `name` heard in 16 kHz mono samples; empty when the
    // recogniser heard none of them.
    std::string recognise(const std::string& name, const std::vector<short>& samples);

    // The words heard in 16 kHz mono samples with no set to choose from.
    std::string transcribe(const std::vector<short>& samples) { return recognise(kOpen, samples); }

private:
    static constexpr const char* kOpen = "open vocabulary";
    ps_decoder_s* ps_ = nullptr;
};

}  // namespace clarity
