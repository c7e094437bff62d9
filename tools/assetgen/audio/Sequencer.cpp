// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Sequencer.h"

#include <charconv>
#include <string>

#include "engine/base/Log.h"
#include "tools/assetgen/audio/Filters.h"

namespace assetgen::audio {

namespace {

// "C5", "F#4", "Bb3" as a MIDI note number.
double parsePitch(std::string_view p) {
    // Semitones above C, indexed from 'A'. Octave numbers change at C, so A and B sit at the top
    // of their octave with 9 and 11.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    ENGINE_ASSERT(p.size() >= 2 && p[0] >= 'A' && p[0] <= 'G', "phrase: bad pitch " + std::string(p));
    int note = semitones[p[0] - 'A'];
    std::size_t i = 1;
    if (p[i] == '#')
        ++note, ++i;
    else if (p[i] == 'b')
        --note, ++i;
    int octave = 0;
    const auto [end, ec] = std::from_chars(p.data() + i, p.data() + p.size(), octave);
    // The octave must use up the rest of the text, so "C#" and "C5x" both fail here.
    ENGINE_ASSERT(ec == std::errc() && end == p.data() + p.size(), "phrase: bad octave in " + std::string(p));
    // C5 gives (5 + 1) * 12 + 0 = 72, F#4 gives 66 and Bb3 gives 58.
    return double((octave + 1) * 12 + note);
}

}  // namespace

std::vector<Note> line(Voice voice, std::string_view text, double startBeat, double velocity) {
    std::vector<Note> notes;
    double beat = startBeat;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (pos >= text.size()) break;
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view step = text.substr(pos, end - pos);
        const std::size_t colon = step.find(':');
        ENGINE_ASSERT(colon != std::string_view::npos, "phrase: step without length: " + std::string(step));
        const double beats = std::stod(std::string(step.substr(colon + 1)));
        const std::string_view pitches = step.substr(0, colon);
        if (pitches == "x") {
            notes.push_back({beat, beats, 60, velocity, voice});
        } else if (pitches != "r") {
            std::size_t p = 0;
            // The last pitch sets p to size + 1, which ends the loop. A trailing '+' leaves p
            // equal to size, so the empty pitch still reaches parsePitch() and is rejected there.
            while (p <= pitches.size()) {
                std::size_t plus = pitches.find('+', p);
                if (plus == std::string_view::npos) plus = pitches.size();
                notes.push_back({beat, beats, parsePitch(pitches.substr(p, plus - p)), velocity, voice});
                p = plus + 1;
            }
        }
        // Time moves on once per step, not once per note: from beat 0, "C5:1 r:0.5 G4+C5:2" puts
        // C5 at 0 and both chord notes at 1.5.
        beat += beats;
        pos = end;
    }
    return notes;
}

std::vector<Note> hits(Voice voice, double startBeat, double every, int count, double velocity, double midi) {
    std::vector<Note> notes;
    // Each start is computed from startBeat rather than from the previous hit, so rounding does
    // not build up over a long run.
    for (int i = 0; i < count; ++i) notes.push_back({startBeat + every * i, every, midi, velocity, voice});
    return notes;
}

std::vector<Note> strummed(std::vector<Note> notes, double spread) {
    // line() emits a chord's notes next to each other, sharing one start.
    double chordStart = -1.0;
    int index = 0;
    for (Note& n : notes) {
        index = n.beat == chordStart ? index + 1 : 0;
        // Saved before the shift below, so that the chord's next note still compares equal. With
        // spread 0.1, three notes at beat 2 move to 2, 2.1 and 2.2.
        chordStart = n.beat;
        n.beat += spread * index;
    }
    return notes;
}

void add(std::vector<Note>& to, const std::vector<Note>& more) { to.insert(to.end(), more.begin(), more.end()); }

Sound render(const std::vector<Note>& notes, double bpm, Rng& rng, double loopBeats) {
    const double secondsPerBeat = 60.0 / bpm;
    // A loop needs its full length up front, because mixWrapped() never grows its target: 4 beats
    // at 120 bpm make 2 seconds. Without a loop the sound starts empty and mixInto() extends it
    // note by note.
    Sound out = Sound::silence(loopBeats > 0 ? loopBeats * secondsPerBeat : 0.0);
    for (const Note& n : notes) {
        // Held slightly short of the full length, as a player lifts between notes.
        const Sound note = renderNote(n.voice, midiHz(n.midi), n.length * secondsPerBeat * 0.92, n.velocity, rng);
        if (loopBeats > 0)
            mixWrapped(out, note, n.beat * secondsPerBeat);
        else
            mixInto(out, note, n.beat * secondsPerBeat);
    }
    return out;
}

}  // namespace assetgen::audio
