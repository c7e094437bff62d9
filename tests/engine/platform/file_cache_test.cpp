// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/FileCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Cache = engine::FileCache<std::string, int>;

// Counts the loads, so a test sees which files were read again.
struct Loads {
    int count = 0;
    // The returned loader keeps a pointer to this object, so the object must outlive its use. A
    // failing load still counts and returns null.
    std::function<std::shared_ptr<const int>()> of(int value, bool fails = false) {
        return [this, value, fails]() -> std::shared_ptr<const int> {
            ++count;
            return fails ? nullptr : std::make_shared<const int>(value);
        };
    }
};

TEST(FileCache, AFileIsReadOnceAndAFailureIsRememberedToo) {
    Cache cache(8);
    Loads loads;
    EXPECT_EQ(*cache.get("a", loads.of(1)), 1);
    // The second loader would give 2, so getting 1 shows that it never ran.
    EXPECT_EQ(*cache.get("a", loads.of(2)), 1);
    EXPECT_EQ(cache.get("bad", loads.of(0, true)), nullptr);
    EXPECT_EQ(cache.get("bad", loads.of(0)), nullptr) << "a bad file is read (and reported) once";
    EXPECT_EQ(loads.count, 2);
}

TEST(FileCache, PastItsCapacityTheLeastRecentlyUsedUnheldEntriesGo) {
    Cache cache(2);
    Loads loads;
    std::shared_ptr<const int> held = cache.get("held", loads.of(1));
    cache.get("b", loads.of(2));
    cache.get("c", loads.of(3));  // over: "b" goes, "held" is still in use
    EXPECT_EQ(cache.size(), 2u);
    // These loaders would return 9, but the count stays at 3 because neither runs.
    cache.get("held", loads.of(9));
    cache.get("c", loads.of(9));
    EXPECT_EQ(loads.count, 3) << "the held and the recent entries stayed";
    cache.get("b", loads.of(4));
    EXPECT_EQ(loads.count, 4) << "the entry let go is read again";
    // Once nobody holds it, the oldest entry can be dropped as well, and the cache stays at its
    // capacity of 2 through 100 new names.
    held.reset();
    for (int i = 0; i < 100; ++i) cache.get(std::to_string(i), loads.of(i));
    EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
