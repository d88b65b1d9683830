// Text through the drawing context on the software device: colour codes, alignment, ranges,
// culling against the clip, word wrapping into widths and rectangles, and measured widths
// that match where the pen goes, for a bitmap font made by the test and for the outline font
// the game asks for by its usual file name.
#include <gtest/gtest.h>

#include "GraphicsWindowTest.h"

#include "TextFontFixture.h"
#include "engine/text/TinyFont.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"

#include <string>
#include <vector>

namespace graphicstest {
namespace {

using Ruba::Graphics;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class GraphicsTextTest : public GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        font = fonts.bitmapFont();
        ASSERT_NE(font->GetFace(), nullptr);
    }
    void TearDown() override {
        font.reset();
        GraphicsWindowTest::TearDown();
    }
    // The back buffer as letters: W white, R red, G green, B blue, '.' black, '?' other.
    std::string colours(int x, int y, int w, int h) {
        std::string out;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                const uint32_t p = pixel(col, row);
                out += p == kBlack   ? '.'
                       : p == kWhite ? 'W'
                       : p == kRed   ? 'R'
                       : p == kGreen ? 'G'
                       : p == kBlue  ? 'B'
                                     : '?';
            }
            out += '\n';
        }
        return out;
    }
    // A context with the test font in opaque white.
    struct TextGraphics : Graphics {
        explicit TextGraphics(Ruba::RubaFont* font) {
            SetFont(font);
            SetColor(Color(255, 255, 255));
        }
    };

    texttest::TextFontFixture fonts;
    std::unique_ptr<Ruba::RubaFont> font;
};

TEST_F(GraphicsTextTest, ColourCodesChangeTheColourOfWhatFollows) {
    TextGraphics g(font.get());
    EXPECT_EQ(g.WriteString(u"A^FF0000^B", 10, 10), 5);
    // The code's colour keeps the current alpha and stays after the call.
    EXPECT_EQ(g.GetColor(), Color(255, 0, 0, 255));
    EXPECT_EQ(colours(9, 10, 7, 5), ".WW.R..\n.WW.R..\n.WW.R..\n.WW.R..\n.WW.R..\n");

    // The old colour comes back with "oldclr": the given one, or the one the call began with.
    redraw();
    g.SetColor(Color(0, 255, 0));
    g.WriteString(u"A^0000ff^B^oldclr^A", 10, 20, 0xFFFF0000u);
    g.SetColor(Color(0, 255, 0));
    g.WriteString(u"A^0000FF^B^oldclr^A", 10, 30);
    EXPECT_EQ(colours(10, 20, 8, 1), "GG.B.RR.\n");
    EXPECT_EQ(colours(10, 30, 8, 1), "GG.B.GG.\n");

    // Digits that are no hex digits count as 0; an "o" that does not spell oldclr is black.
    g.SetColor(Color(255, 255, 255, 200));
    g.WriteString(u"^zz00gg^", 0, 0);
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 200));
    g.SetColor(Color(255, 255, 255));
    g.WriteString(u"^olden!^", 0, 0);
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
}

TEST_F(GraphicsTextTest, CaretsEndOrEscapeAndCodesAreTextWhenTheFlagIsOff) {
    TextGraphics g(font.get());
    struct Case {
        const char16_t* text;
        bool codes;
        int width;
        const char* row; // the text's first row from x = 10
    };
    const Case cases[] = {
        {u"A^^B", true, 7, "WW.W.W.."},        // one caret drawn
        {u"x^12", true, 4, "WWW....."},        // the caret is too near the end: only x
        {u"A^FF0000^B", false, 9, "WW.W.W.W"}, // drawn as text; F and 0 have no glyph
        {u"A^FF0000", true, 3, "WW......"},    // seven characters after the caret: stop
    };
    int y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToNarrow(c.text));
        g.SetColorCodes(c.codes);
        EXPECT_EQ(g.WriteStringEx(c.text, 10, y, -1, -1, true), c.width);
        redraw();
        EXPECT_EQ(colours(10, y, 8, 1), std::string(c.row) + "\n");
        y += 8;
    }
}

TEST_F(GraphicsTextTest, JustificationAndRangesPlaceTheText) {
    TextGraphics g(font.get());
    EXPECT_EQ(g.WriteStringEx(u"AAAA", 10, 10, 100, -1, true), 12);
    EXPECT_EQ(g.WriteStringEx(u"AAAA", 10, 20, 100, 0, true), 12);
    EXPECT_EQ(g.WriteStringEx(u"AAAA", 10, 30, 100, 1, true), 12);
    // Characters 2 and 3 only of "ABxC": x and C.
    EXPECT_EQ(g.WriteStringEx(u"ABxC", 10, 40, -1, -1, true, 2, 3), 8);
    EXPECT_EQ(g.WriteStringEx(u"ABxC", 10, 50, -1, -1, false, 1, 1), 2);
    EXPECT_EQ(drawn().x0, 10);
    const auto rowStart = [&](int y) {
        for (int x = 0; x < kWidth; ++x)
            if (pixel(x, y) != kBlack)
                return x;
        return -1;
    };
    EXPECT_EQ(rowStart(10), 10);
    EXPECT_EQ(rowStart(20), 10 + 44); // (100 - 12) / 2
    EXPECT_EQ(rowStart(30), 10 + 88);
    EXPECT_EQ(colours(10, 40, 8, 3), "WWW.WWW.\nWWW.WWW.\nWWW.....\n");
    EXPECT_EQ(rowStart(50), -1); // measured, not drawn
}

TEST_F(GraphicsTextTest, StringsAreCulledWholeAndCutByTheWindowClip) {
    TextGraphics g(font.get());
    g.SetClipRect(20, 0, 100, 100);
    g.DrawString(u"AA", 10, 10); // ends before the clip: not drawn
    g.DrawString(u"AAAA", 14, 20);
    EXPECT_EQ(colours(14, 10, 12, 1), "............\n");
    EXPECT_EQ(colours(14, 20, 12, 1), "......WW.WW.\n"); // the glyphs at 14 and 17 are cut away

    // A string in a rectangle stops at the clip's right and bottom edges.
    clear();
    TextGraphics h(font.get());
    h.SetClipRect(0, 0, 15, 12);
    h.DrawStringInRect(u"AAAAAA", 11, 10);
    EXPECT_EQ(colours(10, 9, 10, 4), "..........\n.WW.W.....\n.WW.W.....\n..........\n");
}

// An outline font's line in a rectangle ends at the first glyph whose x - the pen plus its
// bearing - reaches the clip's right edge. At 12 points one pixel is 62.5 font units: 'A' is 4
// pixels wide with an advance of 10; 'J' (6 wide, advance 6) hangs 4 pixels left of its pen; 'P'
// (4 wide, advance 2) sits 4 pixels right of it. Strings start at 10.
TEST_F(GraphicsTextTest, AnOutlineLineInARectangleEndsAtTheFirstGlyphPastTheEdge) {
    const auto units = [](int pixels) { return pixels * TinyFont::kUnitsPerEm / 16; };
    const std::vector<uint8_t> bytes = TinyFont::make({{'A', units(4), units(6), units(10)},
                                                       {'J', units(6), units(6), units(6), units(-4)},
                                                       {'P', units(4), units(6), units(2), units(4)}});
    const std::string path = fonts.folder.write("fonts/tiny.ttf", std::string(bytes.begin(), bytes.end()));
    Ruba::RubaFont outline(ToWide(path));
    outline.SetTrueTypeHeight(12);
    ASSERT_EQ(outline.StringWidth(u"AJ"), 16);
    struct Case {
        const char16_t* text;
        int clipRight;
        const char* inked; // columns 8..27 with ink
    } cases[] = {
        // J's pen is on the edge, its glyph at 16: drawn, cut at 20.
        {u"AJ", 20, "..####..####........"},
        // P's glyph is at 24, on the edge: the line ends, though J (pen 22) would reach back to 18.
        {u"APJ", 24, "..####.............."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToNarrow(c.text));
        clear();
        TextGraphics g(&outline);
        g.SetClipRect(0, 0, c.clipRight, 100);
        g.DrawStringInRect(c.text, 10, 10);
        std::string inked;
        for (int x = 8; x < 28; ++x) {
            bool any = false;
            for (int y = 0; y < 40; ++y)
                any = any || pixel(x, y) != kBlack;
            inked += any ? '#' : '.';
        }
        EXPECT_EQ(inked, c.inked);
    }
}

TEST_F(GraphicsTextTest, WordWrappingBreaksAtSpacesAndDropsWordsThatDoNotFit) {
    TextGraphics g(font.get());
    // Lines are one line height (6) apart; the result is the text's height plus one line.
    EXPECT_EQ(g.WriteWordWrapped(u"AA BB AA", 10, 10, 12), 12);
    EXPECT_EQ(colours(10, 10, 12, 1), "WW.WW...W.W.\n");
    EXPECT_EQ(colours(10, 16, 12, 1), "WW.WW.......\n");
    EXPECT_EQ(g.GetWordWrappedHeight(u"AA BB AA", 12), 12);
    EXPECT_EQ(g.GetWordWrappedHeight(u"AA", 12), 6);
    EXPECT_EQ(g.GetWordWrappedHeight(u"AA BB AA BB AA", 12, 10), 20 + 6);

    // Centred and right-aligned lines.
    redraw();
    g.WriteWordWrapped(u"AA", 40, 10, 20, -1, 0);
    g.WriteWordWrapped(u"AA", 70, 10, 20, -1, 1);
    EXPECT_EQ(colours(40, 10, 20, 1), ".......WW.WW........\n");
    EXPECT_EQ(colours(70, 10, 20, 1), "..............WW.WW.\n");

    // Three lines in a rectangle two lines high: the last word goes.
    clear();
    TextGraphics h(font.get());
    EXPECT_EQ(h.WriteWordWrappedRect(IntRect(10, 40, 12, 13), u"AA BB AA BB AA"), 12);
    EXPECT_EQ(colours(10, 40, 6, 1), "WW.WW.\n");
    EXPECT_EQ(colours(10, 46, 6, 1), "WW.WW.\n");
    EXPECT_EQ(colours(10, 52, 6, 1), "......\n");
    // Nothing fits: every word goes.
    EXPECT_EQ(h.WriteWordWrappedRect(IntRect(10, 80, 12, 1), u"AA BB"), 6);
    EXPECT_EQ(h.WriteWordWrappedRect(IntRect(10, 80, 0, 100), u"AA BB"), 0);
}

TEST_F(GraphicsTextTest, WrappedTextOutsideTheClipIsNotDrawn) {
    TextGraphics g(font.get());
    g.SetClipRect(0, 0, 50, 50);
    EXPECT_EQ(g.WriteWordWrapped(u"AA BB", 10, 100, 40), 6);
    EXPECT_EQ(drawn(), Drawn{});
}

TEST_F(GraphicsTextTest, WithoutAFontNothingIsDrawnOrMeasured) {
    Graphics g;
    g.SetColor(Color(255, 255, 255));
    g.DrawString(u"AA", 10, 10);
    g.DrawStringInRect(u"AA", 10, 10);
    EXPECT_EQ(g.WriteString(u"AA", 10, 10), 0);
    EXPECT_EQ(g.WriteWordWrapped(u"AA", 10, 10, 50), 0);
    EXPECT_EQ(g.WriteWordWrappedRect(IntRect(10, 10, 50, 50), u"AA"), 0);
    Ruba::RubaFont faceless;
    g.SetFont(&faceless);
    g.DrawString(u"AA", 10, 10);
    EXPECT_EQ(g.WriteWordWrapped(u"AA", 10, 10, 50), 0);
    EXPECT_EQ(drawn(), Drawn{});
}

// Drawing a string whole and in two pieces, the second at the first one's measured width,
// gives the same picture: the width is where the pen goes.
TEST_F(GraphicsTextTest, MeasuredWidthIsThePensTravelForBothFontKinds) {
    Ruba::RubaFont outline(GetFontsFolder() + u"arial.ttf");
    outline.SetTrueTypeHeight(14);
    ASSERT_GT(outline.StringWidth(u"Wave"), 20) << "Liberation Sans should serve arial.ttf";
    struct Case {
        Ruba::RubaFont* font;
        std::u16string head, tail;
    };
    const Case cases[] = {{font.get(), u"AxB ", u"CA"}, {&outline, u"Wave", u"form"}};
    for (const Case& c : cases) {
        clear();
        TextGraphics g(c.font);
        g.DrawString(c.head + c.tail, 10, 10);
        const std::string whole = mask(0, 0, kWidth, 40);
        clear();
        g.DrawString(c.head, 10, 10);
        g.DrawString(c.tail, 10 + c.font->StringWidth(c.head), 10);
        EXPECT_EQ(mask(0, 0, kWidth, 40), whole);
        EXPECT_EQ(c.font->StringWidth(c.head + c.tail),
                  c.font->StringWidth(c.head) + c.font->StringWidth(c.tail));
    }
}

} // namespace
} // namespace graphicstest
