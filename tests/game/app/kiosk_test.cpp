// SPDX-License-Identifier: GPL-3.0-or-later
// Kiosk mode on the title screen: the "Privacy Policy" tap opens nothing
// until a grown-up passes the parental gate; a child's taps and short holds
// never do, and the screen under the gate hears none of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Kiosk.h"
#include "engine/app/ParentalGate.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/app/Globals.h"
#include "game/menus/MainScreen.h"
#include "tests/game/GameHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::ParentalGate;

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
    engine::Node* choice(bool right) const {
        for (size_t i = 0; i < gate()->choices().size(); ++i) {
            engine::Node* button = gate()->choices()[i];
            const auto* number = static_cast<engine::Label*>(button->getChildren().front());
            if ((std::stoi(number->getString()) == gate()->answer()) == right) return button;
        }
        return nullptr;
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
    tapNode(h, choice(true));
    h.frame();
    EXPECT_EQ(gate(), nullptr);
    ASSERT_EQ(h.openedUrls().size(), 1u);
    EXPECT_EQ(h.openedUrls()[0].rfind("https://", 0), 0u);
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
    h.touchMove(engine::Vec2(512, 200));
    h.advance(2);
    h.touchUp(engine::Vec2(512, 200));
    EXPECT_FALSE(gate()->asking());
    // A wrong answer closes the gate and drops the request.
    hold(ParentalGate::kHoldSeconds + 0.05);
    ASSERT_TRUE(gate()->asking());
    tapNode(h, choice(false));
    h.frame();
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

TEST(KioskOff, ThePrivacyLinkOpensAtOnce) {
    harness::Harness h;
    startOnMainScreen(h);
    h.advance(4.05);
    tapNode(h, h.layer<MainScreen>()->privacyLabel());
    EXPECT_EQ(h.openedUrls().size(), 1u);
    EXPECT_TRUE(h.findAll<ParentalGate>().empty());
}

}  // namespace
