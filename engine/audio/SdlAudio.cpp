// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// SDL_mixer's finished callback carries no user pointer.
std::atomic<SdlAudio*> openAudio{nullptr};

int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    ENGINE_ASSERT(openAudio.load() == nullptr, "only one SDL audio back end can be open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn("audio: no audio device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    std::string error;
    const MixerLibrary* mix = mixerLibrary(error);
    if (!mix) {
        logWarn("audio: no SDL_mixer (%s); playing silently", error.c_str());
        return nullptr;
    }
    if ((mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG) & MIX_INIT_MP3) == 0) {
        logWarn("audio: no MP3 decoder (%s); MP3 sounds will not play", Mix_GetError());
    }
    // 1024 frames at 44.1 kHz: about 23 ms from a tap to its sound.
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarn("audio: no audio device (%s); playing silently", Mix_GetError());
        mix->Quit();
        // The audio subsystem is left to SDL_Quit at exit: stopping it now
        // waits up to a tenth of a second for the driver's device-watching
        // thread, between two frames, for nothing.
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(*mix));
    audio->channels_ = mix->AllocateChannels(InitialChannels);
    openAudio = audio.get();
    mix->ChannelFinished(&SdlAudio::channelFinished);
    return audio;
}

SdlAudio::~SdlAudio() {
    mix_->ChannelFinished(nullptr);
    openAudio = nullptr;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    if (music_) mix_->FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) mix_->FreeChunk(chunk);
    }
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::channelFinished(int channel) {
    SdlAudio* audio = openAudio.load();
    if (audio && channel >= 0 && channel < MaxChannels) audio->ids_[size_t(channel)].store(0);
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* loaded = mix_->LoadWAV(path.c_str());
    // A file that can't be decoded stays in the cache as null: logged once.
    if (!loaded) logWarn("audio: %s: cannot decode (%s)", path.c_str(), Mix_GetError());
    chunks_.emplace(path, loaded);
    return loaded;
}

void SdlAudio::preload(const std::string& path) { chunk(path); }

int SdlAudio::freeChannel() {
    int channel = mix_->GroupAvailable(-1);
    if (channel >= 0 || channels_ >= MaxChannels) return channel;
    channels_ = mix_->AllocateChannels(std::min(channels_ * 2, MaxChannels));
    return mix_->GroupAvailable(-1);
}

int SdlAudio::channelOf(int id) const {
    if (id <= 0) return -1;
    for (int channel = 0; channel < channels_; ++channel) {
        if (ids_[size_t(channel)].load() == id) return channel;
    }
    return -1;
}

void SdlAudio::applyVolume(int channel) {
    mix_->Volume(channel, mixerVolume(gains_[size_t(channel)] * effectsVolume_));
}

bool SdlAudio::playEffect(int id, const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* sound = chunk(path);
    if (!sound) return false;
    const int channel = freeChannel();
    if (channel < 0) {
        logWarn("audio: all %d channels busy; '%s' not played", channels_, path.c_str());
        return false;
    }
    // Volume and pan go on the channel before it starts, so the first
    // samples already sound right.
    gains_[size_t(channel)] = gain;
    applyVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    const auto left = uint8_t(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    const auto right = uint8_t(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    mix_->SetPanning(channel, left, right);
    // The id is in place before the channel can finish and clear it.
    ids_[size_t(channel)].store(id);
    if (mix_->PlayChannel(channel, sound, loop ? -1 : 0) < 0) {
        ids_[size_t(channel)].store(0);
        logWarn("audio: %s: cannot play (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudio::stopEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) mix_->HaltChannel(channel);
}

void SdlAudio::pauseAllEffects() { mix_->Pause(-1); }
void SdlAudio::resumeAllEffects() { mix_->Resume(-1); }
void SdlAudio::stopAllEffects() { mix_->HaltChannel(-1); }

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int channel = 0; channel < channels_; ++channel) {
        if (ids_[size_t(channel)].load() != 0) applyVolume(channel);
    }
}

bool SdlAudio::isEffectPlaying(int id) const { return channelOf(id) >= 0; }

bool SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!music_ || path != musicPath_) {
        mix_->HaltMusic();
        if (music_) mix_->FreeMusic(music_);
        music_ = mix_->LoadMUS(path.c_str());
        musicPath_ = music_ ? path : std::string();
        if (!music_) {
            logWarn("audio: %s: cannot decode music (%s)", path.c_str(), Mix_GetError());
            return false;
        }
    }
    mix_->VolumeMusic(mixerVolume(musicVolume_));
    if (mix_->PlayMusic(music_, loop ? -1 : 1) != 0) {
        logWarn("audio: %s: cannot play music (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudio::stopMusic() { mix_->HaltMusic(); }

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mix_->VolumeMusic(mixerVolume(musicVolume_));
}

}  // namespace engine
