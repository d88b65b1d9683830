// Numbers put into game texts: only %i and %d are filled, and nothing a text says can make
// the formatting read past its numbers.
#include <gtest/gtest.h>

#include "game/foundation/texts/TextFormat.h"

namespace {

TEST(TextFormat, FillsNumberFormsInTurnAndLeavesEverythingElse) {
    struct Case {
        std::u16string format;
        std::u16string expected;
    } cases[] = {
        {u"Level %i", u"Level 7"},
        {u"%i of %d stars", u"7 of -3 stars"},
        {u"100%% done, %i", u"100% done, 7"},
        // More forms than numbers, other printf forms, and a '%' at the end stay as written.
        {u"%i %i %i", u"7 -3 %i"},
        {u"%s %n %x %i", u"%s %n %x 7"},
        {u"ends with %", u"ends with %"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTextNumbers(c.format, {7, -3}), c.expected);
    EXPECT_EQ(FormatTextNumbers(u"%i", {}), u"%i");
}

} // namespace
