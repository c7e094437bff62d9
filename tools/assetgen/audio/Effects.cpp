// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Effects.h"

#include <cmath>

#include "tools/assetgen/audio/Filters.h"
#include "tools/assetgen/audio/Voices.h"

namespace assetgen::audio {

namespace {

// A sine whose pitch glides from f0 to f1 over `sweep` seconds, decaying with tau.
Sound sweptTone(double seconds, double f0, double f1, double sweep, double tau, double level) {
    // Phase is accumulated sample by sample instead of computed as f * t, so a moving pitch bends
    // the wave without jumps. This relies on generate calling the lambda in time order.
    Phase phase;
    return generate(seconds, [&](double t) {
        phase.step(glide(f0, f1, t, sweep));
        // The 2 ms attack keeps the onset from clicking: it is 0 at t = 0 and 0.5 at t = 0.001.
        return level * std::sin(2 * kPi * phase.value) * decay(t, tau) * attack(t, 0.002);
    });
}

// Noise through a band-pass whose centre glides from f0 to f1, under a
// smooth swell: the shape of every whoosh.
Sound sweptNoise(Rng& rng, double seconds, double f0, double f1, double q, double level) {
    Biquad band = Biquad::bandpass(f0, q);
    return generate(seconds, [&](double t) {
        // Only the coefficients change; assigning a fresh Biquad would also zero its past samples
        // and break the sound at every step.
        band.retune(Biquad::bandpass(glide(f0, f1, t, seconds), q));
        // Squared below, this is 0 at both ends and 1 in the middle; a quarter of the way in it is
        // 0.707, for a gain of 0.5.
        const double swell = std::sin(kPi * std::clamp(t / seconds, 0.0, 1.0));
        return level * band.process(rng.noise()) * swell * swell;
    });
}

// The burst has no attack, so it opens with a sharp edge, and no closing fade, so `seconds` should
// span several tau: 0.01 s at tau 0.002 ends at e^-5, under 1%.
Sound noiseBurst(Rng& rng, double seconds, double lowpass, double tau, double level) {
    Biquad filter = Biquad::lowpass(lowpass, 0.7);
    return generate(seconds, [&](double t) { return level * filter.process(rng.noise()) * decay(t, tau); });
}

Sound note(Voice voice, double midi, double hold, double velocity, Rng& rng) {
    return renderNote(voice, midiHz(midi), hold, velocity, rng);
}

// A bright major pentatonic: any two pings sound well together.
double pentatonicNote(Rng& rng, double low, int span) {
    static const int steps[] = {0, 2, 4, 7, 9};
    // With span 8 the highest k is 7, as long as uniform() stays below 1: one octave (7 / 5) plus
    // steps[2] = 4 gives low + 16.
    const int k = int(rng.uniform() * span);
    return low + 12.0 * (k / 5) + steps[k % 5];
}

}  // namespace

// The quieter layer an octave up dies more than twice as fast as the main tone, so the brightness
// belongs to the strike alone.
Sound tapClick(Rng& rng) {
    Sound s = sweptTone(0.12, 880, 620, 0.03, 0.018, 0.8);
    mixInto(s, sweptTone(0.12, 1760, 1300, 0.02, 0.008, 0.25), 0.0);
    mixInto(s, noiseBurst(rng, 0.01, 5000, 0.002, 0.3), 0.0);
    return s;
}

Sound softTick(Rng& rng) {
    Sound s = sweptTone(0.08, 1600, 1250, 0.02, 0.012, 0.7);
    mixInto(s, noiseBurst(rng, 0.008, 8000, 0.0015, 0.25), 0.0);
    return s;
}

Sound pickUp(Rng&) {
    Sound s = sweptTone(0.16, 380, 950, 0.07, 0.05, 0.8);
    // At 0.16 s the tone has only decayed to e^-3.2, about 4%, so without this fade the end could
    // click.
    fadeOut(s, 0.03);
    return s;
}

Sound buttonChime(Rng& rng) {
    Sound s = note(Voice::Bell, 84, 0.1, 0.6, rng);
    // Seven semitones up, a fifth, and started at 0.09 s so that it overlaps the first note's 0.1
    // s hold.
    mixInto(s, note(Voice::Bell, 91, 0.2, 0.6, rng), 0.09);
    fadeOut(s, 0.3);
    return s;
}

Sound bubblePop(Rng& rng) {
    // A bubble's pitch rises as it collapses.
    Sound s = sweptTone(0.12, 500, 1900, 0.035, 0.03, 0.9);
    mixInto(s, noiseBurst(rng, 0.01, 6000, 0.002, 0.2), 0.0);
    return s;
}

Sound balloonPop(Rng& rng) {
    Sound s = noiseBurst(rng, 0.35, 3500, 0.05, 1.0);
    mixInto(s, sweptTone(0.3, 140, 55, 0.08, 0.08, 0.9), 0.0);
    // A little rubbery flap after the bang.
    mixInto(s, sweptTone(0.1, 420, 260, 0.1, 0.04, 0.25), 0.06);
    return s;
}

Sound popUp(Rng&) {
    Phase phase;
    return generate(0.45, [&](double t) {
        // The wobble scales the frequency, not the level: 18 swings a second of up to 8%, settling
        // with tau 0.15 while the pitch holds at 820 Hz.
        const double wobble = 1.0 + 0.08 * std::sin(2 * kPi * 18 * t) * decay(t, 0.15);
        phase.step(glide(260, 820, t, 0.12) * wobble);
        return 0.8 * std::sin(2 * kPi * phase.value) * decay(t, 0.12) * attack(t, 0.004);
    });
}

Sound sparkle(Rng& rng, double seconds, int pings, bool rising) {
    Sound s = Sound::silence(seconds);
    for (int i = 0; i < pings; ++i) {
        // Pings start within the first three quarters, leaving the last ones room to ring. Rising
        // ones are evenly spaced: 4 pings in 1 s start at 0, 0.1875, 0.375 and 0.5625.
        const double at = seconds * 0.75 * (rising ? double(i) / pings : rng.uniform());
        // The base climbs by less than an octave in all (84, 87, 90, 93 for 4 pings), but each
        // ping still picks a random step above it, so single pings may dip.
        const double low = rising ? 84.0 + 12.0 * i / pings : 84.0;
        const double pitch = pentatonicNote(rng, low, 8);
        mixInto(s, note(i % 3 == 0 ? Voice::Bell : Voice::Xylophone, pitch, 0.05, rng.range(0.35, 0.6), rng), at);
    }
    // A faint shimmer of high noise under the pings.
    Biquad air = Biquad::highpass(7000, 0.7);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        // The min holds the sine at its zero end for samples past `seconds`; unclamped, it would
        // go negative and the noise would swell again.
        s.samples[i] += float(0.04 * air.process(rng.noise()) * std::sin(kPi * std::min(1.0, t / seconds)));
    }
    fadeOut(s, 0.2);
    return s;
}

Sound thud(Rng& rng) {
    Sound s = sweptTone(0.2, 180, 90, 0.05, 0.05, 0.9);
    mixInto(s, noiseBurst(rng, 0.06, 900, 0.012, 0.5), 0.0);
    return s;
}

Sound snap(Rng& rng) {
    Sound s = noiseBurst(rng, 0.02, 9000, 0.003, 0.5);
    mixInto(s, sweptTone(0.1, 1100, 700, 0.01, 0.015, 0.6), 0.0);
    mixInto(s, note(Voice::Bell, 88, 0.1, 0.45, rng), 0.03);
    fadeOut(s, 0.3);
    return s;
}

Sound dropDown(Rng& rng) {
    Sound s = sweptNoise(rng, 0.3, 2500, 600, 1.5, 0.6);
    // The thud lands at 0.27 s, when the falling whoosh has sunk to about a tenth of its swell, so
    // the two join without a gap.
    mixInto(s, thud(rng), 0.27);
    return s;
}

Sound plop(Rng& rng) {
    // Pitch falling from high to low is the sound of something landing softly.
    Sound s = sweptTone(0.18, 650, 220, 0.06, 0.05, 0.8);
    mixInto(s, noiseBurst(rng, 0.04, 1200, 0.01, 0.3), 0.0);
    return s;
}

Sound whoosh(Rng& rng, double seconds, bool upwards) {
    return upwards ? sweptNoise(rng, seconds, 400, 3800, 1.2, 0.9) : sweptNoise(rng, seconds, 3500, 350, 1.2, 0.9);
}

Sound blocksEntry(Rng& rng) {
    Sound s = whoosh(rng, 0.5, true);
    // Each blip starts 0.1 s after the last and sits higher: 300 to 700 Hz at 0.25 s, 450 to 950
    // at 0.35 s, 600 to 1200 at 0.45 s.
    for (int i = 0; i < 3; ++i)
        mixInto(s, sweptTone(0.15, 300 + 150 * i, 700 + 250 * i, 0.06, 0.05, 0.5), 0.25 + 0.1 * i);
    return s;
}

Sound panelSlide(Rng& rng) {
    Sound s = whoosh(rng, 0.45, false);
    // The click comes in the last 0.05 s of the whoosh, at 0.6 gain so that it settles the slide
    // softly.
    mixInto(s, tapClick(rng), 0.4, 0.6);
    return s;
}

Sound flyUp(Rng& rng) {
    Sound s = whoosh(rng, 0.55, true);
    // Fluttering: the swell gated at a wing-beat rate.
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        // The gain swings between 0.2 and 1.0, sixteen times a second, so the whoosh pulses but
        // never drops out.
        s.samples[i] *= float(0.6 + 0.4 * std::sin(2 * kPi * 16 * t));
    }
    // Mixed in after the gating so that this rising tone stays steady under the flutter.
    mixInto(s, sweptTone(0.3, 500, 1200, 0.3, 0.2, 0.25), 0.1);
    return s;
}

Sound cardFlip(Rng& rng, bool opening) {
    Sound s = opening ? sweptNoise(rng, 0.16, 900, 4000, 1.0, 0.8) : sweptNoise(rng, 0.16, 4000, 900, 1.0, 0.8);
    mixInto(s, noiseBurst(rng, 0.02, 3000, 0.004, 0.4), 0.15);
    return s;
}

Sound gentleWrong(Rng& rng, int variant) {
    switch (variant) {
        case 0: {
            // Two falling notes: "uh-oh".
            Sound s = note(Voice::Marimba, 64, 0.15, 0.7, rng);
            // Four semitones down, starting just after the first note's 0.15 s hold.
            mixInto(s, note(Voice::Marimba, 60, 0.3, 0.7, rng), 0.17);
            return s;
        }
        case 1: {
            Phase phase;
            return generate(0.4, [&](double t) {
                const double wobble = 1.0 + 0.05 * std::sin(2 * kPi * 9 * t);
                phase.step(glide(330, 150, t, 0.35) * wobble);
                return 0.7 * std::sin(2 * kPi * phase.value) * decay(t, 0.2) * attack(t, 0.005);
            });
        }
        default: {
            Biquad soft = Biquad::lowpass(900, 0.7);
            Phase phase;
            Sound s = generate(0.3, [&](double t) {
                // step returns the phase advance for this sample, which sawAt needs to size its
                // smoothing around the saw's jump.
                const double dt = phase.step(glide(190, 150, t, 0.3));
                return 0.9 * soft.process(sawAt(phase.value, dt)) * decay(t, 0.12) * attack(t, 0.01);
            });
            // With tau 0.12 the tone is still at about 8% after 0.3 s, so the end has to be faded.
            fadeOut(s, 0.05);
            return s;
        }
    }
}

Sound slideDown(Rng&) {
    // A slide whistle going down.
    Phase phase;
    Sound s = generate(0.5, [&](double t) {
        phase.step(glide(950, 280, t, 0.45) * (1.0 + 0.01 * std::sin(2 * kPi * 6 * t)));
        return 0.55 * std::sin(2 * kPi * phase.value) * attack(t, 0.03) * decay(t, 0.35);
    });
    // The glide reaches 280 Hz at 0.45 s, so this fade covers just the held last 50 ms.
    fadeOut(s, 0.05);
    return s;
}

Sound cheer(Rng& rng, double seconds, bool loop) {
    Sound s = Sound::silence(seconds);
    auto place = [&](const Sound& part, double at, double gain) {
        if (loop)
            mixWrapped(s, part, at, gain);
        else
            mixInto(s, part, at, gain);
    };
    // Applause: many claps at random, most of them early.
    const int clapCount = int(seconds * 28);
    for (int i = 0; i < clapCount; ++i) {
        // The power crowds claps towards the start: in a 2 s cheer a draw of 0.5 lands at about
        // 0.53 s, not 0.8 s. A loop spreads them evenly, since a crowded start would be heard at
        // each repeat.
        const double at = loop ? rng.uniform() * seconds : seconds * 0.8 * std::pow(rng.uniform(), 1.6);
        place(renderNote(Voice::Clap, 0, 0, rng.range(0.25, 0.6), rng), at, 1.0);
    }
    // Children's "yay!": bright voiced vowels sliding up and down.
    const int voices = 5;
    for (int v = 0; v < voices; ++v) {
        const double pitch = rng.range(330, 520);
        const double length = rng.range(0.5, 0.8);
        Biquad f1 = Biquad::bandpass(800, 4), f2 = Biquad::bandpass(1900, 5);
        // The phase and both filters carry state from sample to sample, so each voice needs its
        // own set.
        Phase phase;
        Sound yay = generate(length, [&](double t) {
            const double x = t / length;
            const double f = pitch * (1.0 + 0.25 * std::sin(kPi * x)) * (1.0 + 0.01 * std::sin(2 * kPi * 6 * t));
            const double dt = phase.step(f);
            // The vowel glides from "ah" towards "ee", as in "yay".
            f1.retune(Biquad::bandpass(850 - 350 * x, 4));
            // The two formants move apart, from 850 and 1500 Hz to 500 and 2400 Hz. Retuning keeps
            // the filter history, so the sweep is smooth.
            f2.retune(Biquad::bandpass(1500 + 900 * x, 5));
            const double src = sawAt(phase.value, dt);
            // The 1.05 brings the envelope to zero at about 95% of the length, so the voice is
            // silent before its samples run out.
            return (f1.process(float(src)) + 0.7 * f2.process(float(src))) * attack(t, 0.04) *
                   std::sin(kPi * std::min(1.0, x * 1.05));
        });
        place(yay, loop ? rng.uniform() * seconds : rng.range(0.0, 0.25), 0.9);
    }
    // A loop must not fade, or its level would jump where the end meets the start.
    if (!loop) fadeOut(s, seconds * 0.4);
    // Many random layers overlap, so the peak is unknown until here; this sets it to 0.85 after
    // the fade has done its part.
    normalize(s, 0.85f);
    return s;
}

Sound claps(Rng& rng) {
    Sound s = Sound::silence(0.5);
    mixInto(s, renderNote(Voice::Clap, 0, 0, 0.9, rng), 0.0);
    mixInto(s, renderNote(Voice::Clap, 0, 0, 0.9, rng), 0.25);
    // The length is set before the fade, so that the fade falls on the true end and the second
    // clap's tail is not chopped.
    s.samples.resize(s.frames(0.5));
    fadeOut(s, 0.05);
    return s;
}

Sound bellJingle(Rng& rng) {
    // One second, shaken eight times, each shake a handful of tiny bells;
    // everything wraps, so the loop has no seam.
    const double seconds = 1.0;
    Sound s = Sound::silence(seconds);
    for (int shake = 0; shake < 8; ++shake) {
        for (int b = 0; b < 4; ++b) {
            const double freq = rng.range(2600, 5200);
            // Random starting phases keep the four bells of a shake from all pushing the wave the
            // same way at once.
            const double phase0 = rng.uniform();
            Sound ping = generate(0.35, [&](double t) {
                return 0.25 * std::sin(2 * kPi * (freq * t + phase0)) * decay(t, 0.07) * attack(t, 0.001);
            });
            // Shakes are 0.125 s apart with up to 20 ms of jitter. The last starts at 0.875 s or
            // later and rings for 0.35 s, so its tail wraps onto the start of the loop.
            mixWrapped(s, ping, shake * seconds / 8 + rng.range(0.0, 0.02));
        }
    }
    normalize(s, 0.7f);
    return s;
}

Sound munch(Rng& rng) {
    Sound s = Sound::silence(0.9);
    for (int chomp = 0; chomp < 3; ++chomp) {
        // A crunch is a short flurry of tiny cracks.
        Sound bite = Sound::silence(0.16);
        // Cracks start within 0.12 s and last 0.02 s, so all of them fit inside the 0.16 s bite.
        for (int k = 0; k < 14; ++k)
            mixInto(bite, noiseBurst(rng, 0.02, rng.range(1500, 4500), 0.004, rng.range(0.3, 0.8)),
                    rng.uniform() * 0.12);
        mixInto(bite, sweptTone(0.12, 160, 100, 0.1, 0.04, 0.4), 0.0);
        mixInto(s, bite, 0.05 + chomp * 0.27);
    }
    // "Mmm".
    Biquad hum = Biquad::lowpass(500, 0.7);
    Phase phase;
    Sound mmm = generate(0.35, [&](double t) {
        const double dt = phase.step(glide(260, 300, t, 0.2));
        return 0.5 * hum.process(sawAt(phase.value, dt)) * std::sin(kPi * t / 0.35);
    });
    // The third bite starts at 0.59 s and ends at 0.75 s, so the hum follows it after a short
    // breath.
    mixInto(s, mmm, 0.78);
    return s;
}

Sound spaceChime(Rng& rng) {
    Sound s = note(Voice::Marimba, 79, 0.1, 0.35, rng);
    // Trimming comes before the fade; the other way round, the fade could be spent on near-silence
    // that is then cut away.
    trimTail(s, 0.001f);
    fadeOut(s, 0.1);
    return s;
}

}  // namespace assetgen::audio
