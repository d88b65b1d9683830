// Outline-font text on the software device: a short string in Liberation Sans at two sizes compared
// with a reference frame built here from the font's own glyph bitmaps placed at the pen positions
// (tolerance 3 per channel for the filtering of the glyph pages); measuring, the replacement glyph and
// a font FreeType refuses.
#include "TinyFont.h"
#include "engine/system/ZSystem.h"
#include "engine/text/ZTextBatch.h"
#include "engine/text/ZTrueText.h"
#include "engine/text/ZTrueTextCharacterSet.h"
#include "engine/window/ZD3D9DeviceHooks.h"
#include "support/TempFolder.h"
#include "support/ZD3D9TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kSansFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr int kWidth = 220;
constexpr int kHeight = 90;
constexpr uint32_t kBackground = 0xFF203040u;
constexpr int kTolerance = 3;

uint32_t mul8(uint32_t c, uint32_t f) {
    return (c * f + 255) >> 8;
}

class ZTrueTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZTrueTextCharacterSet::shared().setDefault();
        saved = gRendererType;
        gRendererType = ZSystem::kRendererD3D9;
        host.clear(kBackground);
    }
    void TearDown() override {
        ZTextBatch::release();
        gRendererType = saved;
    }
    int saved = 0;
    ZD3D9TestHost host{kWidth, kHeight};
};

TEST_F(ZTrueTextTest, ShortTextMatchesTheGlyphBitmapsAtTwoSizes) {
    const char* const text = "Tag 42!";
    for (int size : {14, 28}) {
        SCOPED_TRACE(size);
        host.clear(kBackground);
        ZTrueText face(kSansFont);
        face.setPixelHeight(size);
        ASSERT_GT(face.pages().pageCount(), 0);
        ASSERT_NE(face.pageGraphic(0), nullptr);
        const int x0 = 8;
        const int y0 = 12;
        face.drawString(text, x0, y0, 0, ZTextFace::kEncodingAnsi);

        // The reference: the font rendered glyph by glyph on its own, white with the coverage as alpha
        // blended over the background the way the device blends.
        ZTrueTextFont font;
        ASSERT_TRUE(font.open(kSansFont));
        ASSERT_TRUE(font.setPixelHeight(size));
        const int rise = face.getHeightPix() - font.lineHeight();
        EXPECT_GE(rise, 0);
        std::vector<uint32_t> reference(kWidth * kHeight, kBackground);
        int pen = x0;
        for (const char* p = text; *p != '\0'; ++p) {
            // Placed by the light-hinted metrics the pages are laid out with, inked by the default
            // rendering that fills the pages, cut to the light-hinted bitmap's size.
            ZTrueTextFont::Glyph light;
            ASSERT_TRUE(font.render(static_cast<unsigned char>(*p), ZTrueTextFont::kRenderLight, light));
            const int left = light.left;
            const int top = light.top;
            const int advance = light.advance;
            const int cellWidth = light.width;
            const int cellRows = light.rows;
            ZTrueTextFont::Glyph g;
            ASSERT_TRUE(font.render(static_cast<unsigned char>(*p), ZTrueTextFont::kRenderDefault, g));
            ASSERT_FALSE(g.mono);
            for (int j = 0; j < std::min(g.rows, cellRows); ++j)
                for (int i = 0; i < std::min(g.width, cellWidth); ++i) {
                    const uint32_t a = g.buffer[j * g.pitch + i];
                    const int x = pen + left + i;
                    const int y = y0 + font.ascender() - top + rise + j;
                    uint32_t& d = reference[static_cast<size_t>(y * kWidth + x)];
                    uint32_t out = 0xFF000000u;
                    for (int shift : {0, 8, 16})
                        out |= std::min<uint32_t>(255, mul8(255, a) + mul8((d >> shift) & 0xFFu, 255 - a))
                               << shift;
                    d = out;
                }
            pen += advance;
        }
        // The measured width is the pen's travel.
        EXPECT_FLOAT_EQ(face.getStringWidth(text, 0, 1, ZTextFace::kEncodingAnsi),
                        static_cast<float>(pen - x0));

        int wrong = 0;
        int inked = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t got = host.pixel(x, y);
                const uint32_t want = reference[static_cast<size_t>(y * kWidth + x)];
                inked += want != kBackground;
                for (int shift : {0, 8, 16}) {
                    const int diff =
                        static_cast<int>((got >> shift) & 0xFFu) - static_cast<int>((want >> shift) & 0xFFu);
                    if (std::abs(diff) > kTolerance) {
                        if (++wrong <= 5)
                            ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << got
                                          << " expected " << want;
                        break;
                    }
                }
            }
        EXPECT_GT(inked, 20 * size);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ZTrueTextTest, SizeChangeRebuildsThePagesAndTheReplacementGlyphStandsIn) {
    ZTrueText face(kSansFont);
    face.setPixelHeight(12);
    const int small = face.getHeightPix();
    const float smallWidth = face.getStringWidth("Hello", 0, 1, ZTextFace::kEncodingAnsi);
    face.setPixelHeight(24);
    EXPECT_GT(face.getHeightPix(), small);
    EXPECT_GT(face.getStringWidth("Hello", 0, 1, ZTextFace::kEncodingAnsi), 1.5f * smallWidth);
    EXPECT_EQ(face.pages().pageSide() <= 512, true);

    // Every character of the set has a glyph; one outside the set is drawn as U+FFFD; U+FEFF is nothing.
    const ZTrueTextPages& pages = face.pages();
    for (int c : ZTrueTextCharacterSet::shared().codePoints()) {
        const int glyph = pages.lookup(c);
        ASSERT_GE(glyph, 0) << c;
        EXPECT_EQ(pages.glyphs()[static_cast<size_t>(glyph)].codePoint, c); // its own glyph, not the fallback
    }
    EXPECT_TRUE(face.hasCharacter(0x4E00));
    // 0 is looked up like any character the set lacks; its width is 0 all the same.
    EXPECT_TRUE(face.hasCharacter(0));
    EXPECT_FLOAT_EQ(face.getCharWidth(0, 3), 0);
    EXPECT_FLOAT_EQ(face.getCharWidth(0x4E00, 0), face.getCharWidth(0xFFFD, 0));
    EXPECT_FLOAT_EQ(face.getCharWidth(0xFEFF, 0), 0);
    EXPECT_FLOAT_EQ(face.getStringWidth("\xE4\xB8\x80", 0, 1, ZTextFace::kEncodingUtf8),
                    face.getCharWidth(0xFFFD, 0));
}

TEST_F(ZTrueTextTest, CaretAndHitTestingAgreeWithTheAdvances) {
    ZTrueText face(kSansFont);
    face.setPixelHeight(20);
    const float a = face.getCharWidth('A', 0);
    const float v = face.getCharWidth('V', 0);
    int x1 = 0;
    int x2 = 0;
    ASSERT_TRUE(face.getCharPosition("AV", 10, 0, 0, 0, 1, x1, x2, ZTextFace::kEncodingAnsi));
    EXPECT_EQ(x1, 10 + static_cast<int>(a));
    EXPECT_EQ(x2, x1 + static_cast<int>(v));
    EXPECT_TRUE(face.getCharPosition("AV", 10, 0, 0, 0, 2, x1, x2, ZTextFace::kEncodingAnsi));
    EXPECT_FALSE(face.getCharPosition("AV", 10, 0, 0, 0, 3, x1, x2, ZTextFace::kEncodingAnsi));
    // A pen past 2^23 is whole already and stays where it is.
    ASSERT_TRUE(face.getCharPosition("AV", 8388609, 0, 0, 0, 0, x1, x2, ZTextFace::kEncodingAnsi));
    EXPECT_EQ(x1, 8388609);
    struct Hit {
        int pointX;
        bool clamp;
        int index;
    };
    const int end = 10 + static_cast<int>(a + v);
    const Hit hits[] = {
        {9, true, 0},    {9, false, -1},       {10, false, 0},        {10 + static_cast<int>(a), false, 1},
        {end, false, 2}, {end + 100, true, 2}, {end + 100, false, -1}};
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.pointX);
        EXPECT_EQ(face.getCharIndexAt("AV", 10, 0, 0, 0, h.pointX, h.clamp, ZTextFace::kEncodingAnsi),
                  h.index);
    }
}

TEST_F(ZTrueTextTest, ColourSetBeforeThePagesAreBuiltIsKeptAndSizeChangesKeepIt) {
    ZTrueText face(kSansFont);
    face.setColor(1, 0, 0, 1); // before any page exists
    face.setPixelHeight(40);   // rebuilds the pages
    face.drawString("I", 10, 5, 0, ZTextFace::kEncodingAnsi);
    int red = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t p = host.pixel(x, y) | 0xFF000000u;
            // Red ink only darkens green and blue.
            EXPECT_LE(p & 0xFFu, kBackground & 0xFFu) << x << "," << y;
            EXPECT_LE(p & 0xFF00u, kBackground & 0xFF00u) << x << "," << y;
            red += p == 0xFFFF0000u;
        }
    EXPECT_GT(red, 40); // the stem of the I, fully covered pixels in pure red
}

TEST_F(ZTrueTextTest, WindowTeardownDeletesTheSharedBatchAndTheNextFaceMakesAnother) {
    ZTrueText face(kSansFont);
    ASSERT_NE(ZTextBatch::current(), nullptr);
    ASSERT_NE(ZD3D9DeviceHooks::instance().deleteSharedTextBatch, nullptr);
    ZD3D9DeviceHooks::instance().deleteSharedTextBatch();
    EXPECT_EQ(ZTextBatch::current(), nullptr);
    face.drawString("I", 10, 5, 0, ZTextFace::kEncodingAnsi);
    EXPECT_NE(ZTextBatch::current(), nullptr);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            inked += (host.pixel(x, y) | 0xFF000000u) != kBackground;
    EXPECT_GT(inked, 5);
}

// At 12 points (16 pixels per em) one pixel is 62.5 font units of the tiny test fonts.
int tinyUnits(int pixels) {
    return pixels * TinyFont::kUnitsPerEm / 16;
}

std::string tinyFontFile(const testsupport::TempFolder& folder, const std::vector<TinyFont::Glyph>& glyphs) {
    const std::vector<uint8_t> bytes = TinyFont::make(glyphs);
    return folder.write("tiny.ttf", std::string(bytes.begin(), bytes.end()));
}

// The page limit is chosen from the face's height as it stands when a build starts: the first
// build of a face sees a line height of 16 and no rise (pages up to 256); its glyph 'H' rises 7
// pixels above the ascender, so the next build sees 23 and lays out on pages up to 512. Most
// characters of the set have the font's empty glyph (2 pixels of the row each), so one row of 512
// holds them all where rows of 256 wrap.
TEST_F(ZTrueTextTest, PageLimitFollowsTheHeightWithTheRiseOfThePreviousBuild) {
    testsupport::TempFolder folder;
    const std::string path = tinyFontFile(folder, {{'H', tinyUnits(4), tinyUnits(20), tinyUnits(6)}});
    ZTrueText face(path.c_str());
    ASSERT_EQ(face.getHeightPix(), 23) << "line height 16 and a rise of 7";
    EXPECT_EQ(face.pages().pageSide(), 256);
    EXPECT_EQ(face.pages().rise(), 7);
    ASSERT_TRUE(face.loadFont(path.c_str())); // rebuilt at its next use
    EXPECT_EQ(face.pages().pageSide(), 512);
    EXPECT_EQ(face.getHeightPix(), 23);
}

// Callback drawing stops at the first glyph whose x (the pen plus its bearing) reaches the right
// edge, and the marked character's cell starts at that x. 'A' is 4 pixels wide with an advance of
// 10; 'J' (6 wide, advance 6) hangs 4 pixels left of its pen; 'P' (4 wide, advance 2) sits 4 pixels
// right of it. The line starts at 10.
TEST_F(ZTrueTextTest, CallbackDrawingStopsAndPlacesTheCellAtTheGlyphsBearing) {
    testsupport::TempFolder folder;
    const std::string path =
        tinyFontFile(folder, {{'A', tinyUnits(4), tinyUnits(6), tinyUnits(10)},
                              {'J', tinyUnits(6), tinyUnits(6), tinyUnits(6), tinyUnits(-4)},
                              {'P', tinyUnits(4), tinyUnits(6), tinyUnits(2), tinyUnits(4)}});
    struct Seen {
        int phase;
        float x1, x2;
    };
    struct Case {
        const char* text;
        int right;
        std::string inked; // columns 8..27 with ink
        std::vector<Seen> seen;
    } cases[] = {
        // J's pen is at the edge (20), its glyph at 16: drawn, cut at 20, its cell 16..20.
        {"AJ", 20, "..XXXX..XXXX........", {{0, 16, 20}, {1, 16, 20}, {2, 16, 20}}},
        // P's glyph is at 24, the edge: the line ends there, though J (pen 22) would reach back
        // to 18.
        {"APJ", 24, "..XXXX..............", {{2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.clear(kBackground);
        ZTrueText face(path.c_str());
        std::vector<Seen> seen;
        auto callback = [](ZTextFace*, void* user, int phase, float x1, float, float x2, float) {
            static_cast<std::vector<Seen>*>(user)->push_back({phase, x1, x2});
        };
        // One line of the multi-line layout: the box is as wide as the clip.
        face.drawMultilineWithCallback(c.text, 10, 0, c.right, kHeight, ZTextFace::kAlignLeft, 0, 0, 0, 1,
                                       callback, &seen, -1);
        std::string inked;
        for (int x = 8; x < 28; ++x) {
            bool any = false;
            for (int y = 0; y < kHeight; ++y)
                any = any || (host.pixel(x, y) | 0xFF000000u) != kBackground;
            inked += any ? 'X' : '.';
        }
        EXPECT_EQ(inked, c.inked);
        ASSERT_EQ(seen.size(), c.seen.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].phase, c.seen[i].phase);
            EXPECT_FLOAT_EQ(seen[i].x1, c.seen[i].x1);
            EXPECT_FLOAT_EQ(seen[i].x2, c.seen[i].x2);
        }
    }
}

TEST_F(ZTrueTextTest, FontThatCannotBeOpenedMeasuresAndDrawsNothing) {
    testsupport::TempFolder folder;
    const std::string junk = folder.file("junk.ttf");
    { std::ofstream(junk, std::ios::binary) << std::string(3000, '\x7f'); }
    for (const std::string& path : {junk, std::string("missing.ttf")}) {
        SCOPED_TRACE(path);
        ZTrueText face(path.c_str());
        face.setPixelHeight(16);
        EXPECT_EQ(face.getHeightPix(), 0);
        EXPECT_FLOAT_EQ(face.getStringWidth("Hello", 0, 1, ZTextFace::kEncodingAnsi), 0);
        EXPECT_FALSE(face.hasCharacter('H'));
        EXPECT_EQ(face.getMultilineHeight("Hello world", 0, 100, 0, 0, 0, -1), 0);
        face.drawString("Hello", 5, 5, 0, ZTextFace::kEncodingAnsi);
        face.drawMultiline("Hello world", 0, 100, 0, 0, 0, -1);
        EXPECT_EQ(host.pixel(6, 10), kBackground);
    }
}

} // namespace
