// Numbers put into game texts: only %i and %d are filled, and nothing a text says can make
// the formatting read past its numbers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

#include "game/foundation/texts/TextFormat.h"

namespace {

// Every case is given 7 and -3. Only %i and %d use up a number, so in "%s %n %x %i" the last form
// still gets the 7.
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

namespace {

// All or nothing: conversions and numbers must agree in count and kind, or the text comes back
// unfilled. A whole number may fill a float form, giving "3.00", but not the reverse. An infinite
// float is written as zero.
TEST(TextFormat, CheckedFormFillsTheGameConversionsOrKeepsTheTextAsWritten) {
    struct Case {
        const char* what;
        std::u16string format;
        // The list does not own its numbers. They live as long as the array below, so a Case
        // copied out of it would point at numbers that are gone.
        std::initializer_list<CTextNumber> numbers;
        bool filled;
        std::u16string expected;
    } cases[] = {
        {"whole numbers", u"%i of %d", {3, -12}, true, u"3 of -12"},
        {"zero fill and width", u"%02d:%02i|%3d", {5, 7, 42}, true, u"05:07| 42"},
        {"floats with places", u"%.1f / %.0f / %f", {2.25f, 3.5f, 1.0f}, true, u"2.2 / 4 / 1.000000"},
        {"a whole number for a float", u"%.2f", {3}, true, u"3.00"},
        {"percent sign", u"100%% of %i", {9}, true, u"100% of 9"},
        {"no conversions, no numbers", u"plain", {}, true, u"plain"},
        {"more conversions than numbers", u"%i %i", {1}, false, u"%i %i"},
        {"fewer conversions than numbers", u"%i", {1, 2}, false, u"%i"},
        {"a float for a whole number", u"%d", {1.5f}, false, u"%d"},
        {"conversions the game never uses", u"%s %n %x", {1, 2, 3}, false, u"%s %n %x"},
        {"places beyond six", u"%.9f", {1.0f}, false, u"%.9f"},
        {"a percent sign at the end", u"50%", {}, false, u"50%"},
        {"a width without a conversion", u"%5", {1}, false, u"%5"},
        {"an endless float", u"%.1f", {std::numeric_limits<float>::infinity()}, true, u"0.0"},
    };
    for (const Case& c : cases) {
        // Starts with other content to show that the result is replaced, not added to, even when
        // the filling is refused.
        std::u16string out = u"stale";
        EXPECT_EQ(FormatGameText(c.format, c.numbers, out), c.filled) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

} // namespace
