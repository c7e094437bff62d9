// SPDX-License-Identifier: GPL-3.0-or-later
// How the music and the other effects give way while someone speaks, as
// broadcast mixes do: they go down as a line starts (at once here; the
// mixer glides every gain change over a few milliseconds), stay down
// through the pauses between its words and between lines said close
// together, and come back over half a second once the speech is over.
#pragma once

namespace engine {

class Ducking {
public:
    // Speech stands 15 LU above the music when every line is made at the
    // music's level + 4.5 LU: the music goes 14 dB down, 3.5 dB to spare.
    static constexpr double MusicDepthDb = -14;
    // Effects are made as loud as speech; a sparkle or a call that starts
    // with a line goes 13 dB under it, so the words stay on top (at 10 dB
    // the first sounds of a word were still lost under a sparkle's start).
    static constexpr double EffectsDepthDb = -13;
    static constexpr double HoldSeconds = 0.25;
    static constexpr double ReleaseSeconds = 0.5;

    // Moves on by `seconds` during which speech was heard throughout, or not
    // at all. The gains come back in a straight line of decibels, so a
    // stretch can be cut into pieces of any size and come out the same.
    void advance(double seconds, bool speaking);
    void reset() { *this = Ducking(); }

    float musicGain() const;
    float effectsGain() const;

private:
    double depth_ = 0;    // 0: as mixed, 1: all the way down
    double quiet_ = 1e9;  // seconds since speech was last heard
};

}  // namespace engine
