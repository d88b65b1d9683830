// The wrapper's 8-bit and 16-bit strings.
#include <gtest/gtest.h>

#include "framework/particles/MP_String.h"
#include "framework/particles/MP_StringW.h"

namespace {

// Pins down the edges of the two string types: indexes outside the text, null pointers, and 8-bit
// text turned into 16-bit. Results are compared by content, and a string that was copied is
// checked to stay unchanged when the copy is assigned.
TEST(ParticleStringsTest, EightBitStringParts) {
    const MP_String text("campfire");
    EXPECT_EQ(text.Length(), 8);
    EXPECT_FALSE(text.IsEmpty());
    struct Case {
        int index, length;
        const char* part;
    };
    // A length past the end is cut, so index 4 with length 100 gives the last 4 characters. Index
    // 8, equal to Length(), and index -1 both give an empty string.
    const Case mids[] = {{0, 4, "camp"}, {4, 100, "fire"}, {7, 1, "e"}, {8, 1, ""}, {-1, 2, ""}, {2, 0, ""}};
    for (const Case& c : mids)
        EXPECT_STREQ(text.Mid(c.index, c.length).c_str(), c.part) << c.index << " " << c.length;
    // Left takes the characters up to and including the given index.
    EXPECT_STREQ(text.Left(3).c_str(), "camp");
    EXPECT_STREQ(text.Left(20).c_str(), "campfire");
    EXPECT_STREQ(text.Left(-1).c_str(), "");
    MP_String copy = text;
    copy = "x";
    EXPECT_STREQ(copy.c_str(), "x");
    copy = static_cast<const char*>(nullptr);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_STREQ(text.c_str(), "campfire");
}

TEST(ParticleStringsTest, WideStringsFromEightBitAndWideText) {
    const MP_StringW fromNarrow("fx.ptc");
    const MP_StringW fromWide(u"fx.ptc");
    EXPECT_EQ(fromNarrow, fromWide);
    EXPECT_EQ(fromNarrow.Length(), 6);
    EXPECT_EQ(MP_StringW('m'), MP_StringW(u"m"));
    EXPECT_TRUE(MP_StringW(static_cast<const char*>(nullptr)).IsEmpty());
    // In the "C" locale bytes above 127 cannot be converted: the string stays empty.
    EXPECT_TRUE(MP_StringW("caf\xE9").IsEmpty());
    // The appended parts make 5 + 2 + 1 = 8 characters, whichever kind of text each came from.
    MP_StringW joined(u"/tmp/");
    joined += MP_StringW("mp");
    joined += MP_StringW(u"0");
    EXPECT_EQ(joined, MP_StringW(u"/tmp/mp0"));
    EXPECT_EQ(joined.Length(), 8);
    joined = "other";
    EXPECT_NE(joined, fromWide);
    joined = u"fx.ptc";
    EXPECT_EQ(joined, fromWide);
}

} // namespace
