// SPDX-License-Identifier: GPL-3.0-or-later
// The audio engine facade: background music and sound effects.
//
// Every call is recorded (tests and the state dump read the log; it keeps
// the most recent effects, so a day of play does not grow it) and passed
// to a back end: the null back end plays nothing, the SDL back end plays
// through the sound card. Effect ids are unique for the whole run and stay
// valid until the effect ends or is stopped.
//
// The facade owns the mix, the same on every back end: it knows which
// effects are spoken lines (the asset manifest's "speech" section) and how
// long each plays, and while any of them plays it ducks the music and the
// other effects (engine/audio/Ducking.h) on the game's clock, so a scripted
// run and the state dump show the ducking too. The back end applies the
// gains and limits its output.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/Ducking.h"
#include "engine/base/RecentLog.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns false when the file can't be played (the facade logs it once).
    // A `speech` effect is a spoken line: it is not ducked.
    virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain,
                            bool speech) = 0;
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
    // The ducking's gains, on top of the volumes: music, and the effects
    // that are not speech.
    virtual void setDucking(float /*music*/, float /*effects*/) {}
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
    // The game clock the log's times are read from; the director hands over
    // its own when it is made. Without one every time is zero.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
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
    // The music's gain as heard now: its volume, ducked while speech plays.
    float getMusicGain() const { return musicVolume_ * ducking_.musicGain(); }

    // The effects that are spoken lines, by file name.
    void setSpeech(std::vector<std::string> files);
    bool isSpeech(const std::string& file) const { return speech_.contains(file); }
    struct SpokenLine {
        int id;
        std::string file;
        double start, end;  // game times; end is infinite while it loops
    };
    // The spoken lines heard now, the earliest started first.
    std::vector<SpokenLine> speakingNow() const;
    // Brings the mix up to the director's clock (it calls this every step).
    void update();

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
    // Seconds the file plays; negative when it cannot be read.
    double lengthOf(const std::string& path);
    void forgetSpeech(int id);

    using Line = SpokenLine;

    double now() const { return clock_ ? clock_() : 0.0; }

    std::unique_ptr<AudioBackend> backend_;
    std::function<double()> clock_;
    RecentLog<EffectRecord> effects_{EffectLogSize};
    std::vector<std::string> missing_;
    MusicRecord music_;
    float effectsVolume_ = 1, musicVolume_ = 1;
    std::unordered_set<std::string> speech_;
    std::unordered_map<std::string, double> lengths_;  // by path
    std::vector<Line> speaking_;
    Ducking ducking_;
    double mixedTo_ = 0;  // the game time the ducking has reached
    int nextId_ = 1;
};

}  // namespace engine
