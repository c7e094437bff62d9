// SPDX-License-Identifier: GPL-3.0-or-later
// Kiosk mode on the title screen: the "Privacy Policy" tap opens nothing
// until a grown-up passes the parental gate; a child's taps and short holds
// never do, and the screen under the gate hears none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Kiosk.h"
#include "engine/app/ParentalGate.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/menus/MainScreen.h"
#include "tests/game/GameHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::ParentalGate;
using engine::Vec2;

namespace {

class KioskTitle : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setKioskMode(true);
        startOnMainScreen(h);
        h.advance(4.05);  // the main screen takes input from here
        main = h.layer<MainScreen>();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override { engine::setKioskMode(false); }

    ParentalGate* gate() const {
        auto gates = h.findAll<ParentalGate>();
        return gates.empty() ? nullptr : gates.front();
    }
    void tapPrivacy() {
        tapNode(h, main->privacyLabel());
        h.frame();
    }
    // Presses the gate's button for `seconds` and lets go.
    void hold(double seconds) {
        h.touchDown(harness::Harness::centreOf(*gate()->holdButton()));
        h.advance(seconds);
        h.touchUp(harness::Harness::centreOf(*gate()->holdButton()));
    }
    // Waits for the keys to listen, then types the sum's answer, or a wrong
    // first digit.
    void answer(bool right) {
        h.advance(engine::GateRules::kPauseSeconds + 0.05);
        const int sum = gate()->answer();
        if (right) {
            tapNode(h, gate()->keyFor(sum / 10));
            h.advance(engine::GateRules::kPauseSeconds + 0.05);
            tapNode(h, gate()->keyFor(sum % 10));
        } else {
            tapNode(h, gate()->keyFor((sum / 10 + 1) % 10));
        }
        h.frame();
    }
    // Lets the wait after earlier failures run out.
    void waitOutTheGate() {
        h.advance(gate()->rules().waitLeft(engine::Director::getInstance()->getTotalTime()) + 0.05);
    }

    harness::Harness h;
    MainScreen* main = nullptr;
};

TEST_F(KioskTitle, ThePrivacyLinkWaitsForTheGate) {
    tapPrivacy();
    EXPECT_TRUE(h.openedUrls().empty());
    ASSERT_NE(gate(), nullptr);
    hold(ParentalGate::kHoldSeconds + 0.05);
    ASSERT_TRUE(gate()->asking());
    answer(true);
    EXPECT_EQ(gate(), nullptr);
    ASSERT_EQ(h.openedUrls().size(), 1u);
    EXPECT_NE(h.openedUrls()[0].find("/privacy.html"), std::string::npos) << h.openedUrls()[0];
}

TEST_F(KioskTitle, TapsShortHoldsAndWrongAnswersKeepTheChildIn) {
    tapPrivacy();
    ASSERT_NE(gate(), nullptr);
    // A child hammering the button, and holding it nearly long enough.
    for (int i = 0; i < 30; ++i) {
        tapNode(h, gate()->holdButton());
        h.advance(0.1);
    }
    hold(ParentalGate::kHoldSeconds - 0.2);
    ASSERT_NE(gate(), nullptr);
    EXPECT_FALSE(gate()->asking());
    // Sliding off the button starts the hold over.
    h.touchDown(harness::Harness::centreOf(*gate()->holdButton()));
    h.advance(2);
    h.touchMove(Vec2(512, 185));
    h.advance(2);
    h.touchUp(Vec2(512, 185));
    EXPECT_FALSE(gate()->asking());
    // A wrong answer closes the gate and drops the request.
    hold(ParentalGate::kHoldSeconds + 0.05);
    ASSERT_TRUE(gate()->asking());
    answer(false);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_TRUE(h.openedUrls().empty());
}

TEST_F(KioskTitle, ATapBesideThePanelClosesItAndReachesNothingBelow) {
    tapPrivacy();
    ASSERT_NE(gate(), nullptr);
    ASSERT_EQ(effects, 1);
    tapNode(h, main->vocalButton());
    h.frame();
    EXPECT_EQ(effects, 1) << "the vocal button under the gate heard the tap";
    EXPECT_EQ(gate(), nullptr);
    EXPECT_TRUE(h.openedUrls().empty());
}

TEST_F(KioskTitle, AnUnansweredGateClosesByItself) {
    tapPrivacy();
    ASSERT_NE(gate(), nullptr);
    h.advance(ParentalGate::kPatienceSeconds + 0.1);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_TRUE(h.openedUrls().empty());
    // The screen takes taps again.
    tapNode(h, main->vocalButton());
    EXPECT_EQ(effects, 0);
}

// Holding the button and tapping the same place again used to answer the
// sum one time in three: the middle answer lay under the button.
TEST_F(KioskTitle, HoldingAndTappingTheSamePlaceAgainNeverAnswers) {
    int asked = 0;
    for (int attempt = 0; attempt < 300; ++attempt) {
        engine::setKioskMode(true);  // no wait from the last attempt's failure
        tapPrivacy();
        ASSERT_NE(gate(), nullptr) << attempt;
        const engine::Rect button = gate()->holdButton()->getBoundingBox();
        for (engine::Node* key : gate()->keys()) ASSERT_FALSE(key->getBoundingBox().intersectsRect(button));
        const Vec2 place = harness::Harness::centreOf(*gate()->holdButton());
        h.touchDown(place);
        h.advance(ParentalGate::kHoldSeconds + 0.05);
        asked += gate()->asking();
        h.touchUp(place);
        h.advance(0.02 * (attempt % 80));  // again at once, or after up to 1.6 s
        h.tap(place);
        h.frame();
        if (gate()) h.tap(Vec2(20, 20));  // heard during the pause: closed beside the panel
        h.frame();
        ASSERT_EQ(gate(), nullptr) << attempt;
    }
    EXPECT_EQ(asked, 300);
    EXPECT_TRUE(h.openedUrls().empty());
}

TEST_F(KioskTitle, TheFingerThatHeldAndTapsBeforeThePauseAreNeverAnAnswer) {
    tapPrivacy();
    const Vec2 place = harness::Harness::centreOf(*gate()->holdButton());
    h.touchDown(place);
    h.advance(ParentalGate::kHoldSeconds + 0.05);
    ASSERT_TRUE(gate()->asking());
    // The holding finger slides onto the first digit's key and lifts there.
    const Vec2 key = harness::Harness::centreOf(*gate()->keyFor(gate()->answer() / 10));
    h.touchMove(key);
    h.touchUp(key);
    h.frame();
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->rules().typedCount(), 0);
    // A tap on it during the pause counts neither, and starts the pause over.
    h.advance(engine::GateRules::kPauseSeconds - 0.2);
    tapNode(h, gate()->keyFor(gate()->answer() / 10));
    h.advance(engine::GateRules::kPauseSeconds - 0.2);
    EXPECT_FALSE(gate()->rules().keysListen(engine::Director::getInstance()->getTotalTime()));
    EXPECT_EQ(gate()->rules().typedCount(), 0);
    answer(true);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(h.openedUrls().size(), 1u);
}

TEST_F(KioskTitle, TheKeysComeInAnotherOrderEachTime) {
    std::vector<std::vector<int>> orders;
    std::vector<int> sums;
    for (int i = 0; i < 4; ++i) {
        tapPrivacy();
        std::vector<int> order;
        for (int k = 0; k < engine::GateRules::kKeys; ++k) order.push_back(gate()->rules().keyDigit(k));
        orders.push_back(order);
        sums.push_back(gate()->answer());
        h.tap(Vec2(20, 20));  // beside the panel: closed
        h.frame();
    }
    for (size_t i = 1; i < orders.size(); ++i) EXPECT_NE(orders[i], orders[0]) << i;
    EXPECT_NE(std::count(sums.begin(), sums.end(), sums[0]), 4);
}

// Each failure makes the next gates' button wait longer: 5 s, then 10 s.
TEST_F(KioskTitle, AWrongAnswerMakesTheNextTryWaitLonger) {
    tapPrivacy();
    for (double wait : {5.0, 10.0}) {
        hold(ParentalGate::kHoldSeconds + 0.05);
        ASSERT_TRUE(gate()->asking());
        answer(false);
        ASSERT_EQ(gate(), nullptr);
        tapPrivacy();
        hold(ParentalGate::kHoldSeconds + 0.05);
        EXPECT_FALSE(gate()->asking()) << "held during the wait of " << wait << " s";
        h.advance(wait - ParentalGate::kHoldSeconds - engine::GateRules::kPauseSeconds - 0.2);
        hold(ParentalGate::kHoldSeconds + 0.05);
        EXPECT_FALSE(gate()->asking()) << "held during the wait of " << wait << " s";
        waitOutTheGate();
    }
    hold(ParentalGate::kHoldSeconds + 0.05);
    ASSERT_TRUE(gate()->asking());
    answer(true);
    ASSERT_EQ(h.openedUrls().size(), 1u);
    // A pass forgets the failures.
    tapPrivacy();
    hold(ParentalGate::kHoldSeconds + 0.05);
    EXPECT_TRUE(gate()->asking());
}

// The patience runs from the last touch on the gate: a grown-up who holds
// late still has the whole time for the sum.
TEST_F(KioskTitle, AGateAnsweredLateStillHasItsFullTime) {
    tapPrivacy();
    h.advance(ParentalGate::kPatienceSeconds - 3);
    hold(ParentalGate::kHoldSeconds + 0.05);
    ASSERT_TRUE(gate()->asking());
    h.advance(ParentalGate::kPatienceSeconds - 1.5);
    ASSERT_NE(gate(), nullptr) << "closed before its time after the last touch";
    answer(true);
    EXPECT_EQ(h.openedUrls().size(), 1u);
    // Untouched, it closes that long after its last touch.
    tapPrivacy();
    h.advance(ParentalGate::kPatienceSeconds - 0.1);
    h.tap(harness::Harness::centreOf(*gate()->holdButton()));
    h.advance(ParentalGate::kPatienceSeconds - 0.1);
    EXPECT_NE(gate(), nullptr);
    h.advance(0.2);
    EXPECT_EQ(gate(), nullptr);
}

TEST(KioskOff, ThePrivacyLinkOpensAtOnce) {
    harness::Harness h;
    startOnMainScreen(h);
    h.advance(4.05);
    tapNode(h, h.layer<MainScreen>()->privacyLabel());
    EXPECT_EQ(h.openedUrls().size(), 1u);
    EXPECT_TRUE(h.findAll<ParentalGate>().empty());
}

}  // namespace
