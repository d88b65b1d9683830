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
        // Unknown names and bare ampersands keep the text as written.
        {u"Salt & pepper", u"Salt & pepper"},
        {u"Salt & pepper; more", u"Salt & pepper; more"},
        {u"&unknown;x", u"&unknown;x"},
        {u"&LT;", u"&LT;"},
        {u"&&lt;", u"&<"},
        {u"tail &", u"tail &"},
        {u"&amp;lt;", u"&lt;"}, // decoded once only
        {u"&;&lt", u"&;&lt"},
        {u"&quotx; &ampamp;", u"&quotx; &ampamp;"}, // the ';' lies past every known name
        {u"& & &amp;", u"& & &"},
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

} // namespace
