// SPDX-License-Identifier: GPL-3.0-or-later
// When to show a drawn frame, where presenting does not wait for the display
// (the software renderer, a GL driver without vsync).
//
// Steps fall due on an even grid, but a frame reaches the screen only once
// it is drawn, and drawing takes 2 to 7 ms from one frame to the next: shown
// as soon as drawn, frames arrive unevenly even when every one is in time.
// The pacer shows each frame a fixed time after its step was due, long
// enough for the slowest frame of the last two seconds plus a margin, so
// they arrive a step apart. The delay rises at once to cover a slower frame
// and falls back slowly, a few hundredths of a millisecond a frame, so a
// lighter moment never shortens one interval by much. A frame that takes
// most of a step (a scene change, a stall) is shown as soon as it is drawn
// and does not raise the delay: it tells nothing of the frames after it.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class FramePacer {
public:
    // `drawn`: seconds from the step's due time until its frame was drawn.
    // Answers the seconds from that due time at which to show it (never
    // before it was drawn).
    double showAfter(double drawn, double step);

    static constexpr double Margin = 0.0005;  // seconds over the slowest recent frame
    static constexpr double FallPerFrame = 0.00005;
    static constexpr double LargestShare = 0.75;  // of a step: beyond it, a frame is a hitch
    static constexpr std::size_t Window = 120;    // frames remembered: two seconds at 60 a second

private:
    std::array<double, Window> recent_{};
    std::size_t next_ = 0;
    double delay_ = 0;
};

}  // namespace engine
