// SPDX-License-Identifier: GPL-3.0-or-later
// The audio engine facade: background music and sound effects.
//
// Every call is recorded (tests and the state dump read the log; it keeps
// the most recent effects, so a day of play does not grow it) and passed
// to a back end: the null back end plays nothing, the SDL back end plays
// through the sound card. Effect ids are unique for the whole run and stay
// valid until the effect ends or is stopped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RecentLog.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns false when the file can't be played (the facade logs it once).
    virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual bool isEffectPlaying(int id) const = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void preload(const std::string&) {}
};

struct EffectRecord {
    int id = 0;
    std::string file;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    double start = 0;  // game time it started
    double stop = -1;  // game time it was stopped, -1 while not stopped
};

struct MusicRecord {
    std::string file;
    bool loop = false;
    double start = 0;
    bool playing = false;
};

class Audio {
public:
    static Audio& instance();

    // Installs a back end (null: the silent one).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& file);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const { return music_.playing; }

    // Enough for any script and test: one a second for over an hour.
    static constexpr std::size_t EffectLogSize = 4096;

    // The log of the effects started this run, in order: the most recent
    // EffectLogSize of them (effects().dropped() counts the older ones).
    const RecentLog<EffectRecord>& effects() const { return effects_; }
    const MusicRecord& music() const { return music_; }
    // Forgets the effects started so far; volumes and music stay.
    void clearLog() { effects_.clear(); }
    // Forgets the log and stops everything (tests start clean).
    void reset();

private:
    Audio();
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    RecentLog<EffectRecord> effects_{EffectLogSize};
    std::vector<std::string> missing_;
    MusicRecord music_;
    float effectsVolume_ = 1, musicVolume_ = 1;
    int nextId_ = 1;
};

}  // namespace engine
