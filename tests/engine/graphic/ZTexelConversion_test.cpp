#include "engine/graphic/ZTexelConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphic/ZTextureLayout.h"
#include "engine/image/ZImage.h"

namespace {

using namespace ZTexelConversion;
using namespace ZTextureLayout;

uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return ZImage::pack(r, g, b, a);
}

// A level in memory with a guard band after it, read back texel by texel.
struct TestLevel {
    TestLevel(int w, int h, uint32_t format) : bytes(static_cast<size_t>(bytesPerTexel(format))) {
        level.width = w;
        level.height = h;
        level.pitch = w * static_cast<int>(bytes) + 4;
        level.format = format;
        memory.assign(static_cast<size_t>(level.pitch * h) + 64, 0xCD);
        level.bits = memory.data();
    }
    uint32_t at(int x, int y) const {
        uint32_t v = 0;
        std::memcpy(&v, memory.data() + y * level.pitch + x * static_cast<int>(bytes), bytes);
        return v;
    }
    bool guardIntact() const {
        for (size_t i = static_cast<size_t>(level.pitch * level.height); i < memory.size(); ++i)
            if (memory[i] != 0xCD)
                return false;
        return true;
    }
    size_t bytes;
    Level level;
    std::vector<uint8_t> memory;
};

TEST(ZTexelConversion, EachFormatPacksItsTexel) {
    const uint32_t pixel = rgba(0xF8, 0x84, 0x18, 0x9A);
    struct Case {
        uint32_t format;
        uint32_t texel;
    } cases[] = {
        {kFormatA8R8G8B8, 0x9AF88418u},
        {kFormatX8R8G8B8, 0x9AF88418u},
        {kFormatR8G8B8, 0xF88418u},
        {kFormatR5G6B5, (0x1Fu << 11) | (0x21u << 5) | 0x03u},
        {kFormatX1R5G5B5, (0x1Fu << 10) | (0x10u << 5) | 0x03u},
        {kFormatA1R5G5B5, 0x8000u | (0x1Fu << 10) | (0x10u << 5) | 0x03u},
        {kFormatA4R4G4B4, 0x9F81u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Source s;
        s.pixels = &pixel;
        s.width = s.height = 1;
        TestLevel level(2, 2, c.format);
        ASSERT_EQ(convert(s, 0, 0, 1, 1, level.level, 1, 1), Result::Converted);
        EXPECT_EQ(level.at(1, 1), c.texel);
        EXPECT_EQ(level.at(0, 0) & 0xFFu, 0xCDu); // only the target texel is written
    }
    Source s;
    s.pixels = &pixel;
    s.width = s.height = 1;
    TestLevel level(1, 1, kFormatA8R8G8B8);
    level.level.format = 99;
    EXPECT_EQ(convert(s, 0, 0, 1, 1, level.level, 0, 0), Result::UnsupportedFormat);
}

// The key needs a format with alpha: there a matching pixel turns transparent (and takes the
// transparent fill); elsewhere it keeps its colour.
TEST(ZTexelConversion, ColourKeyOnlyInFormatsThatCarryIt) {
    // Pixel 0 matches the key (blue 0x30, green 0x20, red 0x10); pixel 1 below it is opaque.
    const uint32_t pixels[2] = {rgba(0x10, 0x20, 0x30, 0xFF), rgba(0xFF, 0x00, 0x00, 0xFF)};
    struct Case {
        uint32_t format;
        uint32_t texel;
    } cases[] = {
        {kFormatA8R8G8B8, 0x00FF0000u}, // transparent, coloured from below
        {kFormatX8R8G8B8, 0x00102030u}, // transparent, no fill
        {kFormatA1R5G5B5, 0x7C00u},
        {kFormatA4R4G4B4, 0x0F00u},
        {kFormatR5G6B5, (0x02u << 11) | (0x08u << 5) | 0x06u}, // key ignored
        {kFormatR8G8B8, 0x102030u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Source s;
        s.pixels = pixels;
        s.width = 1;
        s.height = 2;
        s.colorKeyOn = true;
        s.colorKey = 0x30u << 16 | 0x20u << 8 | 0x10u; // first << 16 | second << 8 | third
        TestLevel level(1, 2, c.format);
        convert(s, 0, 0, 1, 2, level.level, 0, 0);
        EXPECT_EQ(level.at(0, 0), c.texel);
    }
}

// A transparent centre pixel with some opaque neighbours takes the colour of the first of
// them in the fixed order, judged by their own alpha.
TEST(ZTexelConversion, TransparentFillNeighbourOrder) {
    // Neighbour positions (dx, dy) in the order the fill looks at them.
    const int order[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
    struct Case {
        unsigned opaque; // bit i: neighbour i of the order has alpha
        int expected;    // index in the order, -1: the pixel keeps its own colour
    } cases[] = {
        {0xFF, 0}, {0xFE, 1}, {0xFC, 2}, {0xF8, 3},  {0xF0, 4},
        {0xE0, 5}, {0xC0, 6}, {0x80, 7}, {0x00, -1}, {0x84, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opaque);
        uint32_t pixels[9];
        pixels[4] = rgba(9, 9, 9, 0);
        for (int i = 0; i < 8; ++i) {
            int x = 1 + order[i][0];
            int y = 1 + order[i][1];
            pixels[y * 3 + x] = rgba(10u + static_cast<unsigned>(i), 20, 30, (c.opaque >> i) & 1 ? 0x40 : 0);
        }
        Source s;
        s.pixels = pixels;
        s.width = s.height = 3;
        TestLevel level(3, 3, kFormatA8R8G8B8);
        convert(s, 0, 0, 3, 3, level.level, 0, 0);
        uint32_t expectedRed = c.expected < 0 ? 9u : 10u + static_cast<unsigned>(c.expected);
        EXPECT_EQ(level.at(1, 1) >> 16, expectedRed); // alpha stays 0
    }
}

// Converting one tile of a picture looks at neighbours across the tile's edges, and parts of
// the rectangle outside the picture or the level are left out.
TEST(ZTexelConversion, TilesSeeTheirNeighboursAndStayInBounds) {
    // 4 x 2: the top row is transparent, the bottom row opaque with distinct reds.
    uint32_t pixels[8];
    for (int x = 0; x < 4; ++x) {
        pixels[x] = rgba(0, 0, 0, 0);
        pixels[4 + x] = rgba(100u + static_cast<unsigned>(x), 0, 0, 255);
    }
    Source s;
    s.pixels = pixels;
    s.width = 4;
    s.height = 2;
    // The tile holds only the top row's right half; the pixels below lie in another tile.
    TestLevel level(2, 1, kFormatA8R8G8B8);
    convert(s, 2, 0, 4, 1, level.level, 0, 0);
    EXPECT_EQ(level.at(0, 0), 102u << 16);
    EXPECT_EQ(level.at(1, 0), 103u << 16);

    // A rectangle running past the picture and a placement past the level write nothing out
    // of bounds (the guard band stays).
    TestLevel small(3, 3, kFormatA8R8G8B8);
    convert(s, -5, -5, 40, 40, small.level, 1, 1); // lands wholly outside the level
    EXPECT_EQ(small.at(1, 1), 0xCDCDCDCDu);
    convert(s, 0, 0, 40, 40, small.level, 1, 1);
    EXPECT_EQ(small.at(1, 2), 0xFF640000u); // picture (0, 1) at level (1, 2)
    convert(s, 0, 0, 4, 2, small.level, -2, 2);
    EXPECT_EQ(small.at(0, 2), 102u << 16); // picture (2, 0) placed at x -2 + 2, filled from below
    EXPECT_TRUE(small.guardIntact());
}

TEST(ZTexelConversion, MaskGivesAlphaInEveryFormatItSupports) {
    // Picture 2 x 2; the mask is 3 pixels wide (read with its own row length).
    const uint32_t pixels[4] = {rgba(0xF0, 0x10, 0x20, 0xFF), rgba(0x10, 0x20, 0x30, 0x00),
                                rgba(0x40, 0x50, 0x60, 0x12), rgba(0x70, 0x80, 0x90, 0x34)};
    const uint32_t mask[6] = {rgba(0, 0x80, 0, 0), rgba(0, 0xFF, 0, 0), 0xFFFFFFFFu,
                              rgba(0, 0x00, 0, 0), rgba(0, 0x7F, 0, 0), 0xFFFFFFFFu};
    Source s;
    s.pixels = pixels;
    s.width = s.height = 2;
    s.mask = mask;
    s.maskWidth = 3;
    s.colorKeyOn = true;
    s.colorKey = 0x30u << 16 | 0x20u << 8 | 0x10u; // matches pixel 1 whatever the mask says

    TestLevel argb(2, 2, kFormatA8R8G8B8);
    ASSERT_EQ(convert(s, 0, 0, 2, 2, argb.level, 0, 0), Result::Converted);
    EXPECT_EQ(argb.at(0, 0), 0x80F01020u);
    EXPECT_EQ(argb.at(1, 0), 0x00708090u); // keyed: filled from below
    EXPECT_EQ(argb.at(0, 1), 0x00F01020u); // mask 0: filled from above (below is outside)
    EXPECT_EQ(argb.at(1, 1), 0x7F708090u);

    TestLevel x1(2, 2, kFormatX1R5G5B5);
    convert(s, 0, 0, 2, 2, x1.level, 0, 0);
    EXPECT_EQ(x1.at(0, 0) & 0x8000u, 0x8000u); // top bit of the mask alpha
    EXPECT_EQ(x1.at(1, 1) & 0x8000u, 0u);

    TestLevel a4(2, 2, kFormatA4R4G4B4);
    convert(s, 0, 0, 2, 2, a4.level, 0, 0);
    EXPECT_EQ(a4.at(0, 0) >> 12, 0x8u);

    TestLevel r565(2, 2, kFormatR5G6B5);
    EXPECT_EQ(convert(s, 0, 0, 2, 2, r565.level, 0, 0), Result::UnsupportedFormat);
}

} // namespace
