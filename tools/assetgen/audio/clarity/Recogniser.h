// SPDX-License-Identifier: GPL-3.0-or-later
// Which line of a closed set was said: pocketsphinx with its US English
// model, searching a grammar of exactly the set's lines.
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

private:
    ps_decoder_s* ps_ = nullptr;
};

}  // namespace clarity
