/*
 * Checks colour packing and comparison, rectangle equality, and the random number code against a
 * known algorithm. The generator tests run a std::mt19937 beside the project's generator and
 * compare draw by draw, so both sides must consume the same number of draws. The front-end test
 * works on one global generator, whose state carries over between calls, and therefore seeds it
 * before any expectation that depends on the sequence.
 */
#include "framework/math/Color.h"
#include "framework/math/IntRect.h"
#include "framework/math/Random.h"
#include "framework/math/RandomGenerator.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(Color, PackingTable) {
    struct Case {
        Color color;
        int r, g, b, a;
        uint32_t argb;
    };
    const Case cases[] = {
        {Color(0x00FF0000u), 255, 0, 0, 255, 0xFFFF0000u}, // top byte 0: opaque
        {Color(0x01FF0000u), 255, 0, 0, 1, 0x01FF0000u},
        {Color(0x80123456u), 0x12, 0x34, 0x56, 0x80, 0x80123456u},
        {Color(0x00FF00u, 0), 0, 255, 0, 0, 0x0000FF00u}, // separate alpha taken as is
        {Color(255, 128, 0), 255, 128, 0, 255, 0xFFFF8000u},
        {Color(1, 2, 3, 4), 1, 2, 3, 4, 0x04010203u},
        {Color(), 0, 0, 0, 255, 0xFF000000u},
        {Color::Opaque(Color(9, 8, 7, 6)), 9, 8, 7, 255, 0xFF090807u},
        {Color(256, 0, 0, 0), 256, 0, 0, 0, 0x01000000u}, // out-of-range spills over
    };
    // Channels and packed value are checked apart because they can disagree: the last row keeps
    // red as 256, yet 256 << 16 is 0x01000000, which lands in the alpha byte.
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.red, c.r);
        EXPECT_EQ(c.color.green, c.g);
        EXPECT_EQ(c.color.blue, c.b);
        EXPECT_EQ(c.color.alpha, c.a);
        EXPECT_EQ(c.color.ToARGB(), c.argb);
    }
    EXPECT_EQ(Color(1, 2, 3), Color(1, 2, 3, 255));
    // Alpha takes part in equality, so 254 against the implied 255 is enough to differ.
    EXPECT_NE(Color(1, 2, 3), Color(1, 2, 3, 254));
    EXPECT_EQ(IntRect(1, 2, 3, 4), IntRect(1, 2, 3, 4));
}

TEST(RandomGenerator, MatchesReferenceTwisterWithTopBitCleared) {
    // The published first outputs for seed 5489, and the reference engine for many more.
    const uint32_t published[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    struct Case {
        uint32_t seed;
    };
    const Case cases[] = {{5489u}, {4357u}, {1u}, {0xFFFFFFFFu}, {123456789u}};
    for (const Case& c : cases) {
        RandomGenerator generator;
        generator.Seed(c.seed);
        std::mt19937 reference(c.seed);
        for (int i = 0; i < 2000; ++i) {
            // The reference yields 32 bits and the generator 31, so the first output for seed
            // 5489, 3499211612, is expected as 1351727964.
            uint32_t expected = static_cast<uint32_t>(reference()) & 0x7FFFFFFFu;
            ASSERT_EQ(static_cast<uint32_t>(generator.Next()), expected)
                << "seed " << c.seed << " draw " << i;
        }
    }
    // Fixed constants tie the sequence to known numbers without relying on the standard library's
    // engine.
    RandomGenerator generator;
    generator.Seed(5489u);
    for (uint32_t value : published)
        EXPECT_EQ(static_cast<uint32_t>(generator.Next()), value & 0x7FFFFFFFu);
}

TEST(RandomGenerator, SeedZeroAndDerivedDraws) {
    // The third generator is deliberately never seeded; seed 0 and no seed must both give the 4357
    // sequence.
    RandomGenerator zero, fixed, fresh;
    zero.Seed(0);
    fixed.Seed(4357);
    for (int i = 0; i < 10; ++i) {
        int a = zero.Next();
        EXPECT_EQ(a, fixed.Next());
        EXPECT_EQ(a, fresh.Next()); // a new generator starts seeded with 4357
    }
    RandomGenerator g;
    std::mt19937 reference(4357);
    for (int i = 0; i < 1000; ++i) {
        // The reference advances once per pass whichever branch runs, so a call that skipped its
        // draw or took two would break the comparisons that follow.
        uint32_t raw = static_cast<uint32_t>(reference()) & 0x7FFFFFFFu;
        if (i % 3 == 0) {
            EXPECT_EQ(g.NextBelow(7u), raw % 7u);
        } else if (i % 3 == 1) {
            // A bound of 0 answers 0 instead of dividing by zero, and still takes its draw.
            EXPECT_EQ(g.NextBelow(i % 2 == 0 ? 0u : 1u), 0u);
        } else {
            float f = g.NextFloat(1.0f);
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 1.0f);
            // The divisor is the largest 31-bit value, so a raw draw of 2147483647 gives exactly
            // 1.0 and the upper bound is inclusive.
            EXPECT_FLOAT_EQ(f, static_cast<float>(raw / 2147483647.0));
        }
    }
}

TEST(RandomFrontEnd, DrawsFromTheGlobalGenerator) {
    SeedRandom(0);
    std::mt19937 reference(4357);
    EXPECT_EQ(static_cast<uint32_t>(RandomBelow(1000)),
              (static_cast<uint32_t>(reference()) & 0x7FFFFFFFu) % 1000u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomBelow(1), 0);
        float f = RandomFloat(1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    SeedRandom(77);
    // With a range this wide, two equal draws are very unlikely to be chance, so a match shows
    // that reseeding restarts the sequence.
    int first = RandomBelow(1 << 30);
    SeedRandom(77);
    EXPECT_EQ(RandomBelow(1 << 30), first);
    EXPECT_FLOAT_EQ(CeilF(1.25f), 2.0f);
    // Rounding goes towards positive infinity, not away from zero.
    EXPECT_FLOAT_EQ(CeilF(-1.25f), -1.0f);
}

} // namespace
