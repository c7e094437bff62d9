// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The share of the way to a target that a one-pole glide of time constant
// `seconds` covers in one block.
float perBlock(int rate, double seconds) { return float(1.0 - std::exp(-Mixer::Block / (rate * seconds))); }

}  // namespace

Mixer::Mixer(int rate)
    : glide_(perBlock(rate, 0.005)),
      release_(perBlock(rate, 0.08)),
      mix_(2 * Block),
      delayed_(2 * Block),
      ready_(2 * Block),
      readyAt_(Block) {}

bool Mixer::play(int id, std::shared_ptr<const Clip> clip, bool loop, float gain, float pan, bool speech) {
    std::lock_guard<std::mutex> guard(lock_);
    if (voices_.size() >= MaxVoices) return false;
    pan = std::clamp(pan, -1.0f, 1.0f);
    Voice voice;
    voice.id = id;
    voice.clip = std::move(clip);
    voice.loop = loop;
    voice.speech = speech;
    voice.left = gain * std::min(1.0f, 1.0f - pan);
    voice.right = gain * std::min(1.0f, 1.0f + pan);
    voices_.push_back(std::move(voice));
    return true;
}

void Mixer::stop(int id) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::stopAll() {
    std::lock_guard<std::mutex> guard(lock_);
    voices_.clear();
}

void Mixer::setPaused(bool paused) {
    std::lock_guard<std::mutex> guard(lock_);
    paused_ = paused;
}

bool Mixer::isPlaying(int id) const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

size_t Mixer::voiceCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return voices_.size();
}

void Mixer::playMusic(std::shared_ptr<const Clip> clip, bool loop) {
    std::lock_guard<std::mutex> guard(lock_);
    music_ = Voice{};
    music_.clip = std::move(clip);
    music_.loop = loop;
    musicPlaying_ = true;
}

void Mixer::stopMusic() {
    std::lock_guard<std::mutex> guard(lock_);
    musicPlaying_ = false;
    music_.clip.reset();
}

void Mixer::setLevels(const Levels& levels) {
    std::lock_guard<std::mutex> guard(lock_);
    target_ = levels;
}

void Mixer::render(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> guard(lock_);
    for (size_t done = 0; done < frames;) {
        if (readyAt_ == Block) {
            mixBlock();
            limitBlock();
            readyAt_ = 0;
        }
        const size_t n = std::min(frames - done, size_t(Block) - readyAt_);
        std::copy_n(ready_.begin() + std::ptrdiff_t(2 * readyAt_), 2 * n, out + 2 * done);
        readyAt_ += n;
        done += n;
    }
}

bool Mixer::mixVoice(Voice& voice, float gain) {
    const size_t length = voice.clip ? voice.clip->frames() : 0;
    if (length == 0) return false;
    const int16_t* samples = voice.clip->samples.data();
    const float left = voice.left * gain / 32768.0f, right = voice.right * gain / 32768.0f;
    for (size_t i = 0; i < size_t(Block); ++i) {
        if (voice.position == length) {
            if (!voice.loop) return false;
            voice.position = 0;
        }
        mix_[2 * i] += float(samples[2 * voice.position]) * left;
        mix_[2 * i + 1] += float(samples[2 * voice.position + 1]) * right;
        ++voice.position;
    }
    return voice.loop || voice.position < length;
}

void Mixer::mixBlock() {
    std::fill(mix_.begin(), mix_.end(), 0.0f);
    current_.speech += (target_.speech - current_.speech) * glide_;
    current_.effects += (target_.effects - current_.effects) * glide_;
    current_.music += (target_.music - current_.music) * glide_;
    if (musicPlaying_ && !mixVoice(music_, current_.music)) musicPlaying_ = false;
    if (paused_) return;
    std::erase_if(voices_, [this](Voice& v) { return !mixVoice(v, v.speech ? current_.speech : current_.effects); });
}

// Look-ahead limiting: the block mixed last is sent out now, with a gain that
// glides from where it stood to one low enough for both that block and the
// one just mixed. Every gain on the way lies between two values each small
// enough for the block sent, so no sample passes the ceiling, and the gain
// starts falling a block before a loud onset instead of cutting into it.
void Mixer::limitBlock() {
    float peak = 0;
    for (float v : mix_) peak = std::max(peak, std::fabs(v));
    const float need = peak > Ceiling ? Ceiling / peak : 1.0f;
    const float target = std::min({needed_, need, gain_ + (1.0f - gain_) * release_});
    for (size_t i = 0; i < size_t(Block); ++i) {
        const float g = gain_ + (target - gain_) * float(i) / float(Block);
        for (size_t c = 0; c < 2; ++c) {
            const float v = std::clamp(delayed_[2 * i + c] * g, -Ceiling, Ceiling);
            ready_[2 * i + c] = int16_t(std::lround(v * 32767.0f));
        }
    }
    needed_ = need;
    gain_ = target;
    std::swap(mix_, delayed_);
}

}  // namespace engine
