// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/SoundCues.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "game/app/Globals.h"
#include "game/toolkit/Shuffle.h"

// Holds the shared name tables as writable strings, filled from constant lists while the process
// starts. PraisePick() reorders the table it is given and that order lasts into the next call,
// until ResetNameTables() copies the constants back.
std::string str_appreciation_correct_vocals_name[18];
std::string str_appreciation_incorrect_vocals_name[3];
std::string str_vocal_over_name[60];
std::string str_balloons_name[8];

namespace {
const char* const CorrectVocals[18] = {
    "genius.mp3",
    "good job.mp3",
    "Great!.mp3",
    "impressive.mp3",
    "Nice one!!.mp3",
    "nice work.mp3",
    "oh wow...it.mp3",
    "perfect.mp3",
    "smart job.mp3",
    "so clever.mp3",
    "so wise.mp3",
    "that's perfect.mp3",
    "very good.mp3",
    "welldone.mp3",
    "you did a great job.mp3",
    "You're doing good.mp3",
    "You're doing great.mp3",
    "wonderful job.mp3",
};

// The first entry is one file name with a comma in it.
const char* const IncorrectVocals[3] = {"No no.mp3,that's not the correct.mp3", "no no.mp3", "Please try again.mp3"};

// Entry n - 1 speaks picture n; picture 58 reuses picture 5's vocal.
const char* const ObjectVocals[60] = {
    "1Space shuttle.mp3", "2toy.mp3",       "3bat.mp3",      "4toy.mp3",        "5ball.mp3",
    "6turtle.mp3",        "7ant.mp3",       "8toy.mp3",      "9whistle.mp3",    "10bee.mp3",
    "11car.mp3",          "12toy.mp3",      "13dog.mp3",     "14cup.mp3",       "15car.mp3",
    "16caterpillar.mp3",  "17fish.mp3",     "18giraffe.mp3", "19frog.mp3",      "20hedghog.mp3",
    "21hippo.mp3",        "22kangaroo.mp3", "23shark.mp3",   "24pig.mp3",       "25owl .mp3",
    "26rabbit.mp3",       "27insect.mp3",   "28snake.mp3",   "29robot.mp3",     "30squirrel.mp3",
    "31toy.mp3",          "32star.mp3",     "33snail.mp3",   "34fish.mp3",      "35turtle.mp3",
    "36bee.mp3",          "37toy.mp3",      "38plane.mp3",   "39tree.mp3",      "40bird.mp3",
    "41steam engine.mp3", "42hammer.mp3",   "43toy.mp3",     "44kettle.mp3",    "45helicopter.mp3",
    "46pot.mp3",          "47rose.mp3",     "48teddy.mp3",   "49pen stand.mp3", "50insect.mp3",
    "51teddy.mp3",        "52guitar.mp3",   "53drum.mp3",    "54see-horse.mp3", "55Space shuttle.mp3",
    "56penguin.mp3",      "57duck.mp3",     "5ball.mp3",     "59toy.mp3",       "60toy.mp3",
};

const char* const BalloonStems[8] = {"BlueBallon",   "GreenBallon", "OrangeBallon", "PinkBallon",
                                     "PurpleBallon", "RedBallon",   "SkyBallon",    "YellowBallon"};

// N is deduced from both arrays, so tables of different sizes do not compile. A list with fewer
// names than its size would still compile but end in null pointers, which std::string cannot be
// built from, so each entry must be filled.
template <int N>
void copyTable(std::string (&to)[N], const char* const (&from)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

}  // namespace

void ResetNameTables() {
    copyTable(str_appreciation_correct_vocals_name, CorrectVocals);
    copyTable(str_appreciation_incorrect_vocals_name, IncorrectVocals);
    copyTable(str_vocal_over_name, ObjectVocals);
    copyTable(str_balloons_name, BalloonStems);
}

namespace {
// Runs the first fill as a side effect of static initialisation. It must stay below the four
// string arrays, because objects in one source file are constructed in order of definition. Static
// initialisers in other source files may run earlier and find the names empty.
const bool initialised = (ResetNameTables(), true);
}  // namespace

int PlayEffect(const std::string& file) { return engine::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void TapSound() { PlayEffect("Tap button.mp3"); }

// The shuffle comes before the `effects` test, so random numbers are drawn and the table reordered
// even when nothing plays. If the first bound drawn is 0 no shuffle happens, and table[0] is the
// same name as last time. The count must be at least 1.
int PraisePick(std::string* table, int count) {
    ShuffleRepeatedly(table, count);
    if (effects == 0) return 0;
    return PlayEffect(table[0]);
}
