/*
 * Checks the string helpers: conversion between narrow and wide text, letter case, formatting,
 * number parsing and splitting. Most tests walk a table of inputs and expected results. ToNarrow
 * also labels failures, and it gives an empty label for text that does not fit in single bytes.
 */
#include "framework/util/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringConversion, WideAndNarrowTable) {
    struct Case {
        std::string narrow;
        std::u16string wide;
    };
    // Each byte maps to the code point of the same value, up to 0xFF. The explicit length of 3
    // keeps the zero inside the text, which a plain literal would end at.
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"caf\xE9", u"caf\u00E9"}, // Latin-1 survives both ways
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xFF\x80", u"\u00FF\u0080"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.narrow), c.wide) << c.narrow;
        EXPECT_EQ(WidenString(c.narrow), c.wide);
        EXPECT_EQ(ToNarrow(c.wide), c.narrow);
    }
    // A character beyond one byte makes the whole narrow form empty.
    EXPECT_EQ(ToNarrow(u"ok \u20AC"), "");
    EXPECT_EQ(ToNarrow(u"\u0100"), "");
}

TEST(StringConversion, CaseFunctions) {
    EXPECT_EQ(ToLowerCase("AbC-1"), "abc-1");
    EXPECT_EQ(LowerCaseCopy("XML"), "xml");
    EXPECT_EQ(ToUpperCaseW(u"yes On"), u"YES ON");
    EXPECT_EQ(UpperCaseCopyW(u"maybe"), u"MAYBE");
    EXPECT_EQ(ToLowerCaseW(u"Settings.XML"), u"settings.xml");
    EXPECT_EQ(LowerCaseCopyW(u"ABC\u0416"), u"abc\u0416"); // only single-byte letters change
}

TEST(Format, NarrowProducesLongTextsWhole) {
    // The result is 203 characters long, so a short fixed buffer would show up as a cut text.
    std::string long200(200, 'x');
    EXPECT_EQ(FormatString("%s|%d", long200.c_str(), 42), long200 + "|42");
    EXPECT_EQ(FormatString("%05.1f %x %s", 3.14159, 255, "ok"), "003.1 ff ok");
}

TEST(Format, WideConversionsTable) {
    // The euro sign has no single-byte form, so a formatter that passed its wide arguments through
    // narrow text would lose it.
    const char16_t* name = u"Gr\u00FCn \u20AC";
    struct Case {
        std::u16string got;
        std::u16string want;
    };
    // In a wide format %s, %ls and %ws take wide text, while %hs and %S take narrow text. A star
    // takes its number from the arguments before the value: 4 and 7 give "   7". 2.25 is exact in
    // binary, so one decimal is a tie, and it goes to the even digit, 2.2.
    const Case cases[] = {
        {FormatWideString(u"%s!", name), u"Gr\u00FCn \u20AC!"},
        {FormatWideString(u"[%ls][%ws]", name, u"b"), u"[Gr\u00FCn \u20AC][b]"},
        {FormatWideString(u"%hs/%S", "narrow", "also"), u"narrow/also"},
        {FormatWideString(u"%d %i %u %x %X %o", -5, 7, 3u, 255, 255, 8), u"-5 7 3 ff FF 10"},
        {FormatWideString(u"%5d|%-5d|%05d", 42, 42, 42), u"   42|42   |00042"},
        {FormatWideString(u"%.2f %e", 2.5, 1000.0), u"2.50 1.000000e+03"},
        {FormatWideString(u"%lld %ld", -1234567890123LL, 77L), u"-1234567890123 77"},
        {FormatWideString(u"%c%c %hc", u'\u00E9', u'z', 'q'), u"\u00E9z q"},
        {FormatWideString(u"[%6s][%-4s][%.3s]", u"ab", u"cd", u"abcdef"), u"[    ab][cd  ][abc]"},
        {FormatWideString(u"%*d|%.*f", 4, 7, 1, 2.25), u"   7|2.2"},
        {FormatWideString(u"100%% done"), u"100% done"},
        {FormatWideString(u"level_%02i.xml", 3), u"level_03.xml"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << ToNarrow(c.want);
}

TEST(Format, WideLongTextIsWhole) {
    std::u16string long300(300, u'w');
    EXPECT_EQ(FormatWideString(u"<%s>", long300.c_str()), u"<" + long300 + u">");
}

TEST(NumberParsing, StringToIntTable) {
    struct Case {
        std::u16string text;
        bool ok;
        int value;
    };
    // A lone "-" and a bare "0x" are accepted as 0. A sign before a hex number, a leading space
    // and trailing letters are refused. The last row is the largest 32-bit int.
    const Case cases[] = {
        {u"0", true, 0},     {u"123", true, 123},  {u"-45", true, -45},
        {u"0x1f", true, 31}, {u"0X1F", true, 31},  {u"0xff", true, 255},
        {u"-", true, 0},     {u"12a", false, 0},   {u"x1", false, 0},
        {u"", false, 0},     {u"-0x10", false, 0}, {u"1x2", false, 0},
        {u" 1", false, 0},   {u"0x", true, 0},     {u"2147483647", true, 2147483647},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that a refused text still sets the value to 0 instead of leaving
        // it alone.
        int value = 99;
        EXPECT_EQ(StringToInt(c.text, value), c.ok) << ToNarrow(c.text);
        EXPECT_EQ(value, c.value) << ToNarrow(c.text);
    }
}

TEST(NumberParsing, StringToDoubleTable) {
    struct Case {
        std::u16string text;
        bool ok;
        double value;
    };
    // Digits may be missing on either side of the point, so ".5" and "10." both parse, but an
    // exponent or a second point is refused.
    const Case cases[] = {
        {u"-2.50", true, -2.5}, {u"3", true, 3.0},      {u"0.125", true, 0.125}, {u".5", true, 0.5},
        {u"1e3", false, 0.0},   {u"1.2.3", false, 0.0}, {u"", false, 0.0},       {u"abc", false, 0.0},
        {u"-", true, 0.0},      {u"10.", true, 10.0},
    };
    for (const Case& c : cases) {
        double value = 99.0;
        EXPECT_EQ(StringToDouble(c.text, value), c.ok) << ToNarrow(c.text);
        EXPECT_DOUBLE_EQ(value, c.value) << ToNarrow(c.text);
    }
}

TEST(Splitting, SplitStringTable) {
    struct Case {
        std::u16string text;
        std::u16string delimiters;
        std::vector<std::u16string> words;
    };
    // An empty delimiter list splits at whitespace. Otherwise each character of the list is a
    // separator of its own, and runs of them, also at the ends, make no empty words.
    const Case cases[] = {
        {u"  a   b  ", u"", {u"a", u"b"}},
        {u"a\tb\nc", u"", {u"a", u"b", u"c"}},
        {u",,a,,b,,", u",", {u"a", u"b"}},
        {u"a;b,c", u";,", {u"a", u"b", u"c"}},
        {u"", u",", {}},
        {u",,,", u",", {}},
        {u"whole", u",", {u"whole"}},
    };
    for (const Case& c : cases) {
        // The word already in the output must survive, because SplitString appends and does not
        // clear.
        std::vector<std::u16string> out{u"kept"};
        SplitString(c.text, out, c.delimiters);
        std::vector<std::u16string> want{u"kept"};
        want.insert(want.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(out, want) << ToNarrow(c.text);
    }
}

} // namespace
