// Typewriter text: words, lines, justified drawing with the fade past the shown characters,
// and the kept layout, with a font of round metrics that records what it draws.
#include <gtest/gtest.h>

#include "RecordingFont.h"

#include "game/foundation/ui/TypewriterText.h"

namespace uitest {
namespace {

class TypewriterTextTest : public ::testing::Test {
protected:
    TypewriterTextTest() {
        ClearTypewriterCache();
        graphics.SetColor(Color(255, 255, 255, 200));
    }
    ~TypewriterTextTest() override { ClearTypewriterCache(); }

    Ruba::Graphics graphics;
    RecordingFont font;
};

TEST_F(TypewriterTextTest, NextWordKeepsRunsOfBlanksAndLineFeeds) {
    struct Case {
        const char16_t* text;
        size_t start;
        const char16_t* word;
    };
    const Case cases[] = {
        {u"ab cd", 0, u"ab"}, {u"ab cd", 2, u"cd"}, {u"ab  cd", 2, u"  cd"}, {u"ab\ncd", 0, u"ab\n"},
        {u"  ", 0, u"  "},    {u"ab ", 2, u""},     {u"ab", 7, u""},         {u"a \nb", 1, u"\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNextWordW(c.text, c.start), c.word) << ToNarrow(c.text) << " from " << c.start;
}

TEST_F(TypewriterTextTest, LinesTakeWholeWordsAndCutOnlyWordsWiderThanTheLine) {
    struct Case {
        const char16_t* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {u"one two three", 70, {"one two ", "three "}},
        {u"one two three", 200, {"one two three "}},
        // A line feed ends its line; a line exactly as wide as the width ends there.
        {u"ab\ncd ef", 200, {"ab\n", "cd ef "}},
        {u"abc def hi", 65, {"abc def ", "hi "}},
        // A word wider than the line is cut and the text goes on after it.
        {u"abcdefghij klm", 45, {"abcd", "efgh", "ij ", "klm "}},
        {u"", 45, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToNarrow(c.text));
        std::vector<std::string> lines;
        for (const std::u16string& line : SplitTextToLines(c.text, font, c.width))
            lines.push_back(ToNarrow(line));
        EXPECT_EQ(lines, c.lines);
    }
    // Even a line narrower than one character makes progress.
    EXPECT_EQ(SplitTextToLines(u"abc", font, 0).size(), 3u);
}

TEST_F(TypewriterTextTest, JustifiedLinesSpreadTheirWordsButNotTheLastLine) {
    const int lines = DrawCachedWrappedText(&graphics, u"aaa bbb ccc", 100, 50, 20, 70, font, 100.0f);
    EXPECT_EQ(lines, 2);
    // "aaa " and "bbb" are 65 wide: the one gap takes the 5 left over. The last line is not
    // stretched.
    std::vector<std::pair<int, int>> at;
    for (const DrawnString& d : font.drawn) {
        at.emplace_back(d.x, d.y);
        EXPECT_EQ(d.color.alpha, 200);
    }
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{100, 50},
                                                    {110, 50},
                                                    {120, 50},
                                                    {130, 50},
                                                    {140, 50},
                                                    {150, 50},
                                                    {160, 50},
                                                    {100, 70},
                                                    {110, 70},
                                                    {120, 70}}));
}

// A line of few words (a long word pushed to the next line of a narrow box) is spread to the
// whole width too, however wide its gaps come out.
TEST_F(TypewriterTextTest, ALineOfFewWordsIsSpreadToTheWholeWidth) {
    EXPECT_EQ(DrawCachedWrappedText(&graphics, u"aa bb cccccccc", 100, 50, 20, 100, font, 100.0f), 2);
    std::vector<std::pair<int, int>> at;
    for (const DrawnString& d : font.drawn)
        if (d.y == 50)
            at.emplace_back(d.x, d.y);
    // "aa " and "bb" are 45 wide: the one gap takes the 55 left over.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{100, 50}, {110, 50}, {120, 50}, {180, 50}, {190, 50}}));
}

TEST_F(TypewriterTextTest, CharactersPastTheShownShareFadeOverTen) {
    // 13 characters in one word, at 0 and at 100 percent.
    DrawCachedWrappedText(&graphics, u"abcdefghijklm", 0, 0, 20, 500, font, 0.0f);
    std::vector<int> alphas;
    for (const DrawnString& d : font.drawn)
        alphas.push_back(d.color.alpha);
    EXPECT_EQ(alphas, (std::vector<int>{200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 0}));

    font.drawn.clear();
    graphics.SetColor(Color(255, 255, 255, 200));
    DrawCachedWrappedText(&graphics, u"abcdefghijklm", 0, 0, 20, 500, font, 100.0f);
    ASSERT_EQ(font.drawn.size(), 13u);
    for (const DrawnString& d : font.drawn)
        EXPECT_EQ(d.color.alpha, 200);

    // Half of 13 is 6: characters 0 to 6 at full alpha, then the fade.
    font.drawn.clear();
    DrawCachedWrappedText(&graphics, u"abcdefghijklm", 0, 0, 20, 500, font, 50.0f);
    ASSERT_EQ(font.drawn.size(), 13u);
    EXPECT_EQ(font.drawn[6].color.alpha, 200);
    EXPECT_EQ(font.drawn[7].color.alpha, 180);
    EXPECT_EQ(font.drawn[12].color.alpha, 80);
}

TEST_F(TypewriterTextTest, TheKeptLayoutFollowsTextFontAndWidth) {
    const std::u16string text = u"aaa bbb ccc";
    EXPECT_EQ(DrawCachedWrappedText(nullptr, text, 0, 0, 20, 70, font, 100.0f), 2);
    EXPECT_TRUE(font.drawn.empty());
    // Same text, other width: laid out again.
    EXPECT_EQ(DrawCachedWrappedText(nullptr, text, 0, 0, 20, 150, font, 100.0f), 1);
    // Same text and width, another font twice as wide.
    RecordingFont wide;
    wide.advance = 20;
    EXPECT_EQ(DrawCachedWrappedText(nullptr, text, 0, 0, 20, 150, wide, 100.0f), 2);
    // Back to the first font: its own layout again.
    EXPECT_EQ(DrawCachedWrappedText(nullptr, text, 0, 0, 20, 150, font, 100.0f), 1);
    EXPECT_EQ(DrawCachedWrappedText(nullptr, u"", 0, 0, 20, 200, font, 100.0f), 0);
}

} // namespace
} // namespace uitest
