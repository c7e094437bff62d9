// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/MixCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"

namespace engine {

namespace {
SdlAudio* capturing = nullptr;  // owned by the facade while installed
}  // namespace

bool captureMix() {
    // SDL reads this when audio is opened, so it has to be set first; it replaces any value
    // already there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudio> buffer = SdlAudio::open(SdlAudio::Output::Buffer);
    if (!buffer) return false;
    capturing = buffer.get();
    Audio::instance().setBackend(std::move(buffer));
    return true;
}

void mixFor(double seconds, MixFigures& figures) {
    if (!capturing) return;
    figures.rate = capturing->rate();
    // Two samples, left and right, make one frame. Frames, peak and full-scale counts add up over
    // successive calls with the same figures.
    std::vector<int16_t> samples(2 * size_t(std::lround(seconds * figures.rate)));
    capturing->render(samples.data(), samples.size() / 2);
    figures.frames += samples.size() / 2;
    for (int16_t v : samples) {
        // Widened to int, as the magnitude of -32768 does not fit in 16 bits.
        figures.peak = std::max(figures.peak, std::abs(int(v)));
        figures.atFullScale += v >= 32767 || v <= -32767;
    }
}

void endMixCapture() {
    if (!capturing) return;
    // Cleared first, because replacing the back end destroys the object it points to.
    capturing = nullptr;
    Audio::instance().setBackend(nullptr);
}

}  // namespace engine
