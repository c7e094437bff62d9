// SPDX-License-Identifier: GPL-3.0-or-later
// Sound cues shared by every scene: the tap sound, the effect-play
// convention and the name tables of praise, object and balloon vocals.
#pragma once

#include <string>

// Plays an effect the game's way: no loop, pitch 1, pan 0, gain 1.
int PlayEffect(const std::string& file);
// "Tap button.mp3".
void TapSound();

extern std::string str_appreciation_correct_vocals_name[18];
extern std::string str_appreciation_incorrect_vocals_name[3];
extern std::string str_vocal_over_name[60];
extern std::string str_balloons_name[8];

// Shuffles the table in place a random number of times (a fresh bound
// arc4random() % 100 before every test), then, when `effects` is on, plays
// its first entry. Returns the effect id, or 0 when nothing played.
int PraisePick(std::string* table, int count);

template <int N>
int PraisePick(std::string (&table)[N]) {
    return PraisePick(table, N);
}

// Puts the tables back in their start-of-process order.
void ResetNameTables();
