/*
 * Checks two sets of static helpers: bounded text copies for window strings, and conversion of
 * back-buffer rows to 32-bit pixels. The tests share no state, so they can run in any order.
 * Buffers are filled with known values first, so a write outside the permitted range shows up as a
 * changed value.
 */
#include "engine/window/ZBackBufferPixels.h"
#include "engine/window/ZWindowText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ZWindowText, AdapterNameCopies) {
    struct Case {
        int length;
        const char* expected;
    } cases[] = {{1, ""}, {4, "Sof"}, {64, "Software adapter"}};
    for (const Case& c : cases) {
        char buffer[80];
        std::memset(buffer, 'x', sizeof buffer);
        // The length counts the terminator: 4 leaves room for "Sof" plus the zero, and 1 for the
        // zero alone.
        ZWindowText::copyAdapterName(buffer, c.length, "Software adapter");
        EXPECT_STREQ(buffer, c.expected) << c.length;
        EXPECT_EQ(buffer[c.length], 'x') << "nothing written past the length " << c.length;
    }
}

TEST(ZWindowText, AdapterNameWithZeroLengthWritesNothing) {
    char buffer[4] = {'a', 'b', 'c', 'd'};
    // Starting one byte in leaves 'a' as a guard, so a terminator written at length - 1 would be
    // noticed.
    ZWindowText::copyAdapterName(buffer + 1, 0, "name");
    ZWindowText::copyAdapterName(buffer + 1, -5, "name");
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    ZWindowText::copyAdapterName(nullptr, 10, "name");
}

TEST(ZWindowText, TitleIsWidenedByteByByteAndCut) {
    // Byte 0xE9 must become U+00E9; widening it as a signed char would give 0xFFE9.
    EXPECT_EQ(ZWindowText::widenTitle("Game \xE9"), u"Game \u00E9");
    EXPECT_EQ(ZWindowText::widenTitle(nullptr), u"");
    const std::string longTitle(300, 't');
    EXPECT_EQ(ZWindowText::widenTitle(longTitle.c_str()).size(), 255u);
}

// Results are laid out as 0xAABBGGRR. Narrow channels are shifted up without filling the low bits:
// five-bit red 31 becomes 0xF8, six-bit green 63 becomes 0xFC.
TEST(ZBackBufferPixels, RowConversionTable) {
    struct Case {
        int format;
        uint8_t bytes[4];
        uint32_t expected;
    } cases[] = {
        {ZBackBufferPixels::kFormatA8R8G8B8, {0x33, 0x22, 0x11, 0x00}, 0xFF332211u}, // alpha forced opaque
        {ZBackBufferPixels::kFormatX8R8G8B8, {0xFF, 0x80, 0x01, 0x7F}, 0xFFFF8001u},
        {ZBackBufferPixels::kFormatR8G8B8, {0x03, 0x02, 0x01, 0x00}, 0xFF030201u},
        {ZBackBufferPixels::kFormatR5G6B5, {0x00, 0xF8, 0, 0}, 0xFF0000F8u},   // red
        {ZBackBufferPixels::kFormatR5G6B5, {0xE0, 0x07, 0, 0}, 0xFF00FC00u},   // green
        {ZBackBufferPixels::kFormatX1R5G5B5, {0x1F, 0x00, 0, 0}, 0xFFF80000u}, // blue
        {ZBackBufferPixels::kFormatA1R5G5B5, {0x00, 0xFC, 0, 0}, 0xFF0000F8u}, // red, alpha bit ignored
    };
    for (const Case& c : cases) {
        uint32_t out = 0;
        ASSERT_TRUE(ZBackBufferPixels::convertRow(c.format, c.bytes, &out, 1)) << c.format;
        EXPECT_EQ(out, c.expected) << c.format;
    }
    // A nonzero start value reveals even a write of zero by the rejected call.
    uint32_t untouched = 7;
    const uint8_t bytes[2] = {0xFF, 0xFF};
    EXPECT_FALSE(ZBackBufferPixels::convertRow(26, bytes, &untouched, 1)); // A4R4G4B4 has no conversion
    EXPECT_EQ(untouched, 7u);
}

} // namespace
