#include "tools/assetgen/audio/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <vector>

namespace assetgen::audio {

namespace {

struct VoiceSettings {
    const char* name;
    int rate;   // words per minute; espeak's normal is 175
    int pitch;  // 0..100, 50 normal
    int range;  // 0..100, 50 normal
};

// Slower and higher than espeak's defaults: a patient, cheerful voice for
// small children.
VoiceSettings settingsFor(Speaker who) {
    switch (who) {
        case Speaker::Narrator: return {"en-us+f3", 145, 68, 75};
        case Speaker::Girl: return {"en-us+f4", 155, 88, 85};
        case Speaker::Boy: return {"en-us+m3", 155, 92, 80};
        case Speaker::Man: return {"en-us+m1", 140, 38, 60};
    }
    return {"en-us", 150, 50, 50};
}

int collect(short* samples, int count, espeak_EVENT* events) {
    if (samples && count > 0 && events) {
        auto* out = static_cast<std::vector<short>*>(events->user_data);
        out->insert(out->end(), samples, samples + count);
    }
    return 0;
}

}  // namespace

bool SpeechSynth::start(std::string& error) {
    std::lock_guard<std::mutex> guard(lock_);
    if (started_) return true;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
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
}

Sound SpeechSynth::say(const std::string& text, Speaker who, std::string& error) {
    std::vector<short> pcm;
    {
        std::lock_guard<std::mutex> guard(lock_);
        const VoiceSettings v = settingsFor(who);
        if (espeak_SetVoiceByName(v.name) != EE_OK) {
            error = std::string("espeak-ng has no voice ") + v.name;
            return {};
        }
        espeak_SetParameter(espeakRATE, v.rate, 0);
        espeak_SetParameter(espeakPITCH, v.pitch, 0);
        espeak_SetParameter(espeakRANGE, v.range, 0);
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
    for (short v : pcm) s.samples.push_back(float(v) / 32768.0f);
    trimSilence(s, 0.004f);
    if (s.samples.empty()) {
        error = "espeak-ng produced silence for \"" + text + "\"";
        return {};
    }
    removeDc(s);
    fadeIn(s, 0.004);
    fadeOut(s, 0.02);
    normalize(s, 0.9f);
    // A breath of silence on both sides: decoders and mixers click less
    // when a sound does not start at full swing.
    Sound padded = Sound::silence(0.03, s.rate);
    append(padded, s);
    append(padded, Sound::silence(0.05, s.rate));
    return padded;
}

}  // namespace assetgen::audio
