/*
 * Checks the index arithmetic behind the batch buffers without a device: capacities, the dynamic
 * ring, and the order and ranges of static vertices. The ring is driven as a batch would do it,
 * with start and collected kept by the caller: ask for a restart, add vertices, choose the lock
 * from the start, then advance.
 */
#include <gtest/gtest.h>

#include "engine/batch/ZBatch.h"

#include "engine/batch/ZBatchRing.h"

namespace {

using namespace ZBatchRing;

// Rounding to threes comes before the quad check, so 5 becomes 6 and passes while 3 stays 3 and is
// refused with -1. Zero gives 0, and static buffers need no room for a quad.
TEST(ZBatchRing, CapacityIsWholeTrianglesAndDynamicBuffersHoldAQuad) {
    struct Case {
        int vertices, kind, capacity;
    } cases[] = {
        {500, ZBatch::kDynamicTransformed, 501},
        {1200, ZBatch::kDynamicLit, 1200},
        {12, ZBatch::kDynamicTransformed, 12},
        {7, ZBatch::kDynamicLit, 9},
        {5, ZBatch::kDynamicLit, 6},
        {3, ZBatch::kDynamicTransformed, -1},
        {1, ZBatch::kDynamicLit, -1},
        {0, ZBatch::kDynamicLit, 0},
        {-6, ZBatch::kDynamicLit, -1},
        {3, ZBatch::kStatic3D, 3},
        {31, ZBatch::kStatic3D, 33},
        {1, ZBatch::kStatic3D, 3},
        {30, 3, -1},
        {30, -1, -1},
        {1 << 30, ZBatch::kStatic3D, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capacityFor(c.vertices, c.kind), c.capacity) << c.vertices << " kind " << c.kind;
}

// A 12-vertex ring: two quads fill it, a third restarts at 0 after drawing the two with a
// discarding lock; the next batch locks without overwriting.
TEST(ZBatchRing, RingPositionsAndLocks) {
    const int capacity = 12;
    int start = 0, collected = 0;
    for (int quad = 0; quad < 2; ++quad) {
        // Both quads fit exactly (0 + 6 + 6 = 12); the third would need 18 and forces the restart.
        ASSERT_FALSE(needsRestart(start, collected, 6, capacity));
        collected += 6;
    }
    ASSERT_TRUE(needsRestart(start, collected, 6, capacity));
    EXPECT_EQ(lockFlags(start), kLockDiscard); // the two quads are drawn from 0
    start = 0;                                 // the ring restarts; the third quad lands at 0..5
    collected = 6;
    EXPECT_EQ(lockFlags(start), kLockDiscard);
    start = advance(start, collected, capacity);
    collected = 0;
    EXPECT_EQ(start, 6);
    EXPECT_EQ(lockFlags(start), kLockNoOverwrite);
    EXPECT_FALSE(needsRestart(start, 0, 6, capacity));
    // Waiting vertices count too: 6 + 3 + 6 = 15 exceeds 12, while the line above needs just 12.
    EXPECT_TRUE(needsRestart(start, 3, 6, capacity));
    EXPECT_EQ(advance(6, 6, capacity), 0); // a full ring wraps to 0
}

TEST(ZBatchRing, StaticPositionsAndRanges) {
    // Order is reversed within a triangle: 4 is the middle and stays, 5 goes to 3. Indices outside
    // 0..29 give -1.
    const int positions[][2] = {{0, 2}, {1, 1}, {2, 0}, {3, 5}, {4, 4}, {5, 3}, {29, 27}, {30, -1}, {-1, -1}};
    for (const auto& p : positions)
        EXPECT_EQ(staticPosition(p[0], 30), p[1]) << p[0];

    struct Case {
        int first, count;
        bool draws;
        int outFirst, triangles;
    } cases[] = {
        {-5, 100, true, 0, 10}, {28, 5, false, 0, 0}, {30, 3, false, 0, 0},
        {3, 0, false, 0, 0},    {3, 7, true, 3, 2},   {0, 30, true, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.count);
        // The results are compared only when something is drawn. For {3, 7}, seven vertices hold
        // two whole triangles and the last one is dropped.
        int first = -1, triangles = -1;
        ASSERT_EQ(staticRange(c.first, c.count, 30, first, triangles), c.draws);
        if (c.draws) {
            EXPECT_EQ(first, c.outFirst);
            EXPECT_EQ(triangles, c.triangles);
        }
    }
}

} // namespace
