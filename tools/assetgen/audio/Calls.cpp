// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Calls.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tools/assetgen/audio/Effects.h"
#include "tools/assetgen/audio/Filters.h"
#include "tools/assetgen/audio/Voices.h"

namespace assetgen::audio {

namespace {

// A piecewise-linear curve over the call's progress x = 0..1.
class Contour {
public:
    // The points must number at least one and rise in x: at() reads the first point unchecked and
    // walks the list in order.
    Contour(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
    // Not explicit on purpose of use: a plain number can stand wherever a Contour is expected, as
    // the 1500 for f2 in Cluck does. It becomes a flat line.
    Contour(double constant) : points_{{0.0, constant}, {1.0, constant}} {}
    // Outside the points the curve holds its end values. Inside, it takes the first segment that
    // ends at or after x and interpolates: kSwell.at(0.06) lies halfway from (0, 0) to (0.12, 1)
    // and gives 0.5. Two points at the same x make a step, not a division by zero, because an
    // earlier test has already returned for that x.
    double at(double x) const {
        if (x <= points_.front().first) return points_.front().second;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            if (x <= points_[i].first) {
                const auto& [x0, y0] = points_[i - 1];
                const auto& [x1, y1] = points_[i];
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
            }
        }
        return points_.back().second;
    }

private:
    std::vector<std::pair<double, double>> points_;
};

// The source-filter voice: a buzz (saw, softened towards a sine by `buzz`)
// plus breath noise, through two formant resonators.
struct Voiced {
    // The calls below fill this struct by position, so reordering or inserting a field silently
    // shifts their numbers. The length also divides the time to give x, so it must not be zero.
    double seconds;
    Contour pitch, f1, f2, amp;
    // The mix of the two waves: 1 is all saw, 0 a pure sine.
    double buzz = 0.8;
    double breath = 0.1;
    // Rate is in swings per second, depth a share of the pitch: 0.05 moves a 300 pitch between 285
    // and 315.
    double vibratoRate = 0, vibratoDepth = 0;
    // The depth of the wobble: the level swings between 1 and 1 - growl, so 0.9 dips to a tenth.
    // At 0 the rate has no effect.
    double growl = 0, growlRate = 35;  // roughness: fast amplitude wobble
    double q1 = 5, q2 = 6;
};

// Builds one syllable sample by sample: pitch to phase, phase to buzz, buzz plus noise through
// both resonators, then the amplitude curve and the growl. It draws noise from the caller's rng,
// so the order in which syllables are built decides which noise each one gets.
Sound voiced(const Voiced& v, Rng& rng) {
    Biquad r1 = Biquad::bandpass(v.f1.at(0), v.q1), r2 = Biquad::bandpass(v.f2.at(0), v.q2);
    OnePole tilt(500);
    Phase phase;
    // The counter i lives in the lambda's own capture, hence mutable; the filters and the phase
    // are captured by reference and carry their state from sample to sample.
    Sound s = generate(v.seconds, [&, i = 0](double t) mutable {
        const double x = t / v.seconds;
        // Retuning every 32 samples is smooth to the ear and much cheaper.
        if (i++ % 32 == 0) {
            r1.retune(Biquad::bandpass(v.f1.at(x), v.q1));
            r2.retune(Biquad::bandpass(v.f2.at(x), v.q2));
        }
        // Vibrato scales the pitch rather than adding to it, so the swing stays in proportion as
        // the contour rises and falls.
        const double f = v.pitch.at(x) * (1.0 + v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t));
        // The phase must be stepped before it is read below: both the saw and the sine use the
        // same phase.value, which keeps them in step when they are mixed.
        const double dt = phase.step(f);
        const double saw = sawAt(phase.value, dt);
        // A throat's buzz falls off faster than a sawtooth's: the extra
        // low-pass keeps the calls from sounding like a buzzer.
        const double voice = tilt.process(float(v.buzz * saw + (1.0 - v.buzz) * std::sin(2 * kPi * phase.value)));
        const double src = 2.5 * voice + v.breath * rng.noise();
        const double rough = 1.0 - v.growl * 0.5 * (1.0 + std::sin(2 * kPi * v.growlRate * t));
        // The resonators run side by side on the same source, the second a little quieter. A
        // twentieth of the unfiltered source is added, so some sound remains outside the two
        // bands.
        const double out = r1.process(float(src)) + 0.8 * r2.process(float(src)) + 0.05 * src;
        return out * v.amp.at(x) * rough;
    });
    fadeIn(s, 0.004);
    fadeOut(s, 0.01);
    return s;
}

// Full level at 12% of the length, a slow sag to 0.8 at 75%, then down to silence. In the 0.75 s
// meow the peak comes at 0.09 s.
const Contour kSwell{{0, 0}, {0.12, 1}, {0.75, 0.8}, {1, 0}};
// A quicker start for barks and clucks: in the 0.22 s bark the peak comes after about 0.013 s.
const Contour kShort{{0, 0}, {0.06, 1}, {0.5, 0.7}, {1, 0}};

// A bare tone gliding from f0 to f1, with 15% of its octave added. It uses no rng, so adding or
// removing a chirp with fixed numbers leaves the noise of later sounds unchanged.
Sound chirp(double seconds, double f0, double f1, double level, double tau) {
    Phase phase;
    return generate(seconds, [&](double t) {
        phase.step(glide(f0, f1, t, seconds));
        const double p = 2 * kPi * phase.value;
        return level * (std::sin(p) + 0.15 * std::sin(2 * p)) * attack(t, 0.004) * decay(t, tau);
    });
}

// The filter is taken by value, so its running state belongs to this one swell. The half sine
// makes the level zero at both ends and full in the middle.
Sound noiseSwell(Rng& rng, double seconds, Biquad filter, double level) {
    return generate(seconds, [&](double t) {
        const double s = std::sin(kPi * t / seconds);
        return level * filter.process(rng.noise()) * s;
    });
}

// Lays the parts out one after another, each `gap` seconds after the last ended.
Sound sequence(std::initializer_list<Sound> parts, double gap) {
    Sound out;
    bool first = true;
    for (const Sound& p : parts) {
        // The first part gets no gap, so the sound starts at once; an empty list gives an empty
        // Sound.
        append(out, p, first ? 0.0 : gap);
        first = false;
    }
    return out;
}

// Here `every` runs from start to start, unlike the gap in sequence(): the 0.22 s bark repeated
// every 0.3 s leaves 0.08 s between. A part longer than `every` overlaps itself. Each repeat is
// the same sound, noise included.
Sound repeated(const Sound& part, int times, double every) {
    Sound out;
    for (int i = 0; i < times; ++i) mixInto(out, part, every * i);
    return out;
}

Sound giggle(Rng& rng, double high, double low, double f1, double f2, double every) {
    Sound out;
    const int count = 5;
    for (int i = 0; i < count; ++i) {
        // Steps evenly from high to low: 560 and 420 give 560, 525, 490, 455, 420. The product
        // with the double comes first, so the division is not an integer one. Each syllable then
        // drops another 10% by itself.
        const double p = high + (low - high) * i / (count - 1);
        mixInto(out, voiced({0.09, Contour{{0, p}, {1, p * 0.9}}, f1, f2, kShort, 0.7, 0.45}, rng), every * i);
    }
    return out;
}

// The pitch climbs to 1.5 times the base at 30% and sinks to 0.7 times at the end: a base of 120
// goes to 180, then 84. `rate` is the speed of the growl, not of a vibrato.
Sound roar(Rng& rng, double seconds, double base, double rate) {
    Sound s = voiced(
        {seconds, Contour{{0, base}, {0.3, base * 1.5}, {1, base * 0.7}}, Contour{{0, 500}, {0.3, 750}, {1, 450}},
         Contour{{0, 1100}, {1, 900}}, kSwell, 1.0, 0.5, 0, 0, 0.7, rate, 3, 4},
        rng);
    // Rounded off at the top, so it rumbles rather than rasps.
    Biquad soft = Biquad::lowpass(2500, 0.7);
    filterAll(s, soft);
    return s;
}

}  // namespace

// Some kinds build on others by calling back in here: Purr on Meow, Tweet on Trill, Squish and
// Stretch on Boing. The kinds called this way call no further ones, so the recursion ends after
// one level; a new case must not close a loop.
Sound call(Call kind, Rng& rng) {
    switch (kind) {
        case Call::Meow:
            return voiced(
                {0.75, Contour{{0, 480}, {0.35, 780}, {0.75, 640}, {1, 430}}, Contour{{0, 350}, {0.3, 950}, {1, 450}},
                 Contour{{0, 2300}, {0.3, 1600}, {1, 900}}, kSwell, 0.7, 0.08, 6, 0.01},
                rng);
        case Call::Purr: {
            // A flat pitch of 46 whose level drops to a tenth 24 times a second; those pulses make
            // the purr.
            Sound purr = voiced(
                {1.0, 46, 300, 900, Contour{{0, 0}, {0.2, 0.8}, {0.8, 0.8}, {1, 0}}, 1.0, 0.4, 0, 0, 0.9, 24, 3, 3},
                rng);
            return sequence({purr, call(Call::Meow, rng)}, 0.1);
        }
        case Call::Moo:
            // With growl at 0 the 35 does nothing; it and the zeros are spelled out only to reach
            // q1 and q2 at the end of the struct.
            return voiced(
                {1.4, Contour{{0, 105}, {0.2, 128}, {0.8, 118}, {1, 92}}, Contour{{0, 280}, {0.25, 600}, {1, 330}},
                 Contour{{0, 850}, {0.25, 1000}, {1, 700}}, kSwell, 0.95, 0.06, 0, 0, 0, 35, 4, 5},
                rng);
        case Call::Woof: {
            Sound bark =
                voiced({0.22, Contour{{0, 330}, {0.25, 460}, {1, 240}}, Contour{{0, 550}, {0.3, 950}, {1, 500}},
                        Contour{{0, 1300}, {1, 1100}}, kShort, 1.0, 0.35, 0, 0, 0.3, 40},
                       rng);
            return repeated(bark, 2, 0.3);
        }
        case Call::Quack: {
            Sound quack = voiced({0.28, Contour{{0, 440}, {0.3, 400}, {1, 320}}, Contour{{0, 700}, {1, 650}},
                                  Contour{{0, 1500}, {1, 1300}}, kShort, 1.0, 0.2, 0, 0, 0.5, 70, 8, 8},
                                 rng);
            return repeated(quack, 2, 0.35);
        }
        case Call::Baa:
            return voiced({0.9, Contour{{0, 300}, {0.15, 350}, {1, 290}}, Contour{{0, 450}, {0.15, 800}, {1, 720}},
                           Contour{{0, 1500}, {1, 1250}}, kSwell, 0.85, 0.1, 7.5, 0.05},
                          rng);
        case Call::Bleat: {
            Sound meh = voiced({0.55, Contour{{0, 420}, {0.2, 470}, {1, 400}}, Contour{{0, 500}, {0.2, 750}, {1, 650}},
                                Contour{{0, 1700}, {1, 1500}}, kSwell, 0.85, 0.12, 10, 0.07},
                               rng);
            return repeated(meh, 2, 0.62);
        }
        case Call::Cluck: {
            Sound buk = voiced({0.09, Contour{{0, 620}, {1, 480}}, 520, 1600, kShort, 0.9, 0.25}, rng);
            Sound out = repeated(buk, 4, 0.14);
            // The four clucks start at 0, 0.14, 0.28 and 0.42 s and end by 0.51 s, so the long
            // squawk at 0.6 s follows a short pause.
            mixInto(out,
                    voiced({0.45, Contour{{0, 500}, {0.3, 800}, {1, 600}}, Contour{{0, 500}, {0.3, 800}, {1, 700}},
                            1500, kSwell, 1.0, 0.15},
                           rng),
                    0.6);
            return out;
        }
        case Call::Neigh: {
            Sound whinny =
                voiced({1.2, Contour{{0, 850}, {0.12, 1150}, {0.6, 800}, {1, 480}}, Contour{{0, 700}, {1, 550}},
                        Contour{{0, 1800}, {1, 1300}}, kSwell, 0.9, 0.15, 13, 0.06},
                       rng);
            return sequence({whinny, noiseSwell(rng, 0.25, Biquad::lowpass(1200, 0.7), 0.8)}, 0.05);
        }
        case Call::Oink: {
            Sound grunt = voiced({0.2, Contour{{0, 170}, {1, 135}}, Contour{{0, 380}, {1, 450}},
                                  Contour{{0, 1000}, {1, 1100}}, kShort, 1.0, 0.35, 0, 0, 0.6, 45, 3, 3},
                                 rng);
            return repeated(grunt, 2, 0.28);
        }
        case Call::Sniff: {
            // Three sniffs, over by 0.32 s, then a thump at 0.5 s and a rising chirp at 0.75 s.
            Sound out = repeated(noiseSwell(rng, 0.08, Biquad::bandpass(3000, 1.0), 0.8), 3, 0.12);
            mixInto(out, renderNote(Voice::Kick, 0, 0, 0.5, rng), 0.5);
            mixInto(out, chirp(0.12, 1800, 2500, 0.4, 0.08), 0.75);
            return out;
        }
        case Call::Tweet: {
            Sound out;
            // The starting pitch climbs 2800, 2950, 3100, 3250 while the end stays at 4600, so
            // each chirp sweeps less than the one before.
            for (int i = 0; i < 4; ++i) mixInto(out, chirp(0.07, 2800 + 150 * i, 4600, 0.7, 0.05), 0.1 * i);
            mixInto(out, call(Call::Trill, rng), 0.45);
            return out;
        }
        case Call::Trill: {
            Sound out;
            // Even notes rise from 3200 to 3400, odd ones fall from 3800 to 3600. Each lasts 0.03
            // s but the next starts after 0.028 s, so they overlap slightly and run together.
            for (int i = 0; i < 12; ++i)
                mixInto(out, chirp(0.03, i % 2 ? 3800 : 3200, i % 2 ? 3600 : 3400, 0.6, 0.03), 0.028 * i);
            return out;
        }
        case Call::Squeak: {
            Phase phase;
            Sound squeak = generate(0.12, [&](double t) {
                const double x = t / 0.12;
                phase.step(2400 + 1200 * std::sin(kPi * x));
                return 0.6 * std::sin(2 * kPi * phase.value) * std::sin(kPi * x);
            });
            return repeated(squeak, 3, 0.17);
        }
        case Call::Hiss: {
            Biquad band = Biquad::highpass(3500, 0.7);
            return generate(1.1, [&](double t) {
                const double swell = std::sin(kPi * t / 1.1);
                // The root broadens the swell: a quarter of the way in it gives 0.84 instead of
                // 0.71. Rounding can take the sine just below zero near the end, and the max keeps
                // the root from turning that into NaN.
                return 0.8 * band.process(rng.noise()) * std::sqrt(std::max(0.0, swell));
            });
        }
        case Call::Roar:
            return roar(rng, 1.3, 120, 32);
        case Call::Growl:
            return repeated(roar(rng, 0.7, 160, 28), 2, 0.8);
        case Call::ElephantTrumpet:
            return voiced({1.0, Contour{{0, 380}, {0.15, 720}, {0.8, 660}, {1, 520}}, Contour{{0, 900}, {1, 1100}},
                           Contour{{0, 2300}, {1, 2600}}, kSwell, 1.0, 0.15, 6, 0.03, 0, 35, 3, 4},
                          rng);
        case Call::HeeHaw: {
            Sound hee = voiced({0.35, Contour{{0, 720}, {1, 820}}, 320, 2300, kSwell, 0.9, 0.3}, rng);
            Sound haw = voiced({0.5, Contour{{0, 380}, {1, 280}}, 750, 1100, kSwell, 1.0, 0.1, 0, 0, 0.4, 50}, rng);
            return sequence({hee, haw, hee, haw}, 0.03);
        }
        case Call::HippoGrunt: {
            Sound grunt = voiced({0.9, Contour{{0, 85}, {1, 70}}, Contour{{0, 300}, {1, 420}}, 750, kSwell, 1.0, 0.3, 0,
                                  0, 0.5, 20, 3, 3},
                                 rng);
            return sequence({grunt, noiseSwell(rng, 0.3, Biquad::lowpass(700, 0.7), 0.6)}, 0.05);
        }
        case Call::Blub: {
            Sound out;
            // The random shift of up to 0.04 s is smaller than the 0.12 s spacing, so the bubbles
            // keep their order while growing from 0.5 to 0.9 in level.
            for (int i = 0; i < 5; ++i) mixInto(out, bubblePop(rng), 0.12 * i + rng.range(0.0, 0.04), 0.5 + 0.1 * i);
            mixInto(out, voiced({0.18, Contour{{0, 200}, {1, 260}}, 300, 700, kShort, 0.6, 0.05}, rng), 0.7);
            return out;
        }
        case Call::WhaleSong: {
            Phase phase;
            Sound song = generate(1.8, [&](double t) {
                const double x = t / 1.8;
                // Two glides over the progress x, not over seconds: up during the first 45%, down
                // during the other 55%. Both meet at 480, so the pitch does not jump; the 0.45 and
                // 0.55 must go on adding up to 1.
                const double f = x < 0.45 ? glide(220, 480, x, 0.45) : glide(480, 330, x - 0.45, 0.55);
                phase.step(f * (1.0 + 0.01 * std::sin(2 * kPi * 4 * t)));
                const double p = 2 * kPi * phase.value;
                return 0.6 * (std::sin(p) + 0.3 * std::sin(2 * p)) * std::sin(kPi * x);
            });
            // The echo of a big, wet room.
            Sound out = song;
            // Both echoes are mixed from the untouched song, not from out, so the second does not
            // echo the first.
            mixInto(out, song, 0.35, 0.35);
            mixInto(out, song, 0.7, 0.15);
            return out;
        }
        case Call::CockADoodle: {
            auto syllable = [&](double seconds, Contour pitch, double f1, double f2) {
                return voiced({seconds, pitch, f1, f2, kSwell, 0.9, 0.12}, rng);
            };
            // Built before the four short syllables although it plays last, so it takes its noise
            // from rng first.
            Sound last =
                voiced({0.7, Contour{{0, 850}, {0.3, 950}, {1, 700}}, 450, 950, kSwell, 0.9, 0.12, 6, 0.03}, rng);
            return sequence({syllable(0.14, 550, 650, 1500), syllable(0.1, 520, 700, 1400),
                             syllable(0.18, 750, 400, 900), syllable(0.14, 700, 500, 1700), last},
                            0.02);
        }
        case Call::KiwiCall: {
            Sound whistle = voiced({0.35, Contour{{0, 1400}, {1, 2800}}, 2000, 3000, kSwell, 0.3, 0.05}, rng);
            return repeated(whistle, 3, 0.45);
        }
        case Call::Chatter: {
            Sound out;
            for (int i = 0; i < 14; ++i) {
                const double f = rng.range(2200, 3400);
                mixInto(out, chirp(0.04, f, f * 1.2, 0.6, 0.03), 0.06 * i);
            }
            return out;
        }
        case Call::Monkey: {
            Sound ooh = voiced({0.18, Contour{{0, 380}, {1, 520}}, 320, 800, kSwell, 0.8, 0.1}, rng);
            Sound aah = voiced({0.25, Contour{{0, 520}, {0.5, 640}, {1, 480}}, 850, 1300, kSwell, 1.0, 0.1}, rng);
            return sequence({ooh, ooh, aah, aah}, 0.06);
        }
        case Call::ChickCheep: {
            Sound out;
            double at = 0;
            for (int i = 0; i < 6; ++i) {
                mixInto(out, chirp(0.08, 4200, 3000, 0.6, 0.06), at);
                // The step is at least 0.12 s and a cheep lasts 0.08 s, so cheeps never overlap,
                // however the draws fall.
                at += rng.range(0.12, 0.2);
            }
            return out;
        }
        case Call::EggWobble: {
            Sound out;
            for (int i = 0; i < 3; ++i)
                mixInto(out, renderNote(Voice::Marimba, i % 2 ? 330 : 262, 0.1, 0.6, rng), 0.18 * i);
            // The crack of noise comes after the three wobbles, which start at 0, 0.18 and 0.36 s;
            // the chick follows at 0.75 s.
            mixInto(out, noiseSwell(rng, 0.05, Biquad::highpass(3000, 0.7), 0.9), 0.6);
            mixInto(out, call(Call::ChickCheep, rng), 0.75, 0.7);
            return out;
        }
        case Call::GiggleGirl:
            return giggle(rng, 560, 420, 380, 2400, 0.12);
        case Call::GiggleBoy:
            return giggle(rng, 400, 300, 450, 2100, 0.13);
        case Call::Crunch:
            return munch(rng);
        case Call::Boing: {
            Phase phase;
            return generate(0.6, [&](double t) {
                // The spring: a 12 per second wobble of up to half the pitch, dying away with the
                // second decay, on top of a glide given 0.1 s of the 0.6 s.
                phase.step(glide(180, 320, t, 0.1) * (1.0 + 0.5 * std::sin(2 * kPi * 12 * t) * decay(t, 0.25)));
                return 0.7 * std::sin(2 * kPi * phase.value) * decay(t, 0.22) * attack(t, 0.003);
            });
        }
        case Call::Squish: {
            Sound out = whoosh(rng, 0.3, false);
            mixInto(out, plop(rng), 0.22);
            mixInto(out, call(Call::Boing, rng), 0.4, 0.6);
            return out;
        }
        case Call::Rain: {
            Sound out = whoosh(rng, 0.35, true);
            for (int i = 0; i < 40; ++i)
                mixInto(out, chirp(0.02, rng.range(3000, 6000), 2500, 0.2, 0.006), 0.3 + rng.uniform() * 1.2);
            return out;
        }
        case Call::ShipHorn: {
            Sound blast = renderNote(Voice::Horn, 98, 0.6, 0.8, rng);
            // 147 is one and a half times 98, a fifth above it; both notes start together as one
            // blast.
            mixInto(blast, renderNote(Voice::Horn, 147, 0.6, 0.5, rng), 0.0);
            Sound out = repeated(blast, 2, 0.9);
            mixInto(out, call(Call::Waves, rng), 0.0, 0.5);
            return out;
        }
        case Call::Waves:
            return noiseSwell(rng, 2.0, Biquad::lowpass(800, 0.7), 0.7);
        case Call::Plod: {
            Sound out;
            for (int i = 0; i < 4; ++i)
                mixInto(out, renderNote(Voice::Marimba, i % 2 ? 147 : 131, 0.1, 0.6, rng), 0.35 * i);
            // The last step starts at 1.05 s, so the tired voice comes 0.4 s after it.
            mixInto(out, voiced({0.5, Contour{{0, 200}, {1, 170}}, 300, 800, kSwell, 0.6, 0.2}, rng), 1.45);
            return out;
        }
        case Call::Stretch: {
            Phase phase;
            Sound out = generate(0.8, [&](double t) {
                const double x = t / 0.8;
                // Up to 1200 in the first half and down to 600 in the second, meeting at 1200
                // without a jump. The Boing at 0.75 s starts just before this 0.8 s stretch has
                // faded out.
                const double f = x < 0.5 ? glide(500, 1200, x, 0.5) : glide(1200, 600, x - 0.5, 0.5);
                phase.step(f * (1.0 + 0.03 * std::sin(2 * kPi * 8 * t)));
                return 0.5 * std::sin(2 * kPi * phase.value) * std::sin(kPi * x);
            });
            mixInto(out, call(Call::Boing, rng), 0.75, 0.7);
            return out;
        }
    }
    // Reached only for a value that no case names, since each case returns; the caller then gets
    // an empty Sound.
    return Sound{};
}

}  // namespace assetgen::audio
