/*
 * Checks the two rules for profile names without a dialog: IsProfileNameCharacter decides on a
 * single character against an allowed set, and IsConfirmableProfileName decides on a whole name.
 * Both refuse the characters that must stay out of a name, and the second knows no allowed set.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/screens/profiles/ProfileNameRules.h"

namespace {

TEST(ProfileNameRules, CharactersByAllowedSet) {
    struct Case {
        const char* what;
        // For the refused control and special characters the set lists the character itself, so
        // the refusal cannot come from its absence.
        std::u16string allowed;
        char16_t character;
        bool accepted;
    };
    const std::u16string letters = u"abcXYZ ^";
    const Case cases[] = {
        {"listed letter", letters, u'a', true},
        {"unlisted letter", letters, u'd', false},
        {"blank when listed", letters, u' ', true},
        {"caret even when listed", letters, u'^', false},
        {"control character", std::u16string(1, u'\t') + letters, u'\t', false},
        {"delete", std::u16string(1, char16_t{127}) + letters, char16_t{127}, false},
        {"C1 control", std::u16string(1, char16_t{0x85}) + letters, char16_t{0x85}, false},
        {"lone surrogate", std::u16string(1, char16_t{0xD800}) + letters, char16_t{0xD800}, false},
        {"line separator", std::u16string(1, char16_t{0x2028}) + letters, char16_t{0x2028}, false},
        {"non-character", std::u16string(1, char16_t{0xFFFF}) + letters, char16_t{0xFFFF}, false},
        // An empty set allows every character but those that never enter a name.
        {"empty set: letter", u"", u'Q', true},
        {"empty set: sign", u"", u'<', true},
        {"empty set: slash", u"", u'/', true},
        {"empty set: multiplication sign", u"", char16_t{0xD7}, true},
        {"empty set: other script", u"", char16_t{0x0416}, true},
        {"empty set: no caret", u"", u'^', false},
        {"empty set: no newline", u"", u'\n', false},
        {"empty set: no paragraph separator", u"", char16_t{0x2029}, false},
        {"empty set: no non-character", u"", char16_t{0xFFFE}, false},
    };
    // An empty set switches the list check off but not the fixed refusals, so a caret or a newline
    // fails under either kind of set.
    for (const Case& c : cases)
        EXPECT_EQ(IsProfileNameCharacter(c.allowed, c.character), c.accepted) << c.what;
}

TEST(ProfileNameRules, ConfirmableNames) {
    struct Case {
        std::u16string name;
        bool confirmable;
    };
    // Any name that is not empty, blanks alone too, unless it holds a character that never
    // enters a name.
    const Case cases[] = {
        {u"Anna", true},       {u"Anna Lee", true},
        {u"   ", true},        {u"<Bob>", true},
        {u"", false},          {u"^FF0000^Red", false},
        {u"Tab\tName", false}, {std::u16string(u"a") + char16_t{0xDC00}, false},
    };
    // The length identifies the case, since a char16_t string cannot be written to the narrow
    // message stream. Two names share the length 8, and the expected value tells them apart.
    for (const Case& c : cases)
        EXPECT_EQ(IsConfirmableProfileName(c.name), c.confirmable) << c.name.size();
}

} // namespace
