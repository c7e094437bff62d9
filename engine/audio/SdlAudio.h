// SPDX-License-Identifier: GPL-3.0-or-later
// The sound-card back end of the audio facade, on SDL_mixer.
//
// Effects (MP3, WAV, OGG) are decoded once into a chunk cache and played on
// their own mixer channels; when every channel is busy more are allocated, so
// a burst of effects never cuts a vocal. An effect id maps to its channel
// until the channel finishes (SDL_mixer reports that from its audio thread)
// or is stopped. Gain and the effects volume multiply into the channel
// volume; pan goes through SDL_mixer's panning effect. SDL_mixer cannot
// resample a playing chunk, so pitch is ignored.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

class SdlAudio : public AudioBackend {
public:
    static constexpr int InitialChannels = 32;
    static constexpr int MaxChannels = 256;

    // Opens the default audio device; null (and one log line) when there is
    // none, and the caller keeps the silent back end. Only one may be open.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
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

    int channelCount() const { return channels_; }

private:
    explicit SdlAudio(const MixerLibrary& mix) : mix_(&mix) {}
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(int id) const;
    int freeChannel();
    void applyVolume(int channel);
    static void channelFinished(int channel);

    // Written by the main thread when an effect starts, cleared from the
    // audio thread when its channel finishes.
    const MixerLibrary* mix_;
    std::array<std::atomic<int>, MaxChannels> ids_{};
    std::array<float, MaxChannels> gains_{};
    int channels_ = 0;
    float effectsVolume_ = 1, musicVolume_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be decoded
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
};

}  // namespace engine
