// The pixel rules of decoded pictures, checked on hand-made planes.
#include "engine/video/ZVideoPicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the conversion from limited-range samples, where luma 16 to 235 spans 0 to 255. Grey
// shows the scaling: (126 - 16) * 255 / 219 is about 128, or 0x80.
TEST(ZVideoPicture, ColourOfSamples) {
    struct Case {
        int y, cb, cr;
        uint32_t pixel;
    } cases[] = {
        {16, 128, 128, 0x000000u},  // black
        {235, 128, 128, 0xFFFFFFu}, // white
        {0, 128, 128, 0x000000u},   // below black is limited to 0
        {255, 128, 128, 0xFFFFFFu}, // above white is limited to 255
        {81, 90, 240, 0x0000FFu},   // red in the low byte
        {145, 54, 34, 0x00FF00u},   // green
        {41, 240, 110, 0xFF0000u},  // blue in the third byte
        {126, 128, 128, 0x808080u}, // mid grey
    };
    for (const Case& c : cases) {
        const uint32_t got = ZVideoPicture::colourPixel(c.y, c.cb, c.cr);
        // Channels are compared one by one, so the tolerance of 2 covers rounding in each without
        // a difference spilling into its neighbour.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.pixel >> shift) & 0xFF),
                        2)
                << c.y << "," << c.cb << "," << c.cr << " shift " << shift;
        // The top byte has to stay zero because alpha is later combined with the pixel by a plain
        // OR.
        EXPECT_EQ(got >> 24, 0u) << "alpha is the caller's";
    }
}

TEST(ZVideoPicture, AlphaTableAndMergeWithCompanion) {
    uint32_t table[ZVideoPicture::kAlphaTableSize];
    ZVideoPicture::fillAlphaTable(table, 1, 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(table[i], static_cast<uint32_t>(i) << 24);
    // Entry 128 becomes 138 and not 2 * 128 + 10, so the factor spreads values around 128 and the
    // addend then shifts them. Entries leaving the byte range are limited instead of wrapping into
    // other bits.
    ZVideoPicture::fillAlphaTable(table, 2, 10);
    EXPECT_EQ(table[128], 138u << 24);
    EXPECT_EQ(table[0], 0u) << "limited below";
    EXPECT_EQ(table[255], 255u << 24) << "limited above";

    // A main pixel (R 10, G 20, B 30) without alpha and a companion value of 128.
    ZVideoPicture::fillAlphaTable(table, 1, 0);
    const uint32_t mainPixel = 30u << 16 | 20u << 8 | 10u;
    EXPECT_EQ(mainPixel | table[128], 0x801E140Au);
    // The companion value is the red of the colour rule.
    EXPECT_EQ(ZVideoPicture::companionValue(235, 128), 255);
    EXPECT_EQ(ZVideoPicture::companionValue(16, 128), 0);
    // Red does not depend on Cb, which is why companionValue takes just luma and Cr, yet must
    // agree with the low byte of the full conversion.
    EXPECT_EQ(static_cast<uint32_t>(ZVideoPicture::companionValue(81, 240)),
              ZVideoPicture::colourPixel(81, 90, 240) & 0xFF);
}

// Planes of a 6x4 frame in the given sampling, each sample naming its position.
struct Planes {
    std::vector<uint8_t> data[3];
    th_ycbcr_buffer buffer;
    // Sizes follow the sampling: with both shifts 1, luma is 6x4 and chroma 3x2. The buffers point
    // into the vectors, so those must not be resized afterwards.
    Planes(int shiftX, int shiftY) {
        for (int p = 0; p < 3; ++p) {
            const int w = 6 >> (p ? shiftX : 0), h = 4 >> (p ? shiftY : 0);
            data[p].resize(static_cast<size_t>(w * h));
            // Values wrap at 256, for example luma sample 12 is 16 + 240 = 256, stored as 0.
            // Within a plane they still differ from each other, so reading a wrong position
            // changes the expected pixel.
            for (int i = 0; i < w * h; ++i)
                data[p][static_cast<size_t>(i)] = static_cast<uint8_t>(p == 0 ? 16 + 20 * i : 100 + 10 * i);
            buffer[p].width = w;
            buffer[p].height = h;
            buffer[p].stride = w;
            buffer[p].data = data[p].data();
        }
    }
};

// Recomputes each output pixel from the planes and requires exact equality, so convert has to
// match colourPixel bit for bit.
TEST(ZVideoPicture, ConvertReadsThePictureAndItsChromaInPlace) {
    struct Case {
        const char* name;
        int shiftX, shiftY;
        ZVideoPicture::Geometry geometry;
    } cases[] = {
        {"4:2:0 whole", 1, 1, {6, 4, 0, 0}},
        {"4:2:0 odd picture at an offset", 1, 1, {3, 3, 1, 1}},
        {"4:2:2", 1, 0, {5, 4, 1, 0}},
        {"4:4:4", 0, 0, {4, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Planes planes(c.shiftX, c.shiftY);
        const ZVideoPicture::Geometry& g = c.geometry;
        // One spare pixel after the picture catches a write beyond it.
        std::vector<uint32_t> out(static_cast<size_t>(g.width * g.height) + 1, 0xDEADBEEFu);
        ASSERT_TRUE(ZVideoPicture::convert(planes.buffer, g, out.data(), nullptr, 0xFF000000u));
        for (int row = 0; row < g.height; ++row)
            for (int column = 0; column < g.width; ++column) {
                const int x = g.offsetX + column, y = g.offsetY + row;
                const int luma = planes.data[0][static_cast<size_t>(y * 6 + x)];
                const int cw = planes.buffer[1].width;
                // The shift applies to the frame position, after adding the offset. At offset 1,
                // picture column 1 is frame column 2 and reads chroma column 1; shifting the
                // picture column itself would give 0.
                const size_t ci = static_cast<size_t>((y >> c.shiftY) * cw + (x >> c.shiftX));
                EXPECT_EQ(out[static_cast<size_t>(row * g.width + column)],
                          ZVideoPicture::colourPixel(luma, planes.data[1][ci], planes.data[2][ci]) |
                              0xFF000000u)
                    << column << "," << row;
            }
        EXPECT_EQ(out.back(), 0xDEADBEEFu);
    }
}

TEST(ZVideoPicture, ConvertRefusesAPictureOutsideThePlanes) {
    Planes planes(1, 1);
    std::vector<uint32_t> out(64, 7);
    // In order: one column too wide, pushed past the right edge by its offset, rows 3 and 4 of a
    // frame with 4 rows, zero width, and a negative offset.
    const ZVideoPicture::Geometry bad[] = {
        {7, 4, 0, 0}, {6, 4, 1, 0}, {2, 2, 0, 3}, {0, 4, 0, 0}, {2, 2, -1, 0}};
    for (const auto& g : bad)
        EXPECT_FALSE(ZVideoPicture::convert(planes.buffer, g, out.data(), nullptr, 0));
    // A refusal has to come before the first write, so the fill value survives.
    EXPECT_EQ(out[0], 7u);
    uint32_t table[256];
    ZVideoPicture::fillAlphaTable(table, 1, 0);
    // Passing a table switches convert to companion output: the pixel is the table entry for the
    // companion value, and neither colour nor the fixed alpha argument is expected in it.
    ASSERT_TRUE(ZVideoPicture::convert(planes.buffer, {1, 1, 0, 0}, out.data(), table, 0xFF000000u));
    EXPECT_EQ(out[0], static_cast<uint32_t>(ZVideoPicture::companionValue(16, planes.data[2][0])) << 24)
        << "a companion frame holds alpha only";
}

} // namespace
