// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/clarity/Recogniser.h"

#include <pocketsphinx.h>

#include <map>
#include <set>
#include <sstream>

namespace clarity {

namespace {

// Words the dictionary lacks but our lines say, in its phone set.
const std::map<std::string, std::string>& extraWords() {
    // Keys are lower case, like the words listenerWords() produces.
    static const std::map<std::string, std::string> words = {
        {"aa", "AA"},
        {"alphabets", "AE L F AH B EH T S"},
        {"aww", "AO"},
        {"djembe", "JH EH M B EY"},
        {"noo", "N UW"},
        {"xerus", "Z IH R AH S"},
        {"inchworm", "IH N CH W ER M"},
    };
    return words;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

bool Recogniser::start(const std::string& modelDir, std::string& error) {
    // Cepstral mean normalisation from each utterance alone: with the live
    // default, a file's result would depend on the files heard before it.
    const std::string hmm = modelDir + "/en-us/en-us", dict = modelDir + "/en-us/cmudict-en-us.dict";
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn",
                                   "/dev/null", "-samprate", "16000", "-cmn", "batch", "-remove_noise", "no", nullptr);
    if (config) ps_ = ps_init(config);
    cmd_ln_free_r(config);
    if (!ps_) {
        error = "pocketsphinx could not load its US English model from " + modelDir;
        return false;
    }
    for (const auto& [word, phones] : extraWords()) ps_add_word(ps_, word.c_str(), phones.c_str(), FALSE);
    const std::string lm = modelDir + "/en-us/en-us.lm.bin";
    if (ps_set_lm_file(ps_, kOpen, lm.c_str()) != 0) {
        error = "pocketsphinx could not load its language model " + lm;
        return false;
    }
    return true;
}

Recogniser::~Recogniser() {
    if (ps_) ps_free(ps_);
}

std::vector<std::string> Recogniser::unknownWords(const std::vector<std::string>& lines) {
    std::set<std::string> unknown;
    for (const std::string& line : lines)
        for (const std::string& w : wordsOf(line)) {
            // A found pronunciation is a fresh allocation that we must free; null means the
            // dictionary lacks the word.
            char* phones = ps_lookup_word(ps_, w.c_str());
            if (phones)
                ckd_free(phones);
            else
                unknown.insert(w);
        }
    return {unknown.begin(), unknown.end()};
}

bool Recogniser::addSet(const std::string& name, const std::vector<std::string>& lines, std::string& error) {
    std::string grammar = "#JSGF V1.0;\ngrammar lines;\npublic <line> = ";
    // The lines "cat" and "big dog" become "(cat) | (big dog)", so only a whole line can match.
    // They are inserted unescaped: a bracket, bar or semicolon would be read as grammar.
    for (std::size_t i = 0; i < lines.size(); ++i) grammar += (i ? " | (" : "(") + lines[i] + ")";
    grammar += ";\n";
    if (ps_set_jsgf_string(ps_, name.c_str(), grammar.c_str()) != 0) {
        error = "pocketsphinx refused the grammar of " + name;
        return false;
    }
    return true;
}

std::string Recogniser::recognise(const std::string& name, const std::vector<short>& samples) {
    // A stream of its own for every line: within a stream pocketsphinx
    // carries its estimate of the noise floor (which decides where speech
    // starts) from one utterance into the next, so a line in noise would be
    // heard according to whichever lines this decoder happened to hear
    // before it.
    if (ps_set_search(ps_, name.c_str()) != 0 || ps_start_stream(ps_) != 0 || ps_start_utt(ps_) != 0) return {};
    ps_process_raw(ps_, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(ps_);
    int32 score = 0;
    const char* hyp = ps_get_hyp(ps_, &score);
    return hyp ? hyp : "";
}

}  // namespace clarity
