// SPDX-License-Identifier: GPL-3.0-or-later
// speech_clarity: how well a speech recogniser makes out our spoken lines.
//
// Every file of the manifest that is speech alone is decoded as the game
// decodes it and given to pocketsphinx with a grammar of all the lines of its
// kind (all object names, all letters ...): the question is which of them a
// listener hears. The same words said by espeak-ng's plain US English voice
// are the reference. Prints a table by kind, the loudness of the lines and
// the files heard wrong; exits 1 when a kind is heard less often than the
// reference or all lines together fewer than 5 points better.
//
//   speech_clarity --manifest assets/manifest --source assets --assets build/assets
//                  [--variant VOICE,RATE,PITCH,RANGE,GAP]...
//
// A variant says the narrator's lines afresh with other settings (through
// the generator's own finishing and MP3 encoding), for choosing them by
// measurement; it adds a column.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Encode.h"
#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/Speech.h"
#include "tools/assetgen/audio/clarity/Lines.h"
#include "tools/assetgen/audio/clarity/Recogniser.h"
#include "tools/assetgen/common/Manifest.h"

using namespace assetgen::audio;
using namespace clarity;
namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path manifest, source, assets;
    std::string model = POCKETSPHINX_MODELDIR;
    std::vector<VoiceSettings> variants;
};

bool parseVariant(const std::string& text, VoiceSettings& v) {
    char name[64] = {};
    return std::sscanf(text.c_str(), "%63[^,],%d,%d,%d,%d", name, &v.rate, &v.pitch, &v.range, &v.wordGap) == 5 &&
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
        else if (key == "--variant" && parseVariant(value, v))
            o.variants.push_back(v);
        else
            return false;
    }
    return argc % 2 == 1 && !o.manifest.empty() && !o.source.empty() && !o.assets.empty();
}

// A decoded file: the game's 44.1 kHz samples, and 16 kHz for the recogniser.
struct Heard {
    bool ok = false;
    Sound sound;
    std::vector<short> at16k;
};

std::vector<short> to16k(const std::vector<short>& samples) {
    std::vector<short> out;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, 44100, AUDIO_S16SYS, 1, 16000);
    if (!stream) return out;
    SDL_AudioStreamPut(stream, samples.data(), int(samples.size() * sizeof(short)));
    SDL_AudioStreamFlush(stream);
    out.resize(std::size_t(SDL_AudioStreamAvailable(stream)) / sizeof(short));
    SDL_AudioStreamGet(stream, out.data(), int(out.size() * sizeof(short)));
    SDL_FreeAudioStream(stream);
    return out;
}

Heard decode(Mix_Chunk* chunk) {
    Heard h;
    if (!chunk) return h;
    const auto* s = reinterpret_cast<const short*>(chunk->abuf);
    const std::vector<short> samples(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    h.sound.rate = 44100;
    for (short v : samples) h.sound.samples.push_back(float(v) / 32768.0f);
    h.at16k = to16k(samples);
    h.ok = true;
    return h;
}

Heard decodeBytes(const Bytes& bytes) {
    return decode(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
}

struct Tally {
    int files = 0;
    std::vector<int> right;  // per column
};

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double deviation(const std::vector<double>& v) {
    const double m = mean(v);
    double sum = 0;
    for (double x : v) sum += (x - m) * (x - m);
    return v.empty() ? 0 : std::sqrt(sum / double(v.size()));
}

std::string percent(int right, int files) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", files ? 100.0 * right / files : 0.0);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: speech_clarity --manifest FILE --source DIR --assets DIR [--model DIR]"
                     " [--variant VOICE,RATE,PITCH,RANGE,GAP]...\n");
        return 2;
    }
    auto manifest = assetgen::Manifest::load(o.manifest);
    if (!manifest) return 2;
    std::string error;
    const auto catalogue = loadCatalogue(o.source / "AniamationSource.plist", error);
    SpeechSynth speech;
    Recogniser recogniser;
    if (!catalogue || !speech.start(error) || !recogniser.start(o.model, error)) {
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
        const auto unknown = recogniser.unknownWords(set);
        for (const std::string& w : unknown)
            std::fprintf(stderr, "speech_clarity: no pronunciation of \"%s\"\n", w.c_str());
        if (!unknown.empty() || !recogniser.addSet(kind, set, error)) {
            if (!error.empty()) std::fprintf(stderr, "speech_clarity: %s\n", error.c_str());
            return 2;
        }
    }

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || (Mix_Init(MIX_INIT_MP3), Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024)) != 0) {
        std::fprintf(stderr, "speech_clarity: cannot start the audio decoder: %s\n", SDL_GetError());
        return 2;
    }

    const std::size_t columns = 2 + o.variants.size();  // ours, plain, variants
    std::map<std::string, Tally> tallies;
    Tally all{0, std::vector<int>(columns, 0)};
    std::vector<double> loudness;
    float peak = 0;
    int clipped = 0;
    std::vector<std::string> worst;
    // Each column in a pass of its own, lines in manifest order: espeak-ng
    // carries state from one line into the next, and so the plain reference
    // comes out the same whatever variants follow it.
    std::vector<std::vector<std::string>> heardAs(columns, std::vector<std::string>(lines.size()));
    for (std::size_t c = 0; c < columns; ++c)
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            Heard h;
            if (c == 0) {
                h = decode(Mix_LoadWAV((o.assets / line.file).c_str()));
                if (!h.ok) {
                    std::fprintf(stderr, "speech_clarity: %s: %s\n", line.file.c_str(), Mix_GetError());
                    return 2;
                }
                if (!line.padded) loudness.push_back(loudnessOf(h.sound));
                for (float v : h.sound.samples) clipped += std::fabs(v) >= 32767.0f / 32768.0f;
                peak = std::max(peak, peakOf(h.sound));
            } else if (c == 1) {
                h = decodeBytes(encodeWav(speech.raw(line.text, plainVoice(), error)));
            } else {
                const VoiceSettings voice =
                    line.speaker == Speaker::Narrator ? o.variants[c - 2] : voiceFor(line.speaker, line.text);
                const Sound said = speech.say(line.text, voice, error);
                h = decodeBytes(encodeMp3(said, 48, error));
            }
            heardAs[c][i] = h.ok ? recogniser.recognise(line.kind, h.at16k) : "";
        }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        Tally& t = tallies[line.kind];
        if (t.right.empty()) t.right.assign(columns, 0);
        ++t.files;
        ++all.files;
        for (std::size_t c = 0; c < columns; ++c) {
            const bool right = heardAs[c][i] == line.words;
            t.right[c] += right;
            all.right[c] += right;
        }
        if (heardAs[0][i] != line.words)
            worst.push_back(line.file + ": \"" + line.words + "\" heard as \"" + heardAs[0][i] +
                            "\" (plain espeak-ng: \"" + heardAs[1][i] + "\")");
    }
    Mix_CloseAudio();
    SDL_Quit();

    std::printf("| kind | files | ours | plain espeak-ng |");
    for (const VoiceSettings& v : o.variants)
        std::printf(" %s %d/%d/%d/%d |", v.name.c_str(), v.rate, v.pitch, v.range, v.wordGap);
    std::printf("\n|---|---|---|---|");
    for (std::size_t c = 2; c < columns; ++c) std::printf("---|");
    std::printf("\n");
    bool met = all.right[0] * 100 >= all.right[1] * 100 + 5 * all.files;
    const auto row = [&](const std::string& kind, const Tally& t) {
        std::printf("| %s | %d |", kind.c_str(), t.files);
        for (std::size_t c = 0; c < columns; ++c) std::printf(" %s |", percent(t.right[c], t.files).c_str());
        std::printf("\n");
    };
    for (const std::string& kind : kindOrder()) {
        const auto it = tallies.find(kind);
        if (it == tallies.end()) continue;
        row(kind, it->second);
        met = met && it->second.right[0] >= it->second.right[1];
    }
    row("all", all);
    std::printf(
        "\nLoudness of %zu spoken files (fixed-length lines aside): mean %.1f LUFS, standard deviation "
        "%.2f dB; highest sample %.2f dBFS, %d at full scale\n",
        loudness.size(), mean(loudness), deviation(loudness), 20 * std::log10(std::max(peak, 1e-6f)), clipped);
    std::printf("\nHeard wrong (%zu):\n", worst.size());
    for (const std::string& w : worst) std::printf("  %s\n", w.c_str());
    std::printf("\nTargets (every kind at least as clear as plain espeak-ng, all 5 points better): %s\n",
                met ? "met" : "missed");
    return met ? 0 : 1;
}
