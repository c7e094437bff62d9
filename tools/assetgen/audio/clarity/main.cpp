// SPDX-License-Identifier: GPL-3.0-or-later
// speech_clarity: how well a listener makes out our spoken lines, against
// plain espeak-ng saying the same words.
//
// Every file of the manifest's "speech" section is decoded as the game
// decodes it; the same words said by espeak-ng's plain US English voice are
// finished and encoded as the generator finishes and encodes ours. Both are
// then framed exactly alike (trimmed, levelled, padded, dithered: see
// Conditions.h) and heard by pocketsphinx in four conditions: (a) quiet,
// (b) over the game's music as the game mixes and ducks it, (c) with the
// effect the game starts at the same moment as well, (d) in pink noise at
// 10 dB SNR. For each, the recogniser picks the line among all the lines of
// its kind (a grammar of them) and, with its open-vocabulary language model,
// writes down what it hears (the word error rate). It prints one table by
// kind, the letters heard as other letters, the pitch of each kind, how far
// speech stood above the music and the effects, and the lines heard wrong;
// it exits 1 when a kind is heard less often than the plain reference in
// (b) or (c).
//
//   speech_clarity --manifest assets/manifest --source assets --assets build/assets
//                  [--music FILE] [--jobs N] [--transcribe 0|1]
//                  [--variant VOICE,RATE,PITCH,RANGE,GAP[,PRESENCE[,COMPRESSION]]]...
//
// A variant says the narrator's lines afresh with other settings (through
// the generator's own finishing and MP3 encoding), for choosing them by
// measurement; it adds a figure to every cell.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/audio/Encode.h"
#include "tools/assetgen/audio/Speech.h"
#include "tools/assetgen/audio/clarity/Conditions.h"
#include "tools/assetgen/audio/clarity/Lines.h"
#include "tools/assetgen/audio/clarity/Pitch.h"
#include "tools/assetgen/audio/clarity/Recogniser.h"
#include "tools/assetgen/common/Manifest.h"

using namespace assetgen::audio;
using namespace clarity;
namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path manifest, source, assets;
    std::string model = POCKETSPHINX_MODELDIR;
    std::string music = "level screen.mp3";
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool transcribe = true;  // false: no open-vocabulary transcripts (a quicker look)
    std::vector<VoiceSettings> variants;
};

bool parseVariant(const std::string& text, VoiceSettings& v) {
    char name[64] = {};
    return std::sscanf(text.c_str(), "%63[^,],%d,%d,%d,%d,%f,%f", name, &v.rate, &v.pitch, &v.range, &v.wordGap,
                       &v.presence, &v.compression) >= 5 &&
           (v.name = name, true);
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        VoiceSettings v;
        if (key == "--manifest")
            o.manifest = value;
        else if (key == "--source")
            o.source = value;
        else if (key == "--assets")
            o.assets = value;
        else if (key == "--model")
            o.model = value;
        else if (key == "--music")
            o.music = value;
        else if (key == "--jobs" && std::stoi(value) > 0)
            o.jobs = unsigned(std::stoi(value));
        else if (key == "--transcribe" && (value == "0" || value == "1"))
            o.transcribe = value == "1";
        else if (key == "--variant" && parseVariant(value, v))
            o.variants.push_back(v);
        else
            return false;
    }
    return argc % 2 == 1 && !o.manifest.empty() && !o.source.empty() && !o.assets.empty();
}

// A decoded file as the game holds it: stereo, 16 bits, 44.1 kHz.
std::shared_ptr<const engine::Clip> clipOf(Mix_Chunk* chunk) {
    if (!chunk) return nullptr;
    auto clip = std::make_shared<engine::Clip>();
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    clip->samples.assign(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return clip;
}

Sound monoOf(const engine::Clip& clip) {
    Sound s;
    for (size_t i = 0; i < clip.samples.size(); i += 2) s.samples.push_back(float(clip.samples[i]) / 32768.0f);
    return s;
}

std::shared_ptr<const engine::Clip> decodeBytes(const Bytes& bytes) {
    return clipOf(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        // Alternative pronunciations ("the(2)") and the letters' final dot
        // are the dictionary's spelling, not another word.
        if (const auto paren = w.find('('); paren != std::string::npos) w.erase(paren);
        if (!w.empty() && w.back() == '.') w.pop_back();
        if (!w.empty()) words.push_back(w);
    }
    return words;
}

size_t editDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The open-vocabulary transcript costs the recogniser several times what
// the choice within a kind does: it is written down in quiet and in the
// game's mix, conditions (a) and (b).
constexpr int kTranscribed = 2;

struct Outcome {
    std::string heard[kConditions];   // the line of its kind picked
    size_t errors[kConditions] = {};  // word errors of the open transcript
    double speechToMusic = 0, speechToEffect = 0;
    int clipped = 0;
    std::vector<double> pitch;
};

// Tallies of one kind (or all lines) for one voice.
struct Tally {
    int files = 0, right[kConditions] = {};
    size_t words = 0, errors[kConditions] = {};
    std::vector<double> pitch, ranges;
};

std::string joined(const std::vector<std::string>& cells) {
    std::string out;
    for (const std::string& c : cells) out += (out.empty() ? "" : " / ") + c;
    return out;
}

std::string format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: speech_clarity --manifest FILE --source DIR --assets DIR [--model DIR] [--music FILE]"
            " [--jobs N] [--transcribe 0|1] [--variant VOICE,RATE,PITCH,RANGE,GAP[,PRESENCE[,COMPRESSION]]]...\n");
        return 2;
    }
    auto manifest = assetgen::Manifest::load(o.manifest);
    if (!manifest) return 2;
    std::string error;
    const auto catalogue = loadCatalogue(o.source / "AniamationSource.plist", error);
    SpeechSynth speech;
    Recogniser check;
    if (!catalogue || !speech.start(error) || !check.start(o.model, error)) {
        std::fprintf(stderr, "speech_clarity: %s\n", error.c_str());
        return 2;
    }
    const std::vector<Line> lines = spokenLines(manifest->section("speech"), *catalogue);
    std::map<std::string, std::vector<std::string>> sets;
    for (const Line& line : lines) {
        auto& set = sets[line.kind];
        if (std::find(set.begin(), set.end(), line.words) == set.end()) set.push_back(line.words);
    }
    for (const auto& [kind, set] : sets) {
        const auto unknown = check.unknownWords(set);
        for (const std::string& w : unknown)
            std::fprintf(stderr, "speech_clarity: no pronunciation of \"%s\"\n", w.c_str());
        if (!unknown.empty()) return 2;
    }

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || (Mix_Init(MIX_INIT_MP3), Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024)) != 0) {
        std::fprintf(stderr, "speech_clarity: cannot start the audio decoder: %s\n", SDL_GetError());
        return 2;
    }
    const auto decodeFile = [&](const std::string& file) {
        auto clip = clipOf(Mix_LoadWAV((o.assets / file).c_str()));
        if (!clip) std::fprintf(stderr, "speech_clarity: %s: %s\n", file.c_str(), Mix_GetError());
        return clip;
    };
    const auto music = decodeFile(o.music);
    if (!music) return 2;
    std::map<std::string, std::shared_ptr<const engine::Clip>> effects;
    for (const Line& line : lines)
        if (!line.effect.empty() && !effects.count(line.effect) && !(effects[line.effect] = decodeFile(line.effect)))
            return 2;

    // Every voice's lines, decoded and framed. Each voice in a pass of its
    // own, lines in manifest order: espeak-ng carries state from one line
    // into the next, so the reference comes out the same whatever follows.
    std::vector<std::string> voices = {"ours", "plain espeak-ng"};
    for (const VoiceSettings& v : o.variants)
        voices.push_back(v.name + " " + std::to_string(v.rate) + "/" + std::to_string(v.pitch) + "/" +
                         std::to_string(v.range) + "/" + std::to_string(v.wordGap) + "/" + format("%.1f", v.presence) +
                         "/" + format("%.1f", v.compression));
    std::vector<std::vector<Sound>> said(voices.size(), std::vector<Sound>(lines.size()));
    for (size_t c = 0; c < voices.size(); ++c)
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            std::shared_ptr<const engine::Clip> clip;
            if (c == 0) {
                clip = decodeFile(line.file);
            } else {
                const VoiceSettings voice = c == 1                              ? plainVoice()
                                            : line.speaker == Speaker::Narrator ? o.variants[c - 2]
                                                                                : voiceFor(line.speaker);
                const Sound raw = speech.raw(line.text, voice, error);
                if (!raw.samples.empty()) clip = decodeBytes(encodeMp3(finishLine(raw, line.text, error), 48, error));
            }
            if (!clip) {
                std::fprintf(stderr, "speech_clarity: %s: cannot make it in %s\n", line.file.c_str(),
                             voices[c].c_str());
                return 2;
            }
            said[c][i] = framed(monoOf(*clip));
        }
    Mix_CloseAudio();

    const int transcribed = o.transcribe ? kTranscribed : 0;
    // The hearing, in parallel: each worker with a recogniser of its own.
    std::vector<std::vector<Outcome>> outcomes(voices.size(), std::vector<Outcome>(lines.size()));
    const size_t items = voices.size() * lines.size() * kConditions;
    std::atomic<size_t> next{0};
    // pocketsphinx keeps one log file for all its decoders and replaces it
    // as each one starts: they are started one after the other, here.
    std::vector<std::unique_ptr<Recogniser>> ears;
    for (unsigned j = 0; j < o.jobs; ++j) {
        auto ear = std::make_unique<Recogniser>();
        bool ready = ear->start(o.model, error);
        for (const auto& [kind, set] : sets) ready = ready && ear->addSet(kind, set, error);
        if (!ready) {
            std::fprintf(stderr, "speech_clarity: %s\n", error.c_str());
            return 2;
        }
        ears.push_back(std::move(ear));
    }
    const auto work = [&](Recogniser& ear) {
        for (size_t item; (item = next++) < items;) {
            const size_t c = item / (lines.size() * kConditions), i = item / kConditions % lines.size();
            const auto condition = Condition(item % kConditions);
            const Line& line = lines[i];
            const Heard heard =
                hear(said[c][i], condition, {music, line.effect.empty() ? nullptr : effects.at(line.effect)},
                     hashText(line.file) + i);
            Outcome& out = outcomes[c][i];
            const int k = int(condition);
            out.heard[k] = ear.recognise(line.kind, heard.at16k);
            if (k < transcribed)
                out.errors[k] = editDistance(wordsOf(line.words), wordsOf(ear.transcribe(heard.at16k)));
            if (condition == Condition::Music) out.speechToMusic = heard.speechToMusic;
            if (condition == Condition::Effect) out.speechToEffect = heard.speechToEffect;
            if (condition == Condition::Music || condition == Condition::Effect) out.clipped += heard.clipped;
            if (condition == Condition::Quiet) {
                std::vector<float> samples(heard.at16k.begin(), heard.at16k.end());
                out.pitch = voicedPitch(samples, 16000);
            }
        }
    };
    std::vector<std::thread> workers;
    for (auto& ear : ears) workers.emplace_back(work, std::ref(*ear));
    for (std::thread& t : workers) t.join();
    SDL_Quit();

    // Tallies by voice and kind.
    std::vector<std::map<std::string, Tally>> tallies(voices.size());
    std::vector<Tally> all(voices.size());
    for (size_t c = 0; c < voices.size(); ++c)
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const Outcome& out = outcomes[c][i];
            for (Tally* t : {&tallies[c][line.kind], &all[c]}) {
                ++t->files;
                t->words += wordsOf(line.words).size();
                for (int k = 0; k < kConditions; ++k) {
                    t->right[k] += out.heard[k] == line.words;
                    t->errors[k] += out.errors[k];
                }
                t->pitch.insert(t->pitch.end(), out.pitch.begin(), out.pitch.end());
                if (out.pitch.size() >= 20) t->ranges.push_back(summarise(out.pitch).rangeSemitones);
            }
        }

    std::printf("Each cell: %s.\n\n", joined(voices).c_str());
    std::printf("| kind | files |");
    for (int k = 0; k < kConditions; ++k) std::printf(" %s |", conditionName(Condition(k)));
    for (int k = 0; k < transcribed; ++k) std::printf(" WER %c |", "abcd"[k]);
    std::printf(" pitch median (Hz) | pitch range (semitones) |\n|---|---|");
    for (int k = 0; k < kConditions + transcribed + 2; ++k) std::printf("---|");
    std::printf("\n");
    bool met = true;
    const auto row = [&](const std::string& kind, const std::vector<const Tally*>& t) {
        std::printf("| %s | %d |", kind.c_str(), t[0]->files);
        for (int k = 0; k < kConditions; ++k) {
            std::vector<std::string> cells;
            for (const Tally* v : t) cells.push_back(format("%.0f %%", 100.0 * v->right[k] / v->files));
            std::printf(" %s |", joined(cells).c_str());
        }
        for (int k = 0; k < transcribed; ++k) {
            std::vector<std::string> cells;
            for (const Tally* v : t)
                cells.push_back(format("%.0f %%", 100.0 * double(v->errors[k]) / double(v->words)));
            std::printf(" %s |", joined(cells).c_str());
        }
        std::vector<std::string> medians, ranges;
        for (const Tally* v : t) {
            medians.push_back(format("%.0f", summarise(v->pitch).median));
            ranges.push_back(v->ranges.empty() ? "-" : format("%.1f", median(v->ranges)));
        }
        std::printf(" %s | %s |\n", joined(medians).c_str(), joined(ranges).c_str());
    };
    for (const std::string& kind : kindOrder()) {
        if (!tallies[0].count(kind)) continue;
        std::vector<const Tally*> t;
        for (size_t c = 0; c < voices.size(); ++c) t.push_back(&tallies[c][kind]);
        row(kind, t);
        for (Condition k : {Condition::Music, Condition::Effect})
            met = met && t[0]->right[int(k)] >= t[1]->right[int(k)];
    }
    std::vector<const Tally*> totals;
    for (const Tally& t : all) totals.push_back(&t);
    row("all", totals);

    // Letters heard as other letters, in quiet and in the game's mix.
    for (size_t c = 0; c < voices.size(); ++c)
        for (Condition k : {Condition::Quiet, Condition::Music}) {
            std::map<std::string, std::map<std::string, int>> confused;
            std::map<std::string, int> as;
            int wrong = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string& heard = outcomes[c][i].heard[int(k)];
                if (lines[i].kind != "letters" || heard == lines[i].words) continue;
                ++confused[lines[i].words][heard.empty() ? "nothing" : heard];
                ++as[heard.empty() ? "nothing" : heard];
                ++wrong;
            }
            int most = 0;
            std::string mostAs;
            for (const auto& [letter, n] : as)
                if (n > most) most = n, mostAs = letter;
            std::printf("\nLetters heard wrong, %s, %s: %d", voices[c].c_str(), conditionName(k), wrong);
            if (wrong) std::printf(" (%d of them as \"%s\")", most, mostAs.c_str());
            std::printf("\n");
            for (const auto& [letter, heardAs] : confused) {
                std::printf("  %s ->", letter.c_str());
                for (const auto& [h, n] : heardAs) std::printf(" %s x%d", h.c_str(), n);
                std::printf("\n");
            }
        }

    // How far our lines stood above the rest of the mix.
    std::vector<double> overMusic, overEffect;
    size_t lowMusic = 0, lowEffect = 0;
    int clipped = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Outcome& out = outcomes[0][i];
        overMusic.push_back(out.speechToMusic);
        if (out.speechToMusic < overMusic[lowMusic]) lowMusic = i;
        // Lines the game starts alone have no effect to stand above.
        if (!lines[i].effect.empty()) {
            if (overEffect.empty() || out.speechToEffect < outcomes[0][lowEffect].speechToEffect) lowEffect = i;
            overEffect.push_back(out.speechToEffect);
        }
        clipped += out.clipped;
    }
    std::printf(
        "\nOur lines over the music in (b): lowest %.1f LU (%s), median %.1f LU; over the effect in (c): "
        "lowest %.1f LU (%s over %s), median %.1f LU; samples at full scale in all the mixes of (b) and (c): "
        "%d\n",
        overMusic[lowMusic], lines[lowMusic].file.c_str(), median(overMusic), outcomes[0][lowEffect].speechToEffect,
        lines[lowEffect].file.c_str(), lines[lowEffect].effect.c_str(), median(overEffect), clipped);

    for (Condition k : {Condition::Music, Condition::Effect}) {
        std::vector<std::string> worst;
        for (size_t i = 0; i < lines.size(); ++i)
            if (outcomes[0][i].heard[int(k)] != lines[i].words)
                worst.push_back(lines[i].file + ": \"" + lines[i].words + "\" heard as \"" +
                                outcomes[0][i].heard[int(k)] + "\" (plain espeak-ng: \"" +
                                outcomes[1][i].heard[int(k)] + "\")");
        std::printf("\nHeard wrong in the game's mix%s (%zu):\n", k == Condition::Effect ? " with the effect" : "",
                    worst.size());
        for (const std::string& w : worst) std::printf("  %s\n", w.c_str());
    }
    std::printf("\nEvery kind at least as clear as plain espeak-ng in (b) and (c): %s\n", met ? "yes" : "no");
    return met ? 0 : 1;
}
