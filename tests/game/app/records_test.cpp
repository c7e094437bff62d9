// SPDX-License-Identifier: GPL-3.0-or-later
// The records the state dump reads keep the most recent entries only, so a
// day of play does not grow the memory, and the dump says what was dropped.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/StateDump.h"
#include "engine/audio/Audio.h"
#include "game/bridge/Host.h"
#include "tests/game/GameHarness.h"

// Overfills the effect log and the two host records by 25 entries, then compares the log and the
// state dump with what should be left. Audio and Host are shared instances, so both are cleared
// after the game starts; otherwise entries from the start would upset the exact counts. The second
// test looks at the same limit from the playing side, where an effect pushed out of the log no
// longer counts as playing.
TEST(Records, KeepTheMostRecentEntriesAndTheDumpCountsTheRest) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    Host::instance().clear();
    engine::Audio::instance().clearLog();
    const size_t extra = 25;
    int last = 0;
    for (size_t i = 0; i < engine::Audio::EffectLogSize + extra; ++i)
        last = engine::Audio::instance().playEffect("10bee.mp3");
    // The two calls land in different records, analytics and bridge, so each is overfilled by
    // exactly `extra`.
    for (size_t i = 0; i < Host::RecordSize + extra; ++i) {
        Host::instance().call("sendScreen", {"screen " + std::to_string(i)});
        Host::instance().call("showAd", {std::to_string(i)});
    }

    const auto& effects = h.effects();
    ASSERT_EQ(effects.size(), engine::Audio::EffectLogSize);
    EXPECT_EQ(effects.back().id, last);
    // Ids run without gaps: a log of N entries ending at id L starts at L - N + 1.
    EXPECT_EQ(effects.front().id, last - static_cast<int>(engine::Audio::EffectLogSize) + 1);

    nlohmann::json state = engine::dumpState(*h.app(), h.time());
    EXPECT_EQ(state["audio"]["effects"].size(), engine::Audio::EffectLogSize);
    EXPECT_EQ(state["audio"]["effectsDropped"], extra);
    ASSERT_EQ(state["analytics"].size(), Host::RecordSize);
    // Entries 0 to 24 were dropped, so the oldest one left is "screen 25".
    EXPECT_EQ(state["analytics"][0], "screen " + std::to_string(extra));
    EXPECT_EQ(state["analyticsDropped"], extra);
    ASSERT_EQ(state["bridge"].size(), Host::RecordSize);
    EXPECT_EQ(state["bridge"].back()["args"][0], std::to_string(Host::RecordSize + extra - 1));
    EXPECT_EQ(state["bridgeDropped"], extra);

    // A fresh record starts counting again.
    Host::instance().clear();
    engine::Audio::instance().clearLog();
    state = engine::dumpState(*h.app(), h.time());
    EXPECT_EQ(state["audio"]["effectsDropped"], 0);
    EXPECT_EQ(state["analyticsDropped"], 0);
    EXPECT_TRUE(state["analytics"].empty());
}

TEST(Records, AnEffectOlderThanTheLogCountsAsEnded) {
    harness::Harness h;
    ASSERT_TRUE(startGame(h));
    engine::Audio& audio = engine::Audio::instance();
    const int first = audio.playEffect("13dog.mp3", true);
    EXPECT_TRUE(audio.backend().isEffectPlaying(first));
    for (size_t i = 0; i < engine::Audio::EffectLogSize; ++i) audio.playEffect("10bee.mp3");
    EXPECT_FALSE(audio.backend().isEffectPlaying(first));
    // The newest effect still plays, so the first one's end comes from its age.
    EXPECT_TRUE(audio.backend().isEffectPlaying(h.effects().back().id));
}
