// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 15 through the harness: letters dragged onto their faint twins,
// wrong drops, the whole name spelled out, the instrument's three taps, the
// burst and the pulsing arrow, a name with a space, the waiting vocal over
// an hour, and the arrows.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/activities/musical_instruments/MusicalInstruments.h"
#include "game/app/Globals.h"
#include "game/toolkit/LetterTiles.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
// Waiting vocals still sounding: they loop until stopped.
int idleLoopsPlaying(const harness::Harness& h) {
    int n = 0;
    for (const engine::EffectRecord& e : h.effects()) n += e.file.rfind("Idle_Mode", 0) == 0 && e.loop && e.stop < 0;
    return n;
}

struct InInstruments : InActivity {
    MusicalInstruments* p = nullptr;

    explicit InInstruments(uint64_t seed = 1) : InActivity(15, seed) { p = h.layer<MusicalInstruments>(); }

    Vec2 world(Vec2 layerPoint) const { return p->convertToWorldSpace(layerPoint); }
    // Until every loose letter has landed at its scatter place.
    void waitForLetters() {
        ASSERT_TRUE(waitUntil(
            [this] {
                for (int j = 0; j < p->letterCount(); ++j)
                    if (p->loose(j) && p->loose(j)->getNumberOfRunningActions() > 0) return false;
                return h.time() > 2.6;
            },
            5));
    }
    // Letter j taken and moved, a frame a step, until it (riding 20 above
    // the finger) would stand on `to`; lifted unless asked to hold.
    void dragLetter(int j, Vec2 to, bool lift = true) {
        const Vec2 finger = to - Vec2(0, 20);
        holdFingerTo(world(p->loose(j)->getPosition()), world(finger), 8);
        if (lift) h.touchUp(world(finger));
    }
    // Each letter onto a faint letter of its character still free (a
    // letter passing over a twin on its way is placed there). Where two
    // loose letters overlap the later one is taken: it goes first, so a
    // second round places the other.
    void spell() {
        for (int round = 0; round < 3; ++round) {
            for (int j = 0; j < p->letterCount(); ++j) {
                if (!p->loose(j) || p->loose(j)->getOpacity() == 0) continue;
                const int twin = FreeTwin(p->faints(), p->loose(j)->getTag(),
                                          [&](int i) { return p->faint(i)->getOpacity() != 255; });
                ASSERT_GE(twin, 0);
                dragLetter(j, p->faint(twin)->getPosition());
                h.advance(0.25);  // a letter let go flies back first
            }
        }
    }
    void reopen(int w) {
        P2_WhichObject = w;
        showScene(h, MusicalInstruments::scene());
        p = h.layer<MusicalInstruments>();
    }
    void tapInstrument() { h.tap(harness::Harness::centreOf(*p->instrumentNode())); }
};
}  // namespace

TEST(Instruments, OpensOnTheClarinetWithItsLettersFlyingOut) {
    InInstruments s;
    ASSERT_NE(s.p, nullptr);
    EXPECT_EQ(s.p->instrument(), 0);
    ASSERT_EQ(s.p->letterCount(), 8);
    EXPECT_EQ(s.p->previousArrow()->getOpacity(), 150);
    s.h.advance(0.55);
    EXPECT_EQ(s.h.countEffect("let's learn musical instrumetns names.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("Idle_Mode0.mp3"), 0u) << "not over the welcome";
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(s.p->faint(j)->getOpacity(), 150);
        EXPECT_EQ(s.p->loose(j)->getPosition(), s.p->faint(j)->getPosition()) << "not yet flown";
        EXPECT_EQ(s.p->loose(j)->getTag(), "clarinet"[j]);
        for (int i = 0; i < j; ++i) EXPECT_NE(s.p->scatterIndex(i), s.p->scatterIndex(j));
    }
    s.waitForLetters();
    // Each at its scatter place, or beside it where an earlier letter lies.
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(s.p->loose(j)->getPosition(), s.p->landing(j));
        EXPECT_LT(s.p->landing(j).distance(MusicalInstruments::ScatterPlace(s.p->scatterIndex(j))), 100);
    }
    // The previous arrow is dim and inert on the first instrument.
    s.h.tap(harness::Harness::centreOf(*s.p->previousArrow()));
    s.h.advance(2);
    EXPECT_EQ(s.h.layer<MusicalInstruments>(), s.p);
}

TEST(Instruments, ALetterAwayFromItsTwinFliesBackWhereItWasTaken) {
    InInstruments s;
    s.waitForLetters();
    const Vec2 start = s.p->loose(0)->getPosition();
    s.h.clearAudioLog();
    s.dragLetter(0, s.p->faint(7)->getPosition(), false);  // c onto t
    EXPECT_EQ(s.h.countEffect("1c.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_EQ(s.p->selectedLetter(), 0);
    EXPECT_FALSE(s.p->nextArrow()->isVisible());
    EXPECT_FALSE(s.p->panel()->HomeButton->isVisible());
    s.h.touchUp(s.world(s.p->faint(7)->getPosition() - Vec2(0, 20)));
    EXPECT_TRUE(s.p->nextArrow()->isVisible());
    s.h.advance(0.25);
    EXPECT_EQ(s.p->loose(0)->getPosition(), start);
    EXPECT_EQ(s.p->loose(0)->getLocalZOrder(), 1);
    EXPECT_EQ(s.p->faint(7)->getOpacity(), 150);
    EXPECT_EQ(s.p->placedCount(), 0);

    // A touch that never moved lets the letter fly back to the same place.
    s.h.tap(s.world(start));
    s.h.advance(0.25);
    EXPECT_EQ(s.p->loose(0)->getPosition(), start);
}

TEST(Instruments, ClarinetWholeIsSpelledOutAndSaid) {
    InInstruments s;
    s.waitForLetters();
    for (int j = 0; j < 8; ++j) {
        s.dragLetter(j, s.p->faint(j)->getPosition(), false);
        EXPECT_EQ(s.p->selectedLetter(), -1) << "placed before the finger lifts";
        EXPECT_EQ(s.p->loose(j)->getOpacity(), 0);
        EXPECT_EQ(s.p->faint(j)->getOpacity(), 255);
        // More moves once the letter is placed take nothing else along.
        s.h.touchMove(s.world(Vec2(500, 500)));
        EXPECT_EQ(s.p->loose(j)->getPosition(), s.p->faint(j)->getPosition());
        s.h.touchUp(s.world(Vec2(500, 500)));
    }
    EXPECT_FALSE(s.p->wordWhole());
    s.h.advance(0.25);
    EXPECT_TRUE(s.p->wordWhole());
    s.h.clearAudioLog();
    // The reading starts 0.5 s later, a letter a second.
    s.h.advance(0.55);
    EXPECT_EQ(s.h.countEffect("1c.mp3"), 0u);
    s.h.advance(0.15);
    EXPECT_EQ(s.h.countEffect("1c.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("1l.mp3"), 0u);
    // Touches wait while the name is read.
    s.tapInstrument();
    s.h.frame();
    EXPECT_EQ(s.h.countEffect("p1_Obj0_tap1.mp3"), 0u);
    s.h.advance(8.0);
    for (char c : std::string("clarinet")) EXPECT_GE(s.h.countEffect(std::string("1") + c + ".mp3"), 1u) << c;
    EXPECT_EQ(s.h.countEffect("Word_Vocal0.mp3"), 1u);
    EXPECT_EQ(s.p->nextArrow()->getActionByTag(MusicalInstruments::NextPulseTag), nullptr)
        << "not before the instrument is tapped";
    EXPECT_TRUE(s.p->celebrationPending());
}

// The page's welcome and its first call are due together: the call comes
// once the welcome is over, after a short pause, and only then.
TEST(Instruments, TheFirstCallWaitsForTheWelcomeToEnd) {
    InInstruments s;
    s.h.advance(0.55);
    double welcomeEnds = 0;
    for (const engine::Audio::SpokenLine& line : engine::Audio::instance().speakingNow())
        if (line.file == "let's learn musical instrumetns names.mp3") welcomeEnds = line.end;
    ASSERT_GT(welcomeEnds, 1.0) << "the welcome is being said";
    ASSERT_TRUE(s.waitUntil([&] { return idleLoopsPlaying(s.h) == 1; }, 10));
    EXPECT_GE(s.h.time(), welcomeEnds);
    EXPECT_LE(s.h.time(), welcomeEnds + 0.5);
    EXPECT_EQ(s.h.countEffect("Idle_Mode0.mp3"), 1u);
    for (const engine::Audio::SpokenLine& line : engine::Audio::instance().speakingNow())
        EXPECT_EQ(line.file, "Idle_Mode0.mp3") << "the only voice heard";
}

TEST(Instruments, TheInstrumentCyclesItsThreeTapsAndWaitsBetween) {
    InInstruments s;
    s.waitForLetters();
    ASSERT_TRUE(s.waitUntil([&] { return idleLoopsPlaying(s.h) == 1; }, 5));
    const char* const animations[] = {"Tap", "Tap_2", "Tap_3", "Tap"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        s.h.clearAudioLog();
        s.tapInstrument();
        s.h.frame();
        EXPECT_EQ(idleLoopsPlaying(s.h), 0) << "the waiting vocal stops";
        EXPECT_EQ(s.h.countEffect("p1_Obj0_tap" + std::to_string(k % 3 + 1) + ".mp3"), 1u);
        ASSERT_NE(s.p->instrumentNode()->getCurrent(1), nullptr);
        EXPECT_EQ(s.p->instrumentNode()->getCurrent(1)->getAnimationName(), animations[k]);
        EXPECT_EQ(s.p->shadowNode()->getCurrent(1)->getAnimationName(), animations[k]);
        s.h.advance(0.5);
        s.tapInstrument();  // within 3 s: nothing
        EXPECT_EQ(CountPlayed(s.h, {"p1_Obj0_tap1.mp3", "p1_Obj0_tap2.mp3", "p1_Obj0_tap3.mp3"}), 1u);
        s.h.advance(3.0);
        ASSERT_TRUE(s.waitUntil([&] { return s.p->background()->getNumberOfRunningActions() == 0; }, 10));
    }
    EXPECT_FALSE(s.p->wordWhole());
    EXPECT_TRUE(s.p->celebrationPending()) << "the burst waits for the name";
}

TEST(Instruments, NameAndTapBringTheBurstAndOnePulseOfTheNextArrow) {
    InInstruments s;
    s.waitForLetters();
    s.tapInstrument();
    ASSERT_TRUE(s.waitUntil([&] { return s.p->background()->getNumberOfRunningActions() == 0; }, 10));
    s.spell();
    s.h.clearAudioLog();
    ASSERT_TRUE(s.waitUntil([&] { return s.h.countEffect("Word_Vocal0.mp3") == 1; }, 12));
    s.h.advance(1.3);
    EXPECT_FALSE(s.p->celebrationPending());
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    ASSERT_NE(s.p->nextArrow()->getActionByTag(MusicalInstruments::NextPulseTag), nullptr);
    const size_t running = s.p->nextArrow()->getNumberOfRunningActions();

    // The name said again (a tap on the whole word) and more taps: still
    // one pulse, and no second burst.
    ASSERT_TRUE(s.waitUntil([&] { return s.p->background()->getNumberOfRunningActions() == 0; }, 10));
    s.h.tap(harness::Harness::centreOf(*s.p->faint(3)));
    EXPECT_EQ(s.h.countEffect("Word_Vocal0.mp3"), 2u);
    s.h.advance(4);
    s.tapInstrument();
    s.h.advance(4);
    EXPECT_EQ(s.p->nextArrow()->getNumberOfRunningActions(), running);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
}

TEST(Instruments, NamesWithASpaceCompleteWithoutIt) {
    InInstruments s;
    for (int w : {2, 6, 16}) {
        SCOPED_TRACE(MusicalInstruments::Name(w));
        s.reopen(w);
        s.h.clearAudioLog();
        const std::string name = MusicalInstruments::Name(w);
        const size_t space = name.find(' ');
        ASSERT_NE(space, std::string::npos);
        EXPECT_EQ(s.p->loose(int(space)), nullptr) << "a space has nothing to drag";
        s.waitForLetters();
        s.spell();
        s.h.advance(0.25);
        EXPECT_TRUE(s.p->wordWhole());
        EXPECT_EQ(s.p->placedCount(), int(name.size()) - 1);
        ASSERT_TRUE(s.waitUntil([&] { return s.h.countEffect("Word_Vocal" + std::to_string(w) + ".mp3") == 1; }, 15));
        EXPECT_EQ(s.h.countEffect("1 .mp3"), 1u) << "the pause between the words";
    }
}

TEST(Instruments, NoTwoLooseLettersLandOnEachOther) {
    InInstruments s;
    int moved = 0;
    // Between the curtains and under the top drape of the stage picture.
    const engine::Rect stage(150, 6, 724, 658);
    const auto inside = [](const engine::Rect& area, const engine::Rect& box) {
        return area.containsPoint(box.origin) && area.containsPoint(Vec2(box.maxX(), box.maxY()));
    };
    for (uint64_t seed : {1u, 2u, 3u}) {
        for (int w = 0; w < MusicalInstruments::InstrumentCount; ++w) {
            SCOPED_TRACE(std::string(MusicalInstruments::Name(w)) + " seed " + std::to_string(seed));
            engine::seedRandom(seed);
            s.reopen(w);
            s.waitForLetters();
            for (int j = 0; j < s.p->letterCount(); ++j) {
                const engine::Label* a = s.p->loose(j);
                if (!a) continue;
                const engine::Rect box = windowBox(*a);
                EXPECT_TRUE(inside(stage, box)) << "letter " << j << " off the stage";
                // A tile as wide as a fingertip, even for an "l".
                EXPECT_GE(box.size.width, 60) << "letter " << j;
                // A letter keeps its scatter place unless that is off the
                // stage or an earlier one lies there (with a gap around it).
                const Vec2 place = MusicalInstruments::ScatterPlace(s.p->scatterIndex(j));
                const engine::Size size = a->getBoundingBox().size;
                const engine::Rect atPlace(place.x - size.width / 2, place.y - size.height / 2, size.width,
                                           size.height);
                const Vec2 low = s.p->convertToNodeSpace(stage.origin);
                const Vec2 high = s.p->convertToNodeSpace(Vec2(stage.maxX(), stage.maxY()));
                bool keeps = inside(engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y), atPlace);
                for (int i = 0; i < j; ++i) {
                    const engine::Label* b = s.p->loose(i);
                    if (!b) continue;
                    EXPECT_FALSE(a->getBoundingBox().intersectsRect(b->getBoundingBox()))
                        << "letters " << i << " and " << j;
                    const engine::Rect other = b->getBoundingBox();
                    const engine::Rect around(other.minX() - 8, other.minY() - 8, other.size.width + 16,
                                              other.size.height + 16);
                    keeps = keeps && !atPlace.intersectsRect(around);
                }
                if (keeps) {
                    EXPECT_EQ(a->getPosition(), place) << "letter " << j;
                }
                moved += a->getPosition() != place;
            }
        }
    }
    EXPECT_GT(moved, 0) << "the near places met on no page";
}

TEST(Instruments, TheWaitingVocalKeepsQuietWhileTheNameIsReadAndOnAFinishedPage) {
    // Tapped before or after the name is whole.
    for (bool tapFirst : {true, false}) {
        SCOPED_TRACE(tapFirst ? "tapped first" : "spelled first");
        InInstruments s;
        s.waitForLetters();
        if (tapFirst) {
            s.tapInstrument();
            ASSERT_TRUE(s.waitUntil([&] { return s.p->background()->getNumberOfRunningActions() == 0; }, 10));
        }
        s.spell();
        ASSERT_TRUE(s.waitUntil([&] { return s.p->wordWhole(); }, 1));
        // From the whole name to the name said, not a moment of reminder.
        while (s.h.countEffect("Word_Vocal0.mp3") == 0 && s.h.time() < 60) {
            ASSERT_EQ(idleLoopsPlaying(s.h), 0) << "at " << s.h.time();
            s.h.frame();
        }
        if (!tapFirst) {
            // The instrument still waits: the reminder comes back after the
            // name, and stops for good at the tap.
            s.h.advance(3.1);
            EXPECT_EQ(idleLoopsPlaying(s.h), 1);
            s.tapInstrument();
            EXPECT_EQ(idleLoopsPlaying(s.h), 0);
        }
        s.h.clearAudioLog();
        for (int k = 0; k < 4; ++k) {
            s.h.advance(8);
            s.tapInstrument();
        }
        s.h.advance(8);
        EXPECT_EQ(CountPlayed(s.h, {"Idle_Mode0.mp3"}), 0u);
    }
}

TEST(Instruments, TheWaitingVocalComingBackStopsTheOneBefore) {
    InInstruments s;
    s.waitForLetters();
    s.spell();
    ASSERT_TRUE(s.waitUntil([&] { return s.h.countEffect("Word_Vocal0.mp3") == 1; }, 15));
    // The name said again and again (a tap on the whole word each time the
    // page is free) brings the reminder back each time, one at once.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(s.waitUntil([&] { return s.p->background()->getNumberOfRunningActions() == 0; }, 10));
        for (int f = 0; f < 30; ++f) {
            ASSERT_LE(idleLoopsPlaying(s.h), 1) << "at " << s.h.time();
            s.h.frame();
        }
        s.h.tap(harness::Harness::centreOf(*s.p->faint(2)));
    }
    s.h.advance(5);
    EXPECT_EQ(idleLoopsPlaying(s.h), 1);
    EXPECT_EQ(s.h.countEffect("Word_Vocal0.mp3"), 5u);
}

TEST(Instruments, AnHourOnOnePageLeavesAtMostOneWaitingVocal) {
    InInstruments s;
    std::mt19937 child(15);
    for (double t = 0; t < 3600; t += 20) {
        if (child() % 3 == 0) s.tapInstrument();
        s.h.advance(20);
        ASSERT_LE(idleLoopsPlaying(s.h), 1) << "at " << s.h.time();
    }
    EXPECT_EQ(s.h.layer<MusicalInstruments>(), s.p);
}

TEST(Instruments, AnArrowStopsEverySoundAndOpensTheNextInstrument) {
    InInstruments s;
    s.h.advance(0.3);  // the first waiting vocal is still to come
    s.h.tap(harness::Harness::centreOf(*s.p->nextArrow()));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_EQ(P2_WhichObject, 1);
    s.h.tap(harness::Harness::centreOf(*s.p->nextArrow()));
    EXPECT_EQ(P2_WhichObject, 1) << "touches are off";
    s.h.advance(0.45);
    EXPECT_EQ(s.h.countEffect("Idle_Mode0.mp3"), 0u) << "the pending waiting vocal was cancelled";
    ASSERT_TRUE(
        s.waitUntil([&] { return s.h.layer<MusicalInstruments>() && s.h.layer<MusicalInstruments>() != s.p; }, 3));
    s.p = s.h.layer<MusicalInstruments>();
    EXPECT_EQ(s.p->instrument(), 1);
    EXPECT_EQ(std::string(MusicalInstruments::Name(1)), "guitar");
    s.h.advance(1);
    EXPECT_LE(idleLoopsPlaying(s.h), 1);

    s.reopen(19);
    EXPECT_EQ(s.p->nextArrow()->getOpacity(), 150);
    s.h.tap(harness::Harness::centreOf(*s.p->nextArrow()));
    EXPECT_EQ(P2_WhichObject, 19);
    s.h.tap(harness::Harness::centreOf(*s.p->previousArrow()));
    EXPECT_EQ(P2_WhichObject, 18);
}

TEST(Instruments, AnHourOfRandomPlayStrandsNoLetter) {
    InInstruments s(9);
    std::mt19937 child(151);
    std::string stranded;
    PlayLikeAChild(s.h, child, 3600, [&] {
        MusicalInstruments* p = s.h.layer<MusicalInstruments>();
        if (!p || p->selectedLetter() >= 0) return true;
        for (int j = 0; j < p->letterCount(); ++j) {
            const engine::Label* l = p->loose(j);
            if (!l || l->getNumberOfRunningActions() > 0 || s.h.time() < 3) continue;
            // A placed letter stands on a solid twin; a loose one where it
            // landed.
            bool onTwin = false;
            for (int i = 0; i < p->letterCount(); ++i)
                onTwin |= p->faint(i)->getTag() == l->getTag() && p->faint(i)->getOpacity() == 255 &&
                          l->getPosition() == p->faint(i)->getPosition();
            const bool ok = l->getOpacity() == 0 ? onTwin : l->getPosition() == p->landing(j);
            if (!ok) stranded = std::string(MusicalInstruments::Name(p->instrument())) + " letter " + std::to_string(j);
        }
        return stranded.empty() && idleLoopsPlaying(s.h) <= 1;
    });
    EXPECT_TRUE(stranded.empty()) << stranded << " at " << s.h.time();
    EXPECT_LE(idleLoopsPlaying(s.h), 1);
}

// Frames of the clarinet at start, mid-drag and whole, and of a two-word
// name, saved for a person to look at ("instrument_frames" in the temporary
// folder).
TEST(Instruments, FramesOfAPageAtStartMidDragAndWhole) {
    InInstruments s;
    s.waitForLetters();
    Frame start("instrument_frames", "1_start.png");
    const engine::Rect twin = windowBox(*s.p->faint(0));
    s.dragLetter(0, Vec2(512, 450), false);
    Frame drag("instrument_frames", "2_mid_drag.png");
    s.h.touchUp(s.world(Vec2(512, 430)));
    s.h.advance(0.3);
    s.spell();
    s.tapInstrument();
    ASSERT_TRUE(s.waitUntil([&] { return !s.p->celebrationPending(); }, 15));
    s.h.advance(0.5);
    Frame whole("instrument_frames", "3_whole.png");
    EXPECT_GT(whole.changedFrom(start, twin), 0.05) << "the faint letter turned solid";
    s.reopen(16);
    s.waitForLetters();
    Frame horn("instrument_frames", "4_french_horn.png");
}
