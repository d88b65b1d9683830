/*
 * Checks the arithmetic of blending on its own, with no device or picture: how a blend mode or a
 * pair of kinds turns into factors, and how float colours are packed into 32 bits. The tests share
 * no state and can run in any order.
 */
#include "engine/graphic/ZGraphicBlend.h"

#include <gtest/gtest.h>

namespace {

using namespace ZGraphicBlend;

TEST(ZGraphicBlend, ModesGiveTheirFactorsAndUnknownModesChangeNothing) {
    struct Case {
        int mode;
        bool known;
        Factors expected;
    } cases[] = {
        {0, true, {kSourceAlpha, kOne}},
        {4, true, {kSourceAlpha, kOne}},
        {1, true, {kSourceAlpha, kInverseSourceAlpha}},
        {2, true, {kOne, kInverseSourceAlpha}},
        {3, true, {kZero, kInverseSourceAlpha}},
        {5, true, {kZero, kSourceColor}},
        {6, false, {77, 88}},
        {-1, false, {77, 88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Starts from marker values, so that for modes 6 and -1 the comparisons below show the
        // pair was left untouched, besides the false result.
        Factors f{77, 88};
        EXPECT_EQ(factorsForMode(c.mode, f), c.known);
        EXPECT_EQ(f.source, c.expected.source);
        EXPECT_EQ(f.destination, c.expected.destination);
    }
}

TEST(ZGraphicBlend, KindsMapToDeviceFactorsWithSeparateFallbacks) {
    // Indexed by kind: kind 2 must give 9, as source and as destination factor alike.
    const int32_t expected[11] = {1, 2, 9, 10, 5, 6, 7, 8, 11, 3, 4};
    for (int kind = 0; kind < 11; ++kind) {
        EXPECT_EQ(sourceFactorForKind(kind), expected[kind]) << kind;
        EXPECT_EQ(destinationFactorForKind(kind), expected[kind]) << kind;
    }
    for (int kind : {-1, 11, 1000}) {
        EXPECT_EQ(sourceFactorForKind(kind), kSourceAlpha) << kind;
        EXPECT_EQ(destinationFactorForKind(kind), kOne) << kind;
    }
}

TEST(ZGraphicBlend, ColourPackingTruncatesAndKeepsTheLowByte) {
    // Channels are scaled by 255 and cut, not rounded: 0.999 gives 254.7 and so 254 (0xFE), and
    // 0.001 gives 0.
    struct Case {
        float r, g, b, a;
        uint32_t packed;
    } cases[] = {
        {1, 0.5f, 0, 1, 0xFFFF7F00u}, // 127.5 truncates to 127
        {0, 0, 0, 0.5f, 0x7F000000u}, // alpha 0.5 gives 127
        {2, 0, 0, 1, 0xFFFE0000u},    // 510 keeps its low byte
        {-1, 0, 0, 1, 0xFF010000u},   // -255 as a byte is 1
        {0.999f, 0.001f, 1, 1, 0xFFFE00FFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packColor(c.r, c.g, c.b, c.a), c.packed) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
    EXPECT_EQ(channelByte(1e30f), 0u); // out of range stays defined
}

} // namespace
