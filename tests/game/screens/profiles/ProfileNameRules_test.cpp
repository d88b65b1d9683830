#include <gtest/gtest.h>

#include <string>

#include "game/screens/profiles/ProfileNameRules.h"

namespace {

TEST(ProfileNameRules, CharactersByAllowedSet) {
    struct Case {
        const char* what;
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
        {"empty set: built-in letter", u"", u'Q', true},
        {"empty set: built-in digit", u"", u'7', true},
        {"empty set: accented letter", u"", char16_t{0xE9}, true},
        {"empty set: not anything", u"", u'<', false},
        {"empty set: no slash", u"", u'/', false},
        {"empty set: no caret", u"", u'^', false},
        {"empty set: no newline", u"", u'\n', false},
        {"empty set: no multiplication sign", u"", char16_t{0xD7}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProfileNameCharacter(c.allowed, c.character), c.accepted) << c.what;
}

TEST(ProfileNameRules, ConfirmableNames) {
    struct Case {
        std::u16string name;
        bool confirmable;
    };
    const Case cases[] = {
        {u"Anna", true}, {u"Anna Lee", true},     {u"", false},
        {u"   ", false}, {u"^FF0000^Red", false}, {u"Tab\tName", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsConfirmableProfileName(u"", c.name), c.confirmable) << c.name.size();
    EXPECT_FALSE(IsConfirmableProfileName(u"abc", u"abd"));
    EXPECT_TRUE(IsConfirmableProfileName(u"abc", u"cab"));
}

} // namespace
