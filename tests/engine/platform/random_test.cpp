// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<std::uint32_t> draw(int n) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < n; ++i) values.push_back(engine::arc4random());
    return values;
}

class RandomTest : public testing::Test {
protected:
    void TearDown() override { engine::useSystemRandom(); }
};

}  // namespace

TEST_F(RandomTest, TheSameSeedReplaysTheSameSequence) {
    engine::seedRandom(20240501);
    const std::vector<std::uint32_t> first = draw(1000);
    engine::seedRandom(20240501);
    EXPECT_EQ(draw(1000), first);
    engine::seedRandom(20240502);
    EXPECT_NE(draw(1000), first);
}

// Recorded sessions (--seed N) must replay the same game after any change to
// the engine, so the sequence for a seed is pinned.
TEST_F(RandomTest, ASeededSequenceIsPinned) {
    engine::seedRandom(42);
    EXPECT_EQ(draw(4), (std::vector<std::uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));
}

TEST_F(RandomTest, AScriptedSourceIsDrawnInOrder) {
    std::vector<std::uint32_t> script{7, 0, 4294967295u};
    std::size_t next = 0;
    engine::setRandomSource([&] { return script[next++ % script.size()]; });
    EXPECT_EQ(draw(4), (std::vector<std::uint32_t>{7, 0, 4294967295u, 7}));
}

TEST_F(RandomTest, TheSystemSourceGivesVariedFullRangeValues) {
    engine::setRandomSource([] { return 5u; });
    engine::useSystemRandom();
    // Spans several refills of the buffered source.
    const std::vector<std::uint32_t> values = draw(2000);
    const std::set<std::uint32_t> distinct(values.begin(), values.end());
    EXPECT_GT(distinct.size(), 1990u);
    bool high = false, low = false;
    for (std::uint32_t v : values) (v >> 31 ? high : low) = true;
    EXPECT_TRUE(high && low);
}
