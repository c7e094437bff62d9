// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/audio/Instruments.h"

#include <array>
#include <iterator>

#include "tools/assetgen/audio/Sequencer.h"

namespace assetgen::audio {

namespace {

// One instrument, in the page's order: its voice, whether its chords are strummed, and its three
// phrases (taps 1..3), all at one lively tempo.
struct Instrument {
    // instrumentIndex looks entries up by this exact text, so changing it changes the key callers
    // must pass.
    const char* name;
    // instrumentPlay also uses the voice to recognise the drum kit: any entry with Voice::Kick
    // would get the cymbal on tap 3.
    Voice voice;
    // Applies to all three phrases of the entry, including those without chords.
    bool strum;
    // Each item is a pitch, or several joined by "+" for a chord, then a colon and its length in
    // beats. Tap n plays entry n - 1, so the array size and the tap check in instrumentPlay must
    // change together.
    std::array<const char*, 3> phrases;
};

// Unpitched voices write "x" for a hit; drums with two heads use two pitches.
const Instrument kInstruments[] = {
    {"clarinet",
     Voice::Clarinet,
     false,
     {"D4:0.5 F#4:0.5 A4:0.5 D5:1.5", "A4:0.5 B4:0.5 A4:0.5 F#4:0.5 D4:1.5",
      "D4:0.25 E4:0.25 F#4:0.25 G4:0.25 A4:1.5"}},
    {"guitar",
     Voice::Guitar,
     true,
     {"C3+E3+G3+C4+E4:1 C3+E3+G3+C4+E4:1.5", "C3:0.5 G3:0.5 C4:0.5 E4:0.5 G4:1.5",
      "G2+D3+G3+B3+D4:1 C3+E3+G3+C4+E4:1.5"}},
    {"snare drum",
     Voice::Snare,
     false,
     {"x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:1",
      "x:0.5 x:0.25 x:0.25 x:0.5 x:0.5 x:1", "x:0.25 x:0.75 x:0.25 x:0.75 x:0.25 x:0.25 x:1"}},
    {"keyboard",
     Voice::EPiano,
     false,
     {"C4:0.5 E4:0.5 G4:0.5 C5:1.5", "E4:0.5 D4:0.5 C4:0.5 D4:0.5 E4:0.5 E4:0.5 E4:1",
      "C4+E4+G4:0.75 F4+A4+C5:0.75 G4+B4+D5:0.75 C4+E4+G4+C5:1.5"}},
    {"djembe",
     Voice::Tom,
     false,
     {"C2:0.5 G3:0.5 G3:0.5 C2:1", "G3:0.25 G3:0.25 C2:0.5 G3:0.25 G3:0.25 C2:1",
      "G3:0.125 G3:0.125 G3:0.125 G3:0.125 G3:0.125 G3:0.125 C2:1"}},
    {"flute",
     Voice::Flute,
     false,
     {"G5:0.5 A5:0.5 B5:0.5 D6:1.5", "C6:0.125 D6:0.125 C6:0.125 D6:0.125 C6:0.125 D6:0.125 C6:0.125 D6:0.125 C6:1.5",
      "D5:0.5 G5:0.5 B5:0.5 A5:0.5 G5:1.5"}},
    {"drum kick", Voice::Kick, false, {"x:1 x:1 x:1 x:1", "x:0.5 x:0.5 x:1 x:0.5 x:0.5 x:1", "x:0.75 x:0.25 x:1 x:1"}},
    {"harmonica",
     Voice::Harmonica,
     false,
     {"C4+E4+G4:0.5 D4+F4+A4:0.5 C4+E4+G4:1.5", "C5:0.5 B4:0.5 A4:0.5 G4:1.5", "G4+B4+D5:0.5 C4+E4+G4:2"}},
    {"harp",
     Voice::Harp,
     false,
     {"C4:0.125 E4:0.125 G4:0.125 C5:0.125 E5:0.125 G5:0.125 C6:0.125 E6:0.125 G6:1",
      "G6:0.125 E6:0.125 C6:0.125 G5:0.125 E5:0.125 C5:0.125 G4:0.125 E4:0.125 C4:1",
      "C4:0.25 G4:0.25 C5:0.25 E5:0.25 G5:0.25 C6:1"}},
    {"mandolin",
     Voice::Mandolin,
     false,
     {"A4:0.125 A4:0.125 A4:0.125 A4:0.125 A4:0.125 A4:0.125 A4:0.125 A4:0.125 "
      "D5:0.125 D5:0.125 D5:0.125 D5:0.125 D5:0.125 D5:0.125 D5:0.125 D5:0.5",
      "D5:0.25 E5:0.25 F#5:0.25 A5:0.25 F#5:0.25 E5:0.25 D5:1", "D4+A4+D5+F#5:0.5 G4+B4+D5+G5:0.5 D4+A4+D5+F#5:1.5"}},
    {"maracas",
     Voice::Shaker,
     false,
     {"x:0.5 x:0.5 x:0.25 x:0.25 x:0.5", "x:0.33 x:0.33 x:0.34 x:0.33 x:0.33 x:0.34 x:1",
      "x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.5"}},
    {"piano",
     Voice::Piano,
     false,
     {"C4:0.5 E4:0.5 G4:0.5 C5:1.5", "G4:0.5 E4:0.5 C4:0.5 E4:0.5 G4:1.5", "C4+E4+G4:1 F4+A4+C5:1 C4+E4+G4+C5:1.5"}},
    {"tambourine",
     Voice::Tambourine,
     false,
     {"x:0.5 x:0.5 x:0.25 x:0.25 x:1", "x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:1",
      "x:1 x:0.5 x:0.5 x:1"}},
    {"triangle",
     Voice::Triangle,
     false,
     {"x:2", "x:1 x:2", "x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:2"}},
    {"violin", Voice::Violin, false, {"G4:0.5 D5:0.5 B5:1.5", "D5:0.5 E5:0.5 F#5:0.5 G5:1.5", "A4:1 D5:1.5"}},
    {"xylophone",
     Voice::Xylophone,
     false,
     {"C5:0.25 D5:0.25 E5:0.25 G5:0.25 C6:1", "C6:0.25 G5:0.25 E5:0.25 D5:0.25 C5:1", "E5:0.5 G5:0.5 E5:0.5 C5:1"}},
    {"french horn", Voice::Horn, false, {"F3:0.5 C4:0.5 F4:1.5", "C4:0.5 A3:0.5 F3:1.5", "F3:1 A3:0.5 C4:1.5"}},
    {"bongo",
     Voice::Bongo,
     false,
     {"D5:0.5 A4:0.5 D5:0.25 D5:0.25 A4:1", "D5:0.125 A4:0.125 D5:0.125 A4:0.125 D5:0.125 A4:0.125 D5:1",
      "A4:0.5 A4:0.25 D5:0.25 A4:0.5 D5:1"}},
    {"saxophone",
     Voice::Saxophone,
     false,
     {"Bb3:0.5 Db4:0.5 Eb4:0.5 F4:1.5", "F4:0.25 Ab4:0.25 F4:0.5 Eb4:0.5 Db4:1.5", "Bb3:0.5 F4:2"}},
    {"trumpet",
     Voice::Trumpet,
     false,
     {"C4:0.33 C4:0.33 C4:0.34 G4:1.5", "G4:0.5 E4:0.5 G4:0.5 C5:1.5", "C4:0.25 E4:0.25 G4:0.25 C5:1.5"}},
};

// Beats per minute, shared by every phrase and drum solo: a beat lasts half a second, so the
// clarinet's first phrase of 3 beats takes 1.5 s before its ring-out.
constexpr double kTempo = 120;

// The order matters. Normalizing first makes the 0.001 trim threshold mean the same for loud and
// quiet voices, measured against a peak of 0.85; fading last shapes the end that is left after the
// trim.
Sound finished(Sound s) {
    normalize(s, 0.85f);
    trimTail(s, 0.001f);
    fadeOut(s, 0.05);
    return s;
}

}  // namespace

// Taken from the table itself, so a new row is counted without further edits. Rows must stay in
// page order, as the index is the position.
int instrumentCount() { return int(std::size(kInstruments)); }

std::string_view instrumentName(int index) {
    // The view points at a string literal in the table, so it stays valid for the whole run.
    return index >= 0 && index < instrumentCount() ? kInstruments[index].name : std::string_view();
}

// The match is exact and case-sensitive. The -1 for an unknown name can go straight to
// instrumentPlay, which answers it with nullopt.
int instrumentIndex(std::string_view name) {
    for (int i = 0; i < instrumentCount(); ++i)
        if (name == kInstruments[i].name) return i;
    return -1;
}

// Parses the phrase into notes, adjusts them, then renders once. On tap 3 of the drum kit the
// added cymbal line rests 2 beats, so it lands on the last kick, which starts at 0.75 + 0.25 + 1 =
// 2; changing that phrase means changing the rest too.
std::optional<Sound> instrumentPlay(int index, int tap, Rng& rng) {
    // Both numbers are checked before either is used as an index; taps count from 1, while the
    // index counts from 0.
    if (index < 0 || index >= instrumentCount() || tap < 1 || tap > 3) return std::nullopt;
    const Instrument& i = kInstruments[index];
    std::vector<Note> notes = line(i.voice, i.phrases[std::size_t(tap - 1)]);
    // Strumming works on the note list, so it has to come before render turns the notes into
    // samples.
    if (i.strum) notes = strummed(notes, 0.05);
    // The big drum of "drum kick" keeps a cymbal for its last tap.
    if (i.voice == Voice::Kick && tap == 3) add(notes, line(Voice::Cymbal, "r:2 x:1", 0, 0.5));
    return finished(render(notes, kTempo, rng));
}

// Unlike instrumentPlay, this has no failing case: any number other than 0 or 1 gets the snare and
// cymbal pattern.
Sound characterDrum(int drummer, Rng& rng) {
    std::vector<Note> notes;
    switch (drummer) {
        case 0:
            notes = line(Voice::Bongo, "D5:0.25 A4:0.25 D5:0.25 D5:0.25 A4:0.5 D5:0.25 A4:0.25 D5:1");
            break;
        case 1:
            notes = line(Voice::Tom, "G3:0.25 G3:0.25 D3:0.5 A2:0.5 G3:0.25 D3:0.25 A2:1");
            break;
        default:
            notes = line(Voice::Snare, "x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.125 x:0.5 x:1");
            // The rest of 1.5 beats puts the cymbal on the final snare hit: eight hits of 0.125
            // make 1, and the next of 0.5 brings it to 1.5.
            add(notes, line(Voice::Cymbal, "r:1.5 x:1", 0, 0.6));
            break;
    }
    return finished(render(notes, kTempo, rng));
}

}  // namespace assetgen::audio
