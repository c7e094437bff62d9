// SPDX-License-Identifier: GPL-3.0-or-later
// The software mixer under the sound-card back ends: it sums the playing
// sounds into one 16-bit stereo stream, with the music and the effects on
// buses whose gains the facade sets (the ducking under speech), and a
// limiter on the master, so that whatever piles up never clips.
//
// The audio thread calls render(); every other call comes from the main
// thread. One lock guards the voices; it is held for one render call at a
// time, a few hundred microseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// A decoded sound at the mixer's rate: interleaved stereo, 16 bits.
struct Clip {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};

class Mixer {
public:
    // The limiter keeps every sample at or below this (-1 dBFS): a little
    // headroom for the converter of the sound card.
    static constexpr float Ceiling = 0.891f;
    // The limiter looks this many frames ahead (1.5 ms at 44.1 kHz), so it
    // turns the gain down before a peak instead of cutting it.
    static constexpr int Block = 64;
    // More voices at once than any scene plays; beyond them a sound is refused.
    static constexpr size_t MaxVoices = 256;

    explicit Mixer(int rate);

    // `speech` voices ride on the speech bus, the others on the effects bus.
    // False when every voice is busy.
    bool play(int id, std::shared_ptr<const Clip> clip, bool loop, float gain, float pan, bool speech);
    void stop(int id);
    void stopAll();
    void setPaused(bool paused);  // effects and speech; the music plays on
    bool isPlaying(int id) const;
    size_t voiceCount() const;

    void playMusic(std::shared_ptr<const Clip> clip, bool loop);
    void stopMusic();

    // Bus gains; a change glides over a few milliseconds instead of clicking.
    struct Levels {
        float speech = 1, effects = 1, music = 1;
    };
    void setLevels(const Levels& levels);

    // The next `frames` frames of the mix into `out` (interleaved stereo).
    void render(int16_t* out, size_t frames);

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const Clip> clip;
        size_t position = 0;
        bool loop = false, speech = false;
        float left = 1, right = 1;
    };

    void mixBlock();
    void limitBlock();
    // Adds one block of the voice into the mix; false once it has ended.
    bool mixVoice(Voice& voice, float gain);

    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    Voice music_;
    bool musicPlaying_ = false, paused_ = false;
    Levels target_, current_;
    float glide_;    // share of the way to the target gains taken each block
    float release_;  // share of the way back to unity gain the limiter takes each block

    std::vector<float> mix_, delayed_;  // the block being mixed, the one before it
    std::vector<int16_t> ready_;        // limited frames not yet handed out
    size_t readyAt_ = 0;
    float needed_ = 1;  // the gain the delayed block needs
    float gain_ = 1;    // the limiter's gain at the start of the delayed block
};

}  // namespace engine
