/*
 * Checks the splitters that cut text into words and numbers. The narrow ones cut at blanks and add
 * to the caller's vector, while the wide one, for layout, keeps extra blanks so that spacing
 * survives.
 */
#include "game/foundation/texts/TextSplitting.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSplitting, WordsAreRunsOfNonBlanks) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"  a  bb c ", {"a", "bb", "c"}},
        {"", {}},
        {"   ", {}},
        {"one", {"one"}},
        {"tab\tinside word", {"tab\tinside", "word"}},
    };
    for (const Case& c : cases) {
        // The word already there must stay in front, since the splitter appends.
        std::vector<std::string> words{"kept"};
        SplitBySpaces(c.text, words);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(words, expected) << c.text;
    }
}

TEST(TextSplitting, NumbersFollowAtoiAndAtof) {
    // All three calls fill one vector, and a word that is no number counts as 0.
    std::vector<int> ints;
    SplitToInts("10 -20  30", ints);
    SplitToInts(" 5", ints);
    SplitToInts("1 x 2", ints);
    EXPECT_EQ(ints, (std::vector<int>{10, -20, 30, 5, 1, 0, 2}));
    std::vector<float> floats;
    SplitToFloats("0.5 2 -1.25e1 q", floats);
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f, -12.5f, 0.0f}));
}

// A blank ends a word only once two characters are gathered; before that it is kept. So "a bc de"
// gives "a bc" and "de", and "ab  cd" gives "ab" and " cd".
TEST(TextSplitting, LayoutWordsKeepLeadingAndRepeatedBlanks) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> words;
    };
    const Case cases[] = {
        {u"ab  cd", {u"ab", u" cd"}},
        {u" ab cd", {u" ab", u"cd"}},
        {u"a bc de", {u"a bc", u"de"}},
        {u"", {}},
        {u"  ", {u"  "}},
        {u"ab ", {u"ab"}},
        {u"abc   d", {u"abc", u"  d"}},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> words;
        SplitWideWords(c.text, words);
        EXPECT_EQ(words, c.words) << static_cast<int>(c.text.size());
    }
}

TEST(TextSplitting, FirstWord) {
    EXPECT_EQ(GetFirstWordW(u"abc def"), u"abc");
    // A leading blank ends the word at once, so the result is empty.
    EXPECT_EQ(GetFirstWordW(u" abc"), u"");
    EXPECT_EQ(GetFirstWordW(u"abc"), u"abc");
}

} // namespace
