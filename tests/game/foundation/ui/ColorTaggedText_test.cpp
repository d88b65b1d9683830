// Colour-tagged text on one line and word-wrapped into a rectangle, laid out with a font of
// round metrics that records what it draws.
#include <gtest/gtest.h>

#include "RecordingFont.h"

#include "game/foundation/ui/ColorTaggedText.h"

namespace uitest {
namespace {

class ColorTaggedTextTest : public ::testing::Test {
protected:
    ColorTaggedTextTest() {
        graphics.SetColor(Color(10, 20, 30, 200));
        graphics.mClipRect = IntRect(0, 0, 1024, 768);
    }
    Ruba::Graphics graphics;
    RecordingFont font;
};

TEST_F(ColorTaggedTextTest, TagsSwitchTheColourInMidLineAndKeepTheAlpha) {
    struct Case {
        const char16_t* text;
        std::vector<std::string> pieces;
        std::vector<Color> colors;
        int width;
    };
    const Color start(10, 20, 30, 200);
    const Case cases[] = {
        {u"Price: ^FFD700^125^oldclr^ each",
         {"Price: ", "125", " each"},
         {start, Color(255, 215, 0, 200), start},
         6 * 10 + 5 + 3 * 10 + 5 + 4 * 10},
        {u"a^^b", {"a^b"}, {start}, 30},
        // A tag cut by the end of the text ends the line at its caret.
        {u"ab^FF00", {"ab"}, {start}, 20},
        // Digits that are no hexadecimal digits count as 0; a tag starting with o that is not
        // oldclr gives black.
        {u"^zz0000^x", {"x"}, {Color(0, 0, 0, 200)}, 10},
        {u"^other!^x", {"x"}, {Color(0, 0, 0, 200)}, 10},
        {u"^a0B0c0^y", {"y"}, {Color(0xA0, 0xB0, 0xC0, 200)}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToNarrow(c.text));
        font.drawn.clear();
        graphics.SetColor(start);
        const int width = DrawColorTaggedLine(font, graphics, c.text, 100, 50, 0, kJustifyLeft, true, 0, -1);
        EXPECT_EQ(width, c.width);
        ASSERT_EQ(font.Texts(), c.pieces);
        int x = 100;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(font.drawn[i].x, x);
            EXPECT_EQ(font.drawn[i].y, 50);
            EXPECT_EQ(font.drawn[i].color, c.colors[i]) << i;
            x += font.StringWidth(ToWide(c.pieces[i]));
        }
        // Measuring gives the same width and draws nothing.
        font.drawn.clear();
        EXPECT_EQ(DrawColorTaggedLine(font, graphics, c.text, 100, 50, 0, kJustifyLeft, false, 0, -1),
                  c.width);
        EXPECT_TRUE(font.drawn.empty());
    }
}

TEST_F(ColorTaggedTextTest, JustificationRangesAndTheCharacterLimit) {
    // Ten characters are 100 pixels: centred in 151 they start 25 to the right.
    const std::u16string text = u"abcdefghij";
    DrawColorTaggedLine(font, graphics, text, 0, 0, 151, kJustifyCentre, true, 0, -1);
    DrawColorTaggedLine(font, graphics, text, 0, 0, 151, kJustifyRight, true, 0, -1);
    ASSERT_EQ(font.drawn.size(), 2u);
    EXPECT_EQ(font.drawn[0].x, 25);
    EXPECT_EQ(font.drawn[1].x, 51);

    font.drawn.clear();
    EXPECT_EQ(DrawColorTaggedLine(font, graphics, text, 0, 0, 0, kJustifyLeft, true, 2, 3), 30);
    EXPECT_EQ(DrawColorTaggedLine(font, graphics, text, 0, 0, 0, kJustifyLeft, true, 8, 50), 20);
    EXPECT_EQ(font.Texts(), (std::vector<std::string>{"cde", "ij"}));

    // The limit cuts the range; a range wholly at or past it draws nothing and says -1.
    font.drawn.clear();
    EXPECT_EQ(
        DrawColorTaggedLineClipped(font, graphics, text, 0, 0, 0, kJustifyLeft, true, 2, 5, std::nullopt, 4),
        20);
    EXPECT_EQ(
        DrawColorTaggedLineClipped(font, graphics, text, 0, 0, 0, kJustifyLeft, true, 4, 5, std::nullopt, 4),
        -1);
    EXPECT_EQ(font.Texts(), (std::vector<std::string>{"cd"}));
}

TEST_F(ColorTaggedTextTest, WrappedTextBreaksAtBlanksLineFeedsAndInsideLongWords) {
    struct Case {
        const char16_t* text;
        int width;
        std::vector<std::string> lines;
        int height;
        int widest;
    };
    // Ascent 12 - padding 2 = first baseline 10; lines 15 apart; descent 3.
    const Case cases[] = {
        {u"", 100, {}, 10 + 3 - 15, 0},
        {u"one two three", 100, {"one two", "three"}, 10 + 15 + 3, 65},
        // Blanks after a wrap do not start the next line.
        {u"one two   three", 70, {"one two ", "three"}, 10 + 15 + 3, 70},
        // A line feed wraps a short line; two leave an empty line; a final one adds a line.
        {u"ab\ncd", 100, {"ab", "cd"}, 10 + 15 + 3, 20},
        {u"ab\n\ncd", 100, {"ab", "cd"}, 10 + 30 + 3, 20},
        {u"ab\n", 100, {"ab"}, 10 + 15 + 3, 20},
        // A word with no blank before it in its line is cut where it no longer fits.
        {u"abcdefgh", 35, {"abc", "def", "gh"}, 10 + 30 + 3, 30},
        // Tags take no room.
        {u"^FF0000^abc d", 40, {"abc", "d"}, 10 + 15 + 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToNarrow(c.text));
        font.drawn.clear();
        int widest = -1;
        const int height = DrawColorTaggedText(font, graphics, IntRect(100, 200, c.width, 500), c.text, -1,
                                               kJustifyLeft, &widest);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(widest, c.widest);
        // Pieces drawn on one baseline make one line.
        std::vector<std::string> lines;
        int lastY = -1;
        for (const DrawnString& d : font.drawn) {
            if (lines.empty() || d.y != lastY)
                lines.push_back(d.text);
            else
                lines.back() += d.text;
            lastY = d.y;
        }
        EXPECT_EQ(lines, c.lines);
        if (!font.drawn.empty()) {
            EXPECT_EQ(font.drawn.front().y, 210);
        }
        // The colour the text started with is back.
        EXPECT_EQ(graphics.GetColor(), Color(10, 20, 30, 200));
    }
}

TEST_F(ColorTaggedTextTest, ALimitDrawsLessButTakesTheRoomOfTheCutLines) {
    const std::u16string text = u"one two three four";
    const IntRect rect(0, 0, 50, 500);
    const int whole = DrawColorTaggedText(font, graphics, rect, text, 20, kJustifyLeft);
    EXPECT_EQ(whole, 10 + 3 * 20 + 3);

    // Stopping inside the second line: the third line is measured as cut, the last line
    // (which begins past the limit) does not add its spacing.
    font.drawn.clear();
    const int limited = DrawColorTaggedText(font, graphics, rect, text, 20, kJustifyLeft, nullptr, 6);
    EXPECT_EQ(font.Texts(), (std::vector<std::string>{"one", "tw"}));
    EXPECT_EQ(limited, whole - 20);
}

TEST_F(ColorTaggedTextTest, LinesOutsideTheClipAreMeasuredButNotDrawn) {
    graphics.mClipRect = IntRect(0, 0, 1024, 30);
    // Baselines at 10, 25 (inside), 40 (the line below the clip, still drawn), 55 (not).
    const int height =
        DrawColorTaggedText(font, graphics, IntRect(0, 0, 30, 500), u"aaa bbb ccc ddd", -1, kJustifyLeft);
    EXPECT_EQ(font.Texts(), (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    EXPECT_EQ(height, 10 + 45 + 3);
}

TEST_F(ColorTaggedTextTest, TheLastLineWidthIndentsTheFirstLineAndComesBack) {
    int last = 15;
    DrawColorTaggedText(font, graphics, IntRect(0, 0, 100, 500), u"ab cdefgh", -1, kJustifyLeft, nullptr, -1,
                        &last);
    ASSERT_FALSE(font.drawn.empty());
    EXPECT_EQ(font.drawn.front().x, 15);
    EXPECT_EQ(last, 85); // the drawn width, without the indent
}

} // namespace
} // namespace uitest
