// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/Audio.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/audio/SoundLength.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Plays nothing; effects count as playing until stopped, or until they are
// older than the facade's log remembers.
class NullAudioBackend : public AudioBackend {
public:
    bool playEffect(int id, const std::string&, bool, float, float, float, bool) override {
        playing_.insert(id);
        // Ids are never reused, so dropping the smallest keeps the newest EffectLogSize ids, and a
        // long run does not grow the set.
        if (playing_.size() > Audio::EffectLogSize) playing_.erase(playing_.begin());
        return true;
    }
    void stopEffect(int id) override { playing_.erase(id); }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override { playing_.clear(); }
    void setEffectsVolume(float) override {}
    bool isEffectPlaying(int id) const override { return playing_.count(id) != 0; }
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic() override {}
    void setMusicVolume(float) override {}

private:
    std::set<int> playing_;  // ids rise, so the first is the oldest
};

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {}

// The new back end knows nothing of the game so far, so both volumes, the ducking gains and any
// music still recorded as playing are handed to it again. Effects already started are not.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
    backend_->setDucking(ducking_.musicGain(), ducking_.effectsGain());
    if (music_.playing) {
        const std::string path = resolve(music_.file);
        if (!path.empty()) backend_->playMusic(path, music_.loop);
    }
}

std::string Audio::resolve(const std::string& file) {
    std::string path = FileUtils::fullPath(file);
    // Each missing name is warned about once. Callers take an empty path to mean there is nothing
    // to play.
    if (path.empty() && std::find(missing_.begin(), missing_.end(), file) == missing_.end()) {
        missing_.push_back(file);
        logWarn("audio: missing sound '%s'", file.c_str());
    }
    return path;
}

void Audio::setSpeech(std::vector<std::string> files) { speech_ = {files.begin(), files.end()}; }

double Audio::lengthOf(const std::string& path) {
    const auto known = lengths_.find(path);
    if (known != lengths_.end()) return known->second;
    const std::optional<std::string> bytes = FileUtils::readFile(path);
    const double seconds = bytes ? soundLength(*bytes) : -1;
    // A failure is remembered too, as -1, so an unreadable file is not read again at every play.
    lengths_.emplace(path, seconds);
    return seconds;
}

// The ducking walks on from where it stood, cut where the last line still
// heard ends, so it comes out the same however the clock is stepped.
void Audio::update() {
    const double t = now();
    mixedTo_ = std::min(mixedTo_, t);  // the clock was started again
    // Each pass covers a stretch that is all speech or all silence. From 10 to 11 with a line
    // ending at 10.4, it advances 0.4 s speaking, then 0.6 s silent; 0.25 s of that is hold, and
    // the other 0.35 s brings the depth from 1 to 0.3.
    while (mixedTo_ < t) {
        double until = mixedTo_;
        for (const Line& line : speaking_) until = std::max(until, line.end);
        const bool speaking = until > mixedTo_;
        const double next = speaking ? std::min(t, until) : t;
        ducking_.advance(next - mixedTo_, speaking);
        mixedTo_ = next;
    }
    std::erase_if(speaking_, [t](const Line& line) { return line.end <= t; });
    // A line that has just started has no elapsed time for the loop to walk, so this zero-length
    // step is what ducks the mix at once.
    if (!speaking_.empty()) ducking_.advance(0, true);
    backend_->setDucking(ducking_.musicGain(), ducking_.effectsGain());
}

// The effect gets an id and a log record even when its file is missing or the back end refuses it.
// Only speech that the back end accepted, with a known positive length, goes on to duck the mix.
int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    int id = nextId_++;
    effects_.push_back({id, file, loop, pitch, pan, gain, now(), -1});
    std::string path = resolve(file);
    if (path.empty()) return id;
    const bool speech = isSpeech(file);
    if (!backend_->playEffect(id, path, loop, pitch, pan, gain, speech) || !speech) return id;
    if (const double length = lengthOf(path); length > 0) {
        // Bring the mix up to now before the line is listed: the loop in update ignores start
        // times and would count the stretch before it as speech.
        update();
        speaking_.push_back({id, file, now(), loop ? std::numeric_limits<double>::infinity() : now() + length});
        update();
    }
    return id;
}

// Lines past their end stay listed until the next update, hence the check against the clock.
std::vector<Audio::SpokenLine> Audio::speakingNow() const {
    const double t = now();
    std::vector<SpokenLine> lines;
    for (const Line& line : speaking_)
        if (line.end > t) lines.push_back(line);
    return lines;
}

// The first update counts the speech up to this moment while the line is still listed. A negative
// id forgets every line, as real ids start at 1.
void Audio::forgetSpeech(int id) {
    update();
    std::erase_if(speaking_, [id](const Line& line) { return id < 0 || line.id == id; });
    update();
}

void Audio::stopEffect(int id) {
    for (EffectRecord& record : effects_)
        if (record.id == id && record.stop < 0) record.stop = now();
    backend_->stopEffect(id);
    forgetSpeech(id);
}

void Audio::pauseAllEffects() { backend_->pauseAllEffects(); }
void Audio::resumeAllEffects() { backend_->resumeAllEffects(); }

// The back end is asked what still plays before it is told to stop, since afterwards it could not
// tell. One-shot effects that ended by themselves keep stop at -1.
void Audio::stopAllEffects() {
    double t = now();
    for (EffectRecord& record : effects_)
        if (record.stop < 0 && (record.loop || backend_->isEffectPlaying(record.id))) record.stop = t;
    backend_->stopAllEffects();
    forgetSpeech(-1);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

void Audio::preloadEffect(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty()) backend_->preload(path);
}

// The music counts as playing even when its file is not found.
void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = {file, loop, now(), true};
    std::string path = resolve(file);
    if (!path.empty()) backend_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic() {
    music_.playing = false;
    backend_->stopMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

// Ids go on from where they were, and the speech list, known lengths and missing names are kept.
void Audio::reset() {
    backend_->stopAllEffects();
    backend_->stopMusic();
    effects_.clear();
    music_ = {};
    effectsVolume_ = musicVolume_ = 1;
    backend_->setEffectsVolume(1);
    backend_->setMusicVolume(1);
    speaking_.clear();
    ducking_.reset();
    mixedTo_ = now();
    backend_->setDucking(1, 1);
}

}  // namespace engine
