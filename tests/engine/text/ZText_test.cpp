// Bitmap-font text: the code-point index, measuring with the extended glyph fields, caret positions and
// hit testing, and a short string drawn on the software device compared with a reference frame built
// here from the glyph rectangles (tolerance zero: every texel is opaque or fully clear).
#include "engine/system/ZSystem.h"
#include "engine/text/ZText.h"
#include "engine/text/ZTextBatch.h"
#include "support/ZD3D9TestHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPageSide = 32;

// 'A' (advance 7), 'B' (advance 8, extra advance 1, 2 pixels lower), ' ' (advance 4, clear), U+4E00.
ZGlyphRecord record(int codePoint, int x1, int x2, int advance, int extra = 0, int yOffset = 0) {
    ZGlyphRecord r;
    r.codePoint = codePoint;
    r.x1 = static_cast<int16_t>(x1);
    r.y1 = 0;
    r.x2 = static_cast<int16_t>(x2);
    r.y2 = 9;
    r.advance = static_cast<int16_t>(advance);
    r.height = 12;
    r.extraAdvance = extra;
    r.yOffset = yOffset;
    return r;
}

const std::vector<ZGlyphRecord> kGlyphs = {
    record('A', 0, 5, 7),  record('B', 8, 13, 8, 1, 2), record(' ', 16, 19, 4), record(0x4E00, 20, 27, 9),
    record('A', 0, 0, 99), // a duplicate: the first record wins
    ZGlyphRecord{},
};

// Texel of the page: glyph columns get distinct opaque colours, the space's columns are clear.
uint32_t pageArgb(int x, int y) {
    if (x >= 16 && x <= 19) {
        return 0;
    }
    return 0xFF000000u | static_cast<uint32_t>(x * 8 + 7) << 16 | static_cast<uint32_t>(y * 20 + 5) << 8 |
           static_cast<uint32_t>(255 - x * 3);
}

class ZTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZText::setDefaultEncoding(ZTextFace::kEncodingUtf8);
        face.setGlyphTable(kGlyphs.data());
    }
    ZText face;
};

TEST_F(ZTextTest, IndexFindsGlyphsByBlocksAndFirstRecordWins) {
    EXPECT_EQ(face.blockCount(), 2); // blocks 0 and 9
    ASSERT_NE(face.find('A'), nullptr);
    EXPECT_EQ(face.find('A')->advance, 7);
    EXPECT_TRUE(face.hasCharacter(0x4E00));
    EXPECT_FALSE(face.hasCharacter(0x4E01)); // block present, entry empty
    EXPECT_FALSE(face.hasCharacter('C'));
    EXPECT_FALSE(face.hasCharacter(0));
    EXPECT_EQ(face.getHeightPix(), 12);

    ZText empty;
    empty.setGlyphTable(nullptr);
    EXPECT_EQ(empty.getStringWidth("AB", 0, 1, ZTextFace::kEncodingAnsi), 0.0f);
    EXPECT_EQ(empty.getHeightPix(), 0);

    // A table of the end record alone has no glyphs but still gives the font's height.
    ZGlyphRecord endOnly{};
    endOnly.height = 15;
    ZText noGlyphs;
    noGlyphs.setGlyphTable(&endOnly);
    EXPECT_EQ(noGlyphs.getHeightPix(), 15);
    EXPECT_EQ(noGlyphs.getStringWidth("AB", 0, 1, ZTextFace::kEncodingAnsi), 0.0f);
    EXPECT_EQ(empty.getMultilineCharIndexAt("AB", 0, 0, 100, 100, 0, 0, 0, 0, 3, 3, -1), -1);
}

TEST_F(ZTextTest, MeasuresWithSpacingExtraAdvanceAndPageSpacing) {
    struct Case {
        const char* text;
        float spacing;
        float pageExtra;
        float wordSpacing;
        float width;
    };
    const Case cases[] = {
        {"AB", 0, 0, 0, 7 + 1 + 8},          // B's extra advance counts, it is not first
        {"BA", 0, 0, 0, 8 + 7},              // the first character's extra advance never counts
        {"AB", 1.5f, 0, 0, 8.5f + 1 + 9.5f}, // spacing on every glyph
        {"AB", 0, 2, 0, 9 + 1 + 10},         // the page's extra advance on every glyph
        {"A B", 0, 0, 5, 7 + 4 + 1 + 8},     // word spacing is not measured
        {"ACA", 0, 0, 0, 14},                // a character without a glyph is skipped
        {"\xE4\xB8\x80"
         "A",
         0, 0, 0, 9 + 7}, // U+4E00 in UTF-8
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        face.setPageSpacing(0, c.pageExtra);
        face.setWordSpacing(c.wordSpacing);
        EXPECT_FLOAT_EQ(face.getStringWidth(c.text, c.spacing, 1, ZTextFace::kEncodingUtf8), c.width);
        EXPECT_FLOAT_EQ(face.getStringWidth(c.text, c.spacing, 2, -1), 2 * c.width);
    }
    face.setPageSpacing(0, 0);
    // The first count characters: none for a count of 0 or less, all of them for a count past the end.
    struct Partial {
        int count;
        float width;
    };
    for (const Partial& p :
         {Partial{-1, 0}, Partial{0, 0}, Partial{1, 7}, Partial{2, 16}, Partial{4, 32}, Partial{9, 32}}) {
        SCOPED_TRACE(p.count);
        EXPECT_FLOAT_EQ(face.getPartialStringWidth("ABAB", p.count, 0, 1), p.width);
    }
    EXPECT_FLOAT_EQ(face.getCharWidth('B', 1), 10);
    EXPECT_FLOAT_EQ(face.getCharExtraAdvance('B'), 1);
    const char32_t wide[] = {'A', 'B', 0};
    EXPECT_FLOAT_EQ(face.getStringWidth(wide, 0, 1, ZTextFace::kEncodingUtf32), 16);
}

TEST_F(ZTextTest, CaretPositionAndHitTestingFollowThePen) {
    face.setWordSpacing(5);
    // "A B": A at [10,17), space at [17,26) with word spacing, B at 26 + 1 = 27, end at 35.
    struct Position {
        int index;
        bool found;
        int x1;
        int x2;
    };
    const Position positions[] = {{0, true, 10, 17}, {1, true, 17, 21},  {2, true, 27, 35},
                                  {3, true, 35, 39}, {4, false, 10, 10}, {-1, false, 10, 10}};
    for (const Position& p : positions) {
        SCOPED_TRACE(p.index);
        int x1 = -1;
        int x2 = -1;
        EXPECT_EQ(face.getCharPosition("A B", 10, 0, 0, 0, p.index, x1, x2, -1), p.found);
        EXPECT_EQ(x1, p.x1);
        EXPECT_EQ(x2, p.x2);
    }
    struct Hit {
        int pointX;
        bool clamp;
        int index;
    };
    const Hit hits[] = {{9, true, 0},   {9, false, -1}, {10, false, 0}, {16, false, 0}, {17, false, 1},
                        {25, false, 1}, {27, false, 2}, {36, false, 3}, {60, true, 3},  {60, false, -1}};
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.pointX);
        EXPECT_EQ(face.getCharIndexAt("A B", 10, 0, 0, 0, h.pointX, h.clamp, -1), h.index);
    }
}

// Whole-pixel carets take the pen rounded half up from its floor. A pen of 0.49999997 (advance 7,
// spacing -7 and a page spacing just below a half) stays on 0; a pen past 2^23 is whole already.
TEST_F(ZTextTest, CaretsRoundThePenHalfUpFromItsFloor) {
    struct Case {
        const char* label;
        int x;
        float pageExtra;
        int x1; // of the second character
    } cases[] = {
        {"just below a half", 0, 0.49999997f, 0},
        {"a half", 0, 0.5f, 1},
        {"past 2^23", 8388609, 7.0f, 8388616},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        face.setPageSpacing(0, c.pageExtra);
        int x1 = -1;
        int x2 = -1;
        ASSERT_TRUE(face.getCharPosition("AA", c.x, 0, 0, -7.0f, 0, x1, x2, -1));
        EXPECT_EQ(x1, c.x);
        ASSERT_TRUE(face.getCharPosition("AA", c.x, 0, 0, -7.0f, 1, x1, x2, -1));
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(x2, c.x1 + 7);
    }
}

// Tight (negative) spacing makes cells overlap (A's advance 7 over a step of 4), but each cell still
// starts at its character's caret, however long the string: the point just before the next caret,
// past the previous cell, finds the character, so hit-testing never drifts away from the glyphs.
TEST_F(ZTextTest, HitTestingWithNegativeSpacingStaysOnTheCarets) {
    const char* text = "AAAAAAAAAA";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        int x1 = 0;
        int x2 = 0;
        ASSERT_TRUE(face.getCharPosition(text, 0, 0, 0, -3.0f, i, x1, x2, -1));
        EXPECT_EQ(x1, 4 * i); // advance 7, spacing -3
        EXPECT_EQ(face.getCharIndexAtF(text, 0, 0, 0, -3.0f, static_cast<float>(x1) + 3.5f, false, -1), i);
    }
}

TEST_F(ZTextTest, PageSpacingOutsideTheEightPagesIsIgnored) {
    face.setPageSpacing(8, 100);
    face.setPageSpacing(-1, 100);
    EXPECT_FLOAT_EQ(face.getStringWidth("A", 0, 1, -1), 7);
}

// The frame with the string drawn, compared with texels copied to where the advances put them.
class ZTextGoldenTest : public ZTextTest {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 60;
    static constexpr uint32_t kBackground = 0xFF203040u;

    void SetUp() override {
        ZTextTest::SetUp();
        saved = gRendererType;
        gRendererType = ZSystem::kRendererD3D9;
        host.clear(kBackground);
        std::vector<uint32_t> pixels(kPageSide * kPageSide);
        for (int y = 0; y < kPageSide; ++y)
            for (int x = 0; x < kPageSide; ++x)
                pixels[static_cast<size_t>(y * kPageSide + x)] = ZD3D9TestHost::toEngine(pageArgb(x, y));
        ASSERT_TRUE(
            page.makePictureFromArray(pixels.data(), kPageSide, kPageSide, true, true, false, nullptr));
        face.setPageGraphic(&page, 0);
        ASSERT_NE(ZTextBatch::current(), nullptr);
        reference.assign(kWidth * kHeight, kBackground);
    }
    void TearDown() override {
        ZTextBatch::release();
        gRendererType = saved;
    }
    // The glyph's texels at (x, y), each covering zoom x zoom pixels (point sampling).
    void expectGlyph(const ZGlyphRecord& g, int x, int y, int zoom = 1) {
        for (int j = 0; j < (g.y2 - g.y1 + 1) * zoom; ++j)
            for (int i = 0; i < (g.x2 - g.x1 + 1) * zoom; ++i) {
                const uint32_t texel = pageArgb(g.x1 + i / zoom, g.y1 + j / zoom);
                if (texel >> 24 != 0)
                    reference[static_cast<size_t>((y + j) * kWidth + x + i)] = texel;
            }
    }
    void compare() {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((host.pixel(x, y) | 0xFF000000u) != reference[static_cast<size_t>(y * kWidth + x)] &&
                    ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << host.pixel(x, y)
                                  << " expected " << reference[static_cast<size_t>(y * kWidth + x)];
        EXPECT_EQ(wrong, 0);
    }

    int saved = 0;
    ZD3D9TestHost host{kWidth, kHeight};
    ZGraphicD3D9 page;
    std::vector<uint32_t> reference;
};

TEST_F(ZTextGoldenTest, DrawnStringMatchesTheGlyphsAtTheMeasuredPenPositions) {
    // Pen from 10: A at 10; B at 10 + 7.5 + 1 = 18.5, drawn at 19 (half rounds up) and 2 lower;
    // the space; A at 18.5 + 8.5 + 4.5 = 31.5, drawn at 32.
    const float spacing = 0.5f;
    face.drawString("AB A", 10, 20, spacing, -1);
    EXPECT_EQ(host.pixel(10, 20) | 0xFF000000u, pageArgb(0, 0)); // the frame holds the text at all
    expectGlyph(kGlyphs[0], 10, 20);
    expectGlyph(kGlyphs[1], 19, 22);
    const float width = face.getStringWidth("AB A", spacing, 1, -1);
    const float lastPen = 10 + width - (7 + spacing); // the measured width ends where the pen ends
    EXPECT_FLOAT_EQ(lastPen, 31.5f);
    expectGlyph(kGlyphs[0], 32, 20);

    // From the right: "AB" ends at 100; B (with its extra advance) left of it, A left of B.
    face.drawStringFromRight("AB", 100, 40, 0);
    expectGlyph(kGlyphs[1], 92, 42);
    expectGlyph(kGlyphs[0], 84, 40);
    compare();
}

TEST_F(ZTextGoldenTest, PenJustBelowAHalfDrawsOnItsFloor) {
    // The second A's pen is 0 + 7 - 7 + 0.49999997: it is drawn on pixel 0, over the first A, where
    // adding a half first would have rounded it to pixel 1.
    face.setPageSpacing(0, 0.49999997f);
    face.drawString("AA", 0, 20, -7.0f, -1);
    expectGlyph(kGlyphs[0], 0, 20);
    compare();
}

TEST_F(ZTextGoldenTest, FloatDrawingZoomsGlyphsAndKeepsSubPixelPositions) {
    // Zoom 2 from (10, 20): A covers 12 x 20 pixels; the pen moves (7 + 0.5) x 2 to 25, B's extra
    // advance adds 2 more, and B's y offset of 2 becomes 4.
    face.drawStringF("AB", 10.0f, 20.0f, 0.5f, 2.0f, -1);
    expectGlyph(kGlyphs[0], 10, 20, 2);
    expectGlyph(kGlyphs[1], 27, 24, 2);
    // No rounding: a glyph placed at (70.75, 5.25) covers the pixel centres from 71 and 5, as the
    // device's fill rule puts them, where the whole-pixel call would round the pen first.
    face.drawStringF("A", 70.75f, 5.25f, 0.0f, 1.0f, -1);
    expectGlyph(kGlyphs[0], 71, 5);
    // From the right without flooring: "A" ending at 110.5 starts at 103.5, and the half-pixel
    // shift puts its left edge on the centre of pixel 103, which a left edge takes; ending at
    // 111.75 it starts at 104.75 and shows from pixel 105 (flooring would give 104).
    face.drawStringFromRightF("A", 110.5f, 38.0f, 0.0f);
    expectGlyph(kGlyphs[0], 103, 38);
    face.drawStringFromRightF("A", 111.75f, 49.0f, 0.0f);
    expectGlyph(kGlyphs[0], 105, 49);
    compare();
}

TEST_F(ZTextGoldenTest, CallbackDrawingClipsAndReportsTheMarkedCell) {
    struct Seen {
        int phase;
        float x1, y1, x2, y2;
    };
    std::vector<Seen> seen;
    auto callback = [](ZTextFace*, void* user, int phase, float x1, float y1, float x2, float y2) {
        static_cast<std::vector<Seen>*>(user)->push_back({phase, x1, y1, x2, y2});
    };
    // Clip rectangle 10..30 x 10..18: B's lower rows and the last A are cut off.
    face.drawStringWithCallback("AAB", 10, 10, 30, 18, 2, 0, 0, 1, callback, &seen, -1);
    const ZGlyphRecord& a = kGlyphs[0];
    const ZGlyphRecord& b = kGlyphs[1];
    // A at 12 (rows 10..17 visible), A at 19, B at 19 + 7 + 1 = 27 (columns 27..29, rows 12..17).
    for (int x : {12, 19})
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i <= a.x2 - a.x1; ++i)
                reference[static_cast<size_t>((10 + j) * kWidth + x + i)] = pageArgb(a.x1 + i, j);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 3; ++i)
            reference[static_cast<size_t>((12 + j) * kWidth + 27 + i)] = pageArgb(b.x1 + i, j);
    compare();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, 0);
    EXPECT_EQ(seen[1].phase, 1);
    EXPECT_EQ(seen[2].phase, 2);
    EXPECT_FLOAT_EQ(seen[0].x1, 19);
    EXPECT_FLOAT_EQ(seen[0].x2, 26);
    EXPECT_FLOAT_EQ(seen[0].y1, 10);
    EXPECT_FLOAT_EQ(seen[0].y2, 18);
}

// A 32-bit unit of 0x80000000 or more reads as a negative code point: a glyph recorded under one is
// indexed in its (negative) block, found, measured and drawn like any other.
TEST_F(ZTextGoldenTest, NegativeCodePointsAreFoundMeasuredAndDrawn) {
    const int codePoints[] = {-1, -2048, -2049, INT_MIN};
    std::vector<ZGlyphRecord> glyphs = {record('A', 0, 5, 7)};
    for (int i = 0; i < 4; ++i)
        glyphs.push_back(record(codePoints[i], 8, 13, 10 + i));
    glyphs.push_back(ZGlyphRecord{});
    face.setGlyphTable(glyphs.data());
    EXPECT_EQ(face.blockCount(), 4); // blocks -1048576, -2, -1 and 0
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(codePoints[i]);
        EXPECT_TRUE(face.hasCharacter(codePoints[i]));
        EXPECT_FLOAT_EQ(face.getCharWidth(codePoints[i], 0), static_cast<float>(10 + i));
        const uint32_t text[] = {'A', static_cast<uint32_t>(codePoints[i]), 0};
        EXPECT_FLOAT_EQ(face.getStringWidth(text, 0, 1, ZTextFace::kEncodingUtf32),
                        static_cast<float>(17 + i));
    }
    EXPECT_FALSE(face.hasCharacter(-3)); // its block is there, its entry empty
    EXPECT_FALSE(face.hasCharacter(0));

    const uint32_t text[] = {0xFFFFFFFFu, 'A', 0};
    face.drawString(text, 10, 20, 0, ZTextFace::kEncodingUtf32);
    expectGlyph(glyphs[1], 10, 20);
    expectGlyph(glyphs[0], 20, 20);
    compare();
    face.setGlyphTable(kGlyphs.data());
}

TEST_F(ZTextGoldenTest, CallbackDrawingDrawsTheEndOfTheStringAsASpace) {
    // A font whose space shows A's texels: after "A" the end of the string draws that space.
    const std::vector<ZGlyphRecord> glyphs = {record('A', 0, 5, 7), record(' ', 0, 5, 4), ZGlyphRecord{}};
    face.setGlyphTable(glyphs.data());
    face.drawStringWithCallback("A", 10, 10, 100, 40, 0, 0, 0, -1, nullptr, nullptr, -1);
    expectGlyph(glyphs[0], 10, 10);
    expectGlyph(glyphs[1], 17, 10);
    // Past the clip's right edge nothing is drawn, the end's space included.
    face.drawStringWithCallback("A", 60, 10, 67, 40, 0, 0, 0, -1, nullptr, nullptr, -1);
    expectGlyph(glyphs[0], 60, 10);
    compare();
    face.setGlyphTable(kGlyphs.data());
}

} // namespace
