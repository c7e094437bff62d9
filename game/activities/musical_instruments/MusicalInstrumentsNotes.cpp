// SPDX-License-Identifier: GPL-3.0-or-later
// The coloured music notes drifting right to left across the page in three
// rows, bobbing and turning as they go.
#include <span>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/activities/musical_instruments/MusicalInstruments.h"
#include "game/app/ScreenFit.h"

using namespace engine;

struct MusicalInstruments::NoteRow {
    std::span<const Vec2> starts;  // design units
    bool middle;                   // the middle row: half size, its bob scales plain numbers
    float firstDriftPerNote;       // note k's first drift lasts k times this
    Vec2 reentry;                  // design units
    float driftSpeed;
    float bob;                     // design units up or down
    float shrink, grow;            // the two scales of a bob (of the fit scale, but in the middle row)
    float tiltOdd, tiltBack;       // odd notes turn to -tiltOdd, then to tiltBack
    float tiltEven, tiltEvenBack;  // even notes turn to tiltEven, then to -tiltEvenBack
};

namespace {
constexpr Vec2 Top[] = {{78, 620}, {270, 642}, {470, 630}, {670, 655}, {870, 640}, {1066, 609}};
constexpr Vec2 Bottom[] = {{50, 100}, {240, 130}, {450, 90}, {640, 110}, {840, 125}, {1000, 95}};
constexpr Vec2 Middle[] = {{29, 350},  {105, 360}, {223, 350}, {351, 360}, {513, 350},
                           {640, 360}, {750, 350}, {859, 360}, {988, 350}};
float fit() { return (POSX() + POSY()) / 2; }
}  // namespace

void MusicalInstruments::MusicNoteEffect1() {
    // Top and bottom rows: fit-scaled, bobbing 50 and shrinking to 0.75;
    // the middle row at half size, bobbing 20 between 1.1 and 0.9.
    startRow({Top, false, 1, {1250, 610}, 0.35f, 50, 0.75f, 1, 80, 50, 80, 50});
    startRow({Bottom, false, 1, {1180, 105}, 0.35f, 50, 0.75f, 1, 80, 60, 80, 50});
    startRow({Middle, true, 0.9f, {1200, 360}, 0.45f, 20, 1.1f, 0.9f, 40, 40, 40, 40});
}

void MusicalInstruments::startRow(const NoteRow& row) {
    const int rowIndex = int(rows_.size());
    const Vec2 reentry = DesignPosition(row.reentry.x, row.reentry.y);
    const bool middle = row.middle;
    Sprite* first = nullptr;
    for (size_t i = 0; i < row.starts.size(); ++i) {
        const int k = int(i) + 1;
        Sprite* note = Sprite::create("MusicNote" + std::to_string(engine::arc4random() % 5 + 1) + ".png");
        note->setPosition(DesignPosition(row.starts[i].x, row.starts[i].y));
        if (middle)
            note->setScale(0.5f * fit());
        else
            note->setScale(POSX(), POSY());
        addChild(note, 0);
        if (!first) first = note;
        notes_.push_back(note);
        noteRow_.push_back(rowIndex);

        // The first drift leaves at the row's first note's height and comes
        // back in at the re-entry point.
        note->runAction(Speed::create(
            Sequence::create(
                MoveTo::create(double(row.firstDriftPerNote) * k, Vec2(-150 * POSX(), first->getPositionY())),
                Place::create(reentry), CallFunc::create([this] { Music_Move_Effects(); })),
            row.driftSpeed));

        // The bob: down and smaller then up and back for odd notes, the
        // other way round for even ones, each turning as it goes.
        const bool odd = k % 2 == 1;
        const float dy = (odd ? -row.bob : row.bob) * POSY();
        const float out = middle ? row.shrink : row.shrink * fit();
        const float back = middle ? row.grow : row.grow * fit();
        FiniteTimeAction* there = Spawn::create(MoveBy::create(1, Vec2(0, dy)), ScaleTo::create(2, out),
                                                RotateTo::create(2, odd ? -row.tiltOdd : row.tiltEven));
        FiniteTimeAction* home =
            Spawn::create(MoveBy::create(1, Vec2(0, -dy)), ScaleTo::create(2, back),
                          odd ? RotateTo::create(2.5, row.tiltBack) : RotateTo::create(k, -row.tiltEvenBack));
        note->runAction(Speed::create(RepeatForever::create(Sequence::create(there, home)), odd ? 0.5 : 0.8));
    }
    rows_.push_back({reentry, first});
}

void MusicalInstruments::Music_Move_Effects() {
    for (size_t i = 0; i < notes_.size(); ++i) {
        Sprite* note = notes_[i];
        const auto& [reentry, first] = rows_[size_t(noteRow_[i])];
        if (note->getPositionX() != reentry.x || note->getOpacity() != 255) continue;
        note->setOpacity(254);
        note->runAction(
            Speed::create(RepeatForever::create(Sequence::create(
                              MoveTo::create(6, Vec2(-150 * POSX(), first->getPositionY())), Place::create(reentry))),
                          0.35));
    }
}
