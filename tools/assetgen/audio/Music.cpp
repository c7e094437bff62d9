// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Music.h"

#include <string>
#include <vector>

#include "tools/assetgen/audio/Effects.h"
#include "tools/assetgen/audio/Sequencer.h"

namespace assetgen::audio {

namespace {

// One bar of a tune: its chord (root as a MIDI note, minor or major) and the
// melody over it.
struct Bar {
    int root;
    bool minor;
    const char* melody;
};

// MIDI numbers, where 12 more is an octave up and 7 more is the fifth. The tunes lift these low
// roots themselves, the bass by 12 and chord() by whole octaves.
constexpr int C2 = 36, D2 = 38, E2 = 40, F2 = 41, G2 = 43, A2 = 45, Bb2 = 46;

// I V vi IV twice, a lift through IV V iii vi, and a turnaround whose last
// chord (V) falls back into the first bar.
const Bar kMainScreen[] = {
    {C2, false, "C5:0.5 E5:0.5 G5:1 E5:0.5 G5:0.5 C6:1"},
    {G2, false, "B5:0.5 A5:0.5 G5:1 D5:1 r:1"},
    {A2, true, "C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:1"},
    {F2, false, "D5:0.5 E5:0.5 F5:1 E5:1 D5:1"},
    {C2, false, "C5:0.5 E5:0.5 G5:1 E5:0.5 G5:0.5 C6:1"},
    {G2, false, "D6:0.5 C6:0.5 B5:1 G5:1 r:1"},
    {A2, true, "A5:0.5 G5:0.5 E5:1 C5:0.5 E5:0.5 A5:1"},
    {F2, false, "G5:1 F5:0.5 E5:0.5 D5:2"},
    {F2, false, "A5:1 A5:0.5 G5:0.5 F5:1 A5:1"},
    {G2, false, "G5:1 G5:0.5 F5:0.5 D5:1 G5:1"},
    {E2, true, "E5:0.5 G5:0.5 B5:1 G5:1 E5:1"},
    {A2, true, "A5:1 C6:1 A5:1 E5:1"},
    {F2, false, "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 A5:1"},
    {G2, false, "G5:0.5 B5:0.5 D6:1 B5:1 G5:1"},
    {C2, false, "C6:1 G5:1 E5:1 C5:1"},
    {G2, false, "D5:0.5 E5:0.5 F5:0.5 G5:0.5 B5:1 r:1"},
};

const Bar kLevelScreen[] = {
    {F2, false, "A5:1.5 G5:0.5 F5:1 C5:1"}, {D2, true, "D5:1.5 E5:0.5 F5:2"},
    {Bb2, false, "D6:1 C6:1 Bb5:1 G5:1"},   {C2, false, "A5:1 G5:1 E5:2"},
    {F2, false, "A5:1.5 G5:0.5 F5:1 A5:1"}, {D2, true, "C6:1.5 D6:0.5 A5:2"},
    {Bb2, false, "Bb5:1 A5:1 G5:1 F5:1"},   {C2, false, "E5:1 F5:1 G5:2"},
    {G2, true, "Bb5:1.5 A5:0.5 G5:1 D5:1"}, {C2, false, "E5:1 G5:1 C6:2"},
    {F2, false, "A5:1 G5:1 F5:1 C5:1"},     {C2, false, "E5:1 G5:1 r:2"},
};

// Each melody string above adds up to four beats, rests included (1.5 + 0.5 + 1 + 1). Bars are
// placed by number, not by where the last melody ended, so a string of another length would
// overlap the next bar or leave a gap.
constexpr double kBeatsPerBar = 4;

std::vector<Note> notesAt(const std::vector<Note>& source, double offset, double velocity) {
    std::vector<Note> out = source;
    for (Note& n : out) {
        n.beat += offset;
        n.velocity = velocity;
    }
    return out;
}

// Root, third and fifth struck together. Raising the root by octaves until it reaches 53 puts the
// low roots into 53..64: F2 (41) becomes 53, while E2 (40) passes 52 and lands on 64.
std::vector<Note> chord(Voice voice, int root, bool minor, double beat, double length, double velocity) {
    // Close voicing around middle C, so every chord sits in the same place.
    int base = root;
    while (base < 53) base += 12;
    const int third = minor ? 3 : 4;
    return {{beat, length, double(base), velocity, voice},
            {beat, length, double(base + third), velocity, voice},
            {beat, length, double(base + 7), velocity, voice}};
}

Sound cheerfulTune(Rng& rng) {
    std::vector<Note> notes;
    double bar = 0;
    for (const Bar& b : kMainScreen) {
        const double at = bar * kBeatsPerBar;
        const std::vector<Note> melody = line(Voice::Marimba, b.melody, at, 0.75);
        add(notes, melody);
        // A quiet bell an octave up makes the mallets sparkle.
        std::vector<Note> sparkleLine = notesAt(melody, 0, 0.12);
        for (Note& n : sparkleLine) {
            n.midi += 12;
            n.voice = Voice::Bell;
        }
        add(notes, sparkleLine);
        // Bass: root and fifth, bouncing on beats 1 and 3.
        add(notes,
            {{at, 1, double(b.root + 12), 0.55, Voice::Bass}, {at + 2, 1, double(b.root + 19), 0.45, Voice::Bass}});
        // Piano chords on the off-beats.
        for (int k = 0; k < 4; ++k) add(notes, chord(Voice::Piano, b.root, b.minor, at + k + 0.5, 0.4, 0.22));
        // Kick on beats 1 and 3, clap on 2 and 4, shaker on all eight eighths.
        add(notes, hits(Voice::Kick, at, 2, 2, 0.3));
        add(notes, hits(Voice::Clap, at + 1, 2, 2, 0.18));
        add(notes, hits(Voice::Shaker, at, 0.5, 8, 0.18));
        bar += 1;
    }
    // The length goes in explicitly, 16 bars of 4 = 64 beats or 33.1 s at 116 beats a minute: it
    // marks where the loop wraps, however long the last notes ring.
    return render(notes, 116, rng, bar * kBeatsPerBar);
}

Sound gentleTune(Rng& rng) {
    std::vector<Note> notes;
    double bar = 0;
    for (const Bar& b : kLevelScreen) {
        const double at = bar * kBeatsPerBar;
        add(notes, line(Voice::Flute, b.melody, at, 0.5));
        // Harp arpeggio in eighths: root, fifth, octave, tenth and back.
        const int third = b.minor ? 3 : 4;
        const int root = b.root + 12;
        // Semitones above the root, one per eighth. For F major the root is 53 and the notes run
        // 53 60 65 69 72 69 65 60; a minor chord has 15 in place of 16.
        const int steps[] = {0, 7, 12, 12 + third, 19, 12 + third, 12, 7};
        for (int k = 0; k < 8; ++k) notes.push_back({at + 0.5 * k, 0.5, double(root + steps[k]), 0.3, Voice::Harp});
        add(notes,
            {{at, 2, double(b.root + 12), 0.5, Voice::Bass}, {at + 2, 2, double(b.root + 19), 0.4, Voice::Bass}});
        add(notes, chord(Voice::Pad, b.root, b.minor, at, kBeatsPerBar, 0.12));
        add(notes, hits(Voice::Kick, at, 4, 1, 0.25));
        add(notes, hits(Voice::Shaker, at + 1, 2, 2, 0.12));
        bar += 1;
    }
    return render(notes, 92, rng, bar * kBeatsPerBar);
}

// Shared ending of the jingles. The level is set first, so the trim threshold of 0.001 means the
// same however loud the mix came out; the fade comes last, so it falls on the end that is left
// after trimming.
Sound finished(Sound s, float peak) {
    normalize(s, peak);
    trimTail(s, 0.001f);
    fadeOut(s, 0.1);
    return s;
}

}  // namespace

// The tunes skip finished(): trimming or fading the end would break the loop.
Sound menuTune(Tune tune, Rng& rng) { return tune == Tune::MainScreen ? cheerfulTune(rng) : gentleTune(rng); }

// In each tune a voice waits with a rest until the run reaches its long last note. Case 2: five
// notes of 0.25 put C6 at beat 1.25, where the bell enters after r:1.25. Change a run's length and
// the rest must change with it. Numbers other than 1 to 3 get the fourth tune.
Sound winJingle(int n, Rng& rng) {
    std::vector<Note> notes;
    switch (n) {
        case 1:
            notes = line(Voice::Bell, "C5:0.25 E5:0.25 G5:0.25 C6:1.5");
            add(notes, line(Voice::Xylophone, "r:0.75 C5+E5+G5:1.5", 0, 0.5));
            break;
        case 2:
            notes = line(Voice::Marimba, "C5:0.25 D5:0.25 E5:0.25 G5:0.25 A5:0.25 C6:1.5");
            add(notes, hits(Voice::Shaker, 0, 0.25, 6, 0.3));
            add(notes, line(Voice::Bell, "r:1.25 C6:1.5", 0, 0.4));
            break;
        case 3:
            notes = line(Voice::Trumpet, "G4:0.33 G4:0.33 G4:0.34 C5:1.5", 0, 0.7);
            add(notes, line(Voice::Snare, "x:0.33 x:0.33 x:0.34", 0, 0.4));
            add(notes, line(Voice::Cymbal, "r:1 x:1.5", 0, 0.5));
            break;
        default:
            notes = line(Voice::Xylophone,
                         "C5:0.125 D5:0.125 E5:0.125 F5:0.125 G5:0.125 A5:0.125 B5:0.125 C6:0.125 "
                         "D6:0.125 E6:0.125 F6:0.125 G6:0.125 C7:1.5");
            add(notes, line(Voice::Triangle, "r:1.5 x:1.5", 0, 0.6));
            break;
    }
    return finished(render(notes, 120, rng), 0.85f);
}

Sound bubbleJingle(Rng& rng) {
    Sound s;
    // Six pops 0.1 apart, growing from 0.6 to 0.85 in gain; the bell chord enters at 0.6, one step
    // after the last pop at 0.5.
    for (int i = 0; i < 6; ++i) mixInto(s, bubblePop(rng), 0.1 * i, 0.6 + 0.05 * i);
    const Sound bells = render(line(Voice::Bell, "C6+E6+G6:2", 0, 0.4), 120, rng);
    mixInto(s, bells, 0.6);
    return finished(s, 0.85f);
}

// Trumpet, horn, cymbal and piano meet at beat 2.5 for the closing C major chord. The snare's
// eight hits at 0.125 fill the first beat, under the three quick trumpet notes.
Sound levelFanfare(Rng& rng) {
    std::vector<Note> notes = line(Voice::Trumpet, "C4:0.33 E4:0.33 G4:0.34 C5:1 G4:0.5 C5:2", 0, 0.7);
    add(notes, line(Voice::Horn, "C3:1 G3:1 E3:0.5 C3:2", 0, 0.5));
    add(notes, hits(Voice::Snare, 0, 0.125, 8, 0.25));
    add(notes, line(Voice::Cymbal, "r:2.5 x:2", 0, 0.6));
    add(notes, line(Voice::Piano, "r:2.5 C4+E4+G4+C5:2", 0, 0.5));
    return finished(render(notes, 120, rng), 0.85f);
}

Sound puzzleFanfare(Rng& rng) {
    std::vector<Note> notes = line(Voice::Piano, "C5:0.25 E5:0.25 G5:0.25 C6:0.5 G5:0.25 C6:1.5", 0, 0.7);
    add(notes, line(Voice::Bell, "r:1.5 C6+E6+G6:2", 0, 0.35));
    add(notes, line(Voice::Bass, "C3:1.5 C3:2", 0, 0.5));
    Sound s = render(notes, 120, rng);
    // The closing chord falls at beat 1.5, which is 0.75 s at 120 beats a minute, so the sparkle
    // starts just after it.
    mixInto(s, sparkle(rng, 1.2, 8, true), 0.8, 0.5);
    return finished(s, 0.85f);
}

Sound startJingle(Rng& rng) {
    std::vector<Note> notes = line(Voice::Xylophone, "G4:0.5 C5:0.5 E5:0.5 G5:1.5", 0, 0.7);
    add(notes, line(Voice::Shaker, "x:0.5 x:0.5 x:0.5", 0, 0.3));
    return finished(render(notes, 132, rng), 0.85f);
}

// Peaks at 0.6 rather than the 0.85 of the other jingles, as the spoken title lies over it.
Sound titleJingle(Rng& rng) {
    std::vector<Note> notes = line(Voice::Marimba, "C5:0.25 E5:0.25 G5:0.25 C6:1.5", 0, 0.6);
    add(notes, line(Voice::Bell, "r:0.75 C6:1.5", 0, 0.3));
    return finished(render(notes, 126, rng), 0.6f);
}

}  // namespace assetgen::audio
