// SPDX-License-Identifier: GPL-3.0-or-later
// The sound-card back end of the audio facade, on SDL_mixer.
//
// SDL_mixer opens the device and decodes the files (MP3, WAV, OGG, each once
// into a cache, already at the device's rate, 16-bit stereo); the mixing is
// our own (engine/audio/Mixer.h), fed to the device through SDL_mixer's
// music hook, so the ducking and the limiter work alike on the desktop and
// in the browser. The music is decoded whole too, like an effect, and loops
// without a gap. Pitch is ignored: every sound in the game plays at 1.0.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace engine {

struct MixerLibrary;

class SdlAudio : public AudioBackend {
public:
    // Device: the mix goes to the sound card. Buffer: the device is opened
    // for the decoding only, and whoever holds the back end pulls the mix
    // with render() (tests and measurements, on SDL's dummy driver).
    enum class Output { Device, Buffer };

    // Opens the default audio device; null (and one log line) when there is
    // none, and the caller keeps the silent back end. Only one may be open.
    static std::unique_ptr<SdlAudio> open(Output output = Output::Device);
    ~SdlAudio() override;

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain,
                    bool speech) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool isEffectPlaying(int id) const override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void preload(const std::string& path) override;
    void setDucking(float music, float effects) override;

    int rate() const { return rate_; }
    size_t voiceCount() const { return mixer_.voiceCount(); }
    // The next frames of the mix, interleaved stereo (Buffer output).
    void render(int16_t* out, size_t frames) { mixer_.render(out, frames); }

private:
    SdlAudio(const MixerLibrary& mix, int rate) : mix_(&mix), rate_(rate), mixer_(rate) {}
    std::shared_ptr<const Clip> clip(const std::string& path);
    void applyLevels();
    static void feed(void* self, uint8_t* stream, int bytes);

    const MixerLibrary* mix_;
    int rate_;
    Mixer mixer_;
    bool hooked_ = false;
    float effectsVolume_ = 1, musicVolume_ = 1, musicDuck_ = 1, effectsDuck_ = 1;
    std::unordered_map<std::string, std::shared_ptr<const Clip>> clips_;  // null: could not be decoded
};

}  // namespace engine
