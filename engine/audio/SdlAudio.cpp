// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/SdlAudio.h"

#include <atomic>

#include <SDL.h>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/System.h"

namespace engine {

namespace {

std::atomic<bool> audioOpen{false};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(Output output) {
    ENGINE_ASSERT(!audioOpen.load(), "only one SDL audio back end can be open");
    platform::routeSoundLibraryMessages();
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
    // 1024 frames at 44.1 kHz: about 23 ms from a tap to its sound. The
    // rate may be the device's own (a browser's is often 48 kHz); the
    // format and the two channels are what the mixer works in, and SDL
    // converts them for the device if it must.
    if (mix->OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        logWarn("audio: no audio device (%s); playing silently", Mix_GetError());
        mix->Quit();
        // The audio subsystem is left to SDL_Quit at exit: stopping it now
        // waits up to a tenth of a second for the driver's device-watching
        // thread, between two frames, for nothing.
        return nullptr;
    }
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    mix->QuerySpec(&rate, &format, &channels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio(*mix, rate));
    audioOpen = true;
    if (output == Output::Device) {
        mix->HookMusic(&SdlAudio::feed, audio.get());
        audio->hooked_ = true;
    }
    return audio;
}

SdlAudio::~SdlAudio() {
    if (hooked_) mix_->HookMusic(nullptr, nullptr);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

void SdlAudio::feed(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudio*>(self)->render(reinterpret_cast<int16_t*>(stream), size_t(bytes) / (2 * sizeof(int16_t)));
}

std::shared_ptr<const Clip> SdlAudio::clip(const std::string& path) {
    auto found = clips_.find(path);
    if (found != clips_.end()) return found->second;
    std::shared_ptr<Clip> decoded;
    if (Mix_Chunk* chunk = mix_->LoadWAV(path.c_str())) {
        decoded = std::make_shared<Clip>();
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        decoded->samples.assign(samples, samples + chunk->alen / sizeof(int16_t));
        mix_->FreeChunk(chunk);
    } else {
        // A file that can't be decoded stays in the cache as null: logged once.
        logWarn("audio: %s: cannot decode (%s)", path.c_str(), Mix_GetError());
    }
    clips_.emplace(path, decoded);
    return decoded;
}

void SdlAudio::preload(const std::string& path) { clip(path); }

void SdlAudio::applyLevels() {
    mixer_.setLevels({effectsVolume_, effectsVolume_ * effectsDuck_, musicVolume_ * musicDuck_});
}

bool SdlAudio::playEffect(int id, const std::string& path, bool loop, float /*pitch*/, float pan, float gain,
                          bool speech) {
    std::shared_ptr<const Clip> sound = clip(path);
    if (!sound) return false;
    if (!mixer_.play(id, std::move(sound), loop, gain, pan, speech)) {
        logWarn("audio: all %zu voices busy; '%s' not played", Mixer::MaxVoices, path.c_str());
        return false;
    }
    return true;
}

void SdlAudio::stopEffect(int id) { mixer_.stop(id); }
void SdlAudio::pauseAllEffects() { mixer_.setPaused(true); }
void SdlAudio::resumeAllEffects() { mixer_.setPaused(false); }
void SdlAudio::stopAllEffects() { mixer_.stopAll(); }
bool SdlAudio::isEffectPlaying(int id) const { return mixer_.isPlaying(id); }

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyLevels();
}

void SdlAudio::setDucking(float music, float effects) {
    musicDuck_ = music;
    effectsDuck_ = effects;
    applyLevels();
}

bool SdlAudio::playMusic(const std::string& path, bool loop) {
    std::shared_ptr<const Clip> music = clip(path);
    if (!music) return false;
    mixer_.playMusic(std::move(music), loop);
    return true;
}

void SdlAudio::stopMusic() { mixer_.stopMusic(); }

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyLevels();
}

}  // namespace engine
