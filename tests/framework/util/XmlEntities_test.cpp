#include "framework/util/StringUtils.h"
#include "framework/util/XmlEntities.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlEntities, EncodeTable) {
    struct Case {
        std::u16string text;
        std::u16string encoded;
    };
    const Case cases[] = {
        {u"a<b>c", u"a&lt;b&gt;c"},       {u"\"q\" & 'a'", u"&quot;q&quot; &amp; &apos;a&apos;"},
        {u"line\nnext", u"line&cr;next"}, {u"a  b", u"a &nbsp;b"},
        {u"   ", u" &nbsp;&nbsp;"},       {u"a b c", u"a b c"},
        {u"\u20AC\t", u"\u20AC\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlEncodeEntities(c.text), c.encoded) << ToNarrow(c.encoded);
}

TEST(XmlEntities, DecodeTable) {
    struct Case {
        std::u16string text;
        std::u16string decoded;
    };
    const Case cases[] = {
        {u"&lt;b&gt;", u"<b>"},
        {u"&quot;q&quot;&amp;&apos;", u"\"q\"&'"},
        {u"a&nbsp;&nbsp;b&cr;", u"a  b\n"},
        // An ampersand with no ';' after it is copied.
        {u"Salt & pepper", u"Salt & pepper"},
        {u"tail &", u"tail &"},
        {u"&;&lt", u"&&lt"},
        // Any other name up to the next ';' leaves a bare ampersand; the name and ';' go.
        {u"Salt & pepper; more", u"Salt & more"},
        {u"&unknown;x", u"&x"},
        {u"&LT;", u"&"},
        {u"&&lt;", u"&"},
        {u"&quotx; &ampamp;", u"& &"},
        {u"& & &amp;", u"&"},
        {u"&#59;", u"&"},
        {u"&amp;lt;", u"&lt;"}, // decoded once only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlDecodeEntities(c.text), c.decoded) << ToNarrow(c.text);
        std::u16string inPlace = c.text;
        XmlDecodeEntitiesInPlace(inPlace);
        EXPECT_EQ(inPlace, c.decoded) << ToNarrow(c.text);
    }
}

TEST(XmlEntities, RoundTripKeepsEveryText) {
    const std::u16string texts[] = {
        u"",       u"plain",    u"  leading and   runs  ", u"<tag attr=\"v\">&amp;</tag>",
        u"x\n\ny", u"a & b; c", u"\u00E9\u20AC&",
    };
    for (const std::u16string& text : texts)
        EXPECT_EQ(XmlDecodeEntities(XmlEncodeEntities(text)), text) << ToNarrow(text);
}

// The next ';' is looked for once and kept until the decode passes it, so texts made of
// ampersands decode in one pass whether a ';' lies far behind them or none at all (looked for
// anew from each ampersand, a text of a mebibyte would take about 10^12 steps).
TEST(XmlEntities, LongTextsOfAmpersandsDecodeInOnePass) {
    const size_t n = size_t{1} << 20;
    const std::u16string ampersands(n, u'&');
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string decoded;
    };
    const Case cases[] = {
        {"no ';' at all", ampersands, ampersands},
        {"one ';' at the end", ampersands + u";", u"&"},
        {"a known name at the end", ampersands + u"lt;", u"&"},
        {"a ';' in the middle", ampersands + u";" + ampersands, u"&" + ampersands},
        {"many entities",
         [&] {
             std::u16string text;
             for (size_t i = 0; i < n / 4; ++i)
                 text += u"&lt;";
             return text;
         }(),
         std::u16string(n / 4, u'<')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string inPlace = c.text;
        XmlDecodeEntitiesInPlace(inPlace);
        EXPECT_TRUE(inPlace == c.decoded) << inPlace.size();
    }
}

} // namespace
