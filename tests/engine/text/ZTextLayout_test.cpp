/*
 * These tests run the shared layout code of ZTextFace through FakeTextFace, which records draw
 * calls instead of painting and gives glyphs fixed advances, so expected coordinates can be worked
 * out by hand. The same wrapping serves drawing, measuring, finding a character's rectangle, hit
 * testing and callback drawing, and each use has its own table. Recorded draws accumulate in the
 * face, and word spacing is state the layout changes while it works. Most checks therefore start
 * from a new face, and several confirm that word spacing is back at zero.
 */
#include "FakeTextFace.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every glyph of the fake face advances 10 pixels; its height (the default line height) is 20.
constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr float kLineSpacing = 4.0f;
constexpr int kLineStep = FakeTextFace::kHeight + 4; // line height + line spacing

// One expected draw. Rows that leave out the spacings expect 0 for both.
struct Line {
    std::u32string text;
    float x;
    float y;
    float spacing = 0.0f;
    float wordSpacing = 0.0f;
    // Floats are compared exactly, so a table value has to be computed the way the layout does it,
    // as with 5.0f / 3.0f.
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print readable lines. Characters outside ASCII appear as '#'.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    std::string narrow;
    for (char32_t c : line.text) {
        narrow += c < 128 ? static_cast<char>(c) : '#';
    }
    return out << "{\"" << narrow << "\" at " << line.x << "," << line.y << " spacing " << line.spacing
               << " words " << line.wordSpacing << "}";
}

// Keeps the fields that Line compares and drops the rest of each recorded draw, such as the clip
// edge and the character index.
std::vector<Line> linesOf(const FakeTextFace& face) {
    std::vector<Line> lines;
    for (const FakeTextFace::Draw& d : face.draws) {
        lines.push_back({d.text, d.x, d.y, d.spacing, d.wordSpacing});
    }
    return lines;
}

// Top of a wrapped line counted from 0: 50, 74, 98. Empty lines count as well, so a line after a
// blank one is at y(2).
float y(int line) {
    return static_cast<float>(kTop + line * kLineStep);
}

struct LayoutCase {
    const char* name;
    // Some literals are split after a hex escape, because "\xBF" followed directly by an 'a' would
    // read the letter as another hex digit.
    const char* text; // UTF-8
    int width;
    int alignment;
    std::vector<Line> lines;
};

// Worked rows: centring "aa" in 51 leaves 31, half is 15.5, rounded to 16, so x is 116. Justifying
// "aa bb" (50 wide) to 60 gives its one space 10 more. "abcd" in 45 leaves 5 for three gaps, hence
// 5/3 per letter. When spaces are kept, the space after "ab" opens the next line and is stretched
// like a letter. After a wide character, breaks inside the following word are allowed, so "abcdef"
// is cut wherever three glyphs fill 35.
const LayoutCase kLayoutCases[] = {
    {"two words wrap at the space",
     "aaa bbb",
     50,
     ZTextFace::kAlignLeft,
     {{U"aaa", 100, y(0)}, {U"bbb", 100, y(1)}}},
    {"a word wider than the box overflows on one line",
     "abcdefgh",
     30,
     ZTextFace::kAlignLeft,
     {{U"abcdefgh", 100, y(0)}}},
    {"an unbreakable run wider than the box keeps the rest of its line with it",
     "aaaa bbb cc",
     35,
     ZTextFace::kAlignLeft,
     {{U"aaaa bbb cc", 100, y(0)}}},
    {"a run that overflows after a break starts a line of its own and keeps the rest",
     "aa bbbbbbb cc",
     35,
     ZTextFace::kAlignLeft,
     {{U"aa", 100, y(0)}, {U"bbbbbbb cc", 100, y(1)}}},
    {"newlines split, an empty line takes its place",
     "a\n\nb",
     100,
     ZTextFace::kAlignLeft,
     {{U"a", 100, y(0)}, {U"b", 100, y(2)}}},
    {"controls and signatures are dropped",
     "\xEF\xBB\xBF"
     "a\tb\r\nc",
     100,
     ZTextFace::kAlignLeft,
     {{U"ab", 100, y(0)}, {U"c", 100, y(1)}}},
    {"spaces at a break are trimmed and skipped",
     "aaa    bbb   ",
     50,
     ZTextFace::kAlignLeft,
     {{U"aaa", 100, y(0)}, {U"bbb", 100, y(1)}}},
    {"right alignment ends every line at the right edge",
     "aa bbb",
     50,
     ZTextFace::kAlignRight,
     {{U"aa", 130, y(0)}, {U"bbb", 120, y(1)}}},
    {"centred lines round half up",
     "aa bbb",
     51,
     ZTextFace::kAlignCentered,
     {{U"aa", 116, y(0)}, {U"bbb", 111, y(1)}}},
    {"justified widens the spaces of all but the paragraph's last line",
     "aa bb cc",
     60,
     ZTextFace::kAlignJustified,
     {{U"aa bb", 100, y(0), 0.0f, 10.0f}, {U"cc", 100, y(1)}}},
    {"justified keeps a single line as it is",
     "aa bb",
     60,
     ZTextFace::kAlignJustified,
     {{U"aa bb", 100, y(0)}}},
    {"justified anywhere breaks inside words and spreads the letters",
     "abcdef",
     45,
     ZTextFace::kAlignJustifiedAnywhere,
     {{U"abcd", 100, y(0), 5.0f / 3.0f}, {U"ef", 100, y(1)}}},
    {"justified anywhere trims spaces at a break",
     "ab cd",
     25,
     ZTextFace::kAlignJustifiedAnywhere,
     {{U"ab", 100, y(0), 5.0f}, {U"cd", 100, y(1)}}},
    {"justified keeping spaces carries them to the next line",
     "ab cd",
     25,
     ZTextFace::kAlignJustifiedKeepSpaces,
     {{U"ab", 100, y(0), 5.0f}, {U" c", 100, y(1), 5.0f}, {U"d", 100, y(2)}}},
    {"a wide character allows breaks after it",
     "ab\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B",
     35,
     ZTextFace::kAlignLeft,
     {{U"ab\u4E00", 100, y(0)}, {U"\u4E8C\u4E09\u56DB", 100, y(1)}}},
    {"a wide character allows breaks inside the word after it",
     "\xE4\xB8\x80"
     "abcdef",
     35,
     ZTextFace::kAlignLeft,
     {{U"\u4E00ab", 100, y(0)}, {U"cde", 100, y(1)}, {U"f", 100, y(2)}}},
};

TEST(TextLayout, WrapsAlignsAndDrawsEachCase) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        FakeTextFace face;
        face.lineSpacing = kLineSpacing;
        // Width is relative, so the right edge is kLeft plus width. The line height of -1 selects
        // the face's own 20, to which the line spacing of 4 is added.
        face.drawMultiline(c.text, kLeft, kLeft + c.width, kTop, c.alignment, 0.0f, -1.0f);
        EXPECT_EQ(linesOf(face), c.lines);
        EXPECT_EQ(face.wordSpacing, 0.0f) << "word spacing must be reset after drawing";
    }
}

TEST(TextLayout, HeightCountsEveryLineAndWidthTheWidest) {
    struct Case {
        const char* text;
        int width;
        int alignment;
        int height;
        int widest;
    };
    // Height is n * 20 + (n - 1) * 4: spacing lies between lines and is not added after the last.
    // Empty text still takes one line, and a trailing newline opens a second. The widest line may
    // exceed the box, as with 110 in a box of 35.
    const Case cases[] = {
        {"aaa bbb", 50, ZTextFace::kAlignLeft, 2 * 20 + 4, 30},
        {"", 50, ZTextFace::kAlignLeft, 20, 0},
        {"a\n", 50, ZTextFace::kAlignLeft, 2 * 20 + 4, 10},
        {"a\n\nb", 50, ZTextFace::kAlignLeft, 3 * 20 + 2 * 4, 10},
        {"abcdefgh", 30, ZTextFace::kAlignLeft, 20, 80},
        {"aaaa bbb cc", 35, ZTextFace::kAlignLeft, 20, 110},
        {"aa bbbb", 50, ZTextFace::kAlignRight, 2 * 20 + 4, 40},
        {"abcdef", 45, ZTextFace::kAlignJustifiedAnywhere, 2 * 20 + 4, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeTextFace face;
        face.lineSpacing = kLineSpacing;
        EXPECT_EQ(face.getMultilineHeight(c.text, kLeft, kLeft + c.width, kTop, c.alignment, 0.0f, -1.0f),
                  c.height);
        EXPECT_EQ(face.getMultilineWidth(c.text, kLeft, kLeft + c.width, kTop, c.alignment, 0.0f, -1.0f),
                  c.widest);
        EXPECT_TRUE(face.draws.empty()) << "measuring must not draw";
    }
    // An explicit line height replaces the face's height; extra spacing widens every character.
    FakeTextFace face;
    EXPECT_EQ(face.getMultilineHeight("aaa bbb", 0, 50, 0, ZTextFace::kAlignLeft, 0.0f, 30.0f), 60);
    EXPECT_EQ(face.getMultilineHeight("aaa bbb", 0, 50, 0, ZTextFace::kAlignLeft, 5.0f, -1.0f), 40);
    // Three characters of 10 + 5 each give 45, so the extra spacing is counted after the last
    // character too.
    EXPECT_EQ(face.getMultilineWidth("aaa", 0, 50, 0, ZTextFace::kAlignLeft, 5.0f, -1.0f), 45);
}

TEST(TextLayout, FirstCharacterOfASegmentCarriesNoExtraAdvance) {
    FakeTextFace face;
    // Gives 'b' an additional 5 pixels on top of its advance, to be left out where it opens a
    // line.
    face.extras['b'] = 5.0f;
    // 10 + (10 + 0) + (10 + 5) = 35: fits a box of 35 only without the first character's extra.
    face.drawMultiline("b b", 0, 35, 0, ZTextFace::kAlignLeft, 0.0f, -1.0f);
    EXPECT_EQ(linesOf(face), (std::vector<Line>{{U"b b", 0, 0}}));
    // The face goes on collecting draws, so the first call's line must be removed before the
    // second is checked.
    face.draws.clear();
    face.drawMultiline("b b", 0, 34, 0, ZTextFace::kAlignLeft, 0.0f, -1.0f);
    EXPECT_EQ(linesOf(face), (std::vector<Line>{{U"b", 0, 0}, {U"b", 0, 20}}));
}

TEST(TextLayout, LongLinesKeepTheirFirstCharacters) {
    // One unbroken run, 100 characters over the limit. The surplus is dropped, not wrapped, and
    // the newline behind it still starts the second line.
    std::string text(ZTextFace::kMaxLineChars + 100, 'a');
    text += "\nb";
    FakeTextFace face;
    face.drawMultiline(text.c_str(), 0, 100, 0, ZTextFace::kAlignLeft, 0.0f, -1.0f);
    ASSERT_EQ(face.draws.size(), 2u);
    EXPECT_EQ(face.draws[0].text.size(), static_cast<size_t>(ZTextFace::kMaxLineChars));
    EXPECT_EQ(face.draws[1].text, U"b");
}

// "ab cd\nefg" in a box 25 wide wraps into "ab" | "cd" | "efg"; characters are numbered over the whole
// text, the newline (index 5) included.
constexpr const char* kIndexedText = "ab cd\nefg";

// A found character is reported as a rectangle one advance wide and one face height tall. Its x
// values include the left edge of the box, while its y values count from the top of the box, so
// the first line has y1 = 0 and not kTop.
TEST(TextLayout, FindsCharacterPositionsAcrossLines) {
    struct Case {
        int alignment;
        int index;
        int xOffset;
        int yOffset;
        bool found;
        int x1, y1, x2, y2;
    };
    // Index 7 is the 'f' of "efg", which begins at 6: x is 100 + 10 and y is two steps of 24, so
    // 48. Offsets of 3 and 7 shift that to 113 and 55. With right alignment "cd" is 20 wide in 25
    // and starts at 105. The index at the end of a line has a rectangle too, one advance wide
    // behind the last glyph, but index 10 lies beyond the text.
    const Case cases[] = {
        {ZTextFace::kAlignLeft, 0, 0, 0, true, 100, 0, 110, 20},
        {ZTextFace::kAlignLeft, 1, 0, 0, true, 110, 0, 120, 20},
        {ZTextFace::kAlignLeft, 2, 0, 0, false, 0, 0, 0, 0}, // the space trimmed at the break
        {ZTextFace::kAlignLeft, 3, 0, 0, true, 100, 24, 110, 44},
        {ZTextFace::kAlignLeft, 5, 0, 0, true, 120, 24, 130, 44}, // the end of the line
        {ZTextFace::kAlignLeft, 7, 0, 0, true, 110, 48, 120, 68},
        {ZTextFace::kAlignLeft, 9, 0, 0, true, 130, 48, 140, 68}, // the end of the text
        {ZTextFace::kAlignLeft, 10, 0, 0, false, 0, 0, 0, 0},
        {ZTextFace::kAlignLeft, 7, 3, 7, true, 113, 55, 123, 75},
        {ZTextFace::kAlignRight, 3, 0, 0, true, 105, 24, 115, 44}, // follows the aligned start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " index " << c.index);
        FakeTextFace face;
        face.lineSpacing = kLineSpacing;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        EXPECT_EQ(face.getMultilineCharPosition(kIndexedText, kLeft, kTop, kLeft + 25, kTop + 100,
                                                c.alignment, c.xOffset, c.yOffset, 0.0f, c.index, x1, y1, x2,
                                                y2, -1.0f),
                  c.found);
        // For an index without a position, only the false result is checked, not the coordinates.
        if (c.found) {
            EXPECT_EQ(x1, c.x1);
            EXPECT_EQ(y1, c.y1);
            EXPECT_EQ(x2, c.x2);
            EXPECT_EQ(y2, c.y2);
        }
    }
}

TEST(TextLayout, PlacesTheCaretOnAnEmptyLine) {
    // "a\n\nb": the empty middle line starts at index 2, where its newline is.
    FakeTextFace face;
    face.lineSpacing = kLineSpacing;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(face.getMultilineCharPosition("a\n\nb", kLeft, kTop, kLeft + 50, kTop + 100,
                                              ZTextFace::kAlignCentered, 0, 0, 0.0f, 2, x1, y1, x2, y2,
                                              -1.0f));
    // An empty line has zero width, so centring puts the caret at half of the 50-pixel box.
    EXPECT_EQ(x1, kLeft + 25);
    EXPECT_EQ(y1, kLineStep);
    // A point anywhere along the empty line, here 30 pixels in, gives the index where that line
    // starts.
    EXPECT_EQ(face.getMultilineCharIndexAt("a\n\nb", kLeft, kTop, kLeft + 50, kTop + 100,
                                           ZTextFace::kAlignLeft, 0, 0, 0.0f, kLeft + 30, kLineStep + 2,
                                           -1.0f),
              2);
}

TEST(TextLayout, FindsTheCharacterAtAPoint) {
    struct Case {
        int pointX;
        int pointY; // relative to the top of the box
        int alignment;
        int index;
    };
    // Each line covers 24 pixels from its top, so y = 30 falls on "cd" and y = 50 on "efg". Within
    // a line x selects the glyph: 115 is 15 pixels into "efg", its second character, and 6 + 1 =
    // 7. Left of the line gives its first index, right of it the index after its last glyph.
    // Points above or below the text give -1.
    const Case cases[] = {
        {105, 5, ZTextFace::kAlignLeft, 0},
        {115, 23, ZTextFace::kAlignLeft, 1}, // line spacing belongs to the line above
        {50, 5, ZTextFace::kAlignLeft, 0},
        {190, 5, ZTextFace::kAlignLeft, 2}, // clamped at both ends
        {105, 30, ZTextFace::kAlignLeft, 3},
        {115, 50, ZTextFace::kAlignLeft, 7},
        {105, 80, ZTextFace::kAlignLeft, -1},
        {105, -1, ZTextFace::kAlignLeft, -1},
        {120, 30, ZTextFace::kAlignRight, 4}, // "cd" drawn from 105
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.pointX << "," << c.pointY);
        FakeTextFace face;
        face.lineSpacing = kLineSpacing;
        EXPECT_EQ(face.getMultilineCharIndexAt(kIndexedText, kLeft, kTop, kLeft + 25, kTop + 100, c.alignment,
                                               0, 0, 0.0f, c.pointX, c.pointY, -1.0f),
                  c.index);
        // The layout itself gives the index of a hit, and for a point on no line the bottom of the
        // last line, as in the other modes.
        ZTextFace::LayoutQuery query;
        // The query takes the point relative to the top of the box, although the layout call below
        // is given kTop itself.
        query.pointX = static_cast<float>(c.pointX);
        query.pointY = static_cast<float>(c.pointY);
        const float result = ZTextFace::layoutMultiline(
            face, ZTextFace::kEncodingUtf8, kIndexedText, kLeft, kTop, kLeft + 25, kTop + 100, c.alignment,
            0.0f, 0.0f, 0.0f, FakeTextFace::kHeight, kLineSpacing, ZTextFace::kLayoutCharIndexAt, &query);
        EXPECT_EQ(query.hitIndex, c.index);
        // A hit comes back as the index converted to float. A miss gives 50 + 3 * 24 - 4 = 118,
        // which includes the box top but not the spacing after the last line.
        EXPECT_EQ(result, c.index >= 0 ? static_cast<float>(c.index) : kTop + 3 * kLineStep - kLineSpacing);
        EXPECT_EQ(face.wordSpacing, 0.0f);
    }
}

TEST(TextLayout, HitTestingAJustifiedLineLeavesNoWordSpacing) {
    FakeTextFace face;
    // "aa bb" is justified to 60 with a word spacing of 10: 'b' starts at 40 instead of 30.
    EXPECT_EQ(face.getMultilineCharIndexAt("aa bb cc", 0, 0, 60, 100, ZTextFace::kAlignJustified, 0, 0, 0.0f,
                                           45, 5, -1.0f),
              3);
    // Finding the right glyph requires the widened space: with plain advances x = 45 would fall on
    // index 4. The word spacing used for that must not remain on the face, or it would carry over
    // into later calls.
    EXPECT_EQ(face.wordSpacing, 0.0f);
}

TEST(TextLayout, CallbackDrawingHandsEachSegmentItsIndexAndSkipsLinesOutsideTheBox) {
    struct Expected {
        std::u32string text;
        int clipLeft;
        int yOffset;
        int charIndex;
    };
    struct Case {
        int bottom;
        int yOffset;
        int charIndex;
        std::vector<Expected> draws;
    };
    // Index 5 is the end of "cd", which starts at 3, so that segment receives 5 - 3 = 2 and the
    // others -1. With the bottom at 90 the third line, at 50 + 48 = 98, is skipped, and index 9
    // goes to no segment. An offset of -30 puts the first line at 20 to 40, above the box top of
    // 50; the second, at 44 to 64, still overlaps the box and is drawn.
    const Case cases[] = {
        {150, 0, 5, {{U"ab", 100, 0, -1}, {U"cd", 100, 24, 2}, {U"efg", 100, 48, -1}}},
        {150, 0, 1, {{U"ab", 100, 0, 1}, {U"cd", 100, 24, -1}, {U"efg", 100, 48, -1}}},
        {90, 0, 9, {{U"ab", 100, 0, -1}, {U"cd", 100, 24, -1}}},       // the third line starts below the box
        {150, -30, -1, {{U"cd", 100, -6, -1}, {U"efg", 100, 18, -1}}}, // the first line is above the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bottom " << c.bottom << " index " << c.charIndex);
        FakeTextFace face;
        face.lineSpacing = kLineSpacing;
        face.drawMultilineWithCallback(kIndexedText, kLeft, kTop, kLeft + 25, c.bottom, ZTextFace::kAlignLeft,
                                       0, c.yOffset, 0.0f, c.charIndex, nullptr, nullptr, -1.0f);
        // The counts must agree before the loop indexes both lists.
        ASSERT_EQ(face.draws.size(), c.draws.size());
        for (size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(face.draws[i].text, c.draws[i].text);
            EXPECT_EQ(face.draws[i].clipLeft, c.draws[i].clipLeft);
            EXPECT_EQ(face.draws[i].yOffset, c.draws[i].yOffset);
            EXPECT_EQ(face.draws[i].charIndex, c.draws[i].charIndex);
        }
    }
    // A centred line starting at a half pixel is clipped at the truncated start and shifted by the rounding.
    FakeTextFace face;
    // "a" leaves 5 of 15 pixels, so the line starts at 2.5: the clip edge is truncated to 2, the
    // start is rounded to 3, and the difference of 1 is added to the requested x offset of 2.
    face.drawMultilineWithCallback("a", 0, 0, 15, 100, ZTextFace::kAlignCentered, 2, 0, 0.0f, -1, nullptr,
                                   nullptr, -1.0f);
    ASSERT_EQ(face.draws.size(), 1u);
    EXPECT_EQ(face.draws[0].clipLeft, 2);
    EXPECT_EQ(face.draws[0].xOffset, 1 + 2);
}

TEST(TextLayout, FaceWithoutGlyphsDoesNothing) {
    FakeTextFace face;
    face.empty = true;
    // The value -5 is not a result the layout would give here, so it shows that the outputs were
    // left alone.
    int x1 = -5, y1 = -5, x2 = -5, y2 = -5;
    // An explicit line height of 20 is passed throughout, so the zero results come from the
    // missing glyphs and not from a missing height.
    face.drawMultiline("abc", 0, 100, 0, 0, 0.0f, 20.0f);
    face.drawMultilineWithCallback("abc", 0, 0, 100, 100, 0, 0, 0, 0.0f, 0, nullptr, nullptr, 20.0f);
    EXPECT_TRUE(face.draws.empty());
    EXPECT_EQ(face.getMultilineHeight("abc", 0, 100, 0, 0, 0.0f, 20.0f), 0);
    EXPECT_EQ(face.getMultilineWidth("abc", 0, 100, 0, 0, 0.0f, 20.0f), 0);
    EXPECT_FALSE(
        face.getMultilineCharPosition("abc", 0, 0, 100, 100, 0, 0, 0, 0.0f, 0, x1, y1, x2, y2, 20.0f));
    EXPECT_EQ(x1, -5);
    EXPECT_EQ(face.getMultilineCharIndexAt("abc", 0, 0, 100, 100, 0, 0, 0, 0.0f, 5, 5, 20.0f), -1);
}

TEST(TextLayout, ReadsTheFaceDefaultEncoding) {
    const char16_t utf16[] = u"aaa bbb";
    const char32_t utf32[] = U"aaa bbb";
    for (int encoding : {ZTextFace::kEncodingUtf16, ZTextFace::kEncodingUtf32}) {
        FakeTextFace face;
        face.defaultEncoding = encoding;
        // The two literals have unrelated pointer types; casting one to const void* gives the
        // conditional a common type. The text is passed untyped, and the face's default encoding
        // decides how it is read.
        const void* text = encoding == ZTextFace::kEncodingUtf16 ? static_cast<const void*>(utf16) : utf32;
        face.drawMultiline(text, 0, 50, 0, ZTextFace::kAlignLeft, 0.0f, -1.0f);
        EXPECT_EQ(linesOf(face), (std::vector<Line>{{U"aaa", 0, 0}, {U"bbb", 0, 20}}))
            << "encoding " << encoding;
    }
}

TEST(TextFaceSharedOperations, IntegersAreDrawnAsDigitsInTheDefaultEncoding) {
    // The digits must be written in the face's own encoding, so each encoding has to produce the
    // same recorded text.
    for (int encoding = ZTextFace::kEncodingAnsi; encoding <= ZTextFace::kEncodingUtf32; ++encoding) {
        SCOPED_TRACE(testing::Message() << "encoding " << encoding);
        FakeTextFace face;
        face.defaultEncoding = encoding;
        // "-42" is 30 wide, so centring in 100 starts at 35. The float variant below centres in
        // 101 and keeps the half pixel, 35.5.
        face.drawIntegerCentered(-42, 0, 100, 5, 0.0f);
        face.drawIntegerFromRight(1234, 100, 7, 1.0f);
        // The expected text assumes a 64-bit long, whose minimum has 20 characters with its sign;
        // the sign and the first 14 digits remain.
        face.drawInteger(LONG_MIN, 3, 4, 0.0f);
        face.drawIntegerF(7, 1.5f, 2.5f, 0.0f, 2.0f);
        face.drawIntegerCenteredF(-42, 0.0f, 101.0f, 9.0f, 0.0f);
        face.drawIntegerFromRightF(0, 50.0f, 0.0f, 0.0f);
        // The call field names the string operation each integer function must end up in. For the
        // right-aligned ones, the recorded x is the right edge that was passed, not the start of
        // the text.
        struct Expected {
            const char* call;
            std::u32string text;
            float x;
            float y;
        };
        const Expected expected[] = {
            {"drawString", U"-42", 35, 5},
            {"drawStringFromRight", U"1234", 100, 7},
            {"drawString", U"-92233720368547", 3, 4}, // at most 15 characters
            {"drawStringF", U"7", 1.5f, 2.5f},
            {"drawStringF", U"-42", 35.5f, 9},
            {"drawStringFromRightF", U"0", 50, 0},
        };
        ASSERT_EQ(face.draws.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(face.draws[i].call, expected[i].call);
            EXPECT_EQ(face.draws[i].text, expected[i].text);
            EXPECT_EQ(face.draws[i].x, expected[i].x);
            EXPECT_EQ(face.draws[i].y, expected[i].y);
        }
    }
}

TEST(TextFaceSharedOperations, CentredStringsSplitTheRemainingWidth) {
    FakeTextFace face;
    // The quarter fractions are exact in binary, so the float results can be compared for
    // equality. The integer variant cuts the width of 9.5 to 9 before it divides.
    face.advances['i'] = 4.75f;
    // "ii" is 9.5 wide: integer centring between 0 and 20 gives (20 - 9) / 2 = 5; the float one 5.25.
    face.drawStringCentered("ii", 0, 20, 0, 0.0f);
    face.drawStringCenteredF("ii", 0.0f, 20.0f, 0.0f, 0.0f);
    ASSERT_EQ(face.draws.size(), 2u);
    EXPECT_EQ(face.draws[0].x, 5.0f);
    EXPECT_EQ(face.draws[1].x, 5.25f);
}

} // namespace
