// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <vector>

#include "tools/assetgen/audio/Loudness.h"

namespace assetgen::audio {

namespace {

int collect(short* samples, int count, espeak_EVENT* events) {
    if (samples && count > 0 && events) {
        auto* out = static_cast<std::vector<short>*>(events->user_data);
        out->insert(out->end(), samples, samples + count);
    }
    return 0;
}

}  // namespace

// Chosen by the clarity check (`make clarity`): the narrator's settings are
// the ones a recogniser made out best; a raised pitch and range cost the
// names dearly, and a name of a word or two comes out clearer a little
// quicker, while letters and sentences are best heard at 150 words a
// minute. The mascots keep their own character.
VoiceSettings voiceFor(Speaker who, const std::string& text) {
    const bool name = text.size() > 1 && std::count(text.begin(), text.end(), ' ') <= 1 &&
                      text.find_first_of(".,!?") == std::string::npos;
    switch (who) {
        case Speaker::Narrator:
            return {"en-us+f2", name ? 170 : 150, 60, 60, 0};
        case Speaker::Girl:
            return {"en-us+f4", 155, 88, 85, 0};
        case Speaker::Boy:
            return {"en-us+m3", 155, 92, 80, 0};
        case Speaker::Man:
            return {"en-us+m1", 140, 38, 60, 0};
    }
    return plainVoice();
}

VoiceSettings plainVoice() { return {"en-us", 175, 50, 50, 0}; }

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
    for (short v : pcm) s.samples.push_back(float(v) / 32768.0f);
    return s;
}

Sound finishLine(Sound s, const std::string& text, std::string& error) {
    trimSilence(s, 0.004f);
    if (s.samples.empty()) {
        error = "espeak-ng produced silence for \"" + text + "\"";
        return {};
    }
    removeDc(s);
    fadeIn(s, 0.004);
    fadeOut(s, 0.02);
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
