// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Speech.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "tools/assetgen/audio/Filters.h"
#include "tools/assetgen/audio/Loudness.h"

namespace assetgen::audio {

namespace {

namespace fs = std::filesystem;

int collect(short* samples, int count, espeak_EVENT* events) {
    if (samples && count > 0 && events) {
        auto* out = static_cast<std::vector<short>*>(events->user_data);
        out->insert(out->end(), samples, samples + count);
    }
    return 0;
}

// The narrator's own variant: espeak-ng's second female voice ("f2")
// without its breath noise, its 140 ms echo and its roughness, which a
// listener (and a recogniser) hears as a rasp and an extra onset on every
// word. Its formants are the base voice's, a touch lower (95 %), under a
// high voice: f2's raised formants on a high voice were what made the
// words, and the letters most of all, blur over the music. The
// contour spans 142 to 235 Hz, wider than f2's, for a parent's rise and
// fall, and the consonants are said louder, so that the words keep their
// edges under the music and the effects.
const char* const kNarratorVariant = R"(language variant
name narrator
gender female

pitch 142 235

formant 0 95  80 150
formant 1 95  80 160
formant 2 95  70 150
formant 3 95  70 150
formant 4 95  80 150
formant 5 95  80 150
formant 6 95  70 150
formant 7 95  70 150
formant 8 95  70 150

stressAdd 0 0 -10 -10 0 0 10 40
consonants 225 225
)";

// espeak-ng reads variants from its data folder only: ours is a folder of
// links to everything in the system's, with the narrator's variant among
// the system's own variants.
bool makeDataFolder(const fs::path& system, const fs::path& folder, std::string& error) {
    std::error_code failure;
    fs::remove_all(folder, failure);
    const fs::path data = folder / "espeak-ng-data", variants = data / "voices" / "!v";
    fs::create_directories(variants, failure);
    const auto linkAll = [&](const fs::path& from, const fs::path& to, const fs::path& except) {
        for (const fs::directory_entry& entry : fs::directory_iterator(from, failure))
            if (entry.path().filename() != except)
                fs::create_symlink(entry.path(), to / entry.path().filename(), failure);
    };
    linkAll(system, data, "voices");
    linkAll(system / "voices", data / "voices", "!v");
    linkAll(system / "voices" / "!v", variants, "");
    std::ofstream(variants / "narrator") << kNarratorVariant;
    if (failure || !fs::is_regular_file(variants / "narrator")) {
        error = "cannot lay out espeak-ng's data in " + folder.string() + ": " + failure.message();
        return false;
    }
    return true;
}

// A fast peak compressor: the envelope rises within a millisecond and falls
// back over 20 ms, short enough to follow each syllable and long enough not
// to ride the single waves of the voice.
void compress(Sound& s, float ratio) {
    if (ratio <= 1) return;
    float peak = 0;
    for (float x : s.samples) peak = std::max(peak, std::fabs(x));
    const double threshold = peak * std::pow(10.0, -30.0 / 20);
    const double rise = std::exp(-1.0 / (0.001 * s.rate)), fall = std::exp(-1.0 / (0.020 * s.rate));
    double envelope = 0;
    for (float& x : s.samples) {
        const double level = std::fabs(x), k = level > envelope ? rise : fall;
        envelope = k * envelope + (1 - k) * level;
        if (envelope > threshold) x = float(x * std::pow(envelope / threshold, 1.0 / ratio - 1.0));
    }
}

}  // namespace

// The voices of one language: who says what, chosen by measurement with
// the clarity check (`make clarity`).
struct VoiceTable {
    VoiceSettings narrator, girl, boy, man;
};

// English. The narrator speaks to a toddler: high (a median of about 255
// Hz over sentences) and with wide contours (its variant's span, at range
// 99), at espeak-ng's own pace, its lines compressed 4:1, which the clarity
// check heard best over the game's music and effects (slower, with raised
// formants, a treble lift or a gentler compression, the lines fared worse
// there; flite's slt, clearer in quiet, was lost under the effects and the
// noise). The mascots keep their own character.
const VoiceTable kEnglish = {
    {"en-us+narrator", 175, 60, 99, 0, 0, 4},
    {"en-us+f4", 155, 88, 85, 0},
    {"en-us+m3", 155, 92, 80, 0},
    {"en-us+m1", 140, 38, 60, 0},
};

// The other languages: the same speakers, in each language's own espeak-ng
// voice with the same variants and settings.
VoiceTable inLanguage(const std::string& voice) {
    VoiceTable t = kEnglish;
    for (VoiceSettings* v : {&t.narrator, &t.girl, &t.boy, &t.man}) v->name = voice + v->name.substr(v->name.find('+'));
    return t;
}

// Each language the game speaks, by the code of its language list.
const std::vector<std::pair<std::string, VoiceTable>>& languageVoices() {
    static const std::vector<std::pair<std::string, VoiceTable>> table = {
        {"en", kEnglish},         {"es", inLanguage("es")},    {"fr", inLanguage("fr")}, {"de", inLanguage("de")},
        {"it", inLanguage("it")}, {"pt", inLanguage("pt-br")}, {"nl", inLanguage("nl")},
    };
    return table;
}

bool hasVoices(const std::string& language) {
    for (const auto& [code, table] : languageVoices())
        if (code == language) return true;
    return false;
}

VoiceSettings voiceFor(Speaker who, const std::string& language) {
    const VoiceTable* voices = &kEnglish;
    for (const auto& [code, table] : languageVoices())
        if (code == language) voices = &table;
    switch (who) {
        case Speaker::Narrator:
            return voices->narrator;
        case Speaker::Girl:
            return voices->girl;
        case Speaker::Boy:
            return voices->boy;
        case Speaker::Man:
            return voices->man;
    }
    return plainVoice();
}

VoiceSettings plainVoice() { return {"en-us", 175, 50, 50, 0}; }

bool SpeechSynth::start(std::string& error) {
    std::lock_guard<std::mutex> guard(lock_);
    if (started_) return true;
    espeak_ng_InitializePath(nullptr);
    const char* systemData = nullptr;
    espeak_Info(&systemData);
    folder_ = fs::temp_directory_path() / ("tobbolo-espeak-" + std::to_string(getpid()));
    if (!systemData || !makeDataFolder(systemData, folder_, error)) return false;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, folder_.c_str(), 0);
    if (rate <= 0) {
        error = "espeak-ng could not start (is espeak-ng-data installed?)";
        return false;
    }
    rate_ = rate;
    espeak_SetSynthCallback(collect);
    const char* dataPath = nullptr;
    const char* info = espeak_Info(&dataPath);
    version_ = info ? info : "unknown";
    started_ = true;
    return true;
}

SpeechSynth::~SpeechSynth() {
    if (started_) espeak_Terminate();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

Sound SpeechSynth::raw(const std::string& text, const VoiceSettings& v, std::string& error) {
    std::vector<short> pcm;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (espeak_SetVoiceByName(v.name.c_str()) != EE_OK) {
            error = "espeak-ng has no voice " + v.name;
            return {};
        }
        espeak_SetParameter(espeakRATE, v.rate, 0);
        espeak_SetParameter(espeakPITCH, v.pitch, 0);
        espeak_SetParameter(espeakRANGE, v.range, 0);
        espeak_SetParameter(espeakWORDGAP, v.wordGap, 0);
        const espeak_ERROR result =
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &pcm);
        if (result != EE_OK) {
            error = "espeak-ng failed to speak \"" + text + "\"";
            return {};
        }
    }
    Sound s;
    s.rate = rate_;
    s.samples.reserve(pcm.size());
    Biquad treble = Biquad::highpass(2000, 0.7, rate_);
    for (short sample : pcm) {
        const float x = float(sample) / 32768.0f;
        s.samples.push_back(v.presence > 0 ? x + v.presence * treble.process(x) : x);
    }
    compress(s, v.compression);
    return s;
}

Sound finishLine(Sound s, const std::string& text, std::string& error) {
    // The quiet ends go, but not right up to the first and last loud sample:
    // a stop's burst ("k", "t") rises out of the quiet and a final "f" or "s"
    // fades into it, and the fades belong to the silence kept around them,
    // not to the sounds themselves.
    trimSilence(s, 0.004f, 0.01, 0.03);
    if (s.samples.empty()) {
        error = "espeak-ng produced silence for \"" + text + "\"";
        return {};
    }
    removeDc(s);
    fadeIn(s, 0.01);
    fadeOut(s, 0.05);
    // A breath of silence on both sides: decoders and mixers click less
    // when a sound does not start at full swing.
    Sound padded = Sound::silence(0.03, s.rate);
    append(padded, s);
    append(padded, Sound::silence(0.05, s.rate));
    // Measured with its pauses, as the file is heard.
    matchLoudness(padded, kSpeechLufs, kCeiling);
    return padded;
}

}  // namespace assetgen::audio
