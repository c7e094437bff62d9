// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/audio/Filters.h"

namespace assetgen::audio {

namespace {

// Gain after the key is let go: 1 while held, then an exponential release.
double release(double t, double hold, double tau) { return t < hold ? 1.0 : std::exp(-(t - hold) / tau); }

Sound sized(double seconds) { return Sound::silence(seconds); }

// Karplus-Strong string: a noise burst circulating in a tuned delay line whose
// loop filter takes away a little brightness each pass. `brightness` shapes
// the pluck (0 soft finger, 1 hard pick); `sustain` is the loop gain.
Sound pluckedString(double freq, double hold, double velocity, double brightness, double sustain, double ring,
                    Rng& rng) {
    Sound s = sized(hold + ring);
    // One trip round the loop must last exactly `period` samples: `length` from the line, half a
    // sample from the two-point average and `frac` from the all-pass. At 44100 samples a second,
    // 440 Hz needs 100.227, so length is 99, frac 0.727 and c about 0.158.
    const double period = kRate / freq;
    const std::size_t length = std::max<std::size_t>(2, std::size_t(period - 0.5));
    // A first-order all-pass supplies the fractional part of the delay, so
    // chords stay in tune at high pitches.
    const double frac = period - double(length) - 0.5;
    const double c = (1.0 - frac) / (1.0 + frac);
    std::vector<float> line(length);
    OnePole shape(400.0 + brightness * 9000.0);
    for (float& v : line) v = shape.process(rng.noise());
    float apIn = 0.0f, apOut = 0.0f, previous = 0.0f;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        const float current = line[pos];
        // Averaging neighbours dulls high partials faster than low ones, and `sustain` shrinks the
        // rest: with 0.996 a low partial keeps about 0.67 of its level after 100 passes. High
        // notes make more passes a second, so they die away sooner.
        const float averaged = float(sustain * 0.5 * (current + previous));
        previous = current;
        // The all-pass reads the last sample's input and output, so both are stored only after
        // `out` is computed.
        const float out = float(c * (averaged - apOut) + apIn);
        apIn = averaged;
        apOut = out;
        line[pos] = out;
        pos = (pos + 1) % length;
        // The release scales only what is heard; the string in the line keeps circulating undamped
        // by it.
        s.samples[i] = float(current * velocity * release(t, hold, 0.08));
    }
    return s;
}

// Additive partials with their own ratios, levels and decay times.
struct Partial {
    // `ratio` multiplies the note's frequency, `level` is a linear amplitude and `tau` is in
    // seconds. The lists are filled by position, so the order of the three matters.
    double ratio, level, tau;
};

template <std::size_t N>
Sound partials(double freq, double hold, double velocity, const std::array<Partial, N>& list, double attackTime,
               double releaseTau) {
    double longest = 0.0;
    for (const Partial& p : list) longest = std::max(longest, p.tau);
    // The sound stops with whichever fades first, the release or the longest partial. A xylophone
    // note held for 1 s would need 2 s for its release, but its longest tau of 0.25 ends it at
    // 1.27 s.
    Sound s = sized(std::min(hold + releaseTau * 5.0, longest * 5.0 + 0.02));
    for (const Partial& p : list) {
        const double f = freq * p.ratio;
        // A partial above half the sample rate would fold back as a false lower tone, so the cut
        // is made a little below that. At 44100 the limit is 19845 Hz, and a marimba note at 2100
        // Hz loses its 9.9 partial (20790 Hz).
        if (f >= kRate * 0.45) continue;
        for (std::size_t i = 0; i < s.samples.size(); ++i) {
            const double t = double(i) / kRate;
            s.samples[i] += float(p.level * std::sin(2 * kPi * f * t) * decay(t, p.tau));
        }
    }
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        s.samples[i] *= float(velocity * attack(t, attackTime) * release(t, hold, releaseTau));
    }
    return s;
}

// A sustained oscillator note: attack, vibrato after a short delay, release.
struct Sustained {
    // The voices fill these fields by position, as in Sustained p{0.09, 0.12, ...}, so reordering
    // them or inserting one would quietly change the voices.
    double attackTime = 0.05;
    double releaseTau = 0.08;
    double vibratoRate = 5.5;
    double vibratoDepth = 0.0;  // fraction of the frequency
    double vibratoDelay = 0.2;
    double scoop = 0.0;  // starts this fraction flat and slides up
};

// `osc` is called once per sample, in time order, with phase, phase step, time and envelope, so it
// may carry filter state between calls. The envelope and velocity are applied to what it returns;
// it needs `env` only to shape the tone.
template <class Osc>
Sound sustained(double freq, double hold, double velocity, const Sustained& p, Osc osc) {
    // Six release time constants leave exp(-6), about 0.0025 of the level, so the cut at the end
    // is not heard as a click.
    Sound s = sized(hold + p.releaseTau * 6.0);
    Phase phase;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        const double vib =
            p.vibratoDepth * attack(std::max(0.0, t - p.vibratoDelay), 0.3) * std::sin(2 * kPi * p.vibratoRate * t);
        const double slide = 1.0 - p.scoop * decay(t, 0.03);
        const double dt = phase.step(freq * (1.0 + vib) * slide);
        const double env = attack(t, p.attackTime) * release(t, hold, p.releaseTau);
        s.samples[i] = float(osc(phase.value, dt, t, env) * env * velocity);
    }
    return s;
}

Sound violin(double freq, double hold, double velocity, Rng& rng) {
    // The body resonances stay at fixed frequencies whatever the note, so different pitches excite
    // them differently, as with a real wooden body. They run in parallel on the already softened
    // saw and are added to it.
    Biquad body1 = Biquad::bandpass(290, 2.5), body2 = Biquad::bandpass(460, 2.0), body3 = Biquad::bandpass(2900, 1.5);
    Biquad tone = Biquad::lowpass(4200, 0.7);
    Sustained p{0.09, 0.12, 5.8, 0.006, 0.18, 0.0};
    return sustained(freq, hold, velocity, p, [&](double ph, double dt, double, double) {
        const float x = sawAt(ph, dt) + 0.04f * rng.noise();
        const float shaped = tone.process(x);
        return 0.5 * shaped + 0.9 * body1.process(shaped) + 0.7 * body2.process(shaped) + 0.5 * body3.process(shaped);
    });
}

Sound brass(double freq, double hold, double velocity, double brightness, double attackTime) {
    Biquad filter = Biquad::lowpass(freq * 2, 1.2);
    Sustained p{attackTime, 0.07, 5.0, 0.003, 0.3, 0.04};
    return sustained(freq, hold, velocity, p, [&, freq, brightness](double ph, double dt, double t, double env) {
        // The bell opens as the player blows harder: cutoff follows the envelope,
        // with an extra blare in the first few hundredths of a second.
        const double blare = 1.0 + 0.6 * decay(t, 0.05);
        // With the envelope full and the blare gone the cutoff is freq * (1 + brightness): ten
        // times the note for the trumpet's 9, four times for the horn's 3. As the envelope falls
        // it closes towards the note itself, so the release also darkens.
        filter.retune(Biquad::lowpass(freq * (1.0 + brightness * env * blare), 1.1));
        return 0.8 * filter.process(sawAt(ph, dt));
    });
}

Sound saxophone(double freq, double hold, double velocity, Rng& rng) {
    Biquad formant1 = Biquad::bandpass(650, 1.8), formant2 = Biquad::bandpass(1700, 2.5);
    Biquad tone = Biquad::lowpass(3500, 0.8);
    Sustained p{0.04, 0.08, 5.2, 0.005, 0.25, 0.02};
    return sustained(freq, hold, velocity, p, [&](double ph, double dt, double, double) {
        const float reed = 0.6f * sawAt(ph, dt) + 0.4f * pulseAt(ph, dt, 0.35) + 0.03f * rng.noise();
        const float x = tone.process(reed);
        return 0.5 * x + 0.8 * formant1.process(x) + 0.5 * formant2.process(x);
    });
}

Sound clarinet(double freq, double hold, double velocity, Rng& rng) {
    Biquad tone = Biquad::lowpass(std::min(2600.0, freq * 6), 0.9);
    Sustained p{0.05, 0.06, 5.0, 0.002, 0.35, 0.0};
    return sustained(freq, hold, velocity, p, [&](double ph, double dt, double, double) {
        // A square wave has only odd harmonics: the clarinet's hollow colour.
        return 0.7 * tone.process(pulseAt(ph, dt, 0.5) + 0.02f * rng.noise());
    });
}

Sound flute(double freq, double hold, double velocity, Rng& rng) {
    Biquad breath = Biquad::bandpass(freq * 2, 1.5);
    Sustained p{0.08, 0.08, 5.0, 0.008, 0.25, 0.0};
    return sustained(freq, hold, velocity, p, [&](double ph, double, double t, double) {
        const double a = 2 * kPi * ph;
        const double chiff = 0.5 * decay(t, 0.04);
        return 0.75 * std::sin(a) + 0.18 * std::sin(2 * a) + 0.06 * std::sin(3 * a) +
               (0.12 + chiff) * breath.process(rng.noise());
    });
}

Sound harmonica(double freq, double hold, double velocity) {
    Biquad formant = Biquad::bandpass(1200, 1.4), tone = Biquad::lowpass(3800, 0.7);
    // Vibrato depth is zero: the wobble is in loudness alone, swinging between 0.7 and 1.0 in the
    // oscillator.
    Sustained p{0.03, 0.06, 6.5, 0.0, 0.0, 0.0};
    return sustained(freq, hold, velocity, p, [&](double ph, double dt, double t, double) {
        // A hand cupped over the reeds gives the slow tremolo.
        const double tremolo = 0.85 + 0.15 * std::sin(2 * kPi * 6.0 * t);
        const float reed = tone.process(pulseAt(ph, dt, 0.2));
        return tremolo * (0.5 * reed + 0.8 * formant.process(reed));
    });
}

Sound piano(double freq, double hold, double velocity, Rng& rng) {
    // Stiff strings stretch their overtones a little sharp (inharmonicity).
    const double b = 0.0004;
    // Low notes ring longer: the time constant is 2.5 s at 261.6 Hz and half that two octaves up.
    // The clamp holds from about 102 Hz down (4 s) and from about 4540 Hz up (0.6 s).
    const double base = std::clamp(2.5 * std::pow(261.6 / freq, 0.5), 0.6, 4.0);
    std::array<Partial, 8> list{};
    for (std::size_t n = 1; n <= list.size(); ++n) {
        const double k = double(n);
        // The eighth partial lands at about 8.10 times the note instead of 8, and decays 5.2 times
        // as fast as the first, so the tone mellows as it rings.
        list[n - 1] = {k * std::sqrt(1.0 + b * k * k), 1.0 / std::pow(k, 1.3) * (n == 1 ? 1.0 : 0.8),
                       base / (1.0 + 0.6 * (k - 1.0))};
    }
    Sound s = partials(freq, hold, velocity * 0.55, list, 0.002, 0.12);
    // Hammer thump.
    Biquad thump = Biquad::bandpass(freq * 3, 1.0);
    for (std::size_t i = 0; i < std::min<std::size_t>(s.samples.size(), 800); ++i)
        s.samples[i] += float(0.25 * velocity * thump.process(rng.noise()) * decay(double(i) / kRate, 0.004));
    return s;
}

Sound ePiano(double freq, double hold, double velocity) {
    Sound s = sized(hold + 0.6);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        // The modulator runs at the carrier's own frequency, so the sidebands fall on harmonics.
        // The index drops from about 2.6 towards 0.4, taking the note from bright to nearly pure.
        const double index = 0.4 + 2.2 * decay(t, 0.25);
        const double mod = index * std::sin(2 * kPi * freq * t);
        const double tine = 0.12 * std::sin(2 * kPi * freq * 14.0 * t) * decay(t, 0.02);
        const double env = decay(t, 1.6) * release(t, hold, 0.1) * attack(t, 0.003);
        s.samples[i] = float(velocity * 0.6 * (std::sin(2 * kPi * freq * t + mod) + tine) * env);
    }
    return s;
}

Sound bell(double freq, double hold, double velocity) {
    // `hold` only lengthens the sound past 1.8 s; there is no release here, so a short note still
    // rings.
    Sound s = sized(std::max(hold, 1.8));
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        // Frequency modulation at a non-integer ratio gives the bell's
        // inharmonic shimmer; the index falls as the strike rings out.
        const double index = 2.0 * decay(t, 0.4);
        const double mod = index * std::sin(2 * kPi * freq * 3.5 * t);
        const double env = decay(t, 0.7) * attack(t, 0.001);
        s.samples[i] = float(velocity * 0.5 * std::sin(2 * kPi * freq * t + mod) * env);
    }
    return s;
}

Sound drumTone(double freq, double velocity, double bend, double tau, double noiseLevel, double noiseTau, Rng& rng,
               double noiseFreq) {
    Sound s = sized(tau * 6.0 + 0.01);
    Biquad noiseBand = Biquad::bandpass(noiseFreq, 0.8);
    Phase phase;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        // The pitch starts near freq * (1 + bend) and drops to freq: the kick's 50 Hz with bend
        // 2.2 begins at about 160 Hz.
        phase.step(freq * (1.0 + bend * decay(t, 0.03)));
        const double tone = std::sin(2 * kPi * phase.value) * decay(t, tau);
        const double hit = noiseLevel * noiseBand.process(rng.noise()) * decay(t, noiseTau);
        s.samples[i] = float(velocity * (tone + hit) * attack(t, 0.001));
    }
    return s;
}

Sound filteredNoise(double seconds, double velocity, Biquad filter, double attackTime, double tau, Rng& rng) {
    Sound s = sized(seconds);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        s.samples[i] = float(velocity * filter.process(rng.noise()) * attack(t, attackTime) * decay(t, tau));
    }
    return s;
}

Sound clap(double velocity, Rng& rng) {
    // A handclap is a few near-simultaneous slaps, then the room.
    Sound s = sized(0.25);
    for (int k = 0; k < 3; ++k) {
        Sound slap = filteredNoise(k == 2 ? 0.2 : 0.012, velocity * 1.6, Biquad::bandpass(1300, 1.2), 0.0005,
                                   k == 2 ? 0.05 : 0.004, rng);
        // The slaps start at 0, 9 and 18 ms. The last runs for 0.2 s and ends at 0.218 s, inside
        // the 0.25 s buffer.
        mixInto(s, slap, 0.009 * k);
    }
    return s;
}

Sound metallic(double velocity, double tau, const std::vector<double>& freqs, double noiseLevel, Rng& rng) {
    Sound s = sized(tau * 6.0);
    Biquad hiss = Biquad::highpass(6000, 0.7);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kRate;
        double v = noiseLevel * hiss.process(rng.noise());
        // Each tone adds up to 0.25, so the length of the list sets how loud they stand against
        // the hiss: five for the cymbal reach 1.25 at most.
        for (double f : freqs) v += 0.25 * std::sin(2 * kPi * f * t);
        s.samples[i] = float(velocity * v * decay(t, tau) * attack(t, 0.001));
    }
    return s;
}

Sound tambourine(double velocity, Rng& rng) {
    Sound s = metallic(velocity * 0.5, 0.09, {5400, 6700, 8100, 9300}, 0.8, rng);
    Biquad skin = Biquad::bandpass(420, 2.0);
    for (std::size_t i = 0; i < std::min<std::size_t>(s.samples.size(), 2000); ++i)
        s.samples[i] += float(velocity * 0.5 * skin.process(rng.noise()) * decay(double(i) / kRate, 0.01));
    return s;
}

Sound triangleInstrument(double velocity) {
    const std::array<Partial, 4> list{{{1.0, 0.6, 1.5}, {2.76, 0.35, 1.1}, {5.40, 0.25, 0.8}, {8.93, 0.15, 0.5}}};
    // The pitch and the 1.5 s hold are fixed, so the sound lasts 1.5 + 5 * 0.4 = 3.5 s whatever
    // note length the caller asked for.
    return partials(1850, 1.5, velocity * 0.6, list, 0.0005, 0.4);
}

}  // namespace

// The character of each voice lives largely in these literals. Tom and Bongo use `f` but not
// `hold`; from Kick on both are ignored. Voices that draw from `rng` advance it, so adding or
// reordering notes changes the noise of later ones.
Sound renderNote(Voice voice, double f, double hold, double v, Rng& rng) {
    switch (voice) {
        case Voice::Guitar:
            return pluckedString(f, hold, v, 0.45, 0.996, 1.2, rng);
        case Voice::Mandolin:
            return pluckedString(f, hold, v, 0.9, 0.990, 0.5, rng);
        case Voice::Harp:
            return pluckedString(f, hold, v, 0.25, 0.998, 1.8, rng);
        case Voice::Violin:
            return violin(f, hold, v, rng);
        case Voice::Trumpet:
            return brass(f, hold, v, 9.0, 0.025);
        case Voice::Horn:
            return brass(f, hold, v, 3.0, 0.06);
        case Voice::Saxophone:
            return saxophone(f, hold, v, rng);
        case Voice::Clarinet:
            return clarinet(f, hold, v, rng);
        case Voice::Flute:
            return flute(f, hold, v, rng);
        case Voice::Harmonica:
            return harmonica(f, hold, v);
        case Voice::Piano:
            return piano(f, hold, v, rng);
        case Voice::EPiano:
            return ePiano(f, hold, v);
        case Voice::Xylophone: {
            const std::array<Partial, 3> list{{{1.0, 0.8, 0.25}, {3.0, 0.3, 0.08}, {6.0, 0.12, 0.03}}};
            return partials(f, hold, v, list, 0.0008, 0.2);
        }
        case Voice::Marimba: {
            const std::array<Partial, 3> list{{{1.0, 0.9, 0.45}, {4.0, 0.2, 0.06}, {9.9, 0.05, 0.02}}};
            return partials(f, hold, v, list, 0.002, 0.3);
        }
        case Voice::Bell:
            return bell(f, hold, v);
        case Voice::Bass: {
            const std::array<Partial, 3> list{{{1.0, 0.9, 0.9}, {2.0, 0.35, 0.4}, {3.0, 0.12, 0.2}}};
            return partials(f, hold, v, list, 0.008, 0.08);
        }
        case Voice::Pad: {
            Biquad tone = Biquad::lowpass(f * 3, 0.7);
            // A 0.35 s attack and a 0.5 s release time let chords swell and overlap: six time
            // constants add 3 s after the hold. The vibrato is a slow drift at 0.3 Hz.
            Sustained p{0.35, 0.5, 0.3, 0.004, 0.0, 0.0};
            return sustained(f, hold, v, p, [&](double ph, double dt, double, double) {
                double detuned = ph * 1.004;
                detuned -= std::floor(detuned);
                return 0.35 * tone.process(sawAt(ph, dt) + sawAt(detuned, dt));
            });
        }
        case Voice::Tom:
            return drumTone(f, v, 0.5, 0.18, 0.3, 0.02, rng, 900);
        case Voice::Bongo:
            return drumTone(f, v, 0.3, 0.08, 0.5, 0.01, rng, 2500);
        case Voice::Kick:
            return drumTone(50, v, 2.2, 0.12, 0.15, 0.004, rng, 3000);
        case Voice::Snare: {
            // The drum's own noise level is zero because the rattle is mixed in next; its 0.31 s
            // length covers the 0.3 s of noise.
            Sound s = drumTone(190, v * 0.5, 0.4, 0.05, 0.0, 0.01, rng, 1000);
            mixInto(s, filteredNoise(0.3, v * 1.2, Biquad::bandpass(3200, 0.6), 0.001, 0.07, rng), 0.0);
            return s;
        }
        case Voice::Shaker:
            return filteredNoise(0.15, v * 0.9, Biquad::bandpass(5500, 1.0), 0.015, 0.03, rng);
        case Voice::Clap:
            return clap(v, rng);
        case Voice::Tambourine:
            return tambourine(v, rng);
        case Voice::Triangle:
            return triangleInstrument(v);
        case Voice::Cymbal:
            return metallic(v * 0.6, 0.45, {3120, 4410, 5870, 7230, 8650}, 1.0, rng);
    }
    return Sound{};
}

}  // namespace assetgen::audio
