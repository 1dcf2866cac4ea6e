/*
 * Checks IdPool through its public calls: reset frees ids 0 to n-1, acquire hands them out in
 * ascending order and then -1, and released ids queue first in, first out behind the ids never
 * handed out.
 */
#include "data/IdPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drains the pool so that a test can compare the whole hand-out order at once.
std::vector<int> acquireAll(IdPool& pool) {
    std::vector<int> ids;
    while (pool.hasFree()) ids.push_back(pool.acquire());
    return ids;
}

TEST(IdPool, HandsOutIdsInOrderThenMinusOne) {
    IdPool pool;
    EXPECT_FALSE(pool.hasFree());
    EXPECT_EQ(pool.acquire(), -1);
    pool.reset(3);
    EXPECT_EQ(acquireAll(pool), std::vector<int>({0, 1, 2}));
    EXPECT_EQ(pool.acquire(), -1);
    EXPECT_EQ(pool.usedCount(), 3);
}

TEST(IdPool, ReleasedIdsComeBackFirstInFirstOut) {
    IdPool pool;
    pool.reset(5);
    for (int i = 0; i < 3; ++i) pool.acquire(); // 0 1 2 in use, 3 4 free
    pool.release(2);
    pool.release(0);
    EXPECT_EQ(acquireAll(pool), std::vector<int>({3, 4, 2, 0}));
}

TEST(IdPool, ADoubleOrStrayReleaseNeverHandsOutAnIdTwice) {
    IdPool pool;
    pool.reset(3);
    int id = pool.acquire();
    pool.release(id);
    pool.release(id); // already free
    pool.release(-1); // outside the pool
    pool.release(3);
    // Id 0 comes back once, after 1 and 2, because the second release and the two out-of-range
    // releases added nothing.
    EXPECT_EQ(acquireAll(pool), std::vector<int>({1, 2, 0}));
}

TEST(IdPool, ResetForgetsWhatWasInUse) {
    IdPool pool;
    pool.reset(2);
    pool.acquire();
    pool.reset(4);
    EXPECT_EQ(pool.usedCount(), 0);
    EXPECT_EQ(acquireAll(pool), std::vector<int>({0, 1, 2, 3}));
}

} // namespace
