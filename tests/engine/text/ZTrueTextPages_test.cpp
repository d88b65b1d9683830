/*
 * Checks the path from characters to glyph bitmaps. A character set collects sorted code points, a
 * font is opened from a file or a memory stream and given a height, and the pages are then built
 * from both and queried for cells, pixels and widths. The height has to be set before the build,
 * because page size and glyph cells follow from it. Most of the checks use a real system font,
 * while the packing cases generate tiny fonts whose glyph sizes are chosen to land on exact rows.
 * Failure cases expect empty results or the replacement glyph rather than an error.
 */
#include "MemoryFontStream.h"
#include "TinyFont.h"
#include "engine/text/ZTextFace.h"
#include "engine/text/ZTrueTextCharacterSet.h"
#include "engine/text/ZTrueTextFont.h"
#include "engine/text/ZTrueTextPages.h"
#include "platform/system/FileSystem.h"
#include "platform/system/TraceSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Tests that need a real outline font stop at an ASSERT when this file is not installed. The
// packing tests generate their own fonts and do not depend on it.
const char* const kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// A path that cannot be opened gives an empty vector, not an error, so callers have to check the
// size themselves.
std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every code point from U+0020 on, as many as the set holds.
ZTrueTextCharacterSet fullSet() {
    std::u32string text;
    // Starts at 0x80 because set() adds the ASCII characters and U+FFFD by itself. The 3000
    // characters are more than the set can take, so it ends up exactly at kMaxCodePoints.
    for (char32_t c = 0x80; c < 0x80 + 3000; ++c) {
        text.push_back(c);
    }
    // The pointers are untyped and carry no length: the encoding argument gives the unit size, and
    // the terminator from c_str() ends the text.
    const void* strings[] = {text.c_str()};
    ZTrueTextCharacterSet set;
    set.set(1, strings, ZTextFace::kEncodingUtf32);
    return set;
}

TEST(TrueTextCharacterSet, HoldsTheReplacementAsciiAndTheTextsCharacters) {
    ZTrueTextCharacterSet set;
    // A set that was never filled reports -1, which keeps it apart from one that was filled.
    EXPECT_EQ(set.count(), -1);
    set.setDefault();
    // 225 is the 224 code points from U+0020 to U+00FF plus the replacement character U+FFFD.
    EXPECT_EQ(set.count(), 225);
    EXPECT_EQ(set.defaultEncoding(), ZTextFace::kEncodingAnsi);

    // Filling again replaces the earlier contents: the count drops from 225 to 97, which is U+0020
    // to U+007F (96) plus U+FFFD, even with no texts given.
    EXPECT_TRUE(set.set(0, nullptr, ZTextFace::kEncodingUtf16));
    EXPECT_EQ(set.count(), 97);
    EXPECT_EQ(set.codePoints().front(), 0x20);
    EXPECT_EQ(set.codePoints().back(), 0xFFFD);
    EXPECT_EQ(set.blockCount(), 2);
    EXPECT_EQ(set.defaultEncoding(), ZTextFace::kEncodingUtf16);

    // Controls, the signature, the replacement character and repeats add nothing.
    const char16_t first[] = u"h\u00e9llo \u4e00\t\ufeff\ufffd\U0001F600";
    // The repeated U+00E9 must not count twice, so the two texts together add U+00E9, U+4E00,
    // U+1F600 and U+4E8C, giving 97 + 4. In UTF-16, U+1F600 is a surrogate pair and has to be
    // joined into one code point.
    const char16_t second[] = u"\u00e9\u4e8c";
    const void* strings[] = {first, second};
    EXPECT_TRUE(set.set(2, strings, ZTextFace::kEncodingUtf16));
    EXPECT_EQ(set.count(), 97 + 4);
    // The order matters to users of the list: the binary searches below are valid only on sorted
    // code points.
    EXPECT_TRUE(std::is_sorted(set.codePoints().begin(), set.codePoints().end()));
    for (int c : {0xE9, 0x4E00, 0x4E8C, 0x1F600}) {
        EXPECT_TRUE(std::binary_search(set.codePoints().begin(), set.codePoints().end(), c)) << std::hex << c;
    }
    EXPECT_EQ(set.blockCount(), 4); // ASCII and U+00E9, U+4E00 and U+4E8C, U+FFFD, U+1F600

    const ZTrueTextCharacterSet full = fullSet();
    EXPECT_EQ(full.count(), ZTrueTextCharacterSet::kMaxCodePoints);
    std::u32string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + 3000; ++c) {
        text.push_back(c);
    }
    const void* many[] = {text.c_str()};
    // Overflow is reported by a false return, yet the set stays usable and filled to its limit.
    EXPECT_FALSE(set.set(1, many, ZTextFace::kEncodingUtf32));
    EXPECT_EQ(set.count(), ZTrueTextCharacterSet::kMaxCodePoints);
}

TEST(TrueTextFont, OpensOutlineFontsAndSizesThemInPoints) {
    ZTrueTextFont font;
    ASSERT_TRUE(font.open(kSans));
    EXPECT_EQ(font.name(), kSans);
    struct Case {
        int height;
        int pixelsPerEm; // the height in points at 96 dots per inch
    };
    // Pixels per em are height * 96 / 72: 12 gives 16, 30 gives 40, and 16 gives 21.33, kept as
    // 21. A height of 0 is raised to 1 pixel instead of failing.
    for (const Case& c : {Case{16, 21}, Case{12, 16}, Case{30, 40}, Case{0, 1}}) {
        ASSERT_TRUE(font.setPixelHeight(c.height));
        EXPECT_EQ(font.pixelsPerEm(), c.pixelsPerEm) << "height " << c.height;
    }
    // The last loop case left the font at 1 pixel per em, so reading 16 afterwards shows that this
    // call really changed the size.
    EXPECT_TRUE(font.requestNominalSize(ZTrueTextFont::kDefaultNominalSize));
    EXPECT_EQ(font.pixelsPerEm(), 16);
    EXPECT_GT(font.lineHeight(), font.ascender());
}

TEST(TrueTextFont, RefusedOrMissingFontsMeasureNothing) {
    const std::vector<uint8_t> real = readFile(kSans);
    // Also guards the "cut after its header" case, which takes the first 600 bytes and would run
    // past the end of a shorter vector.
    ASSERT_GT(real.size(), 10000u);
    const std::string garbagePath = Platform::tempFolder() + "/not_a_font.ttf";
    {
        // The inner block closes the stream, so the bytes are flushed to disk before the font
        // tries to open the file.
        std::ofstream out(garbagePath, std::ios::binary);
        for (int i = 0; i < 5000; ++i) {
            out.put(static_cast<char>(i * 37 % 251));
        }
    }
    ZTrueTextCharacterSet set;
    set.setDefault();
    // Exactly one source is used per case: a non-null path selects opening by file name, otherwise
    // the stream is handed over. The unique_ptr makes the struct move-only, so the loop below has
    // to take its cases by non-const reference.
    struct Case {
        const char* name;
        std::unique_ptr<ZFontStream> stream;
        const char* path;
    };
    Case cases[] = {
        {"missing file", nullptr, "/no/such/font.ttf"},
        {"not a font", nullptr, garbagePath.c_str()},
        {"empty stream", std::make_unique<MemoryFontStream>(std::vector<uint8_t>()), nullptr},
        {"cut after its header",
         std::make_unique<MemoryFontStream>(std::vector<uint8_t>(real.begin(), real.begin() + 600)), nullptr},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZTrueTextFont font;
        const bool opened = c.path != nullptr ? font.open(c.path) : font.open(std::move(c.stream), c.name);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(font.isOpen());
        EXPECT_FALSE(font.setPixelHeight(16));
        EXPECT_EQ(font.lineHeight(), 0);
        ZTrueTextPages pages;
        // Building from a font that failed to open must be harmless. It leaves no pages, and since
        // there is no replacement glyph either, lookup gives -1 and text measures 0.
        pages.build(font, set);
        EXPECT_EQ(pages.pageCount(), 0);
        EXPECT_EQ(pages.lookup('A'), -1);
        EXPECT_EQ(pages.stringWidth("AB", 0.0f, 1.0f, ZTextFace::kEncodingAnsi), 0.0f);
    }
    std::remove(garbagePath.c_str());
}

TEST(TrueTextFont, ReadFailuresAfterOpeningLoseGlyphsButNothingElse) {
    std::vector<uint8_t> real = readFile(kSans);
    const size_t size = real.size();
    ZTrueTextCharacterSet set;
    set.setDefault();
    for (size_t failFrom : {size / 8, size / 2, size - 100}) {
        ZTrueTextFont font;
        // The vector is copied into each stream, so every round starts from the same bytes. A font
        // that is refused at this offset is acceptable; only fonts that do open go on to the
        // build.
        if (!font.open(std::make_unique<MemoryFontStream>(real, failFrom), "damaged")) {
            continue;
        }
        font.setPixelHeight(16);
        ZTrueTextPages pages;
        pages.build(font, set);
        // Glyphs may be missing after failed reads, so only an upper bound can be checked: never
        // more glyphs than characters asked for.
        EXPECT_LE(pages.glyphs().size(), set.codePoints().size());
    }
}

// Prepares an open font of height 16 and the default set but leaves the pages unbuilt, so that
// each test can change the height or the set before calling build().
class TrueTextPages : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.open(kSans));
        ASSERT_TRUE(font.setPixelHeight(16));
        set.setDefault();
    }
    ZTrueTextFont font;
    ZTrueTextCharacterSet set;
    ZTrueTextPages pages;
};

TEST_F(TrueTextPages, HoldEveryCharacterOfTheSetInItsOwnCell) {
    pages.build(font, set);
    ASSERT_EQ(pages.glyphs().size(), set.codePoints().size());
    const int side = pages.pageSide();
    ASSERT_GT(side, 0);
    EXPECT_EQ(side & (side - 1), 0) << "page side must be a power of two";

    // One flag per pixel of each page. Marking every cell finds overlaps first, and afterwards
    // tells the pixel check which positions belong to no cell.
    std::vector<std::vector<bool>> covered(static_cast<size_t>(pages.pageCount()),
                                           std::vector<bool>(static_cast<size_t>(side * side), false));
    for (int c : set.codePoints()) {
        const int index = pages.lookup(c);
        ASSERT_GE(index, 0) << std::hex << c;
        const ZTrueTextGlyph& g = pages.glyphs()[static_cast<size_t>(index)];
        EXPECT_EQ(g.codePoint, c);
        ASSERT_LT(g.page, pages.pageCount());
        // Cells keep at least two pixels clear of the left and top page edges. The right and
        // bottom limits may equal the side because x2 and y2 are exclusive, as the loops below use
        // them.
        ASSERT_GE(g.x, 2.0f);
        ASSERT_GE(g.y, 2.0f);
        ASSERT_LE(g.x2, static_cast<float>(side));
        ASSERT_LE(g.y2, static_cast<float>(side));
        for (int y = static_cast<int>(g.y); y < static_cast<int>(g.y2); ++y) {
            for (int x = static_cast<int>(g.x); x < static_cast<int>(g.x2); ++x) {
                const size_t at = static_cast<size_t>(y * side + x);
                EXPECT_FALSE(covered[static_cast<size_t>(g.page)][at])
                    << "cells overlap at U+" << std::hex << c;
                covered[static_cast<size_t>(g.page)][at] = true;
            }
        }
    }
    // Pixels are white with the coverage as alpha inside the cells and transparent elsewhere; 'A'
    // leaves ink in its cell.
    for (int p = 0; p < pages.pageCount(); ++p) {
        const std::vector<uint32_t>& pixels = pages.pagePixels(p);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(side * side));
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (!covered[static_cast<size_t>(p)][i]) {
                ASSERT_EQ(pixels[i], 0u) << "page " << p << " pixel " << i;
            } else if (pixels[i] != 0) {
                // Inside a cell a pixel of zero is accepted as uncovered; any other value must
                // have all colour bits set, so that only the alpha varies.
                ASSERT_EQ(pixels[i] & 0x00FFFFFFu, 0x00FFFFFFu);
            }
        }
    }
    const ZTrueTextGlyph& a = pages.glyphs()[static_cast<size_t>(pages.lookup('A'))];
    uint32_t maxAlpha = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(a.y2); ++y) {
        for (int x = static_cast<int>(a.x); x < static_cast<int>(a.x2); ++x) {
            maxAlpha = std::max(maxAlpha, pages.pagePixels(a.page)[static_cast<size_t>(y * side + x)] >> 24);
        }
    }
    // Antialiased edges give partial alpha, so the test looks for the strongest pixel in the cell
    // instead of expecting a particular one to be solid.
    EXPECT_GT(maxAlpha, 200u);
    EXPECT_GT(a.advance, 0.0f);
}

TEST_F(TrueTextPages, CharactersOutsideTheSetUseTheReplacementGlyph) {
    pages.build(font, set);
    const int fallback = pages.lookup(0x0100); // outside the default set
    ASSERT_GE(fallback, 0);
    EXPECT_EQ(pages.glyphs()[static_cast<size_t>(fallback)].codePoint, 0xFFFD);
    EXPECT_EQ(pages.lookup(0x4E00), fallback);
    EXPECT_EQ(pages.lookup(-5), fallback);
    // The byte order mark is not treated as an unknown character: it gets no glyph at all, and the
    // zero widths below show that even the spacing of 3 is not added for it or for code point 0.
    EXPECT_EQ(pages.lookup(0xFEFF), -1);
    EXPECT_EQ(pages.charWidth(0xFEFF, 3.0f), 0.0f);
    EXPECT_EQ(pages.charWidth(0, 3.0f), 0.0f);
    EXPECT_EQ(pages.charWidth(0x0100, 0.0f), pages.glyphs()[static_cast<size_t>(fallback)].advance);
}

TEST_F(TrueTextPages, MeasureTheSameTextAlikeInEveryEncoding) {
    pages.build(font, set);
    const float a = pages.charWidth('A', 0.0f);
    const float e = pages.charWidth(0xE9, 0.0f);
    // Spacing counts once per character, the last one included, and the scale applies to the sum
    // of advances and spacing. The mark at the start of the UTF-16 text must add neither.
    const float expected = (a + e + 2 * 3.0f) * 1.5f;
    const unsigned char ansi[] = {'A', 0xE9, 0};
    EXPECT_EQ(pages.stringWidth(ansi, 3.0f, 1.5f, ZTextFace::kEncodingAnsi), expected);
    EXPECT_EQ(pages.stringWidth("A\xC3\xA9", 3.0f, 1.5f, ZTextFace::kEncodingUtf8), expected);
    EXPECT_EQ(pages.stringWidth(u"\uFEFFA\u00E9", 3.0f, 1.5f, ZTextFace::kEncodingUtf16), expected);
    EXPECT_EQ(pages.stringWidth(U"A\u00E9", 3.0f, 1.5f, ZTextFace::kEncodingUtf32), expected);
    EXPECT_GT(a, 0.0f);
}

TEST_F(TrueTextPages, PageSideDependsOnTheFontHeight) {
    const ZTrueTextCharacterSet full = fullSet();
    struct Case {
        int height;
        int maxSide;
    };
    for (const Case& c : {Case{10, 256}, Case{16, 512}}) {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        ASSERT_TRUE(font.setPixelHeight(c.height));
        // The same pages object is built again for each height, so a build has to discard the
        // previous result; leftovers would make the glyph count exceed the set's.
        pages.build(font, full);
        EXPECT_EQ(pages.glyphs().size(), full.codePoints().size());
        EXPECT_GT(pages.pageCount(), 1);
        EXPECT_EQ(pages.pageSide(), c.maxSide);
    }
}

TEST_F(TrueTextPages, EveryGlyphLiesInsideItsPageAtAnySize) {
    const ZTrueTextCharacterSet full = fullSet();
    for (int height : {6, 9, 13, 15, 17, 22, 31, 47}) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        ASSERT_TRUE(font.setPixelHeight(height));
        pages.build(font, full);
        const float side = static_cast<float>(pages.pageSide());
        for (const ZTrueTextGlyph& g : pages.glyphs()) {
            ASSERT_LE(g.x2, side);
            ASSERT_LE(g.y2, side);
            ASSERT_LT(g.page, pages.pageCount());
        }
    }
}

TEST_F(TrueTextPages, TooManyGlyphsWarnOnceAndKeepWhatFits) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it has to be removed before the vector
    // goes out of scope.
    Platform::setTraceSink([&lines](const std::string& line) { lines.push_back(line); });
    const ZTrueTextCharacterSet full = fullSet();
    ASSERT_TRUE(font.setPixelHeight(90));
    pages.build(font, full);
    Platform::setTraceSink(nullptr);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("ZTrueText: ") + kSans +
                            ": maximum graphics per font reached, some characters will be missing, WARNING.");
    EXPECT_EQ(pages.pageCount(), ZTrueTextPages::kMaxPages);
    ASSERT_LT(pages.glyphs().size(), full.codePoints().size());
    // Using the glyph count as an index into the sorted code points relies on characters being
    // packed in ascending order until the pages run out.
    const int last = full.codePoints()[pages.glyphs().size()]; // the first character left out
    EXPECT_EQ(pages.lookup(last), pages.fallback());
    // lookup() must return the position within glyphs(), so it is compared with a plain linear
    // search for 'A'.
    EXPECT_EQ(pages.lookup('A'),
              static_cast<int>(std::find_if(pages.glyphs().begin(), pages.glyphs().end(),
                                            [](const ZTrueTextGlyph& g) { return g.codePoint == 'A'; }) -
                               pages.glyphs().begin()));
}

// At 12 points (16 pixels per em) one pixel is 62.5 font units.
int px(int pixels) {
    // Multiplying first keeps the precision: px(60) is 60 * 1000 / 16 = 3750 units, while dividing
    // first would give 60 * 62 = 3720, short of 60 pixels.
    return pixels * TinyFont::kUnitsPerEm / 16;
}

std::unique_ptr<ZFontStream> tinyFontStream(const std::vector<TinyFont::Glyph>& glyphs) {
    return std::make_unique<MemoryFontStream>(TinyFont::make(glyphs));
}

TEST(TrueTextPagesPacking, ATallGlyphAtThePageBottomStillFitsItsPage) {
    // Fillers of 60 x 20 pixels pack four to a row and nine rows to a 256-pixel page (rows 27 apart).
    // The printable ASCII characters and eight more fill two pages and eight rows of the third; the
    // ninth row of the third page starts with a glyph 100 pixels tall that reaches below 256, and the
    // glyphs after it open a fourth page with one short row.
    std::vector<TinyFont::Glyph> glyphs;
    // U+0020 to U+0087 is 104 fillers. At 36 to a page, 72 fill two pages and the other 32 make
    // eight rows of four, so U+0088 begins the ninth row. That row starts at 8 * 27 = 216 or
    // lower, and 100 more pixels pass 256.
    for (uint32_t c = 0x20; c < 0x88; ++c) {
        glyphs.push_back({c, px(60), px(20), px(62)});
    }
    glyphs.push_back({0x88, px(60), px(100), px(62)});
    for (uint32_t c = 0x89; c < 0x8D; ++c) {
        glyphs.push_back({c, px(60), px(20), px(62)});
    }
    const char32_t extra[] =
        U"\u0080\u0081\u0082\u0083\u0084\u0085\u0086\u0087\u0088\u0089\u008A\u008B\u008C";
    const void* strings[] = {extra};
    ZTrueTextCharacterSet set;
    set.set(1, strings, ZTextFace::kEncodingUtf32);

    ZTrueTextFont font;
    ASSERT_TRUE(font.open(tinyFontStream(glyphs), "tiny"));
    ASSERT_TRUE(font.setPixelHeight(12));
    // The fillers, 20 pixels high, have to be taller than a line of this font for the case to be
    // set up as described.
    ASSERT_LT(font.lineHeight(), 20);
    ZTrueTextPages pages;
    pages.build(font, set);

    const ZTrueTextGlyph& tall = pages.glyphs()[static_cast<size_t>(pages.lookup(0x88))];
    ASSERT_EQ(tall.page, 2);
    ASSERT_GT(tall.y2, 256.0f) << "the case needs the tall glyph to cross the usual page bottom";
    EXPECT_EQ(pages.pageCount(), 4);
    // There is one side for all pages, so a single glyph crossing the bottom of page 2 doubles the
    // size of every page from 256 to 512.
    EXPECT_EQ(pages.pageSide(), 512);
    for (const ZTrueTextGlyph& g : pages.glyphs()) {
        EXPECT_LE(g.y2, static_cast<float>(pages.pageSide()));
    }
    // Its pixels are on its own page, all covered.
    const std::vector<uint32_t>& pixels = pages.pagePixels(2);
    const size_t side = static_cast<size_t>(pages.pageSide());
    // y2 is exclusive, so y2 - 1 is the glyph's last row. It lies below 256 and would be missing
    // if the drawing were cut at the usual page size.
    EXPECT_EQ(pixels[static_cast<size_t>(tall.y2 - 1) * side + static_cast<size_t>(tall.x)] >> 24, 0xFFu);
}

TEST(TrueTextPagesPacking, GlyphsLargerThanAPageAreLeftOut) {
    const std::vector<TinyFont::Glyph> glyphs = {
        {'A', px(40), px(30), px(42)},
        {'W', px(40), px(600), px(42)},  // taller than a page
        {'M', px(700), px(30), px(702)}, // wider than a page
        {0xFFFD, px(10), px(10), px(12)},
    };
    ZTrueTextCharacterSet set;
    set.set(0, nullptr, ZTextFace::kEncodingUtf16);
    ZTrueTextFont font;
    ASSERT_TRUE(font.open(tinyFontStream(glyphs), "tiny"));
    ASSERT_TRUE(font.setPixelHeight(12));
    ZTrueTextPages pages;
    pages.build(font, set);
    EXPECT_EQ(pages.glyphs()[static_cast<size_t>(pages.lookup('A'))].codePoint, 'A');
    EXPECT_EQ(pages.lookup('W'), pages.fallback());
    EXPECT_EQ(pages.lookup('M'), pages.fallback());
    EXPECT_EQ(pages.glyphs()[static_cast<size_t>(pages.fallback())].codePoint, 0xFFFD);
    // Only the two oversized glyphs are dropped: 97 characters give 95 entries. The tiny font
    // defines just four characters, so those it lacks still receive an entry.
    EXPECT_EQ(pages.glyphs().size(), set.codePoints().size() - 2);
    // Glyphs that are left out must not enlarge the page either, unlike the tall glyph of the
    // previous test, which does fit once the side is doubled.
    EXPECT_LE(pages.pageSide(), 256);
}

} // namespace
