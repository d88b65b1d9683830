/*
 * Checks how numbered game texts are read from bytes or a file and looked up by id. CWideTextFile
 * turns the bytes into UTF-16 whatever their encoding, and CGameTexts takes lines from it, each an
 * id followed by a text. The tests feed both through LoadTexts, then call the line readers
 * directly for narrow and wide files. Bad input must give fewer or altered texts, never a failure.
 */
#include "game/foundation/texts/CGameTexts.h"

#include <gtest/gtest.h>

#include "game/foundation/texts/CWideTextFile.h"
#include "game/foundation/texts/TextLines.h"
#include "support/TempFolder.h"

namespace {

// The text as UTF-16 little-endian bytes, with the signature when asked.
std::string Utf16Le(const std::u16string& text, bool signature) {
    std::string bytes = signature ? std::string("\xFF\xFE") : std::string();
    for (char16_t c : text) {
        // Low byte first: U+0416 is stored as 16 04.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string Utf16Be(const std::u16string& text) {
    std::string bytes("\xFE\xFF");
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return bytes;
}

// The file object ends with this function, so the returned texts must not depend on it.
CGameTexts LoadTexts(const std::string& bytes) {
    CWideTextFile file;
    file.OpenBytes(bytes);
    CGameTexts texts;
    texts.LoadFrom(file);
    return texts;
}

// The id is read from the leading digits and the text starts after the first blank, so "12abc def"
// stores "def" under 12. Id 0 stores nothing, which also covers lines without a number, and too
// large a number stops at 2147483647. A tab becomes four blanks: in "7\tx" the first separates and
// three stay in the text.
TEST(GameTexts, LinesGiveIdsAndTexts) {
    struct Case {
        std::u16string line;
        int id;
        std::u16string text; // empty: nothing stored
    };
    const Case cases[] = {
        {u"12 Hello world", 12, u"Hello world"},
        {u"12", 12, u" "},
        {u"12 ", 12, u" "},
        {u"12  x", 12, u" x"},
        {u"12abc def", 12, u"def"},
        {u"-1 Title", -1, u"Title"},
        {u"0 text", 0, u""},
        {u"x text", 0, u""},
        {u" 12 text", 12, u""},
        {u"150 Line one\\nLine two", 150, u"Line one\nLine two"},
        {u"7\tx", 7, u"   x"},
        {u"99999999999 big", 2147483647, u"big"},
        {u"5 \u0416\u00e9 ok", 5, u"\u0416\u00e9 ok"},
    };
    for (const Case& c : cases) {
        CGameTexts texts = LoadTexts(Utf16Le(c.line + u"\r\n", true));
        EXPECT_EQ(texts.GetText(c.id), c.text) << static_cast<int>(c.line.size());
        EXPECT_EQ(texts.GetCount(), c.text.empty() ? 0u : 1u);
    }
}

TEST(GameTexts, EncodingsBlankLinesAndDuplicates) {
    // Holds blank lines, the id 1 twice and a last line without a line end.
    const std::u16string content = u"1 one\r\n\r\n\n2 two\n1 uno\n3 \u0416 last";
    const std::string encodings[] = {
        Utf16Le(content, true),
        Utf16Le(content, false),
        "\xEF\xBB\xBF"
        "1 one\r\n\r\n\n2 two\n1 uno\n3 \xD0\x96 last",
        Utf16Be(u"1 one\n3 \u0416"),
    };
    // The fourth encoding holds a shorter content and is checked on its own below.
    for (size_t i = 0; i < 3; ++i) {
        CGameTexts texts = LoadTexts(encodings[i]);
        EXPECT_EQ(texts.GetText(1), u"uno") << i;
        EXPECT_EQ(texts.GetText(2), u"two") << i;
        EXPECT_EQ(texts.GetText(3), u"\u0416 last") << i;
        // The second line for id 1 replaces the first instead of adding an entry, so four lines
        // leave three texts.
        EXPECT_EQ(texts.GetCount(), 3u) << i;
    }
    CGameTexts bigEndian = LoadTexts(encodings[3]);
    EXPECT_EQ(bigEndian.GetText(1), u"one");
    EXPECT_EQ(bigEndian.GetText(3), u"\u0416");
    // A truncated last unit and bad UTF-8 bytes never stop the reading.
    EXPECT_EQ(LoadTexts(Utf16Le(u"4 four", false) + "\x20").GetText(4), u"four");
    // Each byte that fits no character becomes one U+FFFD: C3, FF, and the cut-off pair E2 82 make
    // four.
    EXPECT_EQ(LoadTexts("\xEF\xBB\xBF"
                        "4 f\xC3\xff\xE2\x82")
                  .GetText(4),
              u"f\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(GameTexts, TheFileIsReadFromItsPathAndAMissingFileGivesNoTexts) {
    testsupport::TempFolder folder;
    folder.write("Data/GameTexts.txt", Utf16Le(u"-1 Ravenmoor\n150 Player", true));
    CGameTexts texts;
    // The file was written with capitals in its path, so this also shows that case does not
    // matter.
    texts.Load(folder.file("data/gametexts.txt"));
    EXPECT_EQ(texts.GetText(-1), u"Ravenmoor");
    EXPECT_EQ(texts.GetText(150), u"Player");
    EXPECT_TRUE(texts.HasText(150));
    EXPECT_EQ(texts.GetText(151), u"");

    CGameTexts none;
    none.Load(folder.file("missing.txt"));
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(none.GetText(-1), u"");
}

TEST(TextLines, NarrowLinesFollowTheSameRulesAndDropCarriageReturns) {
    testsupport::TempFolder folder;
    const std::string path = folder.write("anim.anm", "first\r\n\r\n\nsec\\nond\tx\r\nlast");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadTextLine(file), "first");
    EXPECT_EQ(ReadTextLine(file), "sec\nond    x");
    EXPECT_EQ(ReadTextLine(file), "last");
    // Blank lines are skipped, so an empty result means the end of the file; a null file reads the
    // same way.
    EXPECT_EQ(ReadTextLine(file), "");
    std::fclose(file);
    EXPECT_EQ(ReadTextLine(nullptr), "");

    CWideTextFile wide;
    // A carriage return inside a wide line stays and only the one before the line end goes, unlike
    // in narrow lines. A backslash with nothing after it is kept.
    wide.OpenBytes(Utf16Le(u"a\rb\r\nc\\", false));
    EXPECT_EQ(ReadTextLineW(wide), u"a\rb");
    EXPECT_EQ(ReadTextLineW(wide), u"c\\");
    EXPECT_EQ(ReadTextLineW(wide), u"");
}

} // namespace
