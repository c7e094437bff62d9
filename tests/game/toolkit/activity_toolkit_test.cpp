// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pieces of the activities, each on its own: the activity base,
// the gates, the registry, the voice lock, pairing by two taps, the drag
// helpers, wobble and shake, the completion sequence and the idle reminder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/bridge/Host.h"
#include "game/toolkit/ActivityLayer.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/Completion.h"
#include "game/toolkit/Drag.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/IdleReminder.h"
#include "game/toolkit/Motion.h"
#include "game/toolkit/Pairing.h"
#include "game/toolkit/ParticleSetup.h"
#include "game/toolkit/SettingPanel.h"
#include "game/toolkit/Voice.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
// Gives tests the raw dispatcher, so they can send a touch under a chosen finger id or cancel one;
// the harness calls used here take just a position.
engine::EventDispatcher& input() { return *engine::Director::getInstance()->getEventDispatcher(); }

// The smallest activity: it counts its touches and carries one piece.
class ToyActivity : public ActivityLayer {
public:
    static ToyActivity* create() { return engine::create<ToyActivity>(); }
    bool init() override {
        // The 77 comes back as the panel's local z order in the first test.
        if (!initActivity({"ToyActivity", 77})) return false;
        piece = engine::Sprite::create("Ph17_plate-1.png");
        piece->setPosition(500, 400);
        addChild(piece);
        return true;
    }
    // Counts the touch before the hit test, so `began` tells whether a touch reached the layer at
    // all, even one that misses the piece. A hit hands the drag both the grip point and the
    // piece's place, which lets the piece keep its offset from the finger.
    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent*) override {
        ++began;
        // The layer is squeezed, so window and layer coordinates differ. The bounding box is in
        // the layer's space, and the touch must be brought there before the two are compared.
        const Vec2 at = convertToNodeSpace(touch->getLocation());
        if (piece->getBoundingBox().containsPoint(at)) drag.pickUp(piece, at, piece->getPosition());
        return true;
    }
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent*) override {
        // The lift of 60 is in layer units, like the converted touch. Moves with nothing in hand
        // are ignored.
        if (drag.carrying()) drag.follow(convertToNodeSpace(touch->getLocation()), Vec2(0, 60));
    }
    void onTouchesEnded(engine::Touch*, engine::InputEvent*) override {
        ++ended;
        // Drops without asking whether anything was picked up, since a touch that missed the piece
        // ends here too.
        drag.drop();
    }

    engine::Sprite* piece = nullptr;
    DragPiece drag;
    int began = 0, ended = 0;
};

// Starts the game and shows the toy in a fresh harness for each test. The cleaner is declared
// before the harness, so it is destroyed after it and outlasts whatever the harness does while
// closing.
struct WithToy {
    HostRecordCleaner cleaner;
    harness::Harness h;
    ToyActivity* toy = nullptr;
    WithToy() {
        startGame(h);
        // Empties the host's record after the start, so that index 0 of its screens and calls
        // belongs to the activity shown next.
        Host::instance().clear();
        showScene(h, ActivityScene<ToyActivity>());
        // A borrowed pointer, good only while the toy's scene is up.
        toy = h.layer<ToyActivity>();
    }
};
}  // namespace

TEST(ActivityLayer, InitReportsTheScreenAddsThePanelAndSqueezes) {
    WithToy s;
    ASSERT_NE(s.toy, nullptr);
    const auto& screens = Host::instance().screens();
    ASSERT_GE(screens.size(), 1u);
    EXPECT_EQ(screens[0], "Tobbolo : ToyActivity");
    std::vector<std::string> calls;
    // Keeps just the call names, as the order is what the checks below compare.
    for (const HostCall& call : Host::instance().calls()) calls.push_back(call.call);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "ZEBPromotion_ShowHomeScreenPopup");
    EXPECT_EQ(calls[1], "ZEBPromotion_HideMoreButton");
    ASSERT_NE(s.toy->panel(), nullptr);
    EXPECT_EQ(s.toy->panel()->getLocalZOrder(), 77);
    EXPECT_FLOAT_EQ(s.toy->getScaleX(), 0.8f);
    // Waits until the panel listens, so that Back is tried on an activity that is fully ready.
    s.h.advance(1.1);
    s.h.back();  // Back does nothing
    EXPECT_EQ(s.h.layer<ToyActivity>(), s.toy);
}

TEST(ActivityLayer, ACancelledTouchEndsLikeARelease) {
    WithToy s;
    const Vec2 on = harness::Harness::centreOf(*s.toy->piece);
    s.h.touchDown(on);
    s.h.touchMove(on + Vec2(40, 0));
    EXPECT_TRUE(s.toy->drag.carrying());
    // Cancels finger 0, the id under which the harness's own touch went down. The layer has no
    // cancel handler of its own, so `ended` can rise only if the base passes the cancel on as an
    // end.
    input().touchCancelled(0, on + Vec2(40, 0));
    EXPECT_EQ(s.toy->ended, 1);
    EXPECT_FALSE(s.toy->drag.carrying());
}

TEST(ActivityLayer, ASecondFingerNeitherStartsNorMovesAnything) {
    WithToy s;
    engine::Sprite* piece = s.toy->piece;
    const Vec2 home = piece->getPosition();
    // Picks the piece up without moving it, so any later change of its position could only come
    // from the second finger.
    s.h.touchDown(harness::Harness::centreOf(*piece));
    input().touchBegan(1, Vec2(300, 300));  // a second finger lands
    input().touchMoved(1, Vec2(320, 330));
    input().touchEnded(1, Vec2(320, 330));
    EXPECT_EQ(s.toy->began, 1);
    EXPECT_EQ(s.toy->ended, 0);
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_TRUE(s.toy->drag.carrying());
    // The first finger still owns the drag after the second has come and gone, and its release is
    // the one that counts.
    s.h.touchUp(harness::Harness::centreOf(*piece));
    EXPECT_EQ(s.toy->ended, 1);
    // With the first finger up, a new touch at the second finger's old place is heard again.
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.toy->began, 2);
}

TEST(ActivityLayer, AFingerLiftedWhileInputWasOffDoesNotBlockTheNext) {
    WithToy s;
    s.h.touchDown(Vec2(300, 300));
    SetAllInput(false);
    s.h.touchUp(Vec2(300, 300));  // unheard
    SetAllInput(true);
    // The new finger has another id than the one whose release was missed. If the layer went on
    // waiting for finger 0, this touch would be refused and `began` would stay at 1.
    input().touchBegan(3, Vec2(300, 300));
    EXPECT_EQ(s.toy->began, 2);
    input().touchEnded(3, Vec2(300, 300));
}

// Counted from the first hold: touch is due back at 0.5 s, but the second hold at 0.3 s moves that
// to 0.8 s. The tap at 0.65 s is past the old end and still dropped; the one at 0.85 s is heard.
TEST(ActivityLayer, HoldTouchOffDropsTouchesUntilItEnds) {
    WithToy s;
    s.toy->HoldTouchOff(0.5f);
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.toy->began, 0);
    s.h.advance(0.3);
    s.toy->HoldTouchOff(0.5f);  // re-armed: on 0.5 s from now
    s.h.advance(0.35);
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.toy->began, 0);
    s.h.advance(0.2);
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.toy->began, 1);
    // Unlike a hold, this has no end of its own: 2 s later touches are still dropped, until
    // EnableTouch.
    s.toy->DisableTouch();
    s.h.advance(2);
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.toy->began, 1);
    s.toy->EnableTouch();
    s.h.tap(Vec2(300, 300));
    EXPECT_EQ(s.toy->began, 2);
}

// The first hold would end at 0.4 s; the second, made at 0.2 s, ends at 0.6 s. Input is still off
// at 0.5 s and on at 0.65 s. The wait runs as an action on the owner, so the owner counts as busy
// until input returns and has no action left afterwards.
TEST(Gates, AllInputOffForAMomentAndTheOwnerBusyMeanwhile) {
    WithToy s;
    HoldAllInputOff(s.toy, 0.4f);
    EXPECT_FALSE(input().isEnabled());
    EXPECT_GT(s.toy->getNumberOfRunningActions(), 0u);
    s.h.advance(0.2);
    HoldAllInputOff(s.toy, 0.4f);  // replaces the pending switch-on
    s.h.advance(0.3);
    EXPECT_FALSE(input().isEnabled());
    s.h.advance(0.15);
    EXPECT_TRUE(input().isEnabled());
    EXPECT_EQ(s.toy->getNumberOfRunningActions(), 0u);
}

TEST(Gates, SoundsFollowTheirSwitches) {
    struct Case {
        int music, effects;
    };
    // Tries all four settings of the two switches, each in a fresh game, so that a helper obeying
    // the wrong switch shows up in the mixed cases.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        WithToy s;
        music = c.music;
        effects = c.effects;
        // Drops the sounds made while the toy was being shown, leaving only the two calls below in
        // the counts.
        s.h.clearAudioLog();
        // The helpers return a nonzero id when the sound plays and 0 when its switch is off.
        EXPECT_EQ(PlayIfMusic("pick.mp3") != 0, c.music != 0);
        EXPECT_EQ(SpeakIfEffects("genius.mp3") != 0, c.effects != 0);
        // The switch doubles as the expected count: 0 or 1 plays.
        EXPECT_EQ(s.h.countEffect("pick.mp3"), size_t(c.music));
        EXPECT_EQ(s.h.countEffect("genius.mp3"), size_t(c.effects));
    }
}

TEST(ActivityRegistry, NumbersAreUniqueInOrderAndEachOpensItsClass) {
    int last = 0;
    for (const ActivityEntry& entry : RegisteredActivities()) {
        SCOPED_TRACE(entry.reportedName);
        // Starting from 0 and strictly rising, the numbers are positive and cannot repeat.
        EXPECT_GT(entry.number, last);
        last = entry.number;
        // Compares addresses, so the lookup must return the registry's own entry and not a copy.
        EXPECT_EQ(FindActivity(entry.number), &entry);
    }
    // Since the numbers rise, `last` is now the highest, and `last + 1` is the first number past
    // the end.
    for (int outside : {0, -1, last + 1, 100000}) EXPECT_EQ(FindActivity(outside), nullptr) << outside;
    for (int tile = 1; tile <= 16; ++tile)
        EXPECT_NE(FindActivity(tile), nullptr) << "tile " << tile << " opens nothing";
}

TEST(ActivityRegistry, AnUnknownNumberChangesNothing) {
    WithToy s;
    // Marks both globals with known values, so that a refused number that still wrote to them
    // would be noticed.
    WhichPhaseSelect = 5;
    WhichQuestion = 7;
    EXPECT_EQ(CreateActivityScene(99), nullptr);
    EXPECT_EQ(OpenActivityFromPicker(0), nullptr);
    EXPECT_EQ(WhichPhaseSelect, 5);
    EXPECT_EQ(WhichQuestion, 7);
}

TEST(ActivityRegistry, OpeningFromThePickerResetsTheProgress) {
    WithToy s;
    // Each value differs from the one expected after the reset, so no check below can pass on a
    // value left alone.
    animal = 4;
    p3_alphabets = 9;
    fnd_obj_level = 3;
    phase3_find_shape_level = 6;
    p3_alphabets_Vocl = firstLoad = isFirst = true;
    engine::Scene* scene = OpenActivityFromPicker(RegisteredActivities().front().number);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(WhichPhaseSelect, RegisteredActivities().front().number);
    EXPECT_EQ(animal, 1);
    EXPECT_EQ(p3_alphabets, 1);
    EXPECT_EQ(fnd_obj_level, 1);
    // This level starts again from 0, where the three counters above start from 1.
    EXPECT_EQ(phase3_find_shape_level, 0);
    EXPECT_FALSE(p3_alphabets_Vocl || firstLoad || isFirst);
}

// The hold lasts 1.5 s from the first vocal: held at 1.4 s, free at 1.55 s. A skipped vocal
// returns 0 and leaves nothing in the audio log, which is why the log ends with two files after
// three calls.
TEST(VoiceLock, AVocalHoldsTheVoiceForItsTime) {
    WithToy s;
    VoiceLock voice(s.toy);
    s.h.clearAudioLog();
    const int first = voice.say({"AWW.mp3", 1.5f});
    EXPECT_NE(first, 0);
    EXPECT_EQ(voice.say("COOL.mp3", 1.5f), 0);  // held: skipped
    s.h.advance(1.4);
    EXPECT_FALSE(voice.isFree());
    s.h.advance(0.15);
    EXPECT_TRUE(voice.isFree());
    // The lock is free again, so the `true` is not needed to be heard; it asks for the previous
    // vocal to be cut, which the last check confirms.
    EXPECT_NE(voice.say("COOL.mp3", 2.0f, true), 0);
    EXPECT_EQ(s.h.effectFiles(), (std::vector<std::string>{"AWW.mp3", "COOL.mp3"}));
    // Saying with stopLast cut the first vocal.
    EXPECT_GE(s.h.effects().front().stop, 0.0);
}

// Both locks wait on the same owner, and their names keep the waits apart. Praise is released at
// 1.0 s and tryAgain at 1.5 s; with a shared wait, one release could replace or free the other.
TEST(VoiceLock, TwoLocksOfOneOwnerReleaseApart) {
    WithToy s;
    VoiceLock praise(s.toy, "praise"), tryAgain(s.toy, "tryAgain");
    EXPECT_NE(praise.say("WOW .mp3", 1.0f), 0);
    EXPECT_NE(tryAgain.say("A AW.mp3", 1.5f), 0);
    s.h.advance(1.05);
    EXPECT_TRUE(praise.isFree());
    EXPECT_FALSE(tryAgain.isFree());
    s.h.advance(0.5);
    EXPECT_TRUE(tryAgain.isFree());
}

TEST(VoiceLock, AnInstructionIsSpokenEvenWhileTheVoiceIsHeld) {
    WithToy s;
    VoiceLock voice(s.toy);
    s.h.clearAudioLog();
    voice.say("COOL.mp3", 2.0f);
    s.h.advance(1.0);
    // speak() ignores the hold and starts a new one. Spoken at 1.0 s for 3 s, it holds until 4.0
    // s, where the praise alone would have ended at 2.0 s; the checks fall at 3.9 s and 4.05 s.
    const int id = voice.speak("can you match the same vehicles.mp3", 3.0f);
    EXPECT_EQ(voice.lastId(), id);
    EXPECT_EQ(s.h.effectFiles(), (std::vector<std::string>{"COOL.mp3", "can you match the same vehicles.mp3"}));
    s.h.advance(2.9);  // held for its own 3 s, not the praise's 2
    EXPECT_FALSE(voice.isFree());
    s.h.advance(0.15);
    EXPECT_TRUE(voice.isFree());
}

TEST(TapPairing, FirstAndSecondPicksAreJudged) {
    // Pieces 2k and 2k+1 make pair k.
    struct Case {
        const char* what;
        std::vector<int> taps;
        std::vector<TapPairing::Result> results;
        int pairs;
    };
    using R = TapPairing::Result;
    const Case cases[] = {
        {"a pair", {0, 1}, {R::First, R::Match}, 1},
        {"a mismatch clears the pick", {0, 2, 3, 2}, {R::First, R::Mismatch, R::First, R::Match}, 1},
        {"the first piece again is ignored", {4, 4, 5}, {R::First, R::Ignored, R::Match}, 1},
        {"matched pieces are skipped", {0, 1, 0, 1, 2}, {R::First, R::Match, R::Ignored, R::Ignored, R::First}, 1},
        {"all pairs", {0, 1, 2, 3, 4, 5}, {R::First, R::Match, R::First, R::Match, R::First, R::Match}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Integer division gives both pieces of a pair the same number: 2 / 2 and 3 / 2 are both
        // 1, while 4 / 2 is 2.
        TapPairing pairing(6, [](int a, int b) { return a / 2 == b / 2; });
        for (size_t i = 0; i < c.taps.size(); ++i) EXPECT_EQ(pairing.tap(c.taps[i]), c.results[i]) << "tap " << i;
        EXPECT_EQ(pairing.pairsFound(), c.pairs);
        // Six pieces make three pairs, so only the row that finds 3 may report all matched.
        EXPECT_EQ(pairing.allMatched(), c.pairs == 3);
    }
}

TEST(TapPairing, LocksHoldTapsBack) {
    using R = TapPairing::Result;
    TapPairing pairing(4, [](int a, int b) { return a / 2 == b / 2; });
    // This lock stops only the second pick; a first pick is still taken.
    pairing.lockSecond(true);
    EXPECT_EQ(pairing.tap(0), R::First);
    EXPECT_EQ(pairing.tap(1), R::Ignored);  // the first pick stays
    EXPECT_EQ(pairing.first(), 0);
    pairing.lockSecond(false);
    // The full lock ignores the tap but keeps the pick of piece 0, so the same tap makes a match
    // once the lock is off.
    pairing.lock(true);
    EXPECT_EQ(pairing.tap(1), R::Ignored);
    pairing.lock(false);
    EXPECT_EQ(pairing.tap(1), R::Match);
    // The judged pair can still be read after the match, in the order it was tapped.
    EXPECT_EQ(pairing.lastFirst(), 0);
    EXPECT_EQ(pairing.lastSecond(), 1);
    EXPECT_EQ(pairing.tap(7), R::Ignored);  // no such piece
}

// matchAtOnce() joins two pieces without a first pick. It must leave an unrelated pick alone, yet
// drop a pick that belongs to the joined pair, or a matched piece would stay picked.
TEST(TapPairing, APairMatchedAtOnceLeavesAnyOtherPick) {
    using R = TapPairing::Result;
    TapPairing pairing(6, [](int a, int b) { return a / 2 == b / 2; });
    EXPECT_EQ(pairing.tap(0), R::First);
    EXPECT_EQ(pairing.matchAtOnce(2, 3), R::Match);
    EXPECT_EQ(pairing.first(), 0);  // the other pick stays
    EXPECT_EQ(pairing.matchAtOnce(0, 1), R::Match);
    EXPECT_EQ(pairing.first(), -1);                    // a pick of the pair is dropped
    EXPECT_EQ(pairing.matchAtOnce(2, 3), R::Ignored);  // matched already
    // Piece 1 is matched already, so the call is ignored rather than judged a mismatch.
    EXPECT_EQ(pairing.matchAtOnce(4, 1), R::Ignored);
    // The rule alone would accept this, as 4 / 2 equals 4 / 2; a piece must be kept from pairing
    // with itself before the rule is asked.
    EXPECT_EQ(pairing.matchAtOnce(4, 4), R::Ignored);
    pairing.lock(true);
    EXPECT_EQ(pairing.matchAtOnce(4, 5), R::Ignored);
    pairing.lock(false);
    // The order of the two pieces does not matter.
    EXPECT_EQ(pairing.matchAtOnce(5, 4), R::Match);
    EXPECT_TRUE(pairing.allMatched());
}

TEST(Drag, APieceKeepsItsGripRidesAboveTheFingerAndGoesHome) {
    WithToy s;
    engine::Sprite* piece = s.toy->piece;
    const Vec2 home = piece->getPosition();
    s.h.touchDown(harness::Harness::centreOf(*piece));
    // The finger moves only sideways, so the whole vertical change is the lift.
    s.h.touchMove(harness::Harness::centreOf(*piece) + Vec2(80, 0));
    // 80 window units right is 100 in the squeezed layer; 60 above.
    EXPECT_NEAR(piece->getPositionX(), home.x + 100, 1.5);
    EXPECT_NEAR(piece->getPositionY(), home.y + 60, 1.5);
    EXPECT_TRUE(s.toy->drag.moved());
    s.h.touchUp(harness::Harness::centreOf(*piece));
    ReturnHome(piece, home, 0.47f);
    // A little longer than the 0.47 s trip, after which the piece must stand exactly at home, not
    // just near it.
    s.h.advance(0.5);
    EXPECT_EQ(piece->getPosition(), home);

    engine::Sprite* targets[3] = {};
    for (int i = 0; i < 3; ++i) {
        targets[i] = engine::Sprite::create("Ph17_plate-2.png");
        // The plates stand at x 200, 450 and 700.
        targets[i]->setPosition(200 + 250 * i, 200);
        s.toy->addChild(targets[i]);
    }
    EXPECT_EQ(FirstHit(targets, Vec2(450, 200)), 1);
    // The filter rules out the only plate under the point, so the answer is -1 and not another
    // index.
    EXPECT_EQ(FirstHit(targets, Vec2(450, 200), [](int i) { return i != 1; }), -1);
    EXPECT_EQ(FirstHit(targets, Vec2(5, 700)), -1);
    // The offset moves the plate's judged centre from (200, 200) to (200, 170). Both points are 60
    // from the plate itself, but (200, 140) is 30 from the moved centre and (200, 260) is 90,
    // beyond the reach of 60.
    EXPECT_TRUE(IsNear(*targets[0], Vec2(200, 140), 60, Vec2(0, -30)));
    EXPECT_FALSE(IsNear(*targets[0], Vec2(200, 260), 60, Vec2(0, -30)));
}

TEST(Drag, APieceCanJumpUnderTheFingerAndBoxesJudgeTheDrop) {
    WithToy s;
    engine::Sprite* piece = s.toy->piece;
    DragPiece drag;
    drag.pickUp(piece, Vec2(480, 390), piece->getPosition());
    // The grip is not kept here: the piece was taken 20 right and 10 above the finger, yet it
    // lands at the finger plus the lift, (100, 100) + (0, 60).
    EXPECT_EQ(drag.followFinger(Vec2(100, 100), Vec2(0, 60)), Vec2(100, 160));
    EXPECT_EQ(piece->getPosition(), Vec2(100, 160));
    EXPECT_TRUE(drag.moved());

    // Two overlapping pieces and a third apart.
    engine::Sprite* nodes[3] = {};
    for (int i = 0; i < 3; ++i) {
        nodes[i] = engine::Sprite::create("Ph17_plate-2.png");
        s.toy->addChild(nodes[i]);
    }
    nodes[0]->setPosition(200, 200);
    nodes[1]->setPosition(210, 210);
    nodes[2]->setPosition(800, 600);
    // The point is on both overlapping plates and the later index wins. With that one filtered
    // out, the search falls back to 0.
    EXPECT_EQ(LastHit(nodes, Vec2(205, 205)), 1);
    EXPECT_EQ(LastHit(nodes, Vec2(205, 205), [](int i) { return i != 1; }), 0);
    EXPECT_EQ(LastHit(nodes, Vec2(5, 700)), -1);

    const engine::Rect near(790, 590, 20, 20), between(195, 195, 5, 5), nowhere(500, 5, 1, 1);
    EXPECT_EQ(FirstOverlap(nodes, near), 2);
    // This box touches plates 0 and 1 alike; here the earlier index wins, unlike LastHit.
    EXPECT_EQ(FirstOverlap(nodes, between), 0);
    EXPECT_EQ(FirstOverlap(nodes, between, [](int i) { return i > 0; }), 1);
    EXPECT_EQ(FirstOverlap(nodes, nowhere), -1);
}

TEST(Motion, WobbleRocksUntilStoppedAndShakeEndsAtRest) {
    WithToy s;
    engine::Sprite* piece = s.toy->piece;
    // Reaches 20 degrees after 0.5 s. The swing to the other side covers twice the angle and takes
    // 1.0 s, so it stands at -20 at 1.5 s. The last argument keeps it rocking, as the check ten
    // seconds later shows.
    Wobble(piece, 20, 0.5f, true);
    s.h.advance(0.5);
    EXPECT_NEAR(piece->getRotation(), 20, 0.5);
    s.h.advance(1.0);
    EXPECT_NEAR(piece->getRotation(), -20, 0.5);
    s.h.advance(10);
    EXPECT_GT(piece->getNumberOfRunningActions(), 0u);
    StopWobble(piece);
    EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(piece->getRotation(), 0);

    const Vec2 rest(0, -50);
    // A resting place other than the origin shows that the shake returns to the point it was
    // given.
    s.toy->setPosition(rest);
    ShakeScreen(s.toy, rest, Vec2(-5, 0));
    s.h.frame();
    EXPECT_LT(s.toy->getPositionX(), -3);  // on its way to -5
    EXPECT_EQ(s.toy->getPositionY(), -50);
    s.h.advance(0.1);
    // The layer is off its rest at this moment. The new shake must replace the old one and work
    // from `rest`, not from the current position, or the layer would end up displaced.
    ShakeScreen(s.toy, rest, Vec2(-5, 0));  // again, mid-shake
    s.h.advance(0.4 + 1.0 / 60);
    EXPECT_EQ(s.toy->getPosition(), rest);
    EXPECT_EQ(s.toy->getNumberOfRunningActions(), 0u);
}

TEST(Motion, PopInSquashesStretchesAndSettlesAfterItsDelay) {
    WithToy s;
    engine::Sprite* piece = s.toy->piece;
    // Starts flat, so that a height still at 0 proves nothing has begun during the delay.
    piece->setScale(1, 0);
    int started = 0;
    PopIn(piece, 0.5f, Vec2(0.8f, 0.8f), [&] { ++started; });
    s.h.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(piece->getScaleY(), 0);
    // Now 0.7 s in: the callback ran once when the delay ended at 0.5 s, and the squash has
    // reached its widest checked shape. The stretch is checked at 0.9 s and the final scale at 1.1
    // s.
    s.h.advance(0.2 + 1.0 / 60);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(piece->getScaleX(), 1.2, 0.02);
    EXPECT_NEAR(piece->getScaleY(), 0.9, 0.02);
    s.h.advance(0.2);
    EXPECT_NEAR(piece->getScaleX(), 0.85, 0.02);
    EXPECT_NEAR(piece->getScaleY(), 1.05, 0.02);
    s.h.advance(0.2);
    EXPECT_EQ(piece->getScaleX(), 0.8f);
    EXPECT_EQ(piece->getScaleY(), 0.8f);
    EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);

    // Stopped by its tag alone, it leaves the node's other actions running.
    PopIn(piece, 1.0f, Vec2(1, 1));
    Wobble(piece, 10, 0.2f, false);
    // No time has passed, so the pop is still in its one-second delay; the tag has to cover that
    // wait as well as the scaling.
    piece->stopActionByTag(PopInTag);
    EXPECT_NE(piece->getActionByTag(WobbleTag), nullptr);
    EXPECT_EQ(piece->getActionByTag(PopInTag), nullptr);
}

TEST(Completion, BurstVocalPulseAndCelebration) {
    WithToy s;
    ParticleSetup* burst = ParticleSetup::create();
    s.toy->addChild(burst, 100);
    bool celebrated = false;
    s.h.clearAudioLog();
    PlayCompletion(s.toy, {burst, 1.5f, Vec2(512, 384), "tap on the button to move ahead.mp3", 5.0f, s.toy->panel(),
                           [&] { celebrated = true; }});
    // Checked before any time passes: the callback and the home button's action start at once,
    // while the burst and vocal wait for their own delays.
    EXPECT_TRUE(celebrated);
    EXPECT_NE(s.toy->panel()->HomeButton->getActionByTag(5556), nullptr);
    s.h.advance(1.5 + 1.0 / 60);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);
    EXPECT_EQ(s.h.findByFile("PhaseCompleteParticle.plist").size(), 1u);
    // Brings the clock to about 4.92 s, just short of the vocal's 5 s; the next step takes it to
    // about 5.12 s. Both delays count from the call, not one after the other.
    s.h.advance(3.4);
    EXPECT_EQ(s.h.countEffect("tap on the button to move ahead.mp3"), 0u);
    s.h.advance(0.2);
    EXPECT_EQ(s.h.countEffect("tap on the button to move ahead.mp3"), 1u);
}

TEST(Completion, TheHomeButtonFreezeSilencesThePendingVocal) {
    WithToy s;
    // Completion also works with no burst and no callback.
    PlayCompletion(s.toy, {nullptr, 0, {}, "tap on the button to move ahead.mp3", 5.0f, s.toy->panel(), nullptr});
    s.h.advance(1.1);  // the panel's listener is on
    tapNode(s.h, s.toy->panel()->HomeButton);
    s.h.advance(0.35);
    EXPECT_EQ(s.h.countEffect("tap on the button to move ahead.mp3"), 0u);
}

TEST(IdleReminder, RunsWhileIdleReArmsAndNeverLoopsTwoVocals) {
    WithToy s;
    // Declared after the fixture, so it is destroyed while its owner still exists.
    IdleReminder idle(s.toy);
    int reminders = 0;
    idle.arm(20, [&] {
        ++reminders;
        idle.play("where are you.mp3", true);
    });
    s.h.advance(19.9);
    EXPECT_EQ(reminders, 0);
    // Re-arming at 19.9 s replaces the first callback and restarts the count, so nothing fires at
    // 20 s. Reminders then come at 39.9 s and 59.9 s, both before the clock reaches 60 s; the
    // callback need not arm the next one.
    idle.arm(20, [&] {
        ++reminders;
        idle.play(reminders % 2 ? "where are you.mp3" : "waiting for you.mp3", true);
    });
    s.h.advance(19.9);
    EXPECT_EQ(reminders, 0);
    s.h.advance(20.2);
    EXPECT_EQ(reminders, 2);
    int sounding = 0;
    // A negative stop time marks an effect that has not been stopped. The two reminders play
    // different files, so the second play had to cut the first whatever its name.
    for (const auto& effect : s.h.effects()) sounding += effect.stop < 0;
    EXPECT_EQ(sounding, 1);
    // stop() ends both the timer and the looping vocal: two more periods bring no reminder, and
    // each effect has a stop time.
    idle.stop();
    EXPECT_FALSE(idle.isArmed());
    s.h.advance(40);
    EXPECT_EQ(reminders, 2);
    for (const auto& effect : s.h.effects()) EXPECT_GE(effect.stop, 0.0) << effect.file;
}
